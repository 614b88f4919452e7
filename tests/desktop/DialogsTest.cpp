#include "desktop/Dialogs.h"
#include "storage/Files.h"
#include "support/Fixtures.h"
#include "support/Gui.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using FileDialog = TFolderTest;

// Answers each message that the dialog shows with its escape button, and keeps its text.
class TMessageCatcher
{
public:
    TMessageCatcher()
    {
        QObject::connect(&Watch, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->reject();
            }
        });
        Watch.start(10);
    }

    QStringList Texts;

private:
    QTimer Watch;
};

// Types the path into the dialog's name field and presses Enter. A path that the dialog takes may be clicked as well.
void TypeName(QWidget& dialog, const QString& path)
{
    Retype(dialog, "fileNameEdit", path);
    auto& buttons = Find<QDialogButtonBox>(dialog, "buttonBox");
    const QPushButton* accept = buttons.button(QDialogButtonBox::Open) ? buttons.button(QDialogButtonBox::Open)
                                                                       : buttons.button(QDialogButtonBox::Save);
    EXPECT_TRUE(accept && accept->isEnabled()) << path.toStdString();
    QTest::keyClick(&Find(dialog, "fileNameEdit"), Qt::Key_Return);
}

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
            ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(test).isValid(); }));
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

// As in Qt's own dialog, the new folder is named in place; no other name can be changed.
TEST_F(FileDialog, ASaveDialogMakesAFolderAndChangesNothingElse)
{
    const QString test = PathOf(u"Ret0000.db"_s);
    WriteFile(test, "test");
    const QString stick = MakeDirectory(u"stick"_s);
    TDesktopDialogs dialogs;
    InModal([&] { dialogs.ChooseFileToSave({.Directory = Folder.path()}); },
            [&](QWidget& window) {
                auto& dialog = static_cast<QFileDialog&>(window);
                auto* model = dialog.findChild<QFileSystemModel*>();
                ASSERT_TRUE(model);
                const auto editor = [&]() -> QLineEdit* {
                    for (auto* edit : Find<QListView>(dialog, "listView").viewport()->findChildren<QLineEdit*>())
                        if (edit->isVisible())
                            return edit;
                    return nullptr;
                };
                // Qt drops the name's editor when the folder's entries come in after it, and the user waits for them.
                const auto makeAndWait = [&](const std::function<void()>& make) {
                    QSignalSpy read(model, &QFileSystemModel::directoryLoaded);
                    make();
                    return QTest::qWaitFor([&] { return read.count() > 0 && editor(); });
                };
                QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
                dialog.setDirectory(stick);
                ASSERT_TRUE(loaded.wait() || loaded.count() > 0);
                auto& button = Find<QToolButton>(dialog, "newFolderButton");
                ASSERT_TRUE(QTest::qWaitFor([&] { return button.isEnabled(); }));
                ASSERT_TRUE(makeAndWait([&] { QTest::mouseClick(&button, Qt::LeftButton); }));
                editor()->selectAll();
                Type(*editor(), u"Группа \"1\"\n"_s);
                ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(JoinPath(stick, u"Группа \"1\""_s)).isDir(); }));
                EXPECT_TRUE(QTest::qWaitFor([&] { return model->isReadOnly(); }));

                // From the context menu, and left with its first name.
                auto& menuAction = *dialog.findChild<QAction*>(u"qt_new_folder_action"_s);
                ASSERT_TRUE(makeAndWait([&] { menuAction.trigger(); }));
                QTest::keyClick(editor(), Qt::Key_Escape);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !editor(); }));
                EXPECT_TRUE(QTest::qWaitFor([&] { return model->isReadOnly(); }));
                EXPECT_THAT(QDir(stick).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                            testing::UnorderedElementsAre(u"Группа \"1\""_s, QFileDialog::tr("New Folder")));

                // A reading begun before the folder was made takes it from the list, and the next brings it back;
                // another folder's reading may end between them.
                const QStringList before = QDir(stick).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
                menuAction.trigger();
                ASSERT_TRUE(editor());
                Q_EMIT model->directoryLoaded(Folder.path());
                ASSERT_TRUE(QMetaObject::invokeMethod(model, "_q_directoryChanged", Q_ARG(QString, stick),
                                                      Q_ARG(QStringList, before)));
                ASSERT_FALSE(editor());
                ASSERT_TRUE(QTest::qWaitFor([&] { return editor(); }));
                editor()->selectAll();
                Type(*editor(), u"Группа 2\n"_s);
                EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(JoinPath(stick, u"Группа 2"_s)).isDir(); }));
                EXPECT_TRUE(QTest::qWaitFor([&] { return model->isReadOnly(); }));

                // An editor that goes as the dialog moves to another folder.
                menuAction.trigger();
                ASSERT_TRUE(QTest::qWaitFor([&] { return editor(); }));
                dialog.setDirectory(Folder.path());
                ASSERT_TRUE(QTest::qWaitFor([&] { return !editor(); }));
                EXPECT_TRUE(QTest::qWaitFor([&] { return model->isReadOnly(); }));
                ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(test).isValid(); }));
                EXPECT_FALSE(model->flags(model->index(test)) & Qt::ItemIsEditable);
            });
    InModal([&] { dialogs.ChooseFileToOpen({.Directory = Folder.path()}); },
            [&](QWidget& dialog) { EXPECT_FALSE(Find<QToolButton>(dialog, "newFolderButton").isEnabled()); });
}

