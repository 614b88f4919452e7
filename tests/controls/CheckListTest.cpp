/*
 * Tests a list of checkable items at two levels. The CheckItems tests work the string list alone,
 * where state, text, enabled flag and tag share one string divided by bars. The CheckList tests
 * send mouse and key events to a shown widget and read back its highlight, its checked positions
 * or its pixels. Each of these starts from a new fixture, but the steps within a test build on one
 * another, so moving one changes what the later ones expect.
 */
#include "controls/ChkList.h"
#include "desktop/Layout.h"
#include "support/Fixtures.h"
#include "support/Gui.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

using testing::ElementsAre;

namespace {

// The stored form is state|text|enabled|tag, and missing fields are filled in. Fields that make no
// sense are stored as given and read as defaults: state "7" as unchecked, tag "x" as 0. A fifth
// field is dropped. The long text is cut so that the whole string has 255 characters, 2 for "0|"
// and 253 letters, which leaves no room for the last two fields; they then read as enabled and 0.
TEST(CheckItems, EncodesTextsAndItemStrings)
{
    const struct
    {
        QString Given, Stored, Text;
        TCheckState State;
        bool Enabled;
        int Tag;
    } cases[] = {
        {u"Физика"_s, u"0|Физика|1|0"_s, u"Физика"_s, csUnchecked, true, 0},
        {u""_s, u"0||1|0"_s, u""_s, csUnchecked, true, 0},
        {u"1|Физика"_s, u"1|Физика|1|0"_s, u"Физика"_s, csChecked, true, 0},
        {u"A|B|0"_s, u"A|B|0|0"_s, u"B"_s, csUnchecked, false, 0},
        {u"7|B|256|x"_s, u"7|B|256|x"_s, u"B"_s, csUnchecked, false, 0},
        {u"2|B|x|-5|surplus"_s, u"2|B|x|-5"_s, u"B"_s, csGrayed, true, -5},
        {QString(300, u'я'), u"0|"_s + QString(253, u'я'), QString(253, u'я'), csUnchecked, true, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Given.toStdString());
        TCheckListStrings list;
        list.Add(item.Given);
        EXPECT_EQ(list.GetItemString(0), item.Stored);
        EXPECT_EQ(list.Get(0), item.Text);
        EXPECT_EQ(list.GetItemState(0), item.State);
        EXPECT_EQ(list.GetItemEnabled(0), item.Enabled);
        EXPECT_EQ(list.GetItemTag(0), item.Tag);
    }
    // Fields count from 1. Writing the fourth of "1|a" puts in an empty third, so that the value
    // lands in its own place.
    EXPECT_EQ(SetCheckItemField(u"1|a"_s, u"9"_s, 4), u"1|a||9"_s);
}

TEST(CheckItems, AttributesChangeQuietlyAndPutResetsThem)
{
    TCheckListStrings list;
    list.Add(u"Физика"_s);
    QList<int> announced;
    // Connected after the Add, which is therefore not recorded. The three setters and Put together
    // may announce one change.
    list.OnItemChanged = [&](int index) { announced << index; };

    list.SetItemTag(0, -5);
    list.SetItemState(0, csGrayed);
    list.SetItemEnabled(0, false);
    EXPECT_EQ(list.GetItemString(0), u"2|Физика|0|-5"_s);
    list.Put(0, u"Химия"_s);
    EXPECT_EQ(list.GetItemString(0), u"0|Химия|1|0"_s);
    EXPECT_THAT(announced, ElementsAre(0));

    // The list has one item. Reading the flag at 1 gives the default, while a write there, an
    // insertion at 2 and a deletion at -1 throw.
    EXPECT_TRUE(list.GetItemEnabled(1));
    EXPECT_THROW(list.SetItemState(1, csChecked), TError);
    EXPECT_THROW(list.Insert(2, u"a"_s), TError);
    EXPECT_THROW(list.Delete(-1), TError);
}

// Letter case does not count: "азот" comes before "Бром", though its code points are higher.
// "Аргон", added after the sort, stays last, and Sort() does nothing while the list is marked as
// sorted. Once the mark is taken off, Sort() works again and "Аргон" moves to 1, behind "азот".
TEST(CheckItems, SortOnceWithTheirAttributes)
{
    TCheckListStrings list;
    list.Assign({u"1|Вода"_s, u"2|азот"_s});
    list.AddObject(u"Бром"_s, 7);
    list.SetSorted(true);
    list.Add(u"Аргон"_s);
    list.Sort();
    EXPECT_THAT(list.Texts(), ElementsAre(u"азот"_s, u"Бром"_s, u"Вода"_s, u"Аргон"_s));
    EXPECT_EQ(list.GetItemState(0), csGrayed);
    EXPECT_EQ(list.GetObject(1).toInt(), 7);

    list.SetSorted(false);
    list.Sort();
    EXPECT_EQ(list.IndexOf(u"Аргон"_s), 1);
}

// The number of texts, here two, decides how many items there are. The third state and the third
// tag are dropped, the missing second flag becomes true, and an unknown state name becomes
// csUnchecked.
TEST(CheckItems, LoadWhatFitsAndSaveItAll)
{
    TCheckListStrings list;
    list.Load({{u"a"_s, u"b"_s}, {u"nonsense"_s, u"csGrayed"_s, u"csChecked"_s}, {false}, {3, -4, 5}});
    EXPECT_EQ(list.Save(),
              (TStoredCheckItems{{u"a"_s, u"b"_s}, {u"csUnchecked"_s, u"csGrayed"_s}, {false, true}, {3, -4}}));
}

class CheckList : public testing::Test
{
protected:
    CheckList()
    {
        // Items 1 and 3 are disabled, which the mouse and key tests below count on.
        List.SetItems({u"a"_s, u"0|b|0"_s, u"c"_s, u"0|d|0"_s});
        List.resize(200, 200);
        List.show();
    }

