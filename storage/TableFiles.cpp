#include "storage/TableFiles.h"

#include "storage/Files.h"
#include "storage/Sqlite.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int PasswordRounds = 20000;

QStringList& SessionPasswords()
{
    static QStringList passwords;
    return passwords;
}

QByteArray HashPassword(const QString& password, const QByteArray& salt)
{
    const QByteArray secret = password.toUtf8();
    QByteArray hash = salt;
    for (int round = 0; round < PasswordRounds; ++round)
        hash = QCryptographicHash::hash(hash + secret, QCryptographicHash::Sha256);
    return hash;
}

QString TypeName(FieldType type)
{
    static const QStringList names = {u"text"_s, u"integer"_s, u"memo"_s, u"graphic"_s};
    return names[static_cast<int>(type)];
}

QString ColumnDefinitions(TLayout layout, bool large)
{
    static const QStringList types = {u"TEXT"_s, u"INTEGER"_s, u"TEXT"_s, u"BLOB"_s};
    QString columns;
    for (const TField& field : layout) {
        if (field.IsLarge() == large)
            columns += u", %1 %2"_s.arg(QuoteName(field.Name), types[static_cast<int>(field.Type)]);
    }
    return columns;
}

void WriteSchema(const QString& path, TLayout layout, const QString& password)
{
    TConnection connection(path, TConnection::Mode::Create);
    // AUTOINCREMENT keeps the bookmark of a deleted record from ever naming a new one.
    connection.Execute(u"BEGIN; CREATE TABLE fields (name TEXT, type TEXT, width INTEGER, is_key INTEGER);"
                       "CREATE TABLE records (key INTEGER PRIMARY KEY AUTOINCREMENT, position NUMERIC%1);"
                       "CREATE INDEX record_order ON records (position)"_s.arg(ColumnDefinitions(layout, false)),
                       path);
    for (const TField& field : layout) {
        TStatement insert(connection, u"INSERT INTO fields VALUES (?, ?, ?, ?)"_s, path);
        insert.Bind(field.Name.toString()).Bind(TypeName(field.Type)).Bind(field.Width).Bind(int{field.IsKey}).Run();
    }
    if (!password.isEmpty()) {
        const QByteArray salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        connection.Execute(u"CREATE TABLE password (salt BLOB, hash BLOB)"_s, path);
        TStatement insert(connection, u"INSERT INTO password VALUES (?, ?)"_s, path);
        insert.Bind(salt).Bind(HashPassword(password, salt)).Run();
    }
    connection.Commit(path);

    if (HasMemoFile(layout)) {
        TConnection(MemoPathOf(path), TConnection::Mode::Create)
            .Execute(u"CREATE TABLE memos (key INTEGER PRIMARY KEY%1)"_s.arg(ColumnDefinitions(layout, true)), path);
    }
}

QString JournalOf(const QString& path)
{
    return path + u"-journal"_s;
}

// Lists what a copy of a table that a step builds on keeps, while it may yet be undone.
QString CopyRecordOf(const QString& path)
{
    return path + u"-kept"_s;
}

// Both files of a table carry one number in their SQLite headers, in the field for an application's own id, which
// nothing else sets: a copy, a remount and later commits keep it, so two files with different numbers were not made
// together. Each copy of the pair gives them a new one; tables made before carry 0 in both.
constexpr qint64 PairNumberAt = 68;
constexpr QByteArrayView SqliteHeader = "SQLite format 3";

// Nothing for a file that has no SQLite header.
std::optional<quint32> PairNumberOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(PairNumberAt + 4);
    if (header.size() < PairNumberAt + 4 || !header.startsWith(SqliteHeader))
        return std::nullopt;
    return qFromBigEndian<quint32>(header.constData() + PairNumberAt);
}

// Writes the number into the header of a draft of an SQLite file.
void GivePairNumber(int descriptor, quint32 number, const QString& target)
{
    const quint32 stored = qToBigEndian(number);
    if (::lseek(descriptor, PairNumberAt, SEEK_SET) != PairNumberAt ||
        ::write(descriptor, &stored, sizeof stored) != sizeof stored)
        throw TCopyError(u"Не удалось записать файл"_s, target, true);
}

