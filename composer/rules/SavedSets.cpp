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

// Where a save of a set lies while its pool may yet be what it was: the highest key of the list before it, and the
// pool.
QString SaveNoteOf(TBank& bank)
{
    return bank.PathOf(BankFiles::SavedSets) + u"-saving"_s;
}

qint64 LastKey(const std::vector<TSavedSet>& sets)
{
    qint64 last = 0;
    for (const TSavedSet& set : sets)
        last = std::max(last, static_cast<qint64>(set.Record));
    return last;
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

TSavedSets::TSavedSets(TBank& bank) : Bank(bank), Records(bank.PathOf(BankFiles::SavedSets), Field::Layout)
{
    if (FindEntry(SaveNote()))
        SettleSave();
}

void TSavedSets::SettleInterruptedSave(TBank& bank)
{
    if (FindEntry(SaveNoteOf(bank)))
        const TSavedSets opened(bank);
}

QString TSavedSets::SaveNote() const
{
    return SaveNoteOf(Bank);
}

// The set was stored when the list holds a key above the highest one before: keys only grow. A pool whose folder is
// away, on a stick that is not plugged in, is settled once it is back.
void TSavedSets::SettleSave(bool listChanges)
{
    QList<QByteArray> lines;
    try {
        lines = ReadFile(SaveNote()).split('\n');
    } catch (const TFileError&) {
        throw TCopyError(u"Не удалось прочитать файл"_s, SaveNote(), true);
    }
    bool isKey = false;
    const qint64 lastKey = lines.value(0).toLongLong(&isKey);
    const QString pool = QFile::decodeName(QByteArray::fromPercentEncoding(lines.value(1)));
    const bool poolAway = !QFileInfo(DirectoryOf(pool)).isDir();
    if (isKey && !pool.isEmpty() && poolAway && !listChanges)
        return;
    if (isKey && !pool.isEmpty() && !poolAway)
        SettleTableCopy(pool, LastKey(All()) > lastKey);
    if (!QFile::remove(SaveNote()) || !SyncDirectory(Bank.Directory()))
        throw TCopyError(u"Не удалось записать файл"_s, SaveNote(), true);
}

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
    if (FindEntry(SaveNote()))
        SettleSave(true);
    const auto store = [&] {
        if (replaced)
            Records.Delete(std::array{replaced->Record});
        Records.Append(
            {{Field::Name, name}, {Field::PoolFile, poolFile}, {Field::RowLines, MemoValue(set.RowLines())}});
    };

    // A commit writes tables of one folder only. The replaced set's own pool beside the list is emptied in the commit
    // that stores the set. Any other pool takes the template's place first and keeps what it replaced until the set
    // is stored; a crash meanwhile leaves a note beside the list, by which the next opening of the sets finishes the
    // save or undoes it. Never does a set lie beside a pool of other questions.
    const bool keepsFile = replaced && SameTable(poolFile, replaced->PoolFile);
    const bool besideList = SameFile(DirectoryOf(poolFile), Bank.Directory());
    if (const auto pool = keepsFile && besideList ? OpenPoolIfSound(poolFile) : nullptr) {
        Transact({&Records, pool.get()}, [&] {
            pool->Empty();
            store();
        });
    } else {
        const QString target = FindFile(poolFile).value_or(poolFile);
        // The record of a copy onto the pool that no note names is of one whose outcome its files show.
        SettleTableCopy(target, true);
        try {
            WriteFile(SaveNote(),
                      QByteArray::number(LastKey(All())) + '\n' + QFile::encodeName(target).toPercentEncoding() + '\n');
        } catch (const TFileError&) {
            throw TCopyError(u"Не удалось записать файл"_s, SaveNote(), false);
        }
        try {
            CopyTable(Bank.PathOf(BankFiles::QuestionTemplate), target, QuestionFields::Layout,
                      [&] { Transact({&Records}, store); });
        } catch (...) {
            SettleSaveIfAble();
            throw;
        }
        SettleSaveIfAble();
    }
    set.UseSavedPool(poolFile);
    if (replaced)
        RemovePool(replaced->PoolFile);
}

// A disk that fails now leaves the note to the next opening of the sets.
void TSavedSets::SettleSaveIfAble()
{
    try {
        SettleSave();
    } catch (const TError&) {
    }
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
