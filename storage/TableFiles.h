// A table as files: making, copying and removing "X.db" with its memo file "X.mb", and the passwords that guard it.
#pragma once

#include "storage/Field.h"

#include <functional>

// Makes an empty table. It refuses to replace one, or a memo file left without its table. With a password, the table
// opens only in a process that has registered that password; this is an access check, not encryption.
void CreateTable(const QString& path, TLayout layout, const QString& password = {});

// Registers a password for every table that this process opens from now on.
void AddSessionPassword(const QString& password);

// Copies a table byte for byte, but for the number that both files of a table with a memo file carry, new for each copy
// of the two; or throws TCopyError and leaves no file that was not there before, but what a dead disk keeps from being
// tidied away. A table that lay there reads afterwards as it did, or as the copy, or, when the copy of its two files
// was cut short, as damaged. Where that table has a journal, its change is undone first, or the copy fails. The copy is
// made only once its folder is synced. `whilePlaced` runs once the copy is in place; when it throws, the target becomes
// again what it was, and its exception goes on. A process that dies meanwhile leaves a record of the copy, which
// SettleTableCopy finishes or undoes.
void CopyTable(const QString& source, const QString& target, TLayout layout,
               const std::function<void()>& whilePlaced = {});

// Finishes the copy onto the target that a step had built on, or undoes it, once the process that made it has died;
// nothing to do when there is none. Throws TCopyError when that cannot be done.
void SettleTableCopy(const QString& target, bool stands);

// Removes the table's files in any letter case, durably; false when one of them stays or the folder was not synced.
bool RemoveTable(const QString& path);

// For the table engine.
class TConnection;
bool HasMemoFile(TLayout layout);
QString MemoPathOf(const QString& path);
// Throws TTableError when the table's memo file is gone, although its ".db" was copied with one.
void CheckWholePair(const QString& path);
// Throws unless the connection's "main" and "main_memos" are whole, were made together (not so where a copy of the two
// was cut short), have this layout and may be opened.
void CheckTableFiles(TConnection& connection, const QString& path, const QString& memoPath, TLayout layout);
