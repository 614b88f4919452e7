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
