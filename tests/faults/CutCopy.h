// Tables as a copy of their two files that a kill cut short leaves them, and folders as a copy elsewhere makes them.
#pragma once

#include "storage/Field.h"

#include <QString>
#include <functional>

// Copies the table onto the target in another process, killed in the first call to the disk after which `wanted`
// holds, and leaves the target's folder so; false when no call gives it. With `withStep`, a step follows the copy.
bool LeaveCopyCutShort(const QString& source, const QString& target, TLayout layout, bool withStep,
                       const std::function<bool()>& wanted);

// Moves the folder away and puts a copy of it in its place with `cp -r`, as a user backs up a folder or moves it to
// another disk: the files keep their bytes, and their numbers on the disk change.
void CopyFolderInPlace(const QString& folder);

// An exFAT file system in an image, mounted through FUSE, which numbers its files anew, in the order they are looked
// up, at each mount: as a stick is pulled and put in again.
class TExfatStick
{
public:
    // Mounts a new one in the folder; Why() says why it could not, where FUSE or a loop device cannot be had.
    TExfatStick(const QString& image, const QString& folder);
    ~TExfatStick();
    Q_DISABLE_COPY_MOVE(TExfatStick)

    QString Why() const { return Problem; }
    // Unmounts it and mounts it again.
    void MountAgain();

private:
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    void Mount();

    QString Folder;
    QString Device;
    QString Problem;
    bool Mounted = false;
};
