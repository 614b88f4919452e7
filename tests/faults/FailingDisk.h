// Makes a chosen call to the disk go wrong. The system calls themselves are replaced in this program, so SQLite and Qt
// meet the fault as they would on a real disk.
#pragma once

#include <QStringList>

enum class DiskFault {
    None,
    Once,     // that call fails
    FromThen, // that call and all later ones fail, as when the disk is full or pulled out
    Kill,     // the process is killed in that call, with half of a write done
};

// Counts, from 0, the calls that create, write to, sync, cut, link, rename or remove a file, and lets call `number` go
// wrong. Disarming it forgets what is unsynced.
void ArmDisk(DiskFault fault, int number);
int DiskCalls();
// A disk whose file system gives no file a second name, as FAT and exFAT do not: every link fails, uncounted, and so
// does the making of a file without a name.
void RefuseLinks(bool refuse);
// Whether a call has failed that puts a file's content on the disk. Failing to tidy up loses nothing.
bool ContentWriteFailed();
bool AnyCallFailed();
// The files that still exist and were written, and the directories whose entries changed, with no sync since: a
// power cut would lose that, though a kill does not.
QStringList UnsyncedFiles();
