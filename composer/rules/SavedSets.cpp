#include "composer/rules/SavedSets.h"

#include "bank/Layouts.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"

#include <QDir>
#include <algorithm>
#include <array>

namespace composer {
namespace {

namespace Field = SavedSetFields;

// Whether the paths name one table, or would once it is made: names count without case, and links are followed.
bool SameTable(const QString& first, const QString& second)
{
    const auto stem = [](const QString& path) { return WithExtension(FileNameOf(path), {}).toCaseFolded(); };
    return SameFile(first, second) || SameFile(MemoPathOf(first), MemoPathOf(second)) ||
           (stem(first) == stem(second) && SameFile(DirectoryOf(first), DirectoryOf(second)));
}

std::unique_ptr<TTable> OpenPoolIfSound(const QString& poolFile)
{
    try {
        return std::make_unique<TTable>(poolFile, QuestionFields::Layout, OpenMode::Exclusive);
    } catch (const TTableError&) {
        return nullptr;
    }
}

} // namespace

TSavedSets::TSavedSets(TBank& bank) : Bank(bank), Records(bank.PathOf(BankFiles::SavedSets), Field::Layout) {}

std::vector<TSavedSet> TSavedSets::All()
{
    std::vector<TSavedSet> sets;
    Records.Scan({Field::Name, Field::PoolFile, Field::RowLines}, [&](const TRow& row) {
        const QString file = row.Text(1);
        sets.push_back({row.GetBookmark(), row.Text(0),
                        file.isEmpty() ? file : QDir(Bank.Directory()).absoluteFilePath(file), row.Lines(2)});
    });
    return sets;
}

void TSavedSets::CheckPoolFile(const QString& poolFile, const std::optional<TSavedSet>& replaced)
{
    if (!poolFile.endsWith(u".db", Qt::CaseInsensitive))
        throw TError(u"Неправильный тип файла"_s);
    if (IsInUse(poolFile, replaced))
        throw TFileError(u"Файл занят базой вопросов или другим набором"_s, poolFile);
    // The two would be one table, and the file dialog has not asked about replacing it.
    const QString twin = FindFile(poolFile).value_or(poolFile);
    if (twin != poolFile && !(replaced && SameTable(poolFile, replaced->PoolFile)))
        throw TFileError(u"Уже есть файл с таким именем"_s, twin);
}

void TSavedSets::Save(TQuestionSet& set, const QString& name, const QString& poolFile,
                      const std::optional<TSavedSet>& replaced)
{
    CheckPoolFile(poolFile, replaced);
    const auto store = [&] {
        if (replaced)
            Records.Delete(std::array{replaced->Record});
        Records.Append(
            {{Field::Name, name}, {Field::PoolFile, poolFile}, {Field::RowLines, MemoValue(set.RowLines())}});
    };

    // A commit writes tables of one folder only. The replaced set's own pool beside the list is emptied in the commit
    // that stores the set. Any other pool takes the template's place first and is what it was again unless the set is
    // then stored: a crash between the two leaves the list as it was beside an empty pool, and never a set beside a
    // pool of other questions.
    const bool keepsFile = replaced && SameTable(poolFile, replaced->PoolFile);
    const bool besideList = SameFile(DirectoryOf(poolFile), Bank.Directory());
    if (const auto pool = keepsFile && besideList ? OpenPoolIfSound(poolFile) : nullptr) {
        Transact({&Records, pool.get()}, [&] {
            pool->Empty();
            store();
        });
    } else {
        CopyTable(Bank.PathOf(BankFiles::QuestionTemplate), FindFile(poolFile).value_or(poolFile),
                  QuestionFields::Layout, [&] { Transact({&Records}, store); });
    }
    set.UseSavedPool(poolFile);
    if (replaced)
        RemovePool(replaced->PoolFile);
}

void TSavedSets::Remove(const TSavedSet& saved, TQuestionSet& current)
{
    Records.Delete(std::array{saved.Record});
    if (SameTable(saved.PoolFile, current.SetFileName()))
        current.UseDefaultPool();
    RemovePool(saved.PoolFile);
}

bool TSavedSets::IsInUse(const QString& poolFile, const std::optional<TSavedSet>& except)
{
    QStringList tables;
    for (const TInstalledTable& table : InstalledTables)
        tables << Bank.PathOf(table.File);
    for (const TSubject& subject : Bank.Subjects().All())
        tables << JoinPath(Bank.Directory(), subject.TopicFile + u".db"_s);
    for (const TSavedSet& saved : All()) {
        if (!except || saved.Record != except->Record)
            tables << saved.PoolFile;
    }
    return std::ranges::any_of(tables, [&](const QString& table) { return SameTable(table, poolFile); });
}

// A file that cannot be removed does no harm: no set names it any more.
void TSavedSets::RemovePool(const QString& poolFile)
{
    const QString table = WithExtension(poolFile, u".db"_s);
    if (poolFile.isEmpty() || IsInUse(table, {}))
        return;
    RemoveTable(table);
    for (const QString& extension : {u".fam"_s, u".val"_s}) {
        if (const auto companion = FindFile(WithExtension(table, extension)))
            QFile::remove(*companion);
    }
}

} // namespace composer
