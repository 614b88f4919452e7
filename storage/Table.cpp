/*
 * Keeps a cursor over the records of a table whose large fields, if it has such, lie in a second
 * SQLite file attached to the same connection. The record keys stand in memory in reading order in
 * Order, and Current is an index into it; Refresh reads them again when another connection has
 * changed the file. Writes pass through Change into Transact, which opens a transaction or joins
 * the one already running. A table's own writes do not show up in Refresh, so each of them must
 * mend Order or reset OrderVersion. During a transaction over several tables a guest works on the
 * host's connection under another schema name, so SQL has to be built from Schema at the moment of
 * use.
 */
#include "storage/Table.h"

#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "storage/Text.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Appended records stand far apart in `position`, and an inserted one keeps close to the record before it: records are
// mostly inserted one after another, and so the gap lasts.
constexpr double AppendStep = 1 << 30;
// Records put one behind the other use up 1 << 14 of a gap of 1 << 30 each, so some 65,000 fit.
// Put one before the other, they halve the first 1 << 14 each time, which lasts for 14 more.
constexpr double InsertStep = 1 << 14;
constexpr double MaxPosition = 1LL << 52; // a double holds every whole number up to here

qint64 KeyOf(Bookmark record)
{
    return static_cast<qint64>(record);
}

QString ExistingFile(const QString& path)
{
    const auto found = FindFile(path);
    if (!found)
        throw TTableError(u"Не найден файл таблицы"_s, path);
    return *found;
}

QString MemoSchema(const QString& schema)
{
    // The host's memos are "main_memos", those of the first guest "guest1_memos".
    return schema + u"_memos"_s;
}

// The quoted names of the fields that lie in one of the two files, each between `prefix` and `suffix`.
template <class Fields, class GetField>
QString ColumnList(const Fields& fields, GetField getField, bool large, QStringView prefix, QStringView suffix)
{
    QString list;
    for (const auto& item : fields) {
        const TField& field = std::invoke(getField, item);
        if (field.IsLarge() == large)
            list.append(prefix).append(QuoteName(field.Name)).append(suffix);
    }
    return list;
}

QString Names(TLayout layout, bool large)
{
    // Each name brings its comma along, as in `, "A", "B"`, so the list can follow `position` or
    // `key`, and an empty list leaves the SQL valid.
    return ColumnList(layout, std::identity(), large, u", ", u"");
}

QString Names(const TFieldValues& values, bool large)
{
    return ColumnList(values, &TFieldValue::Field, large, u", ", u"");
}

QString Parameters(const TFieldValues& values, bool large)
{
    return u", ?"_s.repeated(std::ranges::count(values, large, [](const auto& item) { return item.Field.IsLarge(); }));
}

TStatement& BindValues(TStatement& statement, const TFieldValues& values, bool large)
{
    // Names, Parameters and this loop pick by the same test and in the same order, so each value
    // meets the parameter of its own column.
    for (const TFieldValue& item : values) {
        if (item.Field.IsLarge() == large)
            statement.Bind(item.Value);
    }
    return statement;
}

} // namespace

QStringList TRow::Lines(int column) const
{
    return SplitLines(Text(column));
}

// Only one connection can commit several files atomically, so the other tables lend theirs to the first one's.
class TTable::TTransaction
{
public:
    explicit TTransaction(std::initializer_list<TTable*> tables) : Tables(tables), Host(*Tables.front()) {}
    Q_DISABLE_COPY_MOVE(TTransaction)

    ~TTransaction()
    {
        // The rollback comes first, as SQLite does not detach a file that a transaction is using.
        // After a commit it does nothing.
        Host.OwnConnection.Rollback();
        for (TTable* table : Tables) {
            // Only a table that Borrow has switched over works on a foreign connection, so the
            // host is passed by.
            if (table->Connection != &table->OwnConnection) {
                Host.OwnConnection.Detach(table->Schema);
                Host.OwnConnection.Detach(MemoSchema(table->Schema));
            }
            // A guest took its version from the host's connection, which says nothing about its
            // own. After a failure, Order may hold changes that were rolled back. Only a host that
            // has committed keeps its order.
            if (table != &Host || !Committed)
                table->OrderVersion.reset();
            table->Connection = &table->OwnConnection;
            table->Schema = u"main"_s;
            table->Transaction = nullptr;
        }
    }

