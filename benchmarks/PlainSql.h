// SQLite without the table engine, for the floors: the same files, the same durability, nothing else.
#pragma once

#include <QString>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class TPlainSql
{
public:
    // The table is "main"; its memo file, if it has one, is "main_mb".
    explicit TPlainSql(const QString& table);
    ~TPlainSql();
    Q_DISABLE_COPY_MOVE(TPlainSql)

    void Attach(const QString& table, const std::string& schema);
    // One statement, prepared once. Every column of every row is fetched.
    void Run(const std::string& sql, std::initializer_list<qint64> parameters = {});

private:
    void AttachMemos(const QString& table, const std::string& schema);
    void Execute(const std::string& sql);

    sqlite3* Handle = nullptr;
    std::map<std::string, sqlite3_stmt*> Statements;
};

// Copies the bytes and syncs the file and its directory.
void PlainCopy(const QString& source, const QString& target);