    // Five pixels in from the row's corner is inside the check box; the centre of the row, which
    // TextAt gives, is outside it.
    QPoint BoxOf(int index) const { return List.ItemRect(index).topLeft() + QPoint(5, 5); }
    QPoint TextAt(int index) const { return List.ItemRect(index).center(); }
    void Press(QPoint point) { QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, point); }
    void DoubleClick(QPoint point)
    {
        // A user's double click begins with a press, so what the press does is part of the result.
        Press(point);
        QTest::mouseDClick(List.viewport(), Qt::LeftButton, {}, point);
    }
    // The highlighted item after each key.
    QList<int> Walk(std::initializer_list<Qt::Key> keys)
    {
        QList<int> items;
        for (const Qt::Key key : keys) {
            QTest::keyClick(&List, key);
            items << List.CurrentItem();
        }
        return items;
    }
    // '#' where the first item's box is black.
    QStringList Mark()
    {
        const QImage picture = List.viewport()->grab().toImage();
        // The box is 13 pixels wide and centred in the row's height, and its mark fills the 7 by 7
        // pixels that remain inside 3 on each side. A row of 17 gives (17 - 13) / 2 + 3 = 5, used
        // for both axes.
        const int start = (List.ItemHeight() - 13) / 2 + 3;
        QStringList rows(7);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x)
                rows[y] += picture.pixelColor(start + x, start + y) == Qt::black ? u'#' : u'.';
        }
        return rows;
    }

    TCheckListBox List;
};

TEST_F(CheckList, TheModeSaysWhichMouseActionToggles)
{
    Press(TextAt(2));
    EXPECT_EQ(List.CurrentItem(), 2);
    Press(BoxOf(0));
    // Item 1 is disabled, so its box stays as it is.
    Press(BoxOf(1));
    EXPECT_THAT(List.CheckedPositions(), ElementsAre(0));
    DoubleClick(TextAt(2));
    EXPECT_THAT(List.CheckedPositions(), ElementsAre(0, 2));

    // Items 0 and 2 are checked by now, so a wrong toggle in either mode would take one of them
    // out of the list.
    List.CheckMode = cmCheckboxClick;
    DoubleClick(TextAt(2));
    List.CheckMode = cmDoubleClick;
    Press(BoxOf(0));
    EXPECT_THAT(List.CheckedPositions(), ElementsAre(0, 2));

    // The press on the box of item 0 left the highlight there, and the disabled item 1 can no
    // longer take it.
    List.SelectDisabled = false;
    DoubleClick(TextAt(1));
    EXPECT_EQ(List.CurrentItem(), 0);
    EXPECT_THAT(List.CheckedPositions(), ElementsAre(0, 2));
}

// With disabled items allowed, the keys stop at 1 and 3 too, and Up with no highlight leaves -1.
// When they are skipped, the walk moves between 0 and 2. If no item is enabled, Home finds none to
// stop at and ends on the last, 1.
TEST_F(CheckList, KeysSkipDisabledItemsOnlyWhenTold)
{
    using enum Qt::Key;
    EXPECT_THAT(Walk({Key_Up, Key_Down, Key_Down, Key_End, Key_Down, Key_PageUp, Key_Up, Key_Home}),
                ElementsAre(-1, 0, 1, 3, 3, 3, 2, 0));
    List.SelectDisabled = false;
    EXPECT_THAT(Walk({Key_Down, Key_Down, Key_Up, Key_End, Key_Home}), ElementsAre(2, 2, 0, 2, 0));
    List.SetItems({u"0|a|0"_s, u"0|b|0"_s});
    EXPECT_THAT(Walk({Key_Home}), ElementsAre(1));
}

