// A table copied over another, and over no table, while any one call to the disk fails.
#include "faults/FailingDisk.h"
#include "storage/Files.h"
#include "storage/Table.h"
#include "storage/TableFiles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <array>

using testing::ElementsAre;

namespace {

constexpr TField Name{u"Имя", FieldType::Text, 40};
constexpr TField Note{u"Заметка", FieldType::Memo};
constexpr std::array Layout{Name, Note};

class ReplacedPair : public TFolderTest
{
protected:
    ReplacedPair()
    {
        CreateTable(Template, Layout);
        CreateTable(Old, Layout);
        TTable table(Old, Layout);
        Transact({&table}, [&] {
            for (int i = 0; i < 20; ++i)
                table.Append({{Name, u"старое %1"_s.arg(i)}, {Note, u"старая заметка %1 "_s.arg(i).repeated(20)}});
        });
        OldFiles = {ReadFile(Old), ReadFile(MemoPathOf(Old))};
    }

    // The table's two files, or what lies under their names.
    std::array<QByteArray, 2> FilesOf(const QString& path)
    {
        const auto read = [](const QString& file) { return QFileInfo::exists(file) ? ReadFile(file) : "none"; };
        return {read(path), read(MemoPathOf(path))};
    }

    void PutBackTheOldPair()
    {
        WriteFile(Old, OldFiles[0]);
        WriteFile(MemoPathOf(Old), OldFiles[1]);
        RemoveTable(New);
    }

    // Whether the copy went through; the disk fails in the call of that number only.
    bool CopyFailingIn(const QString& target, int call)
    {
        ArmDisk(DiskFault::Once, call);
        bool copied = true;
        try {
            CopyTable(Template, target, Layout);
        } catch (const TCopyError&) {
            copied = false;
        }
        ArmDisk(DiskFault::None, 0);
        return copied;
    }

    QString Here = MakeDirectory(u"tables"_s);
    QString Template = JoinPath(Here, u"template.db"_s);
    QString Old = JoinPath(Here, u"old.db"_s);
    QString New = JoinPath(Here, u"new.db"_s);
    std::array<QByteArray, 2> OldFiles;
};

TEST_F(ReplacedPair, IsReplacedWholeOrStaysByteForByte)
{
    const std::array<QByteArray, 2> templateFiles = FilesOf(Template);
    for (const QString& target : {Old, New}) {
        ArmDisk(DiskFault::None, 0);
        CopyTable(Template, target, Layout);
        const int calls = DiskCalls();
        ASSERT_GT(calls, 4);
        const std::array<QByteArray, 2> before = target == Old ? OldFiles : std::array<QByteArray, 2>{"none", "none"};
        for (int call = 0; call < calls; ++call) {
            SCOPED_TRACE(testing::Message() << FileNameOf(target).toStdString() << ", call " << call);
            PutBackTheOldPair();
            const bool copied = CopyFailingIn(target, call);
            EXPECT_EQ(FilesOf(target), copied ? templateFiles : before);
            if (!copied) {
                // Only what could not be tidied away may stay, under a hidden name.
                EXPECT_THAT(QDir(Here).entryList(QDir::Files),
                            ElementsAre(u"old.db"_s, u"old.mb"_s, u"template.db"_s, u"template.mb"_s));
            }
        }
    }
}

TEST_F(ReplacedPair, IsWhatItWasAgainWhenTheStepThatFollowsFails)
{
    const std::array<QByteArray, 2> templateFiles = FilesOf(Template);
    for (const QString& target : {Old, New}) {
        const std::array<QByteArray, 2> before = FilesOf(target);
        const auto step = [&] {
            EXPECT_EQ(FilesOf(target), templateFiles);
            throw TError(u"Шаг не удался"_s);
        };
        EXPECT_THROW(CopyTable(Template, target, Layout, step), TError);
        EXPECT_EQ(FilesOf(target), before);
        EXPECT_THAT(QDir(Here).entryList(QDir::Files | QDir::Hidden),
                    ElementsAre(u"old.db"_s, u"old.mb"_s, u"template.db"_s, u"template.mb"_s));
    }
}

} // namespace