    void Run(const std::function<void()>& work)
    {
        // Attaching comes before BEGIN, because it also sets `synchronous`, which SQLite does not
        // change inside a transaction.
        for (size_t i = 1; i < Tables.size(); ++i)
            Borrow(*Tables[i], u"guest%1"_s.arg(i));
        Host.Prepare(u"BEGIN"_s).Run();
        for (TTable* table : Tables) {
            table->Transaction = this;
            // This takes the write lock of the ".db" alone. BEGIN IMMEDIATE would lock the memo files too, and make
            // every commit the slower kind that spans files.
            if (table->Mode != OpenMode::ReadOnly)
                table->Prepare(u"DELETE FROM %1.records WHERE 0"_s.arg(table->Schema)).Run();
        }
        work();
        // The work may have caught the error of a nested step, and its half-done changes must not
        // be committed.
        CheckUnbroken();
        CheckOneFolder();
        Host.OwnConnection.Commit(Host.File);
        Committed = true;
    }

    void RunNested(const std::function<void()>& work)
    {
        CheckUnbroken();
        // There is no savepoint, so a nested step that throws cannot be undone alone. It marks the
        // whole transaction as broken, and the outer Run then refuses to commit.
        auto onFailure = qScopeGuard([this] { Broken = true; });
        work();
        onFailure.dismiss();
    }

private:
    void Borrow(TTable& table, const QString& schema)
    {
        // The connection is switched before the files are attached, so if attaching throws, the
        // destructor still sees a borrowed table and gives it back its own.
        table.Connection = &Host.OwnConnection;
        table.Schema = schema;
        table.OrderVersion.reset();
        Host.OwnConnection.Attach(table.File, schema);
        if (!table.MemoFile.isEmpty())
            Host.OwnConnection.Attach(table.MemoFile, MemoSchema(schema));
    }

    // A crash is undone by the super-journal beside the host, so a commit writes tables of its folder only. A file has
    // a journal once the transaction has written to it.
    void CheckOneFolder() const
    {
        const auto writtenElsewhere = [this](const TTable* table) {
            return table->Mode != OpenMode::ReadOnly && !SameFile(DirectoryOf(table->File), DirectoryOf(Host.File)) &&
                   (QFileInfo::exists(table->File + u"-journal"_s) ||
                    (!table->MemoFile.isEmpty() && QFileInfo::exists(table->MemoFile + u"-journal"_s)));
        };
        // This runs before the commit, while the journals still exist to show which files were
        // written.
        if (Tables.size() > 1 && std::ranges::any_of(Tables, writtenElsewhere))
            throw std::logic_error("A transaction writes tables of several folders");
    }

    // A step that failed may be half done, or SQLite may have rolled back by itself; catching its error mends neither.
    void CheckUnbroken() const
    {
        if (Broken || !Host.OwnConnection.InTransaction())
            throw TTableError(u"Изменение таблицы отменено из-за ошибки"_s, Host.File);
    }

    // Tables must stay declared before Host, which is set from its first element.
    std::vector<TTable*> Tables;
    TTable& Host;
    bool Broken = false;
    bool Committed = false;
};

void Transact(std::initializer_list<TTable*> tables, const std::function<void()>& work)
{
    // All the tables must share one outer transaction, or all have none. A nested call may name
    // fewer of them: AppendFrom opens one over two tables, and Change joins it with one. The list
    // must not be empty.
    TTable::TTransaction* outer = (*tables.begin())->Transaction;
    if (std::ranges::any_of(tables, [outer](const TTable* table) { return table->Transaction != outer; }))
        throw std::logic_error("A nested transaction names a table that the outer one does not");
    if (outer)
        outer->RunNested(work);
    else
        TTable::TTransaction(tables).Run(work);
}

