// A cursor on a table: ordered records, one of them current. Every cursor sees what any other has committed.
#pragma once

#include "storage/Error.h"
#include "storage/Field.h"
#include "storage/Sqlite.h"
#include "storage/TableLock.h"

#include <functional>
#include <optional>

enum class OpenMode { ReadWrite, ReadOnly, Exclusive };

// Names one record for as long as it exists, whatever happens to the others.
enum class Bookmark : qint64 {};

// One record of a scan. Columns are numbered as the scan's fields were listed.
class TRow
{
public:
    explicit TRow(const TStatement& statement) : Statement(statement) {}

    Bookmark GetBookmark() const { return Bookmark{Statement.Key(0)}; }
    bool IsNull(int column) const { return Statement.IsNull(column + 1); }
    int Integer(int column) const { return Statement.Integer(column + 1); }
    QString Text(int column) const { return Statement.Text(column + 1); }
    QStringList Lines(int column) const;

private:
    const TStatement& Statement;
};

class TTable
{
public:
    // Opens the table, whose name is found in any letter case. Like every call below, it throws TTableError.
    TTable(const QString& path, TLayout layout, OpenMode mode = OpenMode::ReadWrite);
    Q_DISABLE_COPY_MOVE(TTable)

    const QString& Path() const { return File; }
    bool CanModify() const;
    // Reads every page of the files and throws if one is damaged.
    void Verify();

    int RecordCount();
    // The 1-based number of the current record; 0 in an empty table.
    int GetRecNo();

    // A move past either end stays on the end record and sets Eof or Bof. Both hold in an empty table.
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    void MoveBy(int distance);
    bool Eof();
    bool Bof();

    // These go to a record; when there is none they return false and leave the cursor where it was.
    [[nodiscard]] bool GoTo(int position); // counted from 0
    [[nodiscard]] bool GoTo(Bookmark record);
    [[nodiscard]] bool Locate(const TFieldValues& wanted); // the first with exactly these text and integer values
    // As GoTo, for a record that must be there.
    void Seek(int position);
    void Seek(Bookmark record);
    Bookmark GetBookmark();

    // The current record's values, each read when it is asked for. Null reads as 0, the empty text or no lines.
    bool IsNull(const TField& field);
    int Integer(const TField& field);
    QString Text(const TField& field);
    QStringList Lines(const TField& field);
    QByteArray Bytes(const TField& field);
    // Several of them at once. It throws in an empty table.
    void Read(const std::vector<TField>& fields, const std::function<void(const TRow&)>& visit);

    // Visits the records that have the wanted values, in order and in one pass, without moving the cursor.
    // The visitor must not change the table.
    void Scan(const std::vector<TField>& fields, const std::function<void(const TRow&)>& visit,
              const TFieldValues& wanted = {});
    std::vector<Bookmark> FindAll(const TFieldValues& wanted);
    // One field of every record, in order.
    QStringList Texts(const TField& field);

    // Each change is a transaction of its own unless it is made within Transact. Texts are cut to their field's width.
    // A new record becomes current, with Null in the fields left out; in a keyed table it takes its key's place.
    void Append(const TFieldValues& values);
    void Insert(const TFieldValues& values); // before the current record
    // Appends copies of records of another table with the same layout and no key field.
    void AppendFrom(TTable& source, std::span<const Bookmark> records);
    // Changes the current record: a field left out keeps its value, and Null clears one.
    void Update(const TFieldValues& values);
    // Afterwards the next record is current, or the last.
    void Delete();
    void Delete(std::span<const Bookmark> records);
    void Empty();
    // The same in steps, with a call between them: erasing a large memo file takes a while.
    void Empty(const std::function<void()>& betweenSteps);
    // Rebuilds the memo file, so that none of its bytes holds a former value, whoever wrote it. Not within Transact.
    void EraseFormerMemos();

    // A number that the table carries for its owner, 0 at first.
    int Mark();
    void SetMark(int mark);

    // Makes all that `work` does to these tables one durable change, or none if it throws. Other writers wait
    // meanwhile. It may be nested, on tables of the outer call.
    friend void Transact(std::initializer_list<TTable*> tables, const std::function<void()>& work);

private:
    class TTransaction;

    void Change(const std::function<void()>& work);
    TStatement Prepare(const QString& sql, bool onMemos = false);
    const TField& Own(const TField& field) const;
    TFieldValues Fitted(const TFieldValues& values) const;
    static const TValue* KeyAmong(const TFieldValues& fitted);
    QString KeyExpression() const;
    QString SelectClause(const std::vector<TField>& fields) const;
    QString OrderClause() const;
    template <class Getter>
    auto ReadCurrent(const TField& field, Getter read);

    void Refresh();
    void SetCurrent(int position);
    Bookmark RequireCurrent();
    int PlaceOfKey(const TValue& key);
    std::optional<double> GapBefore(int place);
    double MakeRoomBefore(int place);
    void Add(const TFieldValues& values, bool atEnd);
    void Assign(Bookmark record, const TFieldValues& values, bool large);

    TLayout Layout;
    OpenMode Mode;
    QString File;
    QString MemoFile;
    TTableLock Lock;
    TConnection OwnConnection;
    const TField* KeyField = nullptr;

    // Within a transaction over several tables, all of them work through the connection of the first.
    TTransaction* Transaction = nullptr;
    TConnection* Connection = &OwnConnection;
    QString Schema = u"main"_s;

    std::vector<Bookmark> Order;
    std::optional<qint64> OrderVersion; // SQLite's data_version when Order was read
    int Current = 0;
    bool PastEnd = false;
    bool PastStart = true;
};

void Transact(std::initializer_list<TTable*> tables, const std::function<void()>& work);
