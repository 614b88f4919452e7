// The rollback journals beside a table, looked at before SQLite plays one back. Journals travel with the files, and
// folders move, so a journal is trusted only as far as its own folder bears it out.
#pragma once

#include <QString>

// Throws TTableError if one of the journals of the table file lies there but is no file of its own: a pipe would
// hang the reader, and a link would lead the rollback elsewhere.
void CheckJournalsOf(const QString& path);

// The name of the SQLite file system that every connection uses. A hot journal that belongs to a commit over several
// files rolls back whenever that commit's super-journal lies beside it, and is dropped unplayed otherwise. The path
// that the journal holds is never opened or removed.
const char* GuardedFileSystem();
