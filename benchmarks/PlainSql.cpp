/*
 * Runs bare SQLite statements on the program's own table files, as the yardstick for the timed
 * code. A connection opens a table, attaches its memo file under a second schema name, and keeps
 * each statement it has prepared for the next Run. Errors from preparing, stepping and executing
 * become exceptions with SQLite's message. PlainCopy does the like for whole files.
 */
#include "PlainSql.h"

#include "storage/Files.h"
#include "storage/TableFiles.h"

#include <QFile>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

TPlainSql::TPlainSql(const QString& table)
{
    sqlite3_open_v2(qUtf8Printable(table), &Handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Execute("PRAGMA temp_store = MEMORY; PRAGMA secure_delete = ON; PRAGMA synchronous = EXTRA");
    AttachMemos(table, "main");
}

TPlainSql::~TPlainSql()
{
    // SQLite refuses to close a connection that still has unfinalized statements.
    for (const auto& entry : Statements)
        sqlite3_finalize(entry.second);
    sqlite3_close(Handle);
}

void TPlainSql::Attach(const QString& table, const std::string& schema)
{
    Execute("ATTACH '" + table.toStdString() + "' AS " + schema);
    AttachMemos(table, schema);
}

void TPlainSql::Run(const std::string& sql, std::initializer_list<qint64> parameters)
{
    // A reference into the map, so preparing fills the entry itself. The SQL text is the key, so
    // values that vary belong in the parameters, or each would prepare a statement of its own.
    sqlite3_stmt*& statement = Statements[sql];
    if (!statement && sqlite3_prepare_v2(Handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(Handle));
    int index = 0;
    // SQLite counts parameters from 1. Values can be bound because the previous run ended with a
    // reset.
    for (const qint64 parameter : parameters)
        sqlite3_bind_int64(statement, ++index, parameter);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
                sqlite3_column_text(statement, column);
            else
                sqlite3_column_int64(statement, column);
        }
    }
    // Reset returns the error of the last step, so a failure that ended the loop above surfaces
    // here.
    if (sqlite3_reset(statement) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(Handle));
}

void TPlainSql::AttachMemos(const QString& table, const std::string& schema)
{
    const QString memos = MemoPathOf(table);
    // The synchronous setting belongs to each database, so the attached file needs its own.
    if (QFile::exists(memos))
        Execute("ATTACH '" + memos.toStdString() + "' AS " + schema + "_mb; PRAGMA " + schema +
                "_mb.synchronous = EXTRA");
}

// Unlike Run, this accepts several statements in one string, but keeps none of them.
void TPlainSql::Execute(const std::string& sql)
{
    if (sqlite3_exec(Handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(Handle));
}

void PlainCopy(const QString& source, const QString& target)
{
    QFile file(target);
    // Unbuffered, so the bytes have reached the system before fsync is called. An empty source
    // counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(ReadFile(source)) <= 0)
        throw TFileError(u"Cannot copy to"_s, target);
    ::fsync(file.handle());
    // Syncing the file alone does not make its directory entry durable.
    const int directory = ::open(qUtf8Printable(DirectoryOf(target)), O_RDONLY);
    ::fsync(directory);
    ::close(directory);
}
