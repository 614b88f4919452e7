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
        TInputFilter::AnswersAsMessage(*this);
        setLayout(Column({new QProgressBar, Stop}));
        On(Stop, &QPushButton::clicked, [this] { ++Stops; });
    }

    QPushButton* Stop = Button("CancelBtn", u"Прервать"_s);
    int Stops = 0;
};

// A window of buttons alone, as the launcher is.
class TButtonsForm : public TForm
{
public:
    explicit TButtonsForm(TLibraryContext& context, QWidget* parent)
        : TForm(context, parent, u"Окно запуска"_s, {200, 200})
    {
        setLayout(Column({First, Second}));
        On(Second, &QPushButton::clicked, [this] { ++Pressed; });
    }

    QPushButton* First = Button("Button1", u"Факультеты"_s);
    QPushButton* Second = Button("Button2", u"Группы"_s);
    int Pressed = 0;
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

// Alt with a button's letter, which every button of a message has.
void PressLetterOf(THands& hands, QMessageBox& box, QMessageBox::StandardButton button)
{
    const QString letter = box.button(button)->text().section(u'&', 1).left(1);
    ASSERT_FALSE(letter.isEmpty());
    hands.Down(box, letter.toUpper().front().unicode(), letter, Qt::AltModifier);
    hands.Up(box, letter.toUpper().front().unicode(), letter, Qt::AltModifier);
}

TEST_F(InputFilter, AMessageTakesOnlyADeliberateAnswer)
{
    struct TCase
    {
        bool Unasked;
        QString Typed;             // on without a pause
        std::vector<Qt::Key> Then; // without a pause too; a long pause follows
        Qt::Key Answer;            // none for the letter of the button, with Alt
        QMessageBox::StandardButton Letter;
        Reply Chosen;
    };
    const TCase cases[] = {
        {true, u"да, напряжение\n"_s, {}, Qt::Key_Escape, {}, Reply::Ignore},
        {true, u" 1\n"_s, {}, Qt::Key_Return, {}, Reply::Yes},
        {true, u"д"_s, {}, {}, QMessageBox::Yes, Reply::Yes},
        {true, u"п"_s, {}, {}, QMessageBox::Ignore, Reply::Ignore},
        {false, u"\n"_s, {}, Qt::Key_Escape, {}, Reply::Ignore},
        {false, u"д 1"_s, {}, Qt::Key_Return, {}, Reply::Yes},
        {false, {}, {}, {}, QMessageBox::Abort, Reply::Abort},
        {false, {}, {Qt::Key_Up, Qt::Key_Left, Qt::Key_Backtab}, Qt::Key_Return, {}, Reply::Yes},
        {false, {}, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Tab, Qt::Key_End}, Qt::Key_Return, {}, Reply::Yes},
        {false, {}, {Qt::Key_Tab, Qt::Key_Home}, Qt::Key_Return, {}, Reply::Yes},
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
                    PressLetterOf(Hands, static_cast<QMessageBox&>(box), test.Letter);
                }
                EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
            });
        EXPECT_EQ(chosen, test.Chosen);
    }
}

// Once the keyboard has been still since a message appeared, Tab and the arrows reach its other button, unless it came
// unasked, as every message of the player may; the Enter that follows them answers at once.
TEST_F(InputFilter, TabAndTheArrowsMoveInAMessageOnlyAfterAPause)
{
    const struct
    {
        Messages Come;
        Qt::Key Move;
        std::chrono::milliseconds Before; // from the message to the move
        std::chrono::milliseconds After;  // from the move to Enter
        Reply Chosen;
    } cases[] = {
        {Messages::OnCommand, Qt::Key_Tab, 1s, 300ms, Reply::No},
        {Messages::OnCommand, Qt::Key_Right, 1s, 300ms, Reply::No},
        {Messages::OnCommand, Qt::Key_Backtab, 1s, 300ms, Reply::No},
        {Messages::OnCommand, Qt::Key_Tab, 100ms, 1s, Reply::Yes},
        {Messages::OnCommand, Qt::Key_Down, 100ms, 1s, Reply::Yes},
        {Messages::Unasked, Qt::Key_Tab, 1s, 1s, Reply::Yes},
        {Messages::Unasked, Qt::Key_Left, 1s, 1s, Reply::Yes},
    };
    Hands.Click(*Form.Edit);
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.Move) + " " + std::to_string(test.Before.count()));
        TDesktopDialogs dialogs(test.Come);
        std::optional<Reply> chosen;
        InModal([&] { chosen = dialogs.Ask(MessageKind::Confirmation, u"Удалить вопрос?"_s, Buttons::YesNo); },
                [&](QWidget& box) {
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] { return QApplication::focusWidget() == static_cast<QMessageBox&>(box).defaultButton(); }));
                    Hands.Pause(test.Before);
                    Hands.Down(box, test.Move);
                    Hands.Up(box, test.Move);
                    Hands.Pause(test.After);
                    Hands.Down(box, Qt::Key_Return);
                    Hands.Up(box, Qt::Key_Return);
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

// A verdict closed with Enter, and the next answer typed on at once: every letter goes into the field, and the Enter
// that ends it commits it.
TEST_F(InputFilter, WhatIsTypedAfterAMessageGoesWhereItIsTyped)
{
    TDesktopDialogs dialogs(Messages::Unasked);
    const auto readAndClose = [&](const QString& text) {
        InModal([&] { dialogs.Inform(text); },
                [&](QWidget& box) {
                    Hands.Pause(2s);
                    Hands.Down(box, Qt::Key_Return);
                    Hands.Up(box, Qt::Key_Return);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
                });
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    };
    Hands.Click(*Form.Edit);
    readAndClose(u"Правильно!"_s);
    Hands.Pause(200ms);
    Hands.Type(Form, u"напряжение\n"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form.Edit->text(), u"напряжение"_s);
    EXPECT_EQ(Form.Commands, 1);

    // A line break in a memo is text too, however soon it comes.
    Form.Memo->setFocus();
    readAndClose(u"Вопрос записан"_s);
    Hands.Type(Form, u"а\nб"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form.Memo->toPlainText(), u"а\nб"_s);
}