TTable::TTable(const QString& path, TLayout layout, OpenMode mode)
    : Layout(layout), Mode(mode), File(ExistingFile(path)), Lock(File, mode == OpenMode::Exclusive), OwnConnection(File)
{
    if (HasMemoFile(layout)) {
        // The pair is checked before the memo file is looked up and attached.
        CheckWholePair(File);
        MemoFile = ExistingFile(MemoPathOf(File));
        OwnConnection.Attach(MemoFile, MemoSchema(Schema));
    }
    CheckTableFiles(OwnConnection, File, MemoFile, layout);
    // Another client may have left the files in WAL mode, where a copy of them misses the latest commits.
    if (CanModify())
        OwnConnection.Execute(u"PRAGMA journal_mode = DELETE"_s, File);
    // A layout without a key field is ordered by `position` instead.
    if (const auto key = std::ranges::find(layout, true, &TField::IsKey); key != layout.end())
        KeyField = &*key;
}

bool TTable::CanModify() const
{
    // SQLite opens a write-protected file for reading without an error, so the mode alone does not
    // tell. The question goes to the table's own connection, where its schema is "main" even while
    // it is a guest elsewhere.
    return Mode != OpenMode::ReadOnly && !OwnConnection.IsReadOnly(u"main"_s);
}

void TTable::Verify()
{
    for (const bool memos : {false, true}) {
        if (memos && MemoFile.isEmpty())
            continue;
        // The check stops at the first problem, and a sound file gives the single row "ok".
        auto check = Prepare(u"PRAGMA %1.integrity_check(1)"_s.arg(memos ? MemoSchema(Schema) : Schema), memos);
        if (!check.Step() || check.Text(0) != u"ok")
            throw TTableError(u"Файл таблицы повреждён"_s, memos ? MemoFile : File);
    }
}

int TTable::RecordCount()
{
    // Every caller gets a fresh Order and a fitting Current along with the count, so the count has
    // to be asked for before Order[Current] is used.
    Refresh();
    return static_cast<int>(Order.size());
}

int TTable::GetRecNo()
{
    // Record numbers start at 1, and 0 stands for an empty table.
    return RecordCount() == 0 ? 0 : Current + 1;
}

void TTable::First()
{
    Refresh();
    // SetCurrent clears both end flags, so a flag can only be raised after it.
    SetCurrent(0);
    PastStart = true;
}

void TTable::Last()
{
    SetCurrent(RecordCount() - 1);
    PastEnd = true;
}

void TTable::MoveBy(int distance)
{
    const int count = RecordCount();
    // The sum is made in 64 bits so that a huge distance cannot overflow. With 5 records and
    // Current at 3, a move by 4 has the target 7: the cursor stops at 4 and PastEnd is set. A move
    // by -1 from 0 stays at 0 and sets PastStart.
    const qint64 target = qint64{Current} + distance;
    SetCurrent(static_cast<int>(std::clamp<qint64>(target, 0, count)));
    PastEnd = target >= count;
    PastStart = target < 0;
}

bool TTable::Eof()
{
    return RecordCount() == 0 || PastEnd;
}

bool TTable::Bof()
{
    return RecordCount() == 0 || PastStart;
}

bool TTable::GoTo(int position)
{
    // A position out of range leaves the cursor and its flags as they were.
    if (position < 0 || position >= RecordCount())
        return false;
    SetCurrent(position);
    return true;
}

bool TTable::GoTo(Bookmark record)
{
    Refresh();
    const auto found = std::ranges::find(Order, record);
    if (found == Order.end())
        return false;
    SetCurrent(static_cast<int>(found - Order.begin()));
    return true;
}

bool TTable::Locate(const TFieldValues& wanted)
{
    // The first match in reading order wins, and without a match the cursor stays.
    const auto found = FindAll(wanted);
    return !found.empty() && GoTo(found.front());
}

void TTable::Seek(int position)
{
    if (!GoTo(position))
        throw TTableError(u"Запись не найдена в таблице"_s, File);
}

