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
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"при показе"_s, u"в кнопке"_s, u"при закрытии"_s));
    EXPECT_EQ(form.Typed, u"Ёж"_s);
    EXPECT_EQ(form.Selections, 1);
    EXPECT_EQ(Context.Guard.Depth(), 0);
}

TEST(DesktopDialogs, ShowPlainTextWithRussianButtonsAndCloseToTheHarmlessReply)
{
    const struct
    {
        Buttons Offered;
        Reply OnClose;
        QString Default;
    } cases[] = {{Buttons::YesNo, Reply::No, u"&Да"_s},
                 {Buttons::OkCancel, Reply::Cancel, u"OK"_s},
                 {Buttons::YesAbortIgnore, Reply::Ignore, u"&Да"_s},
                 {Buttons::AbortRetryIgnore, Reply::Ignore, u"Повторить"_s}};
    for (const auto& c : cases) {
        Reply reply{};
        InModal([&] { reply = TDesktopDialogs().Ask(MessageKind::Warning, u"a<b>\rc\r\nd"_s, c.Offered); },
                [&](QWidget& window) {
                    auto& box = dynamic_cast<QMessageBox&>(window);
                    EXPECT_EQ(box.text(), u"a<b>\nc\nd"_s);
                    EXPECT_EQ(box.textFormat(), Qt::PlainText);
                    EXPECT_EQ(box.defaultButton()->text(), c.Default);
                });
        EXPECT_EQ(reply, c.OnClose);
    }
}

TEST(DesktopDialogs, AShortMessageLeavesRoomForItsTitle)
{
    InModal([] { TDesktopDialogs().Inform(u"Да!"_s); },
            [](QWidget& box) {
                // The frame puts its icon and buttons beside the title.
                EXPECT_GE(box.width(), 2 * box.fontMetrics().horizontalAdvance(box.windowTitle()));
                box.close();
            });
}

} // namespace
