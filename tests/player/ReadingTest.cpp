/*
 * Checks that long options, long definitions and tall pictures can be read in the player's window,
 * by mouse and by keyboard. Each test seats a student with Sit, then sends input and compares the
 * label, the scroll bars or the widget sizes. The fixture turns list rows into points of the
 * window and back, so that a test can hold the pointer still while the rows move under it.
 */
#include "Sitting.h"
#include "player/Look.h"

#include "desktop/Pictures.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>

using namespace player;
using namespace std::chrono_literals;

namespace {

// Long options that differ only at their ends, as a real course has them.
QStringList LongOptions(int count)
{
    QStringList options;
    // The number follows about 200 equal characters, so a row cut off at the edge of the list
    // looks just like its neighbours.
    for (int i = 0; i < count; ++i)
        options << u"Сортировка слиянием устойчива и работает за время порядка n log n "_s.repeated(3) +
                       u"№%1"_s.arg(i);
    return options;
}

TQuestion LongChoice()
{
    return {.Text = u"Какие утверждения верны?"_s,
            .CorrectLines = {u"3,17."_s},
            .WrongLines = LongOptions(20),
            .Kind = QuestionKind::Choice};
}

TQuestion TermsAndDefinitions()
{
    // Each term belongs to the definition in the same row, counted from 0.
    return {.Text = u"Сопоставьте."_s,
            .CorrectLines = {u"0;0.1;1.2;2."_s},
            .WrongLines = {u"Инвариант"_s, u"Инкапсуляция"_s, u"Итератор"_s},
            .FeedbackLines = LongOptions(3),
            .Kind = QuestionKind::Matching};
}

// A program listing, as tall as a few screens.
QByteArray Listing()
{
    // A new QImage has undefined pixels, so it is filled before it is encoded.
    QImage listing(400, 2400, QImage::Format_RGB32);
    listing.fill(Qt::white);
    return EncodePicture(listing);
}

class Reading : public TSitting
{
protected:
    // Set before a test calls Sit, since the widths and scrolling checked below depend on the size
    // of the text.
    Reading() { Settings.SetNumber(Setting::FontSize, 16); }

    QListWidget& List(const char* name = "StringGrid1") { return Find<QListWidget>(Part("Panel9"), name); }
    QString Label() { return TextOf(*Form, "Label6"); }

    QPoint PointAt(QListWidget& list, int row)
    {
        // The rectangle is in viewport coordinates, while mouse events go to the window, hence the
        // mapping. A long row can be wider than the list and have its centre out of sight, so the
        // point is taken 20 pixels from the left edge.
        const QRect place = list.visualItemRect(list.item(row));
        return list.viewport()->mapTo(Form.get(), QPoint(place.left() + 20, place.center().y()));
    }
    void Hover(QPoint point)
    {
        // Sent to the window rather than to the list, so Qt itself finds the widget under the
        // pointer. The events are processed before the caller reads the label.
        QTest::mouseMove(Form->windowHandle(), point);
        QCoreApplication::processEvents();
    }
    void Wheel(QListWidget& list, QPoint point, int notches)
    {
        // Qt counts 120 units to a wheel notch, and a negative value scrolls down: one notch gives
        // -120. The pointer itself does not move.
        const QPoint inside = list.viewport()->mapFrom(Form.get(), point);
        QWheelEvent wheel(inside, list.viewport()->mapToGlobal(inside), {}, {0, -120 * notches}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &wheel);
        QCoreApplication::processEvents();
    }
    int RowAt(QListWidget& list, QPoint point)
    {
        // Gives -1 when no row lies under the point.
        return list.indexAt(list.viewport()->mapFrom(Form.get(), point)).row();
    }
};

TEST_F(Reading, TheLabelNamesTheRowThatAClickOrEnterWouldMarkAndShowsItWhole)
{
    const TQuestion question = LongChoice();
    Sit({question});
    QListWidget& list = List();
    const QPoint point = PointAt(list, 1);
    Hover(point);
    EXPECT_EQ(Label(), question.WrongLines[1]);

    // The point stays where row 1 was, and a later row slides under it. If the list did not
    // scroll, the checks that follow would prove nothing, so the test stops there.
    Wheel(list, point, 1);
    const int under = RowAt(list, point);
    ASSERT_GT(under, 1);
    EXPECT_EQ(Label(), question.WrongLines[under]);
    QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, point);
    EXPECT_TRUE(IsMarked("StringGrid1", under));

