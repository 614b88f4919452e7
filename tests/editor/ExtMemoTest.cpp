/*
 * Types keys into a small visible memo and compares its text and caret with what is expected. Text
 * and caret travel together as one string with a caret mark, which the fixture turns into a cursor
 * position and back. Other tests watch the signals for the caret position and the left margin.
 */
#include "editor/ExtMemo.h"

#include "support/Fixtures.h"
#include "support/Gui.h"

#include <QScrollBar>

using editor::TExtMemo;
using testing::ElementsAre;
using testing::Pair;

namespace {

class ExtMemo : public testing::Test
{
protected:
    ExtMemo()
    {
        Memo.resize(120, 100);
        Memo.show();
    }

    // In both, "^" stands for the caret.
    void SetContent(QString text)
    {
        // The position is taken before the mark is removed, because remove changes the string
        // itself: "a^b" gives 1 and then "ab".
        const auto position = static_cast<int>(text.indexOf(u'^'));
        Memo.setPlainText(text.remove(u'^'));
        QTextCursor caret = Memo.textCursor();
        caret.setPosition(position);
        Memo.setTextCursor(caret);
    }
    QString Content() const { return Memo.toPlainText().insert(Memo.textCursor().position(), u'^'); }

    TExtMemo Memo;
};

TEST_F(ExtMemo, KeysFollowTheModeTheTabWidthAndTheIndentation)
{
    // Inserting, Tab fills up to the next stop: from column 3 with a width of 5 it adds two
    // spaces, and a width of 0 adds none. Overwriting, it moves the caret without changing the
    // text and halts at the line end. Return then goes to the next line, but splits the current
    // one if the next is empty or missing.
    const struct
    {
        const char* Before;
        Qt::Key Key;
        const char* After;
        bool InsertMode = true;
        bool AutoIndent = false;
        int TabStop = 5;
    } cases[] = {
        {"^a", Qt::Key_Tab, "     ^a"},
        {"x\nabc^d", Qt::Key_Tab, "x\nabc  ^d"},
        {"abcde^", Qt::Key_Tab, "abcde     ^"},
        {"a^b", Qt::Key_Tab, "a^b", true, false, 0},
        {"a^bcdefg", Qt::Key_Tab, "abcde^fg", false},
        {"a^b", Qt::Key_Tab, "ab^", false},
        {"a^bc", Qt::Key_X, "ax^bc"},
        {"a^bc", Qt::Key_X, "ax^c", false},
        {"a^\nb", Qt::Key_X, "ax^\nb", false},
        {"ab^c", Qt::Key_Backspace, "a^c", false},
        {"a^b\ncd", Qt::Key_Return, "ab\n^cd", false},
        {"a^b\n\ncd", Qt::Key_Return, "a\n^b\n\ncd", false},
        {"  a^b", Qt::Key_Return, "  a\n^b", false, true},
        {"    a^", Qt::Key_Return, "    a\n    ^", true, true},
        {"a b^", Qt::Key_Return, "a b\n^", true, true},
        {"    a^", Qt::Key_Return, "    a\n^"},
    };
    for (const auto& c : cases) {
        Memo.SetInsertMode(c.InsertMode);
        Memo.SetAutoIndent(c.AutoIndent);
        Memo.SetTabStop(c.TabStop);
        SetContent(QString::fromUtf8(c.Before));
        QTest::keyClick(&Memo, c.Key);
        EXPECT_EQ(Content(), QString::fromUtf8(c.After)) << c.Before;
        EXPECT_EQ(Memo.cursorWidth(), c.InsertMode ? 2 : 4);
    }
}

TEST_F(ExtMemo, TabMarksTheTextModifiedAndLeavesTheViewWhereItWas)
{
    // Forty lines above the caret force the view to scroll, and forty below leave it room to move,
    // so a jump would show.
    SetContent(u"a\n"_s.repeated(40) + u"^b\n"_s + u"c\n"_s.repeated(40));
    const int firstLine = Memo.verticalScrollBar()->value();
    ASSERT_GT(firstLine, 0);
    QTest::keyClick(&Memo, Qt::Key_Tab);
    EXPECT_TRUE(Memo.document()->isModified());
    EXPECT_EQ(Memo.verticalScrollBar()->value(), firstLine);
}

TEST_F(ExtMemo, ReportsTheCaretInStoredLinesHoweverTheyWrap)
{
    SetContent(u"word "_s.repeated(20) + u"\nab^cd"_s);
    std::vector<std::pair<int, int>> reports;
    QObject::connect(&Memo, &TExtMemo::OnPosChange, [&](int col, int row) { reports.emplace_back(col, row); });
    QTest::keyClick(&Memo, Qt::Key_Right);
    EXPECT_THAT(reports, ElementsAre(Pair(3, 2), Pair(4, 2)));

    QTest::keyClick(&Memo, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Memo.GetCaretColumn(), 3);
    SetContent(u"ab^\ncd"_s);
    QTest::keyClick(&Memo, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_THAT(reports.back(), Pair(1, 2));
    QTest::mouseClick(Memo.viewport(), Qt::LeftButton, {}, {1, 8});
    EXPECT_THAT(reports.back(), Pair(1, 1));

    // Shift must not turn Return into a soft break, which would stay within the same stored line.
    QTest::keyClick(&Memo, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Memo.GetCaretLine(), 2);
}

TEST_F(ExtMemo, TheLeftMarginOutlastsAResize)
{
    const int left = Memo.viewport()->x();
    int reported = 0;
    QObject::connect(&Memo, &TExtMemo::OnLeftMarginChange, [&](int margin) { reported = margin; });
    Memo.setProperty("LeftMargin", 30);
    // A resize lays the viewport out again, which would lose a margin that was applied just once.
    Memo.resize(300, 200);
    EXPECT_EQ(Memo.viewport()->x(), left + 30);
    EXPECT_EQ(reported, 30);
}

} // namespace