bool EntryExists(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// A journal beside a file that a copy replaces belongs to that file: the new one would have it played back into its
// own pages by the next reader. The older file plays it back now, as a reader would, and what is left of it goes before
// the copy takes the name; a kill meanwhile leaves the older file whole. Where the older file, played back or not,
// holds no table, its journal can make nothing of it, and goes; where the disk or a lock stops the playback, the
// journal stays for a later reader, and the copy fails.
void SettleJournalOf(const QString& target)
{
    const QString journal = JournalOf(target);
    if (!EntryExists(journal))
        return;
    try {
        // SQLite keeps the journal of a link beside the file it leads to: this one then belongs to no file.
        if (IsPlainFile(target) && IsPlainFile(journal))
            TConnection(target).Execute(u"SELECT count(*) FROM sqlite_schema"_s, target);
    } catch (const TDamagedTableError&) {
        // SQLite plays a journal back before it reads the file's first page: what is left of it restores nothing.
    } catch (const TTableError&) {
        throw TCopyError(u"Не удалось записать файл"_s, target, true);
    }
    if ((::unlink(QFile::encodeName(journal).constData()) != 0 && errno != ENOENT) ||
        !SyncDirectory(DirectoryOf(target)))
        throw TCopyError(u"Не удалось записать файл"_s, target, true);
}

// SQLite notices missing pages but reads a last page that is cut short as if it ended in zeros.
void CheckWholePages(TConnection& connection, const QString& schema, const QString& path)
{
    TStatement pageSize(connection, u"PRAGMA %1.page_size"_s.arg(schema), path);
    if (!pageSize.Step() || QFileInfo(path).size() % std::max(pageSize.Integer(0), 1) != 0)
        throw TTableError(u"Файл таблицы обрезан"_s, path);
}

// A foreign schema may compute a column at every read, or let a key repeat, so that one change meets many records.
void CheckPlainTable(TConnection& connection, const QString& schema, const QString& table, const QString& path)
{
    bool keyIsRowid = table == u"fields";
    TStatement columns(connection, u"PRAGMA %1.table_xinfo(%2)"_s.arg(schema, table), path);
    while (columns.Step()) {
        const bool isKey = columns.Text(1) == u"key" && columns.Text(2).compare(u"INTEGER", Qt::CaseInsensitive) == 0;
        if (columns.Integer(6) != 0 || (columns.Integer(5) != 0 && !isKey))
            throw TTableError(u"Таблица чужого устройства"_s, path);
        keyIsRowid = keyIsRowid || (isKey && columns.Integer(5) == 1);
    }
    // Only a key that is no rowid of its own needs an index to be unique.
    TStatement indexes(connection, u"PRAGMA %1.index_list(%2)"_s.arg(schema, table), path);
    while (indexes.Step())
        keyIsRowid = keyIsRowid && indexes.Text(3) != u"pk";
    if (!keyIsRowid)
        throw TTableError(u"Таблица чужого устройства"_s, path);
}

void CheckFields(TConnection& connection, const QString& path, TLayout layout)
{
    CheckPlainTable(connection, u"main"_s, u"fields"_s, path);
    TStatement stored(connection, u"SELECT * FROM main.fields ORDER BY rowid"_s, path);
    const auto matches = [&](const TField& field) {
        return stored.Step() && stored.Text(0).compare(field.Name, Qt::CaseInsensitive) == 0 &&
               stored.Text(1) == TypeName(field.Type);
    };
    if (!std::all_of(layout.begin(), layout.end(), matches) || stored.Step())
        throw TTableError(u"Неверный состав полей таблицы"_s, path);
}

void CheckColumns(TConnection& connection, const QString& path, TLayout layout, bool large)
{
    QString columns = large ? u"key"_s : u"key, position"_s;
    for (const TField& field : layout) {
        if (field.IsLarge() == large)
            columns += u", "_s + QuoteName(field.Name);
    }
    const QString table = large ? u"main_memos.memos"_s : u"main.records"_s;
    TStatement(connection, u"SELECT %1 FROM %2 LIMIT 0"_s.arg(columns, table), path).Run();
    CheckPlainTable(connection, large ? u"main_memos"_s : u"main"_s, large ? u"memos"_s : u"records"_s, path);
    CheckWholePages(connection, large ? u"main_memos"_s : u"main"_s, path);
}

// Compares the files that the connection reads, not those that the names lead to now: a copy in another process may
// have replaced both between the opening of the one and of the other. An empty file carries no number, as it holds no
// table either, which the checks that follow say.
void CheckPairNumbers(TConnection& connection, const QString& path, const QString& memoPath)
{
    const auto numberOf = [&](const QString& schema, const QString& file) -> std::optional<int> {
        TStatement pages(connection, u"PRAGMA %1.page_count"_s.arg(schema), file);
        if (!pages.Step() || pages.Integer(0) == 0)
            return std::nullopt;
        TStatement number(connection, u"PRAGMA %1.application_id"_s.arg(schema), file);
        return number.Step() ? std::optional(number.Integer(0)) : std::nullopt;
    };
    const std::optional<int> number = numberOf(u"main"_s, path);
    const std::optional<int> memoNumber = numberOf(u"main_memos"_s, memoPath);
    if (number && memoNumber && number != memoNumber)
        throw TTableError(u"Файлы таблицы заменены не до конца"_s, path);
}

void CheckPassword(TConnection& connection, const QString& path)
{
    if (!TStatement(connection, u"SELECT 1 FROM main.sqlite_schema WHERE name = 'password'"_s, path).Step())
        return;
    TStatement stored(connection, u"SELECT salt, hash FROM main.password"_s, path);
    const auto opens = [&](const QString& password) {
        return HashPassword(password, stored.Bytes(0)) == stored.Bytes(1);
    };
    if (stored.Step() && std::none_of(SessionPasswords().cbegin(), SessionPasswords().cend(), opens))
        throw TTableError(u"Таблица защищена паролем"_s, path);
}

} // namespace

