/*
 * Works the application's file dialogs, and some that Qt opens itself, on files in the test's own
 * folder. Choosing a file blocks until the dialog closes, so InModal runs that call and then the
 * steps inside the dialog; `chosen` has its final value when InModal returns. A message over the
 * dialog blocks those steps in turn, and TMessageCatcher answers it from a timer. Folders are
 * listed in the background, so a step that needs a row waits for it first.
 */
#include "desktop/Dialogs.h"
#include "storage/Files.h"
#include "support/Fixtures.h"
#include "support/Gui.h"
#include "support/Hands.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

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
        // The code that shows a message is stuck in the message's own event loop, but timers still
        // fire there. Other modal windows, such as the file dialog itself, are left alone.
        QObject::connect(&Watch, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                for (const QAbstractButton* button : box->buttons())
                    Buttons << button->text();
                // Ends the message's loop, so that the blocked step goes on. For a question this
                // is the answer that changes nothing.
                box->reject();
            }
        });
        Watch.start(10);
    }

    QStringList Texts;
    QStringList Buttons;

private:
    // Declared last, so it is destroyed first and cannot fire once the lists that its handler
    // fills are gone.
    QTimer Watch;
};

// Types the path into the dialog's name field and presses Enter. A path that the dialog takes may be clicked as well.
void TypeName(QWidget& dialog, const QString& path)
{
    Retype(dialog, "fileNameEdit", path);
    auto& buttons = Find<QDialogButtonBox>(dialog, "buttonBox");
    // An opening dialog has an Open button and a saving one has Save; whichever is there has to be
    // enabled for the typed name.
    const QPushButton* accept = buttons.button(QDialogButtonBox::Open) ? buttons.button(QDialogButtonBox::Open)
                                                                       : buttons.button(QDialogButtonBox::Save);
    EXPECT_TRUE(accept && accept->isEnabled()) << path.toStdString();
    // After this the dialog may have closed, entered a folder or shown a message. The caller
    // checks which.
    QTest::keyClick(&Find(dialog, "fileNameEdit"), Qt::Key_Return);
}

// The button that a save dialog adds for a new folder.
QPushButton& NewFolderButton(QWidget& dialog)
{
    // The text is compared with its "&", so the button's Alt letter is checked as well.
    for (QPushButton* button : dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>()) {
        if (button->text() == u"&Новая папка")
            return *button;
    }
    // Thrown rather than returned as null, which lets a test expect that an opening dialog has no
    // such button.
    throw std::runtime_error("No button for a new folder");
}

// Neither the list nor its menu may rename or delete the file, which the list shows.
void ExpectUnchangeable(QFileDialog& dialog, const QString& file)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->isReadOnly());
    auto& list = Find<QListView>(dialog, "listView");
    // The model reads the folder in a background thread, and until the row has been laid out there
    // is no place to click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.visualRect(model->index(file)).isValid(); }));
    EXPECT_FALSE(model->flags(model->index(file)) & Qt::ItemIsEditable);
    // The menu waits in a loop of its own.
    bool shown = false;
    // Set up before the menu is asked for: sendEvent() below does not return while the menu is
    // open, and this call runs inside the menu's loop.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = true;
        for (const QAction* action : menu->actions()) {
            // The labels go through Qt's own translation, so they match the menu in whatever
            // language it is shown.
            if (action->text() == QFileDialog::tr("&Rename") || action->text() == QFileDialog::tr("&Delete")) {
                EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
            }
        }
        // Ends the menu's loop and with it the sendEvent() below.
        menu->close();
    });
    const QPoint place = list.visualRect(model->index(file)).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, place, list.viewport()->mapToGlobal(place));
    QApplication::sendEvent(list.viewport(), &request);
    // Without a menu the checks above would be skipped without a word, so its appearance is
    // checked too.
    EXPECT_TRUE(shown);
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
            // Qt's own widgets are needed here, since a native dialog has no child widgets to look
            // into. The chosen file exists, and the second option keeps Qt from asking whether to
            // replace it.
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
            // An index is valid once the background listing has reached the file; its flags mean
            // nothing before that.
            ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(test).isValid(); }));
            const QModelIndex file = model->index(test);
            EXPECT_FALSE(model->flags(file) & Qt::ItemIsEditable);
            EXPECT_FALSE(model->flags(model->index(Folder.path())) & Qt::ItemIsDropEnabled);
            // A drag inside the dialog or a drop from outside could move or copy files, so each of
            // its views has to refuse both.
            for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
                EXPECT_FALSE(view->dragEnabled()) << view->metaObject()->className();
                EXPECT_FALSE(view->acceptDrops()) << view->metaObject()->className();
            }

            auto* list = dialog.findChild<QListView*>(u"listView"_s);
            ASSERT_TRUE(list);
            list->setFocus();
            list->setCurrentIndex(file);
            // With the file current and the list focused, Delete would ask to remove it and F2
            // would open an editor for its name.
            QTest::keyClick(list, Qt::Key_Delete);
            QTest::keyClick(list, Qt::Key_F2);
            // Gives a question or an editor the chance to appear. The dialog is then still the
            // active modal window, so no question came up.
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
            EXPECT_TRUE(QFileInfo::exists(test));
            dialog.selectFile(test);
            // QFileDialog makes accept() protected, but it is a slot and can be invoked by name.
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        EXPECT_EQ(chosen, test);
    }
}

