/*
 * Checks marking a rectangle on an enlarged picture: one click sets a corner, the next sets the
 * opposite one, and the region is then reported in picture pixels. The tests send real mouse
 * events and read the result from the signal and from the painted pixels.
 */
#include "editor/Unbigpic.h"

#include "support/Fixtures.h"
#include "support/Gui.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

using testing::ElementsAre;

namespace {

class PictureWindow : public testing::Test
{
protected:
    PictureWindow()
    {
        QObject::connect(&Window, &editor::TFormBigPicture::RegionMarked,
                         [this](const PictureRegion& region) { Marked << region.Text(); });
    }

    void Show(QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        Window.ShowForMarking(picture);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // The test pictures are solid red, so a pixel of another colour belongs to a mark. grab()
    // renders the widget even while it is hidden.
    bool IsDrawnOn(QPoint pixel) { return Image.grab().toImage().pixelColor(pixel) != Qt::red; }

    editor::TFormBigPicture Window{nullptr};
    QWidget& Image = Find(Window, "Image1");
    QStringList Marked;
};

TEST_F(PictureWindow, TwoClicksMarkARegionAndTheNextMarkingErasesIt)
{
    Show({320, 210});
    EXPECT_EQ(Window.windowTitle(), u"320x210"_s);
    EXPECT_EQ(Image.visibleRegion(), QRegion(0, 0, 320, 210));

    QTest::mouseClick(&Image, Qt::LeftButton, {}, {300, 200});
    // The outline follows the mouse. From 300,200 to 20,20 its left edge runs through 20,100; the
    // second click at 100,50 moves that edge to x = 100.
    QTest::mouseMove(Window.windowHandle(), Image.mapTo(&Window, QPoint(20, 20)));
    EXPECT_TRUE(IsDrawnOn({20, 100}));
    QTest::mouseClick(&Image, Qt::RightButton, {}, {100, 50});
    EXPECT_THAT(Marked, ElementsAre(u"300,200,100,50;"_s));
    EXPECT_FALSE(IsDrawnOn({20, 100}));
    EXPECT_TRUE(IsDrawnOn({100, 100}));

    QTest::mouseClick(&Image, Qt::LeftButton, {}, {5, 5});
    EXPECT_FALSE(IsDrawnOn({100, 100}));
    // Showing a picture drops the corner at 5,5, so the click at 9,9 is a first corner again and
    // no second region is reported.
    Show({320, 210});
    QTest::mouseClick(&Image, Qt::LeftButton, {}, {9, 9});
    EXPECT_EQ(Marked.size(), 1);
}

TEST_F(PictureWindow, TogglesARegionWhileHidden)
{
    Show({100, 100});
    Window.hide();
    for (const bool drawn : {true, false}) {
        // The second identical call erases the first. The lower corner lies far outside the
        // picture, but the left edge still crosses 10,50.
        Window.ToggleRegion({{10, 20}, {30, 32767}});
        EXPECT_EQ(IsDrawnOn({10, 50}), drawn);
    }
}

TEST_F(PictureWindow, ScrollsAPictureLargerThanTheScreenAndMarksInItsPixels)
{
    Show({3000, 2000});
    EXPECT_TRUE(Window.screen()->availableGeometry().contains(Window.geometry()));
    const auto* area = Window.findChild<QScrollArea*>();
    area->horizontalScrollBar()->setValue(1000);
    area->verticalScrollBar()->setValue(500);
    // Clicks go to the window, so the scroll offset has to be added: 10,20 becomes 1010,520.
    for (const QPoint place : {QPoint(10, 20), QPoint(110, 220)})
        QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, place);
    EXPECT_THAT(Marked, ElementsAre(u"1010,520,1110,720;"_s));
}

} // namespace
