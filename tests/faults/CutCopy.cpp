/*
 * Helpers that put files into states a fault test needs: a table copy broken off midway, a folder
 * whose files have been replaced by copies, and an exFAT volume on a loop device. The first
 * repeats the copy in a child process, ending it at a later disk call each time until the caller's
 * condition holds.
 */
#include "faults/CutCopy.h"

#include "faults/FailingDisk.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/OtherProcess.h"

#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

// Hidden and system files are included, so that nothing a copy leaves behind escapes PutBack.
std::map<QString, QByteArray> FilesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        files[file.filePath()] = ReadFile(file.filePath());
    return files;
}

void PutBack(const QString& folder, const std::map<QString, QByteArray>& files)
{
    // Everything is removed first, since a broken copy may have left files that the snapshot does
    // not have.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(file.filePath());
    for (const auto& [path, content] : files)
        WriteFile(path, content);
}

} // namespace

// On true the folder keeps the broken state for the caller to examine; on false it is as it was
// before.
bool LeaveCopyCutShort(const QString& source, const QString& target, TLayout layout, bool withStep,
                       const std::function<bool()>& wanted)
{
    const QString folder = DirectoryOf(target);
    const auto before = FilesOf(folder);
    for (int call = 0;; ++call) {
        PutBack(folder, before);
        TOtherProcess copier([&](const TOtherProcess::TSay& say) {
            // Armed inside the child, so that the kill does not reach the test process.
            ArmDisk(DiskFault::Kill, call);
            CopyTable(source, target, layout, withStep ? [] {} : std::function<void()>());
            say(u"copied"_s);
        });
        // Silence means that the child ended before finishing the copy.
        const bool copied = !copier.Listen().isEmpty();
        if (!copied && wanted())
            return true;
        // The copy got through, so later call numbers would not interrupt it either.
        if (copied) {
            PutBack(folder, before);
            return false;
        }
    }
}

void CopyFolderInPlace(const QString& folder)
{
    // Copying back from the renamed folder gives the same paths new files.
    const QString away = folder + u".moved"_s;
    ASSERT_TRUE(QDir().rename(folder, away));
    ASSERT_EQ(QProcess::execute(u"cp"_s, {u"-r"_s, away, folder}), 0);
    ASSERT_TRUE(QDir(away).removeRecursively());
}

TExfatStick::TExfatStick(const QString& image, const QString& folder) : Folder(folder)
{
    if (::geteuid() != 0 || !QFileInfo::exists(u"/dev/fuse"_s)) {
        Problem = u"mounting through FUSE here needs root and /dev/fuse"_s;
        return;
    }
    QFile file(image);
    // 32 << 20 is 33554432 bytes, or 32 MiB.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(32 << 20)) {
        Problem = u"no room for the image"_s;
        return;
    }
    file.close();
    QDir().mkpath(folder);
    // The order matters: the image is formatted before it is attached, and Device receives the
    // name that losetup prints.
    if (Run(u"mkfs.exfat"_s, {image}) && Run(u"losetup"_s, {u"--find"_s, u"--show"_s, image}, &Device))
        Mount();
}

TExfatStick::~TExfatStick()
{
    // Unmounting comes first, as the device is in use while mounted.
    if (Mounted)
        Run(u"umount"_s, {Folder});
    if (!Device.isEmpty())
        Run(u"losetup"_s, {u"--detach"_s, Device});
}

void TExfatStick::MountAgain()
{
    // Files closed a moment ago may keep a busy machine's stick busy for a while, as a file manager finds.
    bool unmounted = Run(u"umount"_s, {Folder});
    // Up to 50 more tries, 100 ms apart, add about five seconds of waiting.
    for (int attempt = 0; !unmounted && attempt < 50; ++attempt) {
        QThread::msleep(100);
        unmounted = Run(u"umount"_s, {Folder});
    }
    ASSERT_TRUE(unmounted) << Problem.toStdString();
    Mounted = false;
    Mount();
    ASSERT_TRUE(Mounted) << Problem.toStdString();
}

void TExfatStick::Mount()
{
    Mounted = Run(u"mount.exfat-fuse"_s, {Device, Folder});
}

bool TExfatStick::Run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.start(program, arguments);
    // Counts as success only if the program ends by itself within 20 seconds with code 0; output
    // is left untouched otherwise.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        Problem = program + u": "_s + QString::fromLocal8Bit(process.readAllStandardError()).trimmed() +
                  process.errorString();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return true;
}
