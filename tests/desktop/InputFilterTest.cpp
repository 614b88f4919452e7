#include "desktop/InputFilter.h"

#include "desktop/Application.h"
#include "desktop/Dialogs.h"
#include "desktop/Form.h"
#include "desktop/Layout.h"
#include "support/Fixtures.h"
#include "support/Gui.h"
#include "support/Hands.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

class TCountingForm : public TForm
{
public:
    explicit TCountingForm(TLibraryContext& context) : TForm(context, nullptr, {}, {200, 300})
    {
        setLayout(Column({First, Second, Edit, Memo, List}));
        SetItems(List, QStringList(9, u"строка"_s));
        SelectItem(List, 0);
        for (const QPushButton* button : {First, Second})
            On(button, &QPushButton::clicked, [this] { ++Commands; });
    }

    void reject() override { ++Commands; }

    QPushButton* First = Button("First", u"Первая"_s);
    QPushButton* Second = Button("Second", u"Вторая"_s);
    QLineEdit* Edit = new QLineEdit;
    QPlainTextEdit* Memo = new QPlainTextEdit;
    QListWidget* List = new QListWidget;
    int Commands = 0;
};

// A window that comes on its own and offers only a button that stops the work, as a progress report does.
class TProgressForm : public TForm
{
public:
    TProgressForm(TLibraryContext& context, QWidget* parent) : TForm(context, parent, u"Идет выбор"_s, {200, 100})
    {
        setLayout(Column({new QProgressBar, Stop}));
        On(Stop, &QPushButton::clicked, [this] { ++Stops; });
    }

    QPushButton* Stop = Button("CancelBtn", u"Прервать"_s);
    int Stops = 0;
};

class InputFilter : public TBankTest
{
protected:
    void SetUp() override
    {
        Form.show();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    // The key goes down in one control, and repeats three times in another or the same.
    void Hold(QWidget* first, QWidget* then, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers keys = {})
    {
        first->setFocus();
        Hands.Down(Form, key, text, keys);
        QCoreApplication::processEvents();
        then->setFocus();
        for (int i = 0; i < 3; ++i)
            Hands.Repeat(Form, key, text, keys);
        Hands.Up(Form, key, text, keys);
        QCoreApplication::processEvents();
    }

    TCountingForm Form{Context};
    THands Hands;
};

TEST_F(InputFilter, AHeldKeyCommandsOnce)
{
    const std::pair<QWidget*, Qt::Key> cases[] = {{Form.First, Qt::Key_Return}, {Form.First, Qt::Key_Enter},
                                                  {Form.First, Qt::Key_Space},  {Form.Edit, Qt::Key_Return},
                                                  {Form.Memo, Qt::Key_Escape},  {Form.List, Qt::Key_Return}};
    for (const auto& [control, key] : cases) {
        Hold(control, control, key);
        EXPECT_EQ(std::exchange(Form.Commands, 0), 1) << key;
    }
}

TEST_F(InputFilter, KeysRepeatInListsAndInTheTextWhereTheyWentDown)
{
    Hold(Form.List, Form.List, Qt::Key_Down);
    EXPECT_EQ(Form.List->currentRow(), 4);

    Hold(Form.Memo, Form.Memo, Qt::Key_Return, u"\r"_s);
    Hold(Form.First, Form.Memo, Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(Form.Memo->toPlainText(), u"\n\n\n\n"_s);

    Hold(Form.Edit, Form.Edit, Qt::Key_Space, u" "_s);
    Hold(Form.Edit, Form.Edit, Qt::Key_A, u"a"_s);
    Hold(Form.Edit, Form.Edit, Qt::Key_D, u"d"_s, Qt::AltModifier);
    EXPECT_EQ(Form.Edit->text(), u"    aaaa"_s);
}

TEST_F(InputFilter, ADoubleClickActsOnlyOnAControlThatStays)
{
    const std::pair<std::function<void()>, int> cases[] = {
        {[] {}, 2},
        {[&] { Form.hide(), Form.show(); }, 1},
        {[&] { Form.hide(), Form.show(), Hands.Pause(1s); }, 2},
        {[&] { Form.First->hide(), Form.Second->setGeometry(Form.First->geometry()); }, 1},
    };
    for (const auto& [between, commands] : cases) {
        Hands.Pause(1s);
        Hands.Click(*Form.First);
        between();
        Hands.Click(*Form.First);
        EXPECT_EQ(std::exchange(Form.Commands, 0), commands);
    }
}

TEST_F(InputFilter, AControlThatGoesLeavesEnterNothingToPress)
{
    const std::function<void(QWidget*, bool)> ways[] = {&QWidget::setEnabled, &QWidget::setVisible};
    for (const auto& take : ways) {
        Form.First->setFocus();
        take(Form.First, false);
        Hands.Type(Form, u"\n "_s);
        QCoreApplication::processEvents();
        EXPECT_EQ(Form.Commands, 0);
        Hold(&Form, &Form, Qt::Key_Tab);
        EXPECT_NE(Form.focusWidget(), &Form);
        take(Form.First, true);
    }
}

TEST_F(InputFilter, AMessageTakesOnlyADeliberateAnswer)
{
    struct TCase
    {
        bool Unasked;
        QString Typed;             // on without a pause
        std::vector<Qt::Key> Then; // without a pause too; a long pause follows
        Qt::Key Answer;            // none for the mnemonic of "Yes", with Alt
        Reply Chosen;
    };
    const TCase cases[] = {
        {true, u"да, напряжение\n"_s, {}, Qt::Key_Escape, Reply::Ignore},
        {true, u" 1\n"_s, {}, Qt::Key_Return, Reply::Yes},
        {true, u"д"_s, {}, {}, Reply::Yes},
        {false, u"\n"_s, {}, Qt::Key_Escape, Reply::Ignore},
        {false, u"д 1"_s, {}, Qt::Key_Return, Reply::Yes},
        {false, {}, {Qt::Key_Up, Qt::Key_Left, Qt::Key_Backtab}, Qt::Key_Return, Reply::Yes},
        {false, {}, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Tab, Qt::Key_End}, Qt::Key_Return, Reply::Yes},
        {false, {}, {Qt::Key_Tab, Qt::Key_Home}, Qt::Key_Return, Reply::Yes},
    };
    TDesktopDialogs dialogs;
    const auto ask = [&] { return dialogs.Ask(MessageKind::Information, u"Сохранить?"_s, Buttons::YesAbortIgnore); };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Typed.toStdString() + std::to_string(test.Then.size()));
        std::optional<Reply> chosen;
        InModal(
            [&] {
                if (!test.Unasked) {
                    chosen = ask();
                    return;
                }
                const auto unasked = dialogs.Unasked();
                chosen = ask();
            },
            [&](QWidget& box) {
                Hands.Type(box, test.Typed);
                for (const Qt::Key key : test.Then) {
                    Hands.Down(box, key);
                    Hands.Up(box, key);
                }
                QCoreApplication::processEvents();
                EXPECT_EQ(QApplication::activeModalWidget(), &box);
                Hands.Pause(1min);
                if (test.Answer) {
                    Hands.Down(box, test.Answer);
                    Hands.Up(box, test.Answer);
                } else {
                    const QString mnemonic =
                        static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->text().section(u'&', 1).left(1);
                    ASSERT_FALSE(mnemonic.isEmpty());
                    Hands.Down(box, mnemonic.toUpper().front().unicode(), mnemonic, Qt::AltModifier);
                    Hands.Up(box, mnemonic.toUpper().front().unicode(), mnemonic, Qt::AltModifier);
                }
                EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
            });
        EXPECT_EQ(chosen, test.Chosen);
    }
}

