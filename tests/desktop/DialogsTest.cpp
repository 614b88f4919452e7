#include "desktop/Dialogs.h"
#include "storage/Files.h"
#include "support/Fixtures.h"
#include "support/Gui.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>

using testing::Contains;

namespace {

using FileDialog = TFolderTest;

TEST_F(FileDialog, OnlyChoosesAndListsTheVolumes)
{
    const QString test = PathOf(u"Ret0000.db"_s);
    WriteFile(test, "test");
    TDesktopDialogs dialogs;
    std::optional<QString> chosen;
    // Those of Qt's own windows too, such as the print dialog's.
    const std::function<void()> openers[] = {
        [&] { chosen = dialogs.ChooseFileToOpen({.Title = u"Открыть"_s, .Directory = Folder.path()}); },
        [&] {
            chosen = QFileDialog::getSaveFileName(nullptr, {}, Folder.path(), {}, nullptr,
                                                  QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        }};
    for (const auto& open : openers) {
        InModal(open, [&](QWidget& window) {
            auto& dialog = static_cast<QFileDialog&>(window);
            EXPECT_THAT(dialog.sidebarUrls(), Contains(QUrl::fromLocalFile(QDir::homePath())));
            EXPECT_THAT(dialog.sidebarUrls(), Contains(QUrl::fromLocalFile(QDir::rootPath())));

            auto* model = dialog.findChild<QFileSystemModel*>();
            ASSERT_TRUE(model);
            QTRY_VERIFY(model->index(test).isValid());
            const QModelIndex file = model->index(test);
            EXPECT_FALSE(model->flags(file) & Qt::ItemIsEditable);
            EXPECT_FALSE(model->flags(model->index(Folder.path())) & Qt::ItemIsDropEnabled);
            for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
                EXPECT_FALSE(view->dragEnabled()) << view->metaObject()->className();
                EXPECT_FALSE(view->acceptDrops()) << view->metaObject()->className();
            }

            auto* list = dialog.findChild<QListView*>(u"listView"_s);
            ASSERT_TRUE(list);
            list->setFocus();
            list->setCurrentIndex(file);
            QTest::keyClick(list, Qt::Key_Delete);
            QTest::keyClick(list, Qt::Key_F2);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
            EXPECT_TRUE(QFileInfo::exists(test));
            dialog.selectFile(test);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        EXPECT_EQ(chosen, test);
    }
}

} // namespace
