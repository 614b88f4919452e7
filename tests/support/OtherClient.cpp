/*
 * Runs the SQL on a connection that is opened and closed within the call; a failing statement
 * fails the test, but the values collected before it are still returned.
 */
#include "support/OtherClient.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

QString RunSql(const QString& path, const QString& sql)
{
    sqlite3* handle = nullptr;
    sqlite3_open(qUtf8Printable(path), &handle);
    QStringList values;
    const auto collect = [](void* list, int, char** row, char**) {
        *static_cast<QStringList*>(list) << QString::fromUtf8(row[0]);
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(handle, qUtf8Printable(sql), collect, &values, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    sqlite3_close(handle);
    return values.join(u' ');
}
