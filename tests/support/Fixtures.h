// What most tests start from: a directory of their own, an installed bank, scripted dialogs and a clock to turn.
#pragma once

#include "desktop/Context.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

// The message of the TError that `work` throws; the test fails if it throws none.
QString ErrorOf(const std::function<void()>& work);

MATCHER_P(Mentions, part, "")
{
    return arg.contains(part);
}

class TTestClock : public TClock
{
public:
    QDateTime Now() const override { return QDateTime({2026, 3, 5}, {14, 7, 55}).addMSecs(Passed.count()); }
    std::chrono::steady_clock::time_point Steady() const override
    {
        return std::chrono::steady_clock::time_point(Passed);
    }
    void Advance(std::chrono::milliseconds span) { Passed += span; }

private:
    std::chrono::milliseconds Passed{0};
};

// An empty directory, which also takes the settings files.
class TFolderTest : public testing::Test
{
protected:
    TFolderTest();

    QString PathOf(const QString& name) const { return Folder.filePath(name); }
    // Makes the subdirectory and returns its path.
    QString MakeDirectory(const QString& name) const;

    QTemporaryDir Folder;
    TScriptedDialogs Dialogs;
    TTestClock Clock;
};

// A fresh installation with an empty bank, and a library's context on it.
class TBankTest : public TFolderTest
{
protected:
    TBankTest();

    std::unique_ptr<TLibraryContext> OwnContext;
    TLibraryContext& Context;
    TMainSettings& Settings;
    TBank& Bank;
};

// The same with the sample of shell/Sample.cpp in the bank.
class TSampleTest : public TBankTest
{
protected:
    TSampleTest();
};
