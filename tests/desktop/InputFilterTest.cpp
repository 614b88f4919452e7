#include "desktop/InputFilter.h"

#include "desktop/Application.h"
#include "desktop/Form.h"
#include "desktop/Layout.h"
#include "support/Fixtures.h"
#include "support/Gui.h"
#include "support/Hands.h"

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

TEST(ApplicationScope, TakesItsFilterAwayAgain)
{
    const auto filters = [] { return QCoreApplication::instance()->findChildren<TInputFilter*>().size(); };
    const auto before = filters();
    RunEntryPoint([&](TLibraryContext&) { EXPECT_EQ(filters(), before + 1); });
    EXPECT_EQ(filters(), before);
}

} // namespace
