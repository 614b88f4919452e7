// Reaching into a table's files past the table engine.
#pragma once

#include <QString>

// As any other SQLite client would. Returns the first column of the rows, joined by blanks.
QString RunSql(const QString& path, const QString& sql);