void TTable::Seek(Bookmark record)
{
    if (!GoTo(record))
        throw TTableError(u"Запись не найдена в таблице"_s, File);
}

Bookmark TTable::GetBookmark()
{
    if (RecordCount() == 0)
        throw TTableError(u"Нет записей в таблице"_s, File);
    return Order[Current];
}

template <class Getter>
auto TTable::ReadCurrent(const TField& field, Getter read)
{
    const TField& own = Own(field);
    const QString source = own.IsLarge() ? MemoSchema(Schema) + u".memos"_s : Schema + u".records"_s;
    // As a subquery it gives Null for a record that has no row of memos.
    auto select =
        Prepare(u"SELECT (SELECT %1 FROM %2 WHERE key = ?)"_s.arg(QuoteName(own.Name), source), own.IsLarge());
    // In an empty table the parameter stays Null, and `key = NULL` matches nothing, so the value
    // reads as Null, 0 or empty.
    if (RecordCount() > 0)
        select.BindKey(KeyOf(Order[Current]));
    // The outer SELECT has no table and so gives exactly one row, whether the record exists or
    // not.
    select.Step();
    return std::invoke(read, select, 0);
}

bool TTable::IsNull(const TField& field)
{
    return ReadCurrent(field, &TStatement::IsNull);
}

int TTable::Integer(const TField& field)
{
    return ReadCurrent(field, &TStatement::Integer);
}

QString TTable::Text(const TField& field)
{
    return ReadCurrent(field, &TStatement::Text);
}

QStringList TTable::Lines(const TField& field)
{
    return SplitLines(Text(field));
}

QByteArray TTable::Bytes(const TField& field)
{
    return ReadCurrent(field, &TStatement::Bytes);
}

void TTable::Read(const std::vector<TField>& fields, const std::function<void(const TRow&)>& visit)
{
    auto select = Prepare(SelectClause(fields) + u" WHERE key = ?"_s, HasMemoFile(fields));
    // GetBookmark throws if the table is empty, so a missing row here means that the record has
    // gone since the order was read.
    if (!select.BindKey(KeyOf(GetBookmark())).Step())
        throw TTableError(u"Запись не найдена в таблице"_s, File);
    visit(TRow(select));
}

void TTable::Scan(const std::vector<TField>& fields, const std::function<void(const TRow&)>& visit,
                  const TFieldValues& wanted)
{
    // The constant lets each condition below begin with AND, and with none wanted every record
    // matches.
    QString sql = SelectClause(fields) + u" WHERE 1"_s;
    for (const TFieldValue& item : wanted)
        sql += u" AND %1 IS ?"_s.arg(QuoteName(Own(item.Field).Name));

    auto select = Prepare(sql + OrderClause());
    for (const TFieldValue& item : wanted)
        select.Bind(item.Value);
    // One TRow serves the whole loop and shows whichever row the statement stands on, so `visit`
    // must take what it needs before it returns.
    for (const TRow row(select); select.Step();)
        visit(row);
}

// Neither this nor Scan calls Refresh, which is why Refresh can use it to read the order.
std::vector<Bookmark> TTable::FindAll(const TFieldValues& wanted)
{
    std::vector<Bookmark> found;
    const auto collect = [&](const TRow& row) { found.push_back(row.GetBookmark()); };
    Scan({}, collect, wanted);
    return found;
}

QStringList TTable::Texts(const TField& field)
{
    QStringList texts;
    Scan({field}, [&](const TRow& row) { texts << row.Text(0); });
    return texts;
}

void TTable::Append(const TFieldValues& values)
{
    Change([&] { Add(Fitted(values), true); });
}

void TTable::Insert(const TFieldValues& values)
{
    Change([&] { Add(Fitted(values), false); });
}