TEST_F(FileDialog, ListsTheFilesThatItsPatternsName)
{
    const QStringList named = {u"звук \"1\".wav"_s, u"x(1) [2].WAV"_s, u"ответ.db"_s};
    for (const QString& name : named + QStringList{u"звук 1.mid"_s})
        WriteFile(PathOf(name), "media");
    TDesktopDialogs dialogs;
    InModal(
        [&] {
            dialogs.ChooseFileToOpen({.Title = u"Открыть"_s,
                                      .Filter = u"Звуки|звук \"1\".wav;x(1) [2].wav;ответ.db"_s,
                                      .Directory = Folder.path()});
        },
        [&](QWidget& dialog) {
            const auto& list = Find<QListView>(dialog, "listView");
            const auto shown = [&] {
                QStringList names;
                for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row)
                    names << list.model()->index(row, 0, list.rootIndex()).data().toString();
                return names;
            };
            EXPECT_TRUE(QTest::qWaitFor([&] { return shown().size() == named.size(); }, 2000));
            EXPECT_THAT(shown(), testing::UnorderedElementsAreArray(named));
        });
}

// Qt's dialog reads a name with a double quote as a list of quoted names: `…/Папка "с" кавычками/Ret0001.db` would
// come back as the file "с" in the folder shown.
TEST_F(FileDialog, TakesATypedPathWithADoubleQuoteAsItWasTyped)
{
    const QString quoted = MakeDirectory(u"Папка \"с\" кавычками"_s);
    WriteFile(JoinPath(quoted, u"Ret0001.db"_s), "test");
    struct TCase
    {
        bool Save;
        QString Typed;
        QString DefaultExtension;
        QString Chosen;
    };
    const TCase cases[] = {
        {true, JoinPath(quoted, u"Ret0001.db"_s), {}, JoinPath(quoted, u"Ret0001.db"_s)},
        {true, JoinPath(quoted, u"Набор \"А\""_s), u"db"_s, JoinPath(quoted, u"Набор \"А\".db"_s)},
        {false, JoinPath(quoted, u"Ret0001.db"_s), {}, JoinPath(quoted, u"Ret0001.db"_s)},
        {false, u"Папка \"с\" кавычками/Ret0001.db"_s, {}, JoinPath(quoted, u"Ret0001.db"_s)},
    };
    TDesktopDialogs dialogs;
    for (const TCase& test : cases) {
        const TFileRequest request{
            .Directory = Folder.path(), .DefaultExtension = test.DefaultExtension, .AskBeforeReplacing = false};
        std::optional<QString> chosen;
        const TMessageCatcher messages;
        InModal([&] { chosen = test.Save ? dialogs.ChooseFileToSave(request) : dialogs.ChooseFileToOpen(request); },
                [&](QWidget& dialog) { TypeName(dialog, test.Typed); });
        EXPECT_EQ(chosen, test.Chosen) << test.Typed.toStdString();
        EXPECT_THAT(messages.Texts, IsEmpty());
    }
}

TEST_F(FileDialog, AQuotedPathEntersItsFolderAndMeetsTheSameChecks)
{
    const QString quoted = MakeDirectory(u"Папка \"с\" кавычками"_s);
    const QString existing = JoinPath(quoted, u"Ret \"1\".db"_s);
    WriteFile(existing, "test");
    TDesktopDialogs dialogs;
    TMessageCatcher messages;
    std::optional<QString> chosen;

    InModal([&] { chosen = dialogs.ChooseFileToOpen({.Directory = Folder.path()}); },
            [&](QWidget& window) {
                auto& dialog = static_cast<QFileDialog&>(window);
                TypeName(dialog, quoted);
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(dialog.directory().absolutePath(), quoted);
                EXPECT_EQ(TextOf(dialog, "fileNameEdit"), QString());
                TypeName(dialog, u"Нет \"такого\".db"_s);
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_THAT(messages.Texts, ElementsAre(Mentions(u"Нет \"такого\".db"_s)));
                TypeName(dialog, u"Ret \"1\".db"_s);
            });
    EXPECT_EQ(chosen, existing);

    // The escape button of the question keeps the file.
    messages.Texts.clear();
    InModal([&] { chosen = dialogs.ChooseFileToSave({.Directory = Folder.path()}); },
            [&](QWidget& dialog) {
                TypeName(dialog, existing);
                EXPECT_TRUE(dialog.isVisible());
            });
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_THAT(messages.Texts, ElementsAre(Mentions(u"Ret \"1\".db"_s)));
}

