// What the fault tests work on, round after round: the sample bank, the settings, and a student's test.
#pragma once

#include "composer/Fixtures.h"

// The short run is part of every check; KAVNOR_FAULTS=long asks for the long one.
bool IsLongRun();
// Prints a figure for the report of a run.
void Count(const char* what, qint64 number);

struct TEntryWindow
{
    const char* Name;
    std::function<void(TLibraryContext&)> Run;
};
// Each returns when its window has closed. The player's is the last.
extern const std::vector<TEntryWindow> EntryWindows;

class TSiteTest : public TFolderTest
{
protected:
    TSiteTest();

    // Puts every file back as it was at first, or when last kept. No table may be open.
    void Restore();
    // Makes the files as they are now the ones that Restore puts back.
    void KeepAsStart();
    QString SitePath(const QString& name) const { return PathOf(u"site/"_s + name); }
    int Below(qsizetype limit) { return Random.bounded(static_cast<int>(limit)); }
    template <class List>
    auto OneOf(const List& list)
    {
        return list[Below(std::ssize(list))];
    }

    // A test in learning mode with all the questions of the sample, in the bank's order. The player reopens it.
    const QString Work = SitePath(u"work"_s);
    const QString ReturnPath = SitePath(u"work/Ret0000.db"_s);
    const QString DataPath = SitePath(u"work/Data0000.db"_s);
    const QString EmptyDirectory = SitePath(u"out"_s);
    QRandomGenerator Random; // seeded by KAVNOR_FAULT_SEED

private:
    void Install();
};
