#include "faults/CutCopy.h"

#include "faults/FailingDisk.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/OtherProcess.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>

namespace {

std::map<QString, QByteArray> FilesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        files[file.filePath()] = ReadFile(file.filePath());
    return files;
}

void PutBack(const QString& folder, const std::map<QString, QByteArray>& files)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(file.filePath());
    for (const auto& [path, content] : files)
        WriteFile(path, content);
}

} // namespace

bool LeaveCopyCutShort(const QString& source, const QString& target, TLayout layout, bool withStep,
                       const std::function<bool()>& wanted)
{
    const QString folder = DirectoryOf(target);
    const auto before = FilesOf(folder);
    for (int call = 0;; ++call) {
        PutBack(folder, before);
        TOtherProcess copier([&](const TOtherProcess::TSay& say) {
            ArmDisk(DiskFault::Kill, call);
            CopyTable(source, target, layout, withStep ? [] {} : std::function<void()>());
            say(u"copied"_s);
        });
        const bool copied = !copier.Listen().isEmpty();
        if (!copied && wanted())
            return true;
        if (copied) {
            PutBack(folder, before);
            return false;
        }
    }
}

void CopyFolderInPlace(const QString& folder)
{
    const QString away = folder + u".moved"_s;
    ASSERT_TRUE(QDir().rename(folder, away));
    ASSERT_EQ(QProcess::execute(u"cp"_s, {u"-r"_s, away, folder}), 0);
    ASSERT_TRUE(QDir(away).removeRecursively());
}
