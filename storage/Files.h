// Paths and whole-file operations. A file name is found in any letter case, and a write is all or nothing.
#pragma once

#include "storage/Error.h"

#include <QByteArray>
#include <functional>
#include <optional>
#include <span>

// Where the settings files lie: $KAVNOR_CONFIG_DIR, else "kavnor" in the user's configuration directory.
QString ConfigDirectory();

QString JoinPath(const QString& directory, const QString& name);
// The part after the last separator; a stored path may come from a system that writes "\".
QString FileNameOf(const QString& path);
QString DirectoryOf(const QString& path);
// "a/b.db" with ".mb" gives "a/b.mb".
QString WithExtension(const QString& path, const QString& extension);
// Whether a name from a file is safe to join to a directory: not empty, and with no directory in it.
bool IsBareName(const QString& name);

// Makes the directory's entries durable; false when that failed. A file system that cannot sync a directory at all
// says so, and counts as having done it.
[[nodiscard]] bool SyncDirectory(const QString& directory);

// The path of the regular file of that name in any letter case, an exact match first.
std::optional<QString> FindFile(const QString& path);
// The same for a directory entry of any kind: a link, also one that leads nowhere, a pipe or a directory.
std::optional<QString> FindEntry(const QString& path);
// Whether the entry itself is a regular file, and no link to one.
bool IsPlainFile(const QString& path);
// Whether both paths lead to one existing file or directory.
bool SameFile(const QString& first, const QString& second);
// Whether both are files with the same bytes; false when one cannot be read.
bool SameContent(const QString& first, const QString& second);

QByteArray ReadFile(const QString& path);
// Replaces the file durably, or throws. It is as it was then, unless only the sync of its folder failed: that leaves
// either content.
void WriteFile(const QString& path, const QByteArray& content);

class TCopyError : public TFileError
{
public:
    TCopyError(const QString& problem, const QString& path, bool started) : TFileError(problem, path), Started(started)
    {}

    // False when the source could not be opened or the target not created; true when the transfer broke off.
    bool Started;
};

// Whether a new file may take the place of whatever has the target's name, or must find the name free.
enum class Placing { Replace, New };

// A file written beside its target and put in its place only once it is whole and durable. A link that has the
// target's name is replaced as any entry is, and never written through.
class TDraft
{
public:
    // Throws TCopyError, not started, when the draft cannot be made, or when a new file's name is taken by any entry.
    TDraft(const QString& target, Placing placing);
    ~TDraft();
    Q_DISABLE_COPY_MOVE(TDraft)

    QString Path() const { return Draft; }
    int Handle() const { return Descriptor; }
    bool IsPlaced() const { return Placed; }
    // Makes the draft durable, as placing it does. Throws TCopyError, started, and leaves the target as it was.
    void Finish();
    // Throws TCopyError, started, and leaves the target as it was; or, when only the sync of the folder failed after
    // the draft took the target's name, with either content there and IsPlaced true.
    void Place();

private:
    void Discard();

    QString Target;
    QString Draft;
    int Descriptor = -1;
    int Reserved = -1; // holds a new file's name while the draft is written
    bool Finished = false;
    bool Placed = false;
};

// Copies durably, or throws TCopyError and leaves the target as it was, or either content when only the sync of its
// folder failed. A copy onto itself does nothing.
void CopyFile(const QString& source, const QString& target, Placing placing = Placing::Replace);

struct TFileCopy
{
    QString Source;
    QString Target;
    // Runs on the draft once it holds the source's bytes, before it is made durable; throws TCopyError.
    std::function<void(int descriptor)> Amend = {};
};

// Copies several files as one, in their order, replacing what has their names: all of them durably, or throws
// TCopyError and leaves every target as it was. Each copy is whole and durable beside its target before the first
// takes its place, and when one cannot take its place, those placed before it give way to the entries they replaced.
// Between two renames the targets are a mix of old and new, and a kill, a power cut or a failure to put an entry back
// can leave them so.
// `whilePlaced` runs once all are in place, while the entries they replaced are still kept: when it throws, the
// copies give way to them as well, and its exception goes on. Where it is given, `record` names a file beside the
// targets that lists their drafts and kept entries, durably, from before the first rename until the copy is made or
// undone, so that SettleCopies can finish or undo a copy whose process died.
void CopyFiles(std::span<const TFileCopy> copies, const std::function<void()>& whilePlaced = {},
               const QString& record = {});

// Finishes the copy that the record lists, which `whilePlaced` had built on (the kept entries go), or undoes it (they
// take their names again and the copies go); then the record goes, durably. Nothing to do when there is no record.
// A record comes with its folder, from anywhere: it may name only hidden drafts and kept entries, and these targets.
// Throws TCopyError, and keeps the record, when that cannot be done.
void SettleCopies(const QString& record, std::span<const QString> targets, bool stands);
