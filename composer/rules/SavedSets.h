// The sets that are kept under a name: each has a record in CHLIST.DB and a pool file of its own.
#pragma once

#include "composer/rules/QuestionSet.h"

namespace composer {

struct TSavedSet
{
    Bookmark Record;
    QString Name;
    QString PoolFile;
    QStringList RowLines;
};

class TSavedSets
{
public:
    // Finishes or undoes a save that a crash cut short, so that its set reads as before it or as after, and what was
    // kept for it goes; throws TCopyError when that cannot be done.
    explicit TSavedSets(TBank& bank);

    // Opens the sets, as above, where a save was cut short.
    static void SettleInterruptedSave(TBank& bank);

    // In record order.
    std::vector<TSavedSet> All();

    // Throws unless the file may become the pool of a new set, or of the set that takes the place of `replaced`.
    void CheckPoolFile(const QString& poolFile, const std::optional<TSavedSet>& replaced);

    // Stores the set last in the list, with an empty pool in `poolFile`, and makes that its current pool. The set
    // `replaced` is lost only once the new one is stored. Throws TCopyError when the template cannot be copied; a
    // failure leaves the list and the pool file as they were.
    void Save(TQuestionSet& set, const QString& name, const QString& poolFile,
              const std::optional<TSavedSet>& replaced = {});

    // Removes the saved set and its pool. If `current` works on that pool, it falls back to the default one.
    void Remove(const TSavedSet& saved, TQuestionSet& current);

    // Whether the table is one of the bank's: its own, a template, a topic table or a set's pool.
    bool BelongsToBank(const QString& table) { return IsInUse(table, {}); }

private:
    bool IsInUse(const QString& poolFile, const std::optional<TSavedSet>& except);
    QString SaveNote() const;
    // `listChanges`: the list is about to change, and would then no longer tell how a save whose pool is away ended.
    void SettleSave(bool listChanges = false);
    void SettleSaveIfAble();
    void RemovePool(const QString& poolFile);

    TBank& Bank;
    TTable Records;
};

} // namespace composer