void TTable::AppendFrom(TTable& source, std::span<const Bookmark> records)
{
    const auto copy = [&] {
        // The field names stand in both lists, so the columns pair up by name. The first parameter
        // is the new position, the second the key in the source.
        auto copyRecord = Prepare(u"INSERT INTO %1.records (position%3) SELECT ?%3 FROM %2.records WHERE key = ?"_s.arg(
            Schema, source.Schema, Names(Layout, false)));
        std::optional<TStatement> copyMemos;
        if (!MemoFile.isEmpty()) {
            copyMemos.emplace(*Connection,
                              u"REPLACE INTO %1.memos (key%3) SELECT ?%3 FROM %2.memos WHERE key = ?"_s.arg(
                                  MemoSchema(Schema), MemoSchema(source.Schema), Names(Layout, true)),
                              MemoFile);
        }
        double position = MakeRoomBefore(RecordCount());
        for (const Bookmark record : records) {
            copyRecord.BindReal(position).BindKey(KeyOf(record)).Run();
            // No row was copied, so the source has no such record. The error undoes those copied
            // before it.
            if (Connection->ChangedRows() == 0)
                throw TTableError(u"Запись не найдена в таблице"_s, source.File);
            Order.push_back(Bookmark{Connection->LastInsertedKey()});
            // The memos go under the new key, which differs from the one in the source. A record
            // without memos there gets no row here.
            if (copyMemos)
                copyMemos->BindKey(KeyOf(Order.back())).BindKey(KeyOf(record)).Run();
            // Room was made at the end, so every further copy can simply take the next step.
            position += AppendStep;
        }
        SetCurrent(static_cast<int>(Order.size()) - 1);
    };
    // The outer transaction puts both tables on one connection, without which a single statement
    // could not read from one and write to the other.
    Transact({this, &source}, [&] { Change(copy); });
}

void TTable::Update(const TFieldValues& values)
{
    const TFieldValues fitted = Fitted(values);
    Change([&] {
        const Bookmark record = RequireCurrent();
        if (const TValue* key = KeyAmong(fitted)) {
            // If the key finds just this record, its place stays. Otherwise PlaceOfKey throws when
            // another record holds the key, or says where this one now belongs.
            if (FindAll({{*KeyField, *key}}) != std::vector{record}) {
                const double position = MakeRoomBefore(PlaceOfKey(*key));
                Prepare(u"UPDATE %1.records SET position = ? WHERE key = ?"_s.arg(Schema))
                    .BindReal(position)
                    .BindKey(KeyOf(record))
                    .Run();
                // The record has moved, so the next Refresh reads the order again, and the cursor
                // follows it to its new place.
                OrderVersion.reset();
            }
        }
        Assign(record, fitted, false);
        Assign(record, fitted, true);
    });
}

void TTable::Delete()
{
    Change([&] { Delete(std::array{RequireCurrent()}); });
}

void TTable::Delete(std::span<const Bookmark> records)
{
    Change([&] {
        Refresh();
        // The sorted copy serves the binary searches below. A key that is not in the table is
        // passed over without an error.
        std::vector<Bookmark> doomed(records.begin(), records.end());
        std::ranges::sort(doomed);
        auto deleteRecord = Prepare(u"DELETE FROM %1.records WHERE key = ?"_s.arg(Schema));
        for (const Bookmark record : doomed)
            deleteRecord.BindKey(KeyOf(record)).Run();
        if (!MemoFile.isEmpty()) {
            auto deleteMemos = Prepare(u"DELETE FROM %1.memos WHERE key = ?"_s.arg(MemoSchema(Schema)), true);
            for (const Bookmark record : doomed)
                deleteMemos.BindKey(KeyOf(record)).Run();
        }
        const auto isDoomed = [&](Bookmark record) { return std::ranges::binary_search(doomed, record); };
        // Counted while Order is still whole. With Current at 5 and the records at 1, 3 and 5
        // deleted, two were before it, so Current becomes 3, where the record once at 6 now
        // stands.
        const auto goneBefore = std::count_if(Order.begin(), Order.begin() + Current, isDoomed);
        std::erase_if(Order, isDoomed);
        SetCurrent(Current - static_cast<int>(goneBefore));
    });
}

void TTable::Empty()
{
    Change([&] {
        Prepare(u"DELETE FROM %1.records"_s.arg(Schema)).Run();
        if (!MemoFile.isEmpty())
            Prepare(u"DELETE FROM %1.memos"_s.arg(MemoSchema(Schema)), true).Run();
        Order.clear();
        SetCurrent(0);
    });
}