void CreateTable(const QString& path, TLayout layout, const QString& password)
{
    if (FindFile(path))
        throw TTableError(u"Таблица уже существует"_s, path);
    // Without its ".db" the memo file still holds the texts, which the ".db" may yet be found to carry.
    if (const auto memos = FindFile(MemoPathOf(path)); memos && HasMemoFile(layout))
        throw TTableError(u"Нет файла таблицы, но есть её файл .mb; он не заменён"_s, *memos);
    // Built aside, so that a failure leaves no half-made table.
    const QTemporaryDir workshop;
    if (!workshop.isValid())
        throw TTableError(u"Не удалось создать таблицу"_s, path);
    const QString draft = workshop.filePath(u"table.db"_s);
    WriteSchema(draft, layout, password);
    CopyTable(draft, path, layout);
}

void AddSessionPassword(const QString& password)
{
    SessionPasswords() << password;
}

void CopyTable(const QString& source, const QString& target, TLayout layout, const std::function<void()>& whilePlaced)
{
    // The memo file goes first: a table exists once its ".db" does.
    std::vector<TFileCopy> copies;
    const auto add = [&](const QString& from, const QString& to) {
        const QString found = FindFile(from).value_or(from);
        if (!SameFile(found, to))
            copies.push_back({found, to});
    };
    if (HasMemoFile(layout))
        add(MemoPathOf(source), MemoPathOf(target));
    add(source, target);
    for (const TFileCopy& copy : copies)
        SettleJournalOf(copy.Target);
    // A file that is not copied is the source's own, and keeps the number that the other one carries.
    if (copies.size() == 2) {
        const std::optional<quint32> before = PairNumberOf(target);
        quint32 number = 0;
        while (number == 0 || number == before)
            number = QRandomGenerator::system()->generate();
        for (TFileCopy& copy : copies) {
            if (PairNumberOf(copy.Source))
                copy.Amend = [number, to = copy.Target](int descriptor) { GivePairNumber(descriptor, number, to); };
        }
    }
    CopyFiles(copies, whilePlaced, CopyRecordOf(target));
}

void SettleTableCopy(const QString& target, bool stands)
{
    const QString targets[] = {target, MemoPathOf(target)};
    SettleCopies(CopyRecordOf(target), targets, stands);
}

bool RemoveTable(const QString& path)
{
    bool removed = true;
    for (const QString& name : {path, MemoPathOf(path)}) {
        const auto file = FindFile(name);
        if (file && QFile::remove(*file))
            QFile::remove(JournalOf(*file));
        else if (file)
            removed = false;
    }
    return SyncDirectory(DirectoryOf(path)) && removed;
}

bool HasMemoFile(TLayout layout)
{
    return std::any_of(layout.begin(), layout.end(), [](const TField& field) { return field.IsLarge(); });
}

QString MemoPathOf(const QString& path)
{
    return WithExtension(path, u".mb"_s);
}

void CheckWholePair(const QString& path)
{
    // A table that a copy of both files made had its memo file then.
    if (PairNumberOf(path).value_or(0) != 0 && !FindFile(MemoPathOf(path)))
        throw TTableError(u"Файлы таблицы заменены не до конца"_s, MemoPathOf(path));
}

void CheckTableFiles(TConnection& connection, const QString& path, const QString& memoPath, TLayout layout)
{
    // Under one read lock, so that no writer changes the files' sizes meanwhile.
    connection.Execute(u"BEGIN"_s, path);
    const auto release = qScopeGuard([&] { connection.Rollback(); });
    if (HasMemoFile(layout))
        CheckPairNumbers(connection, path, memoPath);
    CheckFields(connection, path, layout);
    CheckColumns(connection, path, layout, false);
    if (HasMemoFile(layout))
        CheckColumns(connection, memoPath, layout, true);
    CheckPassword(connection, path);
}
