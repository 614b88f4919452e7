/*
 * Owns one SQLite handle and the statements prepared on it, and turns each checked result code
 * into a thrown error that names the file concerned. A TStatement borrows a compiled statement
 * from its TConnection by SQL text and gives it back when it goes out of scope, so the same text
 * is not parsed again each time. Values are bound in the order of the parameters, then Step walks
 * the rows, or Run finishes the statement and makes it ready for the next values. The connection
 * must outlive its statements, because their destructors put the handles back into its hash.
 */
#include "storage/Sqlite.h"

#include "storage/Journals.h"
#include "storage/Text.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace {

// SQLite retries a locked file for up to five seconds before a call gives SQLITE_BUSY.
constexpr int BusyTimeoutMs = 5000;

QString ProblemOf(int result)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_DIR_FSYNC is 1290, and
    // 1290 & 0xff gives 10, SQLITE_IOERR.
    switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"Таблица занята другой программой"_s;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return u"Таблица недоступна для записи"_s;
    case SQLITE_FULL:
        return u"Нет места на диске для таблицы"_s;
    case SQLITE_IOERR:
        return u"Ошибка чтения или записи таблицы"_s;
    case SQLITE_CANTOPEN:
        return u"Нет доступа к таблице или к её папке"_s;
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
        return u"Слишком большое значение в таблице"_s;
    default:
        return u"Файл повреждён или не является нужной таблицей"_s;
    }
}

[[noreturn]] void Fail(int result, const QString& file)
{
    // Only these two codes speak of the content of the file, so a busy or full disk never passes
    // for damage.
    const int primary = result & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        throw TDamagedTableError(ProblemOf(result), file);
    throw TTableError(ProblemOf(result), file);
}

// The texts come with their lengths in bytes and need not end in a zero, so the sizes must be
// passed on.
int CollateNames(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    return CompareNames(QString::fromUtf8(static_cast<const char*>(left), leftSize),
                        QString::fromUtf8(static_cast<const char*>(right), rightSize));
}

// An absolute path cannot be mistaken for a "file:" address or for ":memory:".
QString Absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the name early.
QString QuoteName(QStringView name)
{
    return u'"' + name.toString().replace(u'"', u"\"\""_s) + u'"';
}

// Taking the handle out of the idle ones keeps two live statements with the same SQL apart: the
// second finds none and prepares its own.
TStatement::TStatement(TConnection& connection, const QString& sql, const QString& file)
    : Connection(connection), Sql(sql), File(file), Handle(connection.IdleStatements.take(sql))
{
    if (!Handle)
        Connection.Check(sqlite3_prepare_v2(Connection.Handle, sql.toUtf8().constData(), -1, &Handle, nullptr), File);
}

TStatement::~TStatement()
{
    // The reset ends a read that stopped before its last row, and clearing the values lets the
    // next borrower start with every parameter Null.
    sqlite3_reset(Handle);
    sqlite3_clear_bindings(Handle);
    Connection.IdleStatements.insert(Sql, Handle);
}

TStatement& TStatement::Bind(const TValue& value)
{
    // SQLite counts parameters from 1, so Bound is raised before it is used.
    const int index = ++Bound;
    int result = SQLITE_OK;
    if (const auto* number = std::get_if<int>(&value)) {
        result = sqlite3_bind_int(Handle, index, *number);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since `utf8` is gone before the statement
        // runs.
        result = sqlite3_bind_text64(Handle, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* bytes = std::get_if<QByteArray>(&value)) {
        result = sqlite3_bind_blob64(Handle, index, bytes->constData(), bytes->size(), SQLITE_TRANSIENT);
    } else {
        result = sqlite3_bind_null(Handle, index);
    }
    Connection.Check(result, File);
    return *this;
}

TStatement& TStatement::BindKey(qint64 key)
{
    Connection.Check(sqlite3_bind_int64(Handle, ++Bound, key), File);
    return *this;
}

TStatement& TStatement::BindReal(double number)
{
    Connection.Check(sqlite3_bind_double(Handle, ++Bound, number), File);
    return *this;
}

bool TStatement::Step()
{
    const int result = sqlite3_step(Handle);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        Fail(result, File);
    return result == SQLITE_ROW;
}

void TStatement::Run()
{
    while (Step()) {
    }
    // SQLite refuses new values for a statement that has not been reset, and the next Bind must
    // start at the first parameter again.
    sqlite3_reset(Handle);
    Bound = 0;
}

bool TStatement::IsNull(int column) const
{
    return sqlite3_column_type(Handle, column) == SQLITE_NULL;
}

qint64 TStatement::Key(int column) const
{
    return sqlite3_column_int64(Handle, column);
}

int TStatement::Integer(int column) const
{
    using Limits = std::numeric_limits<int>;
    // A number too large for an int stops at the limit instead of wrapping: 3000000000 reads as
    // 2147483647. Null reads as 0.
    return static_cast<int>(std::clamp<qint64>(Key(column), Limits::min(), Limits::max()));
}

double TStatement::Real(int column) const
{
    return sqlite3_column_double(Handle, column);
}

QString TStatement::Text(int column) const
{
    // The text is fetched before its size, because fetching may convert the value and so change
    // the number of bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Handle, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(Handle, column));
}

QByteArray TStatement::Bytes(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(Handle, column));
    return {bytes, sqlite3_column_bytes(Handle, column)};
}