void TTable::Empty(const std::function<void()>& betweenSteps)
{
    constexpr int MemosInStep = 16;
    // All the steps share one transaction: nothing is committed between them, and an error from
    // `betweenSteps` brings every record back.
    Change([&] {
        if (!MemoFile.isEmpty()) {
            const QString memos = MemoSchema(Schema) + u".memos"_s;
            auto deleteSome = Prepare(
                u"DELETE FROM %1 WHERE key IN (SELECT key FROM %1 ORDER BY key LIMIT %2)"_s.arg(memos).arg(MemosInStep),
                true);
            for (bool more = true; more;) {
                deleteSome.Run();
                // The count is taken before the callback, which could run statements of its own.
                // With 40 rows of memos the steps delete 16, 16, 8 and 0, so the callback runs
                // four times. Without a memo file it does not run.
                more = Connection->ChangedRows() > 0;
                betweenSteps();
            }
        }
        Empty();
    });
}

void TTable::EraseFormerMemos()
{
    if (MemoFile.isEmpty())
        return;
    // VACUUM rewrites the file without its free pages. SQLite refuses it inside a transaction, so
    // this must not be called from within Transact.
    Connection->Execute(u"VACUUM "_s + MemoSchema(Schema), MemoFile);
    // SQLite cuts the file to its new size once the commit stands, and syncs no more: until then a power cut could
    // bring back the pages cut off, and former values with them.
    Connection->Sync(MemoSchema(Schema), MemoFile);
}

int TTable::Mark()
{
    auto mark = Prepare(u"PRAGMA %1.user_version"_s.arg(Schema));
    return mark.Step() ? mark.Integer(0) : 0;
}

void TTable::SetMark(int mark)
{
    Change([&] { Connection->Execute(u"PRAGMA %1.user_version = %2"_s.arg(Schema).arg(mark), File); });
}

void TTable::Change(const std::function<void()>& work)
{
    // Checked before a transaction begins, so a table that cannot be written takes no lock.
    if (!CanModify())
        throw TTableError(u"Таблица недоступна для записи"_s, File);
    Transact({this}, work);
}

TStatement TTable::Prepare(const QString& sql, bool onMemos)
{
    // The flag only chooses the file that an error names; the SQL itself says which schema it
    // uses.
    return {*Connection, sql, onMemos ? MemoFile : File};
}

const TField& TTable::Own(const TField& field) const
{
    // Callers mostly pass the layout's own constants, which need no comparing of letters.
    auto own = std::ranges::find_if(Layout, [&](const TField& f) { return f.Name.data() == field.Name.data(); });
    if (own == Layout.end()) {
        own = std::ranges::find_if(
            Layout, [&](const TField& f) { return f.Name.compare(field.Name, Qt::CaseInsensitive) == 0; });
    }
    if (own == Layout.end())
        throw TTableError(u"Нет поля \"%1\" в таблице"_s.arg(field.Name), File);
    // The answer is the layout's field, so the spelling, width and kind come from the layout even
    // if the caller's field differs in them.
    return *own;
}

TFieldValues TTable::Fitted(const TFieldValues& values) const
{
    TFieldValues fitted = values;
    for (TFieldValue& item : fitted) {
        // From here on IsLarge and IsKey speak for this table, and the functions that sort values
        // into the two files depend on it.
        item.Field = Own(item.Field);
        if (auto* text = std::get_if<QString>(&item.Value); text && item.Field.Type == FieldType::Text)
            *text = CutToWidth(*text, item.Field.Width);
    }
    return fitted;
}

const TValue* TTable::KeyAmong(const TFieldValues& fitted)
{
    const auto key = std::ranges::find_if(fitted, [](const TFieldValue& item) { return item.Field.IsKey; });
    // The pointer leads into `fitted` and is good only as long as that list. Null means that no
    // key was given, which differs from a key given as Null.
    return key == fitted.end() ? nullptr : &key->Value;
}

