/*
 * Drives a form whose handlers throw, and the message boxes of TDesktopDialogs, through real modal
 * loops. InModal runs its first callable, which blocks while the window is open, and its second
 * acts on that window and has to get it closed for the first to return. Errors thrown by the form
 * are collected in Dialogs, while the box tests read the widgets and the returned Reply.
 */
#include "desktop/Form.h"

#include "desktop/Layout.h"
#include "support/Fixtures.h"
#include "support/Gui.h"

#include <QLineEdit>
#include <QMessageBox>

using testing::ElementsAre;

namespace {

class TFailingForm : public TForm
{
public:
    explicit TFailingForm(TLibraryContext& context) : TForm(context, nullptr, u"Окно"_s, {200, 100})
    {
        auto* button = Button("Fail", u"Сбой"_s);
        auto* edit = Named<QLineEdit>("Edit");
        auto* list = Named<QListWidget>("List");
        setLayout(Column({button, edit, Grow(list)}));
        On(button, &QPushButton::clicked, &TFailingForm::Fail);
        On(edit, &QLineEdit::textChanged, [this](const QString& text) { Typed = text; });
        On(list, &QListWidget::itemSelectionChanged, [this] { ++Selections; });
        SetItems(list, {u"а"_s, u"б"_s});
        // The selection handler is already connected here, yet Selections must still be 0 once the
        // form is open: a selection made by the program does not count as the user's. Row 1 is
        // chosen so that the later click on row 0 is a real change and brings the count to 1.
        SelectItem(list, 1);
    }

    QString Typed;
    int Selections = 0;

private:
    void Fail() { throw TError(u"в кнопке"_s); }
    void FormShow() override { throw TError(u"при показе"_s); }
    void FormClose() override { throw TError(u"при закрытии"_s); }
};

using Form = TBankTest;

TEST_F(Form, ReportsEveryFailingHandlerAndStaysUsable)
{
    TFailingForm form(Context);
    InModal([&] { form.ShowModal(); },
            [&](QWidget& window) {
                Click(window, "Fail");
                Retype(window, "Edit", u"Ёж"_s);
                EXPECT_EQ(form.Selections, 0);
                ClickItem(window, "List", 0);
                EXPECT_TRUE(window.isVisible());
            });
    // The order follows the life of the window: FormShow, the click, then FormClose. A failure in
    // one must neither stop the next nor keep the window open.
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"при показе"_s, u"в кнопке"_s, u"при закрытии"_s));
    EXPECT_EQ(form.Typed, u"Ёж"_s);
    EXPECT_EQ(form.Selections, 1);
    // Handlers left by an exception must still release the guard, or its depth would stay above 0.
    EXPECT_EQ(Context.Guard.Depth(), 0);
}

// Escape gives the harmless reply. Closing the box through its frame gives it only where it is Cancel or a lone OK:
// a close pressed twice for the window behind a question of loss must not answer it. Each button has a letter for Alt.
TEST(DesktopDialogs, ShowPlainTextWithRussianButtonsAndCloseOnlyToCancelOrOk)
{
    const struct
    {
        Buttons Offered;
        Reply Harmless;
        bool Closes;
        QStringList Texts; // the default first
    } cases[] = {
        {Buttons::Ok, Reply::Ok, true, {u"&OK"_s}},
        {Buttons::YesNo, Reply::No, false, {u"&Да"_s, u"&Нет"_s}},
        {Buttons::OkCancel, Reply::Cancel, true, {u"&OK"_s, u"&Отмена"_s}},
        {Buttons::YesAbortIgnore, Reply::Ignore, false, {u"&Да"_s, u"&Прервать"_s, u"П&ропустить"_s}},
        {Buttons::AbortRetryIgnore, Reply::Ignore, false, {u"П&овторить"_s, u"&Прервать"_s, u"П&ропустить"_s}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Offered));
        Reply reply{};
        // The text mixes a lone CR with a CR LF pair: each must become one line break, and the tag
        // must stay visible as typed.
        InModal([&] { reply = TDesktopDialogs().Ask(MessageKind::Warning, u"a<b>\rc\r\nd"_s, c.Offered); },
                [&](QWidget& window) {
                    auto& box = dynamic_cast<QMessageBox&>(window);
                    EXPECT_EQ(box.text(), u"a<b>\nc\nd"_s);
                    EXPECT_EQ(box.textFormat(), Qt::PlainText);
                    EXPECT_EQ(box.defaultButton()->text(), c.Texts.front());
                    QStringList texts;
                    for (const QAbstractButton* button : box.buttons())
                        texts << button->text();
                    // Button order in a box depends on the platform's style, so both lists are
                    // sorted; the default was compared before that, while it was still first.
                    texts.sort();
                    QStringList expected = c.Texts;
                    expected.sort();
                    EXPECT_EQ(texts, expected);
                    // With Yes and No the box must outlast both closes, and its escape button then
                    // ends Ask with No. With OK and Cancel it is already gone and has answered
                    // Cancel.
                    for (int time = 0; time < 2; ++time)
                        box.close();
                    QCoreApplication::processEvents();
                    EXPECT_EQ(box.isVisible(), !c.Closes);
                    if (box.isVisible())
                        box.escapeButton()->click();
                });
        EXPECT_EQ(reply, c.Harmless);
    }
}

TEST(DesktopDialogs, AShortMessageLeavesRoomForItsTitle)
{
    // So short a text would by itself ask for a box narrower than its title.
    InModal([] { TDesktopDialogs().Inform(u"Да!"_s); },
            [](QWidget& box) {
                // The frame puts its icon and buttons beside the title.
                EXPECT_GE(box.width(), 2 * box.fontMetrics().horizontalAdvance(box.windowTitle()));
                box.close();
            });
}

} // namespace