// Enter or Escape pressed twice where once was meant: the second press neither answers the message nor reaches the
// window behind it. Once the keyboard has been still, that window takes keys again.
TEST_F(InputFilter, AKeyPressedAgainAfterAMessageGoesNowhere)
{
    const std::pair<Qt::Key, Reply> cases[] = {{Qt::Key_Return, Reply::Yes}, {Qt::Key_Escape, Reply::No}};
    TDesktopDialogs dialogs;
    for (const auto& [key, reply] : cases) {
        Hands.Click(*Form.Edit);
        Form.First->setFocus();
        std::optional<Reply> chosen;
        InModal([&] { chosen = dialogs.Ask(MessageKind::Confirmation, u"Удалить?"_s, Buttons::YesNo); },
                [&](QWidget& box) {
                    Hands.Pause(1s);
                    Hands.Down(box, key);
                    Hands.Up(box, key);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
                });
        EXPECT_EQ(chosen, reply);
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        Hands.Pause(250ms);
        Hands.Down(Form, key);
        Hands.Up(Form, key);
        QCoreApplication::processEvents();
        EXPECT_EQ(Form.Commands, 0) << key;
        Hands.Pause(1s);
        Hands.Down(Form, key);
        Hands.Up(Form, key);
        QCoreApplication::processEvents();
        EXPECT_EQ(std::exchange(Form.Commands, 0), 1) << key;
    }
}

// The window manager asks a window to close, as Alt+F4 or the frame's cross does.
void CloseThroughFrame(QWidget& window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window.windowHandle(), &close);
}