QString TTable::KeyExpression() const
{
    return u"%1 COLLATE %2"_s.arg(QuoteName(KeyField->Name), TConnection::NameOrder);
}

QString TTable::SelectClause(const std::vector<TField>& fields) const
{
    QString sql = u"SELECT key"_s;
    for (const TField& field : fields)
        sql += u", "_s + QuoteName(Own(field).Name);
    sql += u" FROM %1.records"_s.arg(Schema);
    if (HasMemoFile(fields))
        sql += u" LEFT JOIN %1.memos USING (key)"_s.arg(MemoSchema(Schema));
    return sql;
}

// A keyed table is read by its key, so that rows which another client added stand in their place too.
QString TTable::OrderClause() const
{
    // The record's own key settles ties, so the order is the same at each reading.
    return u" ORDER BY %1, key"_s.arg(KeyField ? KeyExpression() : u"position"_s);
}

// Reads the order again if another connection has changed the table. The cursor follows its record or, if that has
// gone, the first one after it that is still there.
void TTable::Refresh()
{
    // SQLite changes this number when another connection commits, not for changes made through
    // this one.
    auto version = Prepare(u"PRAGMA %1.data_version"_s.arg(Schema));
    version.Step();
    if (OrderVersion == version.Key(0))
        return;

    // The version was read before the list. A change that slips in between leaves the older number
    // in OrderVersion, and so costs one more reading but is not missed.
    const std::vector<Bookmark> before = std::exchange(Order, FindAll({}));
    OrderVersion = version.Key(0);
    if (before.empty())
        return;
    auto current = std::ranges::find(Order, before[Current]);
    if (current == Order.end()) {
        // From A B C D with the cursor on B, when only A and D are left, the followers B, C and D
        // lead to D. They are sorted just for the search; Order keeps its own sequence.
        std::vector<Bookmark> followers(before.begin() + Current, before.end());
        std::ranges::sort(followers);
        current = std::ranges::find_if(Order, [&](Bookmark r) { return std::ranges::binary_search(followers, r); });
    }
    // With no follower left the cursor goes to the last record, and in an empty table to 0.
    // Current is set directly, so PastEnd and PastStart survive a refresh.
    Current = std::max(0, static_cast<int>(std::min(current - Order.begin(), std::ssize(Order) - 1)));
}

void TTable::SetCurrent(int position)
{
    // An empty table gives 0, not -1, so Current alone does not prove that there is a record.
    Current = std::max(0, std::min(position, static_cast<int>(Order.size()) - 1));
    PastEnd = PastStart = false;
}

// The record that the caller last saw as current. If another cursor has deleted it, no neighbour takes its place.
Bookmark TTable::RequireCurrent()
{
    if (Order.empty())
        return GetBookmark();
    // The record is noted before RecordCount, which may refresh the order and move the cursor to a
    // neighbour.
    const Bookmark record = Order[Current];
    if (RecordCount() == 0 || Order[Current] != record)
        throw TTableError(u"Запись удалена из таблицы"_s, File);
    return record;
}

int TTable::PlaceOfKey(const TValue& key)
{
    if (std::holds_alternative<std::monostate>(key) || !FindAll({{*KeyField, key}}).empty())
        throw TTableError(u"Пустой или повторный ключ записи в таблице"_s, File);
    auto before = Prepare(u"SELECT count(*) FROM %1.records WHERE %2 < ?"_s.arg(Schema, KeyExpression()));
    // The number of smaller keys is the index of the new one: among A, C and D, the key B has one
    // before it and gets place 1.
    before.Bind(key).Step();
    return before.Integer(0);
}