// Each order is a cycle, entered here at unchecked. The first goes on to grayed, checked and
// unchecked, the second to checked, grayed and unchecked, which makes six of the seven states.
TEST_F(CheckList, TogglesFollowTheOrderAndTheHandler)
{
    QList<TCheckState> states;
    QObject::connect(&List, &TCheckListBox::OnStateChanged, [&](int, TCheckState state) { states << state; });
    Press(TextAt(0));
    for (const TCheckOrder order : {coCheckUncheckGray, coCheckGrayUncheck}) {
        List.CheckOrder = order;
        Walk({Qt::Key_Space, Qt::Key_Space, Qt::Key_Space});
    }
    // OnStateChange gets the new state by reference before it is set and may replace it. The
    // seventh toggle would have given checked; a grayed item does not count among the checked
    // positions.
    QObject::connect(&List, &TCheckListBox::OnStateChange, [](int, TCheckState& state) { state = csGrayed; });
    Walk({Qt::Key_Space});
    EXPECT_THAT(states, ElementsAre(csGrayed, csChecked, csUnchecked, csChecked, csGrayed, csUnchecked, csGrayed));
    EXPECT_EQ(List.ItemState(0), csGrayed);
    EXPECT_TRUE(List.CheckedPositions().isEmpty());
}

TEST_F(CheckList, SurvivesItemsChangingUnderIt)
{
    Press(TextAt(2));
    // Adding an item drops the highlight, so the next step has to press an item again.
    List.Items().Add(u"e"_s);
    EXPECT_EQ(List.CurrentItem(), -1);

    Press(TextAt(4));
    List.Items().Clear();
    // Keys and clicks now meet an empty list, where even item 0 does not exist.
    Walk({Qt::Key_Space, Qt::Key_End});
    DoubleClick(BoxOf(0));
    EXPECT_EQ(List.CurrentItem(), -1);
}

TEST_F(CheckList, PlainItemsKeepTheirBarsAndScroll)
{
    // Taken as an item string, this text would be a checked "x". Its bars are exchanged for a
    // similar sign, so it stays whole and unchecked, and at the end 48 alone is checked.
    List.SetPlainItems(QStringList(50, u"1|x| < 1"_s));
    EXPECT_EQ(List.Items().Get(0), u"1∣x∣ < 1"_s);
    Walk({Qt::Key_End});
    EXPECT_TRUE(List.viewport()->rect().contains(List.ItemRect(49)));
    Press(BoxOf(48));
    EXPECT_THAT(List.CheckedPositions(), ElementsAre(48));
}

TEST_F(CheckList, ShowsWholeRowsAndStaysInsideItsParent)
{
    // The division comes first and rounds down to whole rows: with rows of 17, 200 / 17 * 17 + 4 =
    // 191.
    EXPECT_EQ(List.height(), 200 / List.ItemHeight() * List.ItemHeight() + 4);

    auto* inner = new TCheckListBox;
    const std::unique_ptr<QWidget> panel(Panel(Column({inner})));
    // Eight rows and the 4 extra pixels do not fit into a parent of eight rows, so the list
    // shrinks to seven.
    panel->resize(200, 8 * inner->ItemHeight());
    panel->show();
    EXPECT_EQ(inner->height(), 7 * inner->ItemHeight() + 4);
}

TEST_F(CheckList, DrawsTheMarkOfEachStyle)
{
    EXPECT_EQ(Mark(), QStringList(7, u"......."_s));
    List.SetItemState(0, csChecked);
    EXPECT_THAT(Mark(), ElementsAre(u"......#"_s, u".....##"_s, u"#...###"_s, u"##.###."_s, u"#####.."_s, u".###..."_s,
                                    u"..#...."_s));
    List.SetCheckStyle(csWin31);
    EXPECT_THAT(Mark(), ElementsAre(u"##...##"_s, u"###.###"_s, u".#####."_s, u"..###.."_s, u".#####."_s, u"###.###"_s,
                                    u"##...##"_s));
    List.SetCheckCtl3D(false);
    EXPECT_THAT(Mark(), ElementsAre(u"#.....#"_s, u".#...#."_s, u"..#.#.."_s, u"...#..."_s, u"..#.#.."_s, u".#...#."_s,
                                    u"#.....#"_s));
    List.SetItemState(0, csGrayed);
    EXPECT_THAT(Mark().first(2), ElementsAre(u".#.#.#."_s, u"#.#.#.#"_s));
    List.SetCheckStyle(csNew);
    List.SetGrayCheckMark(true);
    // Mark() counts pure black alone, so a grayed mark in this style leaves the picture empty.
    EXPECT_EQ(Mark(), QStringList(7, u"......."_s));
}

TEST_F(CheckList, AnItemWhoseTextIsCutShowsItWholeAsPlainText)
{
    const QString option = u"<b>Сортировка</b> слиянием устойчива и работает за n log n — вариант 17"_s;
    List.SetPlainItems({u"коротко"_s, option});
    for (const auto& [row, tip] : {std::pair(0, QString()), {1, option}}) {
        QHelpEvent help(QEvent::ToolTip, TextAt(row), List.viewport()->mapToGlobal(TextAt(row)));
        // The event is sent directly, which spares the wait for a hovering mouse. The tip is read
        // back as rich text would be shown: had the item's "<b>" not been escaped, it would be
        // missing from the result.
        QApplication::sendEvent(List.viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString(),
                  tip)
            << row;
        QToolTip::hideText();
    }
}

} // namespace