// A typed name reads one way whether or not it holds a double quote, so each case runs with a folder of each kind.
TEST_F(FileDialog, ReadsATypedNameOneWayWithOrWithoutAQuote)
{
    enum class TOutcome { Chosen, Entered, Refused };
    struct TCase
    {
        bool Save;
        QString DefaultExtension;
        QString Typed; // %1 stands for this folder, %2 for a folder inside it, %3 for a missing one
        TOutcome Outcome;
        QString Path; // what is chosen or entered, or what the refusal names
    };
    const QString tooLong = u"Ответ "_s + QString(125, u'я');
    const TCase cases[] = {
        {true, {}, u"%3/"_s, TOutcome::Refused, u"%3"_s},
        {true, u"db"_s, u"%3/"_s, TOutcome::Refused, u"%3"_s},
        {true, u"db"_s, u"%1/%3/Набор.db"_s, TOutcome::Refused, u"%3"_s},
        {true, {}, u"%2/"_s, TOutcome::Entered, u"%1/%2"_s},
        {true, {}, u"~/%2/"_s, TOutcome::Entered, u"%1/%2"_s},
        {false, {}, u"%2"_s, TOutcome::Entered, u"%1/%2"_s},
        {false, {}, u"\"%1/%2/Ret0002.db\""_s, TOutcome::Chosen, u"%1/%2/Ret0002.db"_s},
        {true, {}, u"\"%1/%2/Ret0002.db\""_s, TOutcome::Chosen, u"%1/%2/Ret0002.db"_s},
        {true, u"db"_s, u"\"%2/new\""_s, TOutcome::Chosen, u"%1/%2/new.db"_s},
        {true, u"db"_s, u"%2/%3"_s, TOutcome::Chosen, u"%1/%2/%3.db"_s},
        {false, {}, u"%2/%3/"_s, TOutcome::Refused, u"%3"_s},
        {true, {}, u"%2/"_s + tooLong, TOutcome::Refused, u"длинное"_s},
    };
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", Folder.path().toUtf8());
    TDesktopDialogs dialogs;
    for (const QString& quote : {u""_s, u"\""_s}) {
        const QString inside = u"Сдача "_s + quote + u"1"_s + quote;
        const QString missing = u"Группа "_s + quote + u"101"_s + quote;
        const QString folder = MakeDirectory(inside);
        WriteFile(JoinPath(folder, u"Ret0002.db"_s), "test");
        const auto fill = [&](const QString& text) {
            return QString(text).replace(u"%1"_s, Folder.path()).replace(u"%2"_s, inside).replace(u"%3"_s, missing);
        };
        for (const TCase& test : cases) {
            const QString typed = fill(test.Typed);
            const QString path = fill(test.Path);
            const TFileRequest request{.Directory = Folder.path(),
                                       .FileName = test.Save ? u"Ret0000.db"_s : QString(),
                                       .DefaultExtension = test.DefaultExtension,
                                       .AskBeforeReplacing = false};
            std::optional<QString> chosen;
            QString shown;
            QString name;
            const TMessageCatcher messages;
            InModal([&] { chosen = test.Save ? dialogs.ChooseFileToSave(request) : dialogs.ChooseFileToOpen(request); },
                    [&](QWidget& dialog) {
                        TypeName(dialog, typed);
                        QTest::qWait(50);
                        if (dialog.isVisible()) {
                            shown = static_cast<QFileDialog&>(dialog).directory().absolutePath();
                            name = TextOf(dialog, "fileNameEdit");
                        }
                    });
            const std::string context = typed.toStdString();
            switch (test.Outcome) {
            case TOutcome::Chosen:
                EXPECT_EQ(chosen, path) << context;
                EXPECT_THAT(messages.Texts, IsEmpty()) << context;
                break;
            case TOutcome::Entered:
                EXPECT_EQ(chosen, std::nullopt) << context;
                EXPECT_EQ(shown, path) << context;
                EXPECT_EQ(name, request.FileName) << context;
                EXPECT_THAT(messages.Texts, IsEmpty()) << context;
                break;
            case TOutcome::Refused:
                EXPECT_EQ(chosen, std::nullopt) << context;
                EXPECT_EQ(shown, Folder.path()) << context;
                EXPECT_THAT(messages.Texts, ElementsAre(Mentions(path))) << context;
                break;
            }
        }
    }
    qputenv("HOME", home);
}

// The name offered again after a typed folder is no typing: it opens no list of names, which would take the next click
// to close, and that click would be lost.
TEST_F(FileDialog, ATypedFolderLeavesTheNextClickToTheDialog)
{
    const QString folder = MakeDirectory(u"f1"_s);
    WriteFile(JoinPath(folder, u"Ret0000.db"_s), "test");
    TDesktopDialogs dialogs;
    InModal([&] { dialogs.ChooseFileToSave({.Directory = Folder.path(), .FileName = u"Ret0000.db"_s}); },
            [&](QWidget& window) {
                auto& dialog = static_cast<QFileDialog&>(window);
                auto* model = dialog.findChild<QFileSystemModel*>();
                ASSERT_TRUE(model);
                QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
                TypeName(dialog, u"f1"_s);
                ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.directory().absolutePath() == folder; }));
                ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() > 0; }));
                QTest::qWait(100);
                EXPECT_EQ(TextOf(dialog, "fileNameEdit"), u"Ret0000.db"_s);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            });
}

} // namespace