// A `position` between those of the records at `place` - 1 and `place`, if the gap has room for one.
std::optional<double> TTable::GapBefore(int place)
{
    // A position that is no number gives NaN, which fails the comparisons at the end.
    const auto positionAt = [this](int index) {
        // Only numbers sort before the empty text.
        auto select = Prepare(u"SELECT position FROM %1.records WHERE key = ? AND position < ''"_s.arg(Schema));
        return select.BindKey(KeyOf(Order[index])).Step() ? select.Real(0) : std::nan("");
    };
    // The first record of all gets position 0.
    if (Order.empty())
        return 0;
    // Before the first record there is no lower neighbour, so one is imagined a full step below
    // it.
    const double low = place == 0 ? positionAt(0) - AppendStep : positionAt(place - 1);
    const bool atEnd = place == std::ssize(Order);
    // Between 0 and 1 << 30 half the gap exceeds InsertStep, so the result is 16384. In a gap of
    // 100 it is 50, and in a gap of 1 the half rounds down to 0, which the next line turns away.
    const double position =
        low + (atEnd ? AppendStep : std::min(std::floor((positionAt(place) - low) / 2), InsertStep));
    return position > low && std::abs(position) < MaxPosition ? std::optional(position) : std::nullopt;
}

double TTable::MakeRoomBefore(int place)
{
    if (const auto position = GapBefore(place))
        return *position;
    auto spread = Prepare(u"UPDATE %1.records SET position = ? WHERE key = ?"_s.arg(Schema));
    // Without a gap all records are numbered afresh, leaving one step free. With three records and
    // `place` 1 they get 0, 2 and 3 steps, and the new one gets 1.
    for (int i = 0; i < std::ssize(Order); ++i)
        spread.BindReal((i < place ? i : i + 1) * AppendStep).BindKey(KeyOf(Order[i])).Run();
    return place * AppendStep;
}

void TTable::Add(const TFieldValues& values, bool atEnd)
{
    // The count comes first because it refreshes Current and Order, on which the place depends.
    const int count = RecordCount();
    int place = atEnd ? count : Current;
    // In a keyed table the key alone decides the place, so Append and Insert do the same there. A
    // missing key is passed on as Null, which PlaceOfKey rejects.
    if (KeyField)
        place = PlaceOfKey(KeyAmong(values) ? *KeyAmong(values) : TValue(Null));

    const double position = MakeRoomBefore(place);
    auto insert = Prepare(u"INSERT INTO %1.records (position%2) VALUES (?%3)"_s.arg(Schema, Names(values, false),
                                                                                    Parameters(values, false)));
    BindValues(insert.BindReal(position), values, false).Run();
    // Read straight after the insert, before the one into the memos could change it.
    const Bookmark record{Connection->LastInsertedKey()};
    if (!MemoFile.isEmpty()) {
        // REPLACE clears away a row of memos that may be left under the same key. The row is
        // written even when no large value was given.
        auto memos = Prepare(u"REPLACE INTO %1.memos (key%2) VALUES (?%3)"_s.arg(
                                 MemoSchema(Schema), Names(values, true), Parameters(values, true)),
                             true);
        BindValues(memos.BindKey(KeyOf(record)), values, true).Run();
    }
    // Refresh does not notice this connection's own insert, so Order is mended by hand.
    Order.insert(Order.begin() + place, record);
    SetCurrent(place);
}

// Stores those of the values that lie in one of the two files.
void TTable::Assign(Bookmark record, const TFieldValues& values, bool large)
{
    // The list begins with a comma and a blank, which mid(2) takes off: `, "A" = ?` becomes `"A" =
    // ?`.
    const QString assignments = ColumnList(values, &TFieldValue::Field, large, u", ", u" = ?").mid(2);
    if (assignments.isEmpty())
        return;
    const QString target = large ? MemoSchema(Schema) + u".memos"_s : Schema + u".records"_s;
    // An UPDATE changes nothing where the record has no row of memos, so one is made first. A row
    // that exists is kept with its other fields.
    if (large)
        Prepare(u"INSERT OR IGNORE INTO %1 (key) VALUES (?)"_s.arg(target), true).BindKey(KeyOf(record)).Run();
    auto update = Prepare(u"UPDATE %1 SET %2 WHERE key = ?"_s.arg(target, assignments), large);
    // The key is bound last, as its parameter stands behind all the assignments.
    BindValues(update, values, large).BindKey(KeyOf(record)).Run();
}
