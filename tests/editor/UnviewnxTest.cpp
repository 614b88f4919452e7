/*
 * Tests choosing the question to link to: the picker opens at a position, the arrows walk the
 * whole table, and OK returns an ID while Cancel returns nothing. One fixture template serves both
 * the sample bank and an empty one.
 */
#include "editor/Unviewnx.h"

#include "controls/PictureWindow.h"
#include "support/Fixtures.h"
#include "support/Gui.h"

using testing::ElementsAre;

namespace {

template <class Fixture>
class TPickerTest : public Fixture
{
protected:
    static constexpr int FormerLink = 77;

    std::optional<int> Pick(int position, const std::function<void(QWidget&)>& use)
    {
        std::optional<int> link;
        InModal([&] { link = Picker.Choose(position, FormerLink); }, use);
        return link;
    }

    // The base class depends on the template parameter, so Context is found only through this->.
    editor::TFormViewNext Picker{this->Context, nullptr};
};

using NextQuestionPicker = TPickerTest<TSampleTest>;
using NextQuestionPickerOnEmptyBank = TPickerTest<TBankTest>;

TEST_F(NextQuestionPicker, WalksAcrossTopicsAndHandsBackTheShownID)
{
    // A position before the table opens on question 0; six steps then cross from mechanics into
    // optics at 6.
    const auto link = Pick(-4, [](QWidget& window) {
        EXPECT_FALSE(Find(window, "ButPrev").isEnabled());
        for (int i = 0; i < 6; ++i)
            Click(window, "ButNext");
        EXPECT_EQ(window.windowTitle(), u"Физика, Оптика"_s);
        Click(window, "OKBtn");
    });
    EXPECT_EQ(link, Bank.Questions().Read(6).ID);
}

TEST_F(NextQuestionPicker, CancellingHandsBackNothingAndTakesTheEnlargedPictureAlong)
{
    const auto* picture = Picker.findChild<TPictureWindow*>();
    // A position past the end opens on the last question.
    const auto link = Pick(999, [&](QWidget& window) {
        EXPECT_FALSE(Find(window, "ButNext").isEnabled());
        Click(window, "ButPrev");
        Click(window, "TabSet1");
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->windowTitle(), u"320x160"_s);
        Click(window, "CancelBtn");
    });
    EXPECT_EQ(link, std::nullopt);
    EXPECT_FALSE(picture->isVisible());
}

TEST_F(NextQuestionPickerOnEmptyBank, ClosesAtOnceAndLaterRefusesAnOversizedID)
{
    // Called without InModal, as no window opens on an empty bank.
    EXPECT_EQ(Picker.Choose(0, FormerLink), std::nullopt);
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"База вопросов пуста"_s));

    Bank.Questions().Append({.ID = MaxQuestionID + 1});
    // OK on an ID above the limit reports the range and hands back the former link.
    EXPECT_EQ(Pick(0, [](QWidget& window) { Click(window, "OKBtn"); }), FormerLink);
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"диапазона"_s)));
}

} // namespace