// The new folder is named in a prompt, made and entered, while the list stays read-only; the file to save is then
// saved into it. Also in Qt's own save dialogs, such as the print dialog's.
TEST_F(FileDialog, ASaveDialogMakesAFolderAndChangesNothingElse)
{
    const QString test = PathOf(u"Ret0000.db"_s);
    WriteFile(test, "test");
    TDesktopDialogs dialogs;
    std::optional<QString> chosen;
    // The first name holds double quotes, which Qt's dialog would otherwise take as marks around a
    // list of names.
    const std::pair<QString, std::function<void()>> cases[] = {
        {u"Группа \"1\""_s,
         [&] { chosen = dialogs.ChooseFileToSave({.Directory = Folder.path(), .FileName = u"Ret0000.db"_s}); }},
        {u"Группа 2"_s, [&] {
             chosen = QFileDialog::getSaveFileName(
                 nullptr, {}, test, {}, nullptr, QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
         }}};
    for (const auto& [name, open] : cases) {
        const QString made = PathOf(name);
        InModal(open, [&](QWidget& window) {
            auto& dialog = static_cast<QFileDialog&>(window);
            // The click opens the prompt and blocks in turn, so a second InModal is nested in the
            // first.
            InModal([&] { QTest::mouseClick(&NewFolderButton(dialog), Qt::LeftButton); },
                    [&](QWidget& prompt) {
                        // Checked while the prompt is open, so that making a folder does not
                        // unlock the list even for that time.
                        ExpectUnchangeable(dialog, test);
                        // The line break at the end is the Enter that accepts the name.
                        Type(*prompt.focusWidget(), name + u'\n');
                    });
            EXPECT_TRUE(QFileInfo(made).isDir());
            EXPECT_EQ(dialog.directory().absolutePath(), made);
            EXPECT_TRUE(dialog.findChild<QFileSystemModel*>()->isReadOnly());
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        // The offered file name survives the change of folder: saving at once gives Ret0000.db
        // inside the new folder.
        EXPECT_EQ(chosen, JoinPath(made, u"Ret0000.db"_s));
    }
    InModal([&] { dialogs.ChooseFileToOpen({.Directory = Folder.path()}); },
            [&](QWidget& dialog) { EXPECT_THROW(NewFolderButton(dialog), std::runtime_error); });
}

// A name that cannot be made is said, as every message, with a letter for Alt on its button, and offered again.
TEST_F(FileDialog, ANewFolderThatCannotBeMadeIsSaid)
{
    WriteFile(PathOf(u"Ret0000.db"_s), "test");
    MakeDirectory(u"Новая папка"_s);
    // Each name is refused with the message at the same position in `said`. The last one has 128
    // letters of two bytes each in UTF-8, 256 bytes in all, one more than the 255 that common file
    // systems allow for a name.
    const QStringList typed = {u"Ret0000.db"_s, u"Новая папка"_s, u".."_s, u"Группа/1"_s, u"  "_s, QString(128, u'я')};
    const QStringList said = {u"«Ret0000.db» уже существует"_s, u"«Новая папка» уже существует"_s,
                              u"«..» уже существует"_s,         u"В имени папки не может быть «/»"_s,
                              u"Введите имя папки"_s,           u"Слишком длинное имя папки"_s};
    // Taken before the dialog opens, so that the comparison at the end shows whether a refused
    // name left something behind.
    const QStringList before = QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    TDesktopDialogs dialogs;
    const TMessageCatcher messages;
    QStringList offered;
    QTimer prompts;
    // Shares the work with the catcher: this timer answers the prompts and the catcher the
    // messages between them, each passing over the other's windows.
    QObject::connect(&prompts, &QTimer::timeout, [&] {
        auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!prompt)
            return;
        // Noted before the text is replaced, so it is what the prompt offers by itself: first a
        // free name, then the name just refused.
        offered << prompt->textValue();
        // Six names are typed at six prompts. The seventh offers the last of them again and is
        // cancelled, which ends the series.
        if (offered.size() > typed.size())
            return prompt->reject();
        prompt->setTextValue(typed[offered.size() - 1]);
        prompt->accept();
    });
    prompts.start(10);
    InModal([&] { dialogs.ChooseFileToSave({.Directory = Folder.path()}); },
            [&](QWidget& dialog) { QTest::mouseClick(&NewFolderButton(dialog), Qt::LeftButton); });
    EXPECT_EQ(messages.Texts, said);
    // Each message adds one button with an Alt letter, so their number equals the number of
    // messages.
    EXPECT_EQ(messages.Buttons.filter(u"&"_s).size(), said.size()) << messages.Buttons.join(u' ').toStdString();
    // "Новая папка" is taken, so the first suggestion is the same name with a 2.
    EXPECT_EQ(offered, QStringList{u"Новая папка 2"_s} + typed);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// The second half of a double click lands on the prompt that the first brought up, even where it covers the button.
TEST_F(FileDialog, ADoubleClickOnTheNewFolderButtonMakesOneFolder)
{
    TDesktopDialogs dialogs;
    THands hands;
    InModal([&] { dialogs.ChooseFileToSave({.Directory = Folder.path()}); },
            [&](QWidget& dialog) {
                const QPushButton& button = NewFolderButton(dialog);
                // Taken before the prompt opens, since this is the spot on the screen where the
                // second click falls.
                const QPoint clicked = button.mapToGlobal(button.rect().center());
                InModal([&] { hands.Click(button); },
                        [&](QWidget& prompt) {
                            const QPushButton& ok =
                                *prompt.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
                            // Shifts the prompt by the distance from its OK button to that spot. A
                            // prompt at (100, 100) with OK centred on (180, 150) and a click at
                            // (300, 400) goes to (220, 350), which puts OK right under the click.
                            prompt.move(prompt.pos() + clicked - ok.mapToGlobal(ok.rect().center()));
                            // A window system may carry out a move later, and a click before that
                            // would miss the button.
                            ASSERT_TRUE(QTest::qWaitFor([&] { return ok.mapToGlobal(ok.rect().center()) == clicked; }));
                            hands.Click(ok);
                            QCoreApplication::processEvents();
                            // Had the click counted, the prompt would have closed and made a
                            // folder under the suggested name.
                            ASSERT_TRUE(prompt.isVisible());
                            Type(*prompt.focusWidget(), u"Группа 3\n"_s);
                        });
            });
    EXPECT_THAT(QDir(Folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), ElementsAre(u"Группа 3"_s));
}

TEST_F(FileDialog, ListsTheFilesThatItsPatternsName)
{
    // Quotes, spaces, parentheses and brackets all have a meaning in Qt's filters, yet here they
    // are plain parts of a name. The pattern ends in ".wav" and its file in ".WAV", so case is
    // ignored. The .mid file matches no pattern and has to stay out.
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
                // Read below the view's own root, so that these are the rows of the folder on
                // show.
                QStringList names;
                for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row)
                    names << list.model()->index(row, 0, list.rootIndex()).data().toString();
                return names;
            };
            // Waits for the background listing, at most two seconds. The comparison after it names
            // the files if the number is right but the names are not.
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
    // The second case adds the default extension after the closing quote of the name, and the last
    // one is typed relative to the request's folder.
    const TCase cases[] = {
        {true, JoinPath(quoted, u"Ret0001.db"_s), {}, JoinPath(quoted, u"Ret0001.db"_s)},
        {true, JoinPath(quoted, u"Набор \"А\""_s), u"db"_s, JoinPath(quoted, u"Набор \"А\".db"_s)},
        {false, JoinPath(quoted, u"Ret0001.db"_s), {}, JoinPath(quoted, u"Ret0001.db"_s)},
        {false, u"Папка \"с\" кавычками/Ret0001.db"_s, {}, JoinPath(quoted, u"Ret0001.db"_s)},
    };
    TDesktopDialogs dialogs;
    for (const TCase& test : cases) {
        // Ret0001.db exists, so saving over it would otherwise bring up a question.
        const TFileRequest request{
            .Directory = Folder.path(), .DefaultExtension = test.DefaultExtension, .AskBeforeReplacing = false};
        std::optional<QString> chosen;
        // Proves that no message came up, and closes one that does, so a failure does not hang the
        // test.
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
                // Typing a folder enters it and empties the name field instead of closing the
                // dialog. The next two names hold no folder, so they are looked up in the one
                // entered here.
                TypeName(dialog, quoted);
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(dialog.directory().absolutePath(), quoted);
                EXPECT_EQ(TextOf(dialog, "fileNameEdit"), QString());
                // A missing file is reported by its name, quotes included, and the dialog stays
                // open for another try.
                TypeName(dialog, u"Нет \"такого\".db"_s);
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_THAT(messages.Texts, ElementsAre(Mentions(u"Нет \"такого\".db"_s)));
                TypeName(dialog, u"Ret \"1\".db"_s);
            });
    EXPECT_EQ(chosen, existing);

    // The escape button of the question keeps the file.
    messages.Texts.clear();
    // This request leaves the question about replacing at its default, and the file exists. The
    // question is answered with its escape button, so the dialog is still open afterwards and
    // nothing is chosen.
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
    // Chosen closes the dialog with a path. Entered leaves it open in another folder with the
    // offered name back in its field. Refused leaves it in the folder where it was, after one
    // message.
    enum class TOutcome { Chosen, Entered, Refused };
    struct TCase
    {
        bool Save;
        QString DefaultExtension;
        QString Typed; // %1 stands for this folder, %2 for a folder inside it, %3 for a missing one
        TOutcome Outcome;
        QString Path; // what is chosen or entered, or what the refusal names
    };
    // 5 letters, a space and 125 more letters make 131 characters but 261 bytes in UTF-8, more
    // than the 255 allowed for a name.
    const QString tooLong = u"Ответ "_s + QString(125, u'я');
    // A slash at the end means a folder even where a default extension is set, so "%3/" is refused
    // as missing and does not become a new file. Without the slash, "%2/%3" is a new file inside
    // %2 and gets ".db". Quotes around the whole name are taken off before the extension is added.
    // A missing folder in the middle of a path is the one that the message names.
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
    // "~" in a typed path stands for the home folder, so for this test that is the test's own
    // folder.
    qputenv("HOME", Folder.path().toUtf8());
    TDesktopDialogs dialogs;
    // The first round uses Сдача 1 and Группа 101, the second the same names with the number in
    // quotes. The expected outcomes are the same for both.
    for (const QString& quote : {u""_s, u"\""_s}) {
        const QString inside = u"Сдача "_s + quote + u"1"_s + quote;
        const QString missing = u"Группа "_s + quote + u"101"_s + quote;
        const QString folder = MakeDirectory(inside);
        WriteFile(JoinPath(folder, u"Ret0002.db"_s), "test");
        const auto fill = [&](const QString& text) {
            // QString::arg() fills the lowest marker present, so in "%3/" it would put the first
            // value where the third belongs. Replacing by name lets a text use whichever markers
            // it needs.
            return QString(text).replace(u"%1"_s, Folder.path()).replace(u"%2"_s, inside).replace(u"%3"_s, missing);
        };
        for (const TCase& test : cases) {
            const QString typed = fill(test.Typed);
            const QString path = fill(test.Path);
            // A saving dialog offers Ret0000.db and an opening one offers nothing; the Entered
            // outcome expects that same text back.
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
                        // Gives the dialog time to finish what Enter started, be it closing or
                        // changing folder.
                        QTest::qWait(50);
                        // Read while the dialog is still up, since its folder and name field
                        // cannot be asked for after InModal returns. If it has closed, both texts
                        // stay empty.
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
    // The checks above are EXPECT and not ASSERT, which would return from the test, so a failed
    // one still gets to this line and later tests find the old home folder.
    qputenv("HOME", home);
}

// The name offered again after a typed folder is no typing: it opens no list of names, which would take the next click
// to close, and that click would be lost.
TEST_F(FileDialog, ATypedFolderLeavesTheNextClickToTheDialog)
{
    const QString folder = MakeDirectory(u"f1"_s);
    // The file has the very name that the dialog offers again, so a list of matching names would
    // have something to show.
    WriteFile(JoinPath(folder, u"Ret0000.db"_s), "test");
    TDesktopDialogs dialogs;
    InModal([&] { dialogs.ChooseFileToSave({.Directory = Folder.path(), .FileName = u"Ret0000.db"_s}); },
            [&](QWidget& window) {
                auto& dialog = static_cast<QFileDialog&>(window);
                auto* model = dialog.findChild<QFileSystemModel*>();
                ASSERT_TRUE(model);
                // Watches before the folder is typed, so that its loading cannot be missed.
                QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
                TypeName(dialog, u"f1"_s);
                ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.directory().absolutePath() == folder; }));
                // The list of names is fed by the same model, so it could open as late as when the
                // folder has been loaded.
                ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() > 0; }));
                // An unwanted list may still need a moment to open; without the wait the check
                // could pass too early.
                QTest::qWait(100);
                EXPECT_EQ(TextOf(dialog, "fileNameEdit"), u"Ret0000.db"_s);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                // Reached with a list open when the check above has failed. An open popup takes
                // the mouse and the keys, so it is closed before the dialog is left.
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            });
}

} // namespace