    // From here the label has to follow the current row of the keyboard, not the row under the
    // resting pointer.
    Press({Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(Label(), question.WrongLines[list.currentRow()]);
    Press({Qt::Key_Return});
    EXPECT_TRUE(IsMarked("StringGrid1", list.currentRow()));

    auto& label = Find<QLabel>(*Form, "Label6");
    // heightForWidth is the height that the wrapped text needs. If it exceeded the label's own
    // height, the last lines would be cut off; the same must hold after the window is resized.
    EXPECT_LE(label.heightForWidth(label.width()), label.height());
    Form->resize(1024, 600);
    QCoreApplication::processEvents();
    EXPECT_LE(label.heightForWidth(label.width()), label.height());
}

TEST_F(Reading, ListsScrollSidewaysInSmallStepsByMouseAndKeyboard)
{
    Sit({LongChoice(), TermsAndDefinitions()});
    QScrollBar& bar = *List().horizontalScrollBar();
    bar.triggerAction(QScrollBar::SliderSingleStepAdd);
    const int step = bar.value();
    EXPECT_GT(step, 0);
    EXPECT_LT(step, List().viewport()->width() / 3);
    // Every key press moves by the same step as the bar: with a step of 20, the value goes from 20
    // to 60, then back to 40.
    Press({Qt::Key_Right, Qt::Key_Right});
    EXPECT_EQ(bar.value(), 3 * step);
    Press({Qt::Key_Left});
    EXPECT_EQ(bar.value(), 2 * step);

    // In a matching question the arrows lead to the other list, and with Shift they scroll.
    Push("nbNext");
    Press({Qt::Key_Right});
    EXPECT_EQ(Form->focusWidget(), &List("StringGrid3"));
    Press({Qt::Key_Home});
    QTest::keyClick(Form->focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_GT(List("StringGrid3").horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Form->focusWidget(), &List("StringGrid3"));
}

TEST_F(Reading, ALockStopsMarkingButNotReading)
{
    const TQuestion question = Ask::Timed(LongChoice(), 2);
    Sit({question, Ask::Open()});
    // This uses up the whole time of the first question. The second one gives the player somewhere
    // to go, and nbPrior returns to the locked question.
    Wait(2s);
    Push("nbPrior");
    QListWidget& list = List();
    const QPoint point = PointAt(list, 2);
    Hover(point);
    EXPECT_EQ(Label(), question.WrongLines[2]);
    // The same kind of click marks a row in an unlocked question.
    QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, point);
    EXPECT_FALSE(IsMarked("StringGrid1", 2));
    Wheel(list, point, 1);
    EXPECT_GT(list.verticalScrollBar()->value(), 0);
    EXPECT_EQ(Label(), question.WrongLines[RowAt(list, point)]);
}

TEST_F(Reading, ShortTermsBesideLongDefinitionsStayReadable)
{
    Sit({TermsAndDefinitions()});
    QListWidget& terms = List();
    const int panel = Part("Panel9").width();
    EXPECT_EQ(panel, 280);
    // For a panel of 280 pixels this asks for at least 85: a third is 93, less 8 for the margin.
    EXPECT_GE(terms.width(), panel / 3 - 8);

    Form->resize(1366, 768);
    QCoreApplication::processEvents();
    EXPECT_GT(Part("Panel9").width(), panel);
    // A term fits when its text is no wider than the viewport; a failure prints its row.
    for (int row = 0; row < terms.count(); ++row)
        EXPECT_LE(terms.fontMetrics().horizontalAdvance(terms.item(row)->text()), terms.viewport()->width()) << row;
    EXPECT_GE(Part("DBMemo1").width(), 230);

    // Going back to the first size must give the first width again, so resizing leaves nothing
    // behind.
    Form->resize(StartSize);
    QCoreApplication::processEvents();
    EXPECT_EQ(Part("Panel9").width(), panel);
}

TEST_F(Reading, TheEnlargedPictureStaysOnTheScreenAtFullSizeAndASpotInFocusIsInSight)
{
    TQuestion listing = Ask::Open();
    listing.Picture = Listing();
    TQuestion spot = Ask::Closed();
    spot.Picture = Listing();
    // Both spots lie below 2100 pixels, so whichever gets the focus has to be scrolled into sight.
    spot.CorrectLines = {u"10,2200,310,2240;"_s};
    spot.WrongLines = {u"10,2100,310,2140;"_s};
    Sit({listing, spot});

    Push("DBImage1");
    QWidget& window = Window("FormBigPicture");
    EXPECT_EQ(window.windowTitle(), u"400x2400"_s);
    // The window has to fit the screen while the image inside keeps its full 2400 pixels of
    // height, so it cannot simply be scaled down.
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.geometry()));
    EXPECT_EQ(Find(window, "Image1").size(), QSize(400, 2400));

    Push("nbNext");
    QWidget* focused = Form->focusWidget();
    ASSERT_TRUE(focused && focused->objectName().startsWith(u"HotSpot"));
    // The visible region is clipped by the parents, so it equals the whole rectangle only when no
    // edge of the spot is hidden.
    EXPECT_EQ(focused->visibleRegion().boundingRect(), focused->rect());
}

} // namespace