// Alt+F4 pressed again, or held, after the one that closed a message: the window behind stays, with the work in it.
// After a click on the message, what the program closes itself, and once the keyboard was still, a close goes through.
TEST_F(InputFilter, AFrameCloseAgainAfterAMessageLeavesTheWindowBehind)
{
    TDesktopDialogs dialogs;
    TProgressForm other(Context, nullptr);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const auto warn = [&](const std::function<void(QMessageBox&)>& answer) {
        InModal([&] { dialogs.Warn(u"Необходимо задать текст вопроса!"_s); },
                [&](QWidget& box) {
                    answer(static_cast<QMessageBox&>(box));
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
                });
    };
    warn([&](QMessageBox& box) { Hands.Click(*box.button(QMessageBox::Ok)); });
    CloseThroughFrame(Form);
    EXPECT_EQ(std::exchange(Form.Commands, 0), 1);

    warn([](QMessageBox& box) { CloseThroughFrame(box); });
    other.close();
    EXPECT_FALSE(other.isVisible());
    for (int i = 0; i < 4; ++i) {
        CloseThroughFrame(Form);
        QTest::qWait(300);
    }
    EXPECT_EQ(Form.Commands, 0);
    QTest::qWait(800);
    CloseThroughFrame(Form);
    EXPECT_EQ(std::exchange(Form.Commands, 0), 1);

    // A close that a question stands through, then a click on its answer: the next close is meant.
    std::optional<Reply> chosen;
    InModal([&] { chosen = dialogs.Ask(MessageKind::Confirmation, u"Удалить?"_s, Buttons::YesNo); },
            [&](QWidget& box) {
                CloseThroughFrame(box);
                Hands.Click(*static_cast<QMessageBox&>(box).button(QMessageBox::No));
                EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
            });
    EXPECT_EQ(chosen, Reply::No);
    CloseThroughFrame(Form);
    EXPECT_EQ(Form.Commands, 1);
}

// A message shown before any input, as a failure at start is, takes the first Enter that comes after a pause, though no
// event had told the time when it appeared.
TEST_F(InputFilter, AMessageBeforeAnyInputTakesTheFirstEnterAfterAPause)
{
    TDesktopDialogs dialogs;
    std::optional<Reply> chosen;
    InModal([&] { chosen = dialogs.Ask(MessageKind::Error, u"Не найден файл таблицы"_s, Buttons::OkCancel); },
            [&](QWidget& box) {
                QTest::qWait(800);
                Hands.Pause(800ms);
                Hands.Down(box, Qt::Key_Return);
                Hands.Up(box, Qt::Key_Return);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }, 500));
            });
    EXPECT_EQ(chosen, Reply::Ok);
}

TEST_F(InputFilter, AWindowOfButtonsAloneIsAMessage)
{
    TProgressForm progress(Context, &Form);
    InModal([&] { progress.ShowModal(); },
            [&](QWidget& window) {
                Hands.Type(window, u"\n \n"_s);
                QCoreApplication::processEvents();
                EXPECT_EQ(progress.Stops, 0);
                Hands.Click(*progress.Stop);
                EXPECT_EQ(progress.Stops, 1);
            });
}

TEST_F(InputFilter, AMessageStaysUnaskedAfterAnotherOverIt)
{
    TDesktopDialogs dialogs;
    std::optional<Reply> chosen;
    InModal(
        [&] {
            const auto unasked = dialogs.Unasked();
            chosen = dialogs.Ask(MessageKind::Information, u"Сохранить?"_s, Buttons::YesAbortIgnore);
        },
        [&](QWidget& box) {
            // A failure that comes on its own while the first is open, and that the user closes with a click.
            InModal(
                [&] {
                    const auto unasked = dialogs.Unasked();
                    dialogs.ShowError(u"Не удалось воспроизвести медиа-файл"_s);
                },
                [&](QWidget& error) {
                    Hands.Click(*static_cast<QMessageBox&>(error).button(QMessageBox::Ok));
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !error.isVisible(); }));
                });
            Hands.Type(box, u"да"_s);
            QCoreApplication::processEvents();
            EXPECT_TRUE(box.isVisible());
            Hands.Pause(1min);
            Hands.Down(box, Qt::Key_Escape);
            Hands.Up(box, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
        });
    EXPECT_EQ(chosen, Reply::Ignore);
}

TEST_F(InputFilter, AFileDialogThatComesUnaskedTakesKeysOnlyAfterAPause)
{
    TDesktopDialogs dialogs;
    std::optional<QString> chosen = u"nothing yet"_s;
    InModal(
        [&] {
            const auto unasked = dialogs.Unasked();
            chosen = dialogs.ChooseFileToOpen({.Title = u"Открыть файл мультимедиа"_s});
        },
        [&](QWidget& dialog) {
            Hands.Type(dialog, u"скорость"_s);
            Hands.Down(dialog, Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_EQ(TextOf(dialog, "fileNameEdit"), QString());
            Hands.Pause(1s);
            Hands.Type(dialog, u"зв"_s);
            QCoreApplication::processEvents();
            EXPECT_EQ(TextOf(dialog, "fileNameEdit"), u"зв"_s);
            Hands.Down(dialog, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
        });
    EXPECT_EQ(chosen, std::nullopt);
}

TEST(ApplicationScope, TakesItsFilterAwayAgain)
{
    const auto filters = [] { return QCoreApplication::instance()->findChildren<TInputFilter*>().size(); };
    const auto before = filters();
    RunEntryPoint([&](TLibraryContext&) { EXPECT_EQ(filters(), before + 1); });
    EXPECT_EQ(filters(), before);
}

} // namespace