// A dialog of the program's own, such as the folder asked for each student in turn.
int AskForPath(QWidget* parent)
{
    QDialog dialog(parent);
    auto* ok = new QPushButton(u"OK"_s);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.setLayout(Column({new QLineEdit, ok}));
    return dialog.exec();
}

// The window manager asks a window to close, as Alt+F4 or the frame's cross does.
void CloseThroughFrame(QWidget& window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window.windowHandle(), &close);
}

// Enter, Escape or Alt+F4 pressed twice to leave a dialog that is no message: the second press does nothing in the one
// that comes next, nor in the window behind, until the keyboard has been still.
TEST_F(InputFilter, AKeyPressedAgainAfterAnyDialogAnswersNothing)
{
    const std::pair<std::optional<Qt::Key>, int> cases[] = {
        {Qt::Key_Return, 2}, {Qt::Key_Escape, 0}, {std::nullopt, 0}};
    for (const auto& [key, accepted] : cases) {
        const auto press = [&](QWidget& window) {
            if (!key)
                return CloseThroughFrame(window);
            Hands.Down(window, *key);
            Hands.Up(window, *key);
        };
        int answered = 0;
        InModal(
            [&] {
                answered += AskForPath(&Form);
                InModal([&] { answered += AskForPath(&Form); },
                        [&](QWidget& next) {
                            Hands.Pause(150ms);
                            press(next);
                            QTest::qWait(20);
                            EXPECT_TRUE(next.isVisible());
                            Hands.Pause(1s);
                            QTest::qWait(800);
                            press(next);
                            EXPECT_TRUE(QTest::qWaitFor([&] { return !next.isVisible(); }));
                        });
            },
            [&](QWidget& first) {
                Hands.Pause(1s);
                press(first);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !first.isVisible(); }));
            });
        EXPECT_EQ(answered, accepted);
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        Hands.Pause(150ms);
        press(Form);
        QCoreApplication::processEvents();
        EXPECT_EQ(std::exchange(Form.Commands, 0), 0);
        Hands.Pause(1s);
        QTest::qWait(800);
    }
}

// Enter pressed twice on a button that brings a dialog, such as a save dialog's "Новая папка": the second press is no
// answer for it.
TEST_F(InputFilter, AKeyThatBroughtADialogAnswersNothingThere)
{
    int answered = 0;
    QObject::connect(Form.First, &QPushButton::clicked, &Form, [&] { answered += AskForPath(&Form); });
    Form.First->setFocus();
    InModal(
        [&] {
            Hands.Down(Form, Qt::Key_Return);
            Hands.Up(Form, Qt::Key_Return);
            QCoreApplication::processEvents();
        },
        [&](QWidget& dialog) {
            Hands.Pause(150ms);
            Hands.Down(dialog, Qt::Key_Return);
            Hands.Up(dialog, Qt::Key_Return);
            QTest::qWait(20);
            EXPECT_TRUE(dialog.isVisible());
            Hands.Pause(1s);
            Hands.Down(dialog, Qt::Key_Return);
            Hands.Up(dialog, Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
        });
    EXPECT_EQ(answered, 1);
}

// A window of buttons alone, such as the launcher, is no message: Tab, the arrows and a blank work in it at once.
TEST_F(InputFilter, AWindowOfButtonsTakesKeysAsAnyOther)
{
    TButtonsForm launcher(Context, &Form);
    InModal([&] { launcher.ShowModal(); },
            [&](QWidget& window) {
                launcher.First->setFocus();
                Hands.Down(window, Qt::Key_Tab);
                Hands.Up(window, Qt::Key_Tab);
                QCoreApplication::processEvents();
                EXPECT_EQ(window.focusWidget(), launcher.Second);
                Hands.Type(window, u" "_s);
                QCoreApplication::processEvents();
                EXPECT_EQ(launcher.Pressed, 1);
            });
}

// The X server's clock wraps, or another client sends its own times: the filter starts its time base anew, and a
// message takes Enter after a pause as before.
TEST_F(InputFilter, TimesThatGoBackStartTheTimeBaseAnew)
{
    Hands.Pause(std::chrono::days(1));
    Hands.Type(Form, u"а"_s);
    QCoreApplication::processEvents();
    THands wrapped;
    wrapped.Click(*Form.Edit);
    TDesktopDialogs dialogs;
    std::optional<Reply> chosen;
    InModal([&] { chosen = dialogs.Ask(MessageKind::Confirmation, u"Удалить?"_s, Buttons::YesNo); },
            [&](QWidget& box) {
                wrapped.Pause(1s);
                wrapped.Down(box, Qt::Key_Escape);
                wrapped.Up(box, Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
            });
    EXPECT_EQ(chosen, Reply::No);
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
    QTest::qWait(800);

    // Nor does it close the next message unread.
    warn([](QMessageBox& box) { CloseThroughFrame(box); });
    warn([](QMessageBox& box) {
        CloseThroughFrame(box);
        EXPECT_TRUE(box.isVisible());
        QTest::qWait(800);
        CloseThroughFrame(box);
    });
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

TEST_F(InputFilter, AWindowMadeToBeAnsweredAsAMessageTakesKeysAsOne)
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