TConnection::TConnection(const QString& path, Mode mode)
{
    // Even a reader asks for write access: only so can it roll back what a killed writer left half done. SQLite falls
    // back to reading when the file is write-protected.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    CheckJournalsOf(path);
    // A constructor that throws gets no destructor call, so the guard closes the handle, which
    // SQLite may have made even when opening failed.
    auto closeOnFailure = qScopeGuard([this] { sqlite3_close(Handle); });
    Check(sqlite3_open_v2(Absolute(path).toUtf8().constData(), &Handle, flags, GuardedFileSystem()), path);

    // These are switched off, so a trigger or a view stored in the file does not run, and its
    // schema cannot call functions that SQLite does not hold to be harmless.
    for (const int option : {SQLITE_DBCONFIG_TRUSTED_SCHEMA, SQLITE_DBCONFIG_ENABLE_TRIGGER,
                             SQLITE_DBCONFIG_ENABLE_VIEW, SQLITE_DBCONFIG_DQS_DML})
        Check(sqlite3_db_config(Handle, option, 0, nullptr), path);
    Check(sqlite3_db_config(Handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr), path);
    // Without a list of names to keep, this removes every virtual table module.
    Check(sqlite3_drop_modules(Handle, nullptr), path);
    Check(sqlite3_busy_timeout(Handle, BusyTimeoutMs), path);
    Check(sqlite3_create_collation(Handle, NameOrder.toUtf8().constData(), SQLITE_UTF8, nullptr, CollateNames), path);
    // Temporary data stays in memory, where no answer key can be left behind.
    Execute(u"PRAGMA cell_size_check = ON; PRAGMA temp_store = MEMORY"_s, path);
    Configure(u"main"_s, path);
    closeOnFailure.dismiss();
}

TConnection::~TConnection()
{
    // sqlite3_close refuses while a statement is left unfinalized, so the idle ones go first.
    ForgetStatements();
    sqlite3_close(Handle);
}

void TConnection::Attach(const QString& path, const QString& schema)
{
    CheckJournalsOf(path);
    TStatement(*this, u"ATTACH ? AS ?"_s, path).Bind(Absolute(path)).Bind(schema).Run();
    Configure(schema, path);
}

void TConnection::Detach(const QString& schema) noexcept
{
    // Idle statements may still refer to the schema. The result of DETACH is dropped, so a schema
    // that was never attached does no harm here.
    ForgetStatements();
    sqlite3_exec(Handle, ("DETACH " + schema.toUtf8()).constData(), nullptr, nullptr, nullptr);
}

void TConnection::Execute(const QString& sql, const QString& file)
{
    Check(sqlite3_exec(Handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr), file);
}

void TConnection::Commit(const QString& file)
{
    // The plain code may say no more than SQLITE_IOERR, so the extended one is asked for below.
    const int result = sqlite3_exec(Handle, "COMMIT", nullptr, nullptr, nullptr);
    // The directory is synced once the journal has gone and the change stands. To call that a failure would have the
    // caller undo what the table now refers to; besides, not every file system can sync a directory.
    if (sqlite3_extended_errcode(Handle) != SQLITE_IOERR_DIR_FSYNC)
        Check(result, file);
}

void TConnection::Rollback() noexcept
{
    // SQLite may have rolled back by itself after an error, and then there is nothing left to
    // undo.
    if (InTransaction())
        sqlite3_exec(Handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void TConnection::Sync(const QString& schema, const QString& file)
{
    sqlite3_file* handle = nullptr;
    Check(sqlite3_file_control(Handle, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &handle), file);
    // `pMethods` is null while SQLite has no file open behind the handle, and then there is
    // nothing to sync.
    if (handle && handle->pMethods)
        Check(handle->pMethods->xSync(handle, SQLITE_SYNC_FULL), file);
}

bool TConnection::InTransaction() const
{
    return sqlite3_get_autocommit(Handle) == 0;
}

bool TConnection::IsReadOnly(const QString& schema) const
{
    // SQLite answers -1 for a schema it does not know, which counts as read-only here.
    return sqlite3_db_readonly(Handle, schema.toUtf8().constData()) != 0;
}

qint64 TConnection::LastInsertedKey() const
{
    return sqlite3_last_insert_rowid(Handle);
}

int TConnection::ChangedRows() const
{
    // Only INSERT, UPDATE and DELETE set this count, so it must be asked for before another of
    // them runs.
    return sqlite3_changes(Handle);
}

void TConnection::Configure(const QString& schema, const QString& file)
{
    // EXTRA also syncs the removal of the journal, without which a pulled stick could undo the last commit.
    Execute(u"PRAGMA %1.synchronous = EXTRA; PRAGMA %1.secure_delete = ON"_s.arg(schema), file);
}

void TConnection::Check(int result, const QString& file) const
{
    if (result != SQLITE_OK)
        Fail(result, file);
}

void TConnection::ForgetStatements() noexcept
{
    // Statements still borrowed are not in the hash and stay valid.
    for (sqlite3_stmt* statement : std::as_const(IdleStatements))
        sqlite3_finalize(statement);
    IdleStatements.clear();
}
