/*
 * Checks that a difficulty code, two digits chosen by buttons or scroll bars, reads the same from
 * each control and survives being set from outside.
 */
#include "controls/DifficultyGrid.h"

#include "support/Fixtures.h"
#include "support/Gui.h"

#include <QScrollBar>
#include <QToolButton>

namespace {

TEST(DifficultyGrid, ButtonsAndBarsFollowEachOther)
{
    TDifficultyGrid grid;
    grid.show();
    EXPECT_EQ(grid.Code().Value, 11);

    Click(grid, "SpeedButton19");
    EXPECT_EQ(grid.Code().Value, 44);
    Click(grid, "SpeedButton8");
    EXPECT_EQ(TextOf(grid, "Label23"), u"23"_s);

    // From 23, Up raises the first digit to 3 and Left lowers the second to 2.
    QTest::keyClick(&Find(grid, "ScrollBar1"), Qt::Key_Up);
    QTest::keyClick(&Find(grid, "ScrollBar2"), Qt::Key_Left);
    EXPECT_EQ(grid.Code().Value, 32);
    EXPECT_TRUE(Find<QToolButton>(grid, "SpeedButton12").isChecked());
}

TEST(DifficultyGrid, ShowsAnyStoredCode)
{
    TDifficultyGrid grid;
    grid.show();
    // The second 34 shows that Panel7 comes back after 0 has hidden it; 99 and 5 are kept
    // unchanged.
    for (const int code : {34, 0, 34, 99, 5}) {
        grid.SetCode({code});
        EXPECT_EQ(grid.Code().Value, code);
        EXPECT_EQ(Find(grid, "Panel7").isVisible(), code != 0);
    }

    grid.SetCode({34});
    // Turning the frame on and off again resets the code to 11.
    grid.SetLearningFrame(true);
    grid.SetLearningFrame(false);
    EXPECT_EQ(grid.Code().Value, 11);
    Click(grid, "SpeedButton14");
    EXPECT_EQ(grid.Code().Value, 34);
}

} // namespace
