// A thin owner of SQLite's handles, for the table engine alone. Every failure is a TTableError that names the file.
#pragma once

#include "storage/Error.h"
#include "storage/Field.h"

#include <QHash>

// The file holds no table that can be read: it is no SQLite file, or a damaged one. A disk or a lock that fails is
// no such thing.
class TDamagedTableError : public TTableError
{
public:
    using TTableError::TTableError;
};

struct sqlite3;
struct sqlite3_stmt;
class TConnection;

QString QuoteName(QStringView name);

// A prepared statement, borrowed from its connection until it goes out of scope.
class TStatement
{
public:
    TStatement(TConnection& connection, const QString& sql, const QString& file);
    ~TStatement();
    Q_DISABLE_COPY_MOVE(TStatement)

    // Each call fills the next parameter.
    TStatement& Bind(const TValue& value);
    TStatement& BindKey(qint64 key);
    TStatement& BindReal(double number);

    // Goes to the next row; false after the last one.
    bool Step();
    // Runs a statement that has no rows, and leaves it ready for new parameters.
    void Run();

    bool IsNull(int column) const;
    qint64 Key(int column) const;
    int Integer(int column) const;
    double Real(int column) const;
    QString Text(int column) const;
    QByteArray Bytes(int column) const;

private:
    TConnection& Connection;
    QString Sql;
    QString File;
    sqlite3_stmt* Handle = nullptr;
    int Bound = 0;
};

// A connection hardened for files from outside, with durable commits and erasing deletes.
class TConnection
{
public:
    enum class Mode { Existing, Create };

    // The collation that sorts as CompareNames does. It serves queries only and is never part of a schema.
    static constexpr QStringView NameOrder = u"name_order";

    explicit TConnection(const QString& path, Mode mode = Mode::Existing);
    ~TConnection();
    Q_DISABLE_COPY_MOVE(TConnection)

    void Attach(const QString& path, const QString& schema);
    void Detach(const QString& schema) noexcept;

    void Execute(const QString& sql, const QString& file);
    void Commit(const QString& file);
    void Rollback() noexcept;
    // Puts what the file of the schema holds on the disk, through SQLite's own descriptor, which keeps its locks.
    void Sync(const QString& schema, const QString& file);
    bool InTransaction() const;
    bool IsReadOnly(const QString& schema) const;
    qint64 LastInsertedKey() const;
    int ChangedRows() const;

private:
    friend class TStatement;

    void Configure(const QString& schema, const QString& file);
    void Check(int result, const QString& file) const;
    void ForgetStatements() noexcept;

    sqlite3* Handle = nullptr;
    QMultiHash<QString, sqlite3_stmt*> IdleStatements;
};
