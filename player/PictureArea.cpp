/*
 * Shows a question's picture on one of two stacked pages: a plain picture box, or a scrolled copy
 * with buttons over its hot spots. Present chooses the page and places the buttons, and Refresh
 * then sets their state from the attempt. A click only emits a signal, so a button goes down for
 * good at a later Refresh. Spots[i] and HotSpots[i] belong together throughout, so there must
 * never be more spots than the MaxHotSpots buttons.
 */
#include "player/PictureArea.h"

#include "desktop/Widgets.h"
#include "player/Look.h"

#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace player {
namespace {

constexpr QPoint PictureOrigin(2, 2);

// A button through which the picture shows.
class TSpotButton : public QAbstractButton
{
public:
    explicit TSpotButton(QWidget* parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        hide();
    }

protected:
    // Only the answer says which spots are down.
    void nextCheckState() override {}

    void keyPressEvent(QKeyEvent* event) override
    {
        if (IsEnter(event))
            click();
        else
            QAbstractButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool down = isDown() || isChecked();
        // The pattern leaves gaps between its dots, so the picture stays visible under a pressed
        // spot.
        if (down)
            painter.fillRect(rect(), QBrush(Qt::blue, Qt::Dense5Pattern));
        qDrawWinButton(&painter, rect(), QPalette(Qt::lightGray), down);
        if (hasFocus()) {
            painter.setPen(QPen(Colors::Red, 1, Qt::DotLine));
            // drawRect with a pen of 1 reaches one pixel past the rectangle's size. On a button of
            // 20 by 20 the line runs from 2 to 17, leaving two pixels free on each side.
            painter.drawRect(rect().adjusted(2, 2, -3, -3));
        }
    }
};

} // namespace

TPictureArea::TPictureArea()
    : DBImage1(Hinted(Named<TPictureBox>("DBImage1"), u"Щелчок для просмотра"_s)), Scroller(new QScrollArea),
      Image1(Named<TPictureBox>("Image1"))
{
    setObjectName(u"Panel3"_s);
    SetBackground(this, Qt::white);
    setMinimumWidth(20);

    auto* canvas = new QWidget;
    Image1->setParent(canvas);
    Image1->move(PictureOrigin);
    for (int i = 0; i < MaxHotSpots; ++i) {
        auto* button = HotSpots.emplace_back(new TSpotButton(canvas));
        button->setObjectName(u"HotSpot%1"_s.arg(i + 1));
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            // The signal carries a copy, because a slot may call Present, which replaces Spots
            // while the argument is still in use.
            if (i < std::ssize(Spots))
                Q_EMIT SpotClicked(THotSpot(Spots[i]));
        });
    }
    Scroller->setWidget(canvas);
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setFocusPolicy(Qt::NoFocus);
    addWidget(DBImage1);
    addWidget(Scroller);
    connect(DBImage1, &TPictureBox::Clicked, this, &TPictureArea::PictureClicked);
}

void TPictureArea::Present(const TQuestion& question)
{
    // This comes first, since Picture() below reads back what DBImage1 holds.
    DBImage1->SetPicture(DecodePicture(question.Picture));
    const auto spots = HotSpotsOf(question, Picture().size());
    Spots = spots.value_or(std::vector<THotSpot>());
    Image1->SetPicture(Picture());
    Image1->resize(Picture().size());
    // The canvas leaves the same margin on all sides: a picture of 300 by 200 gets 304 by 204.
    Scroller->widget()->resize(Picture().size() + 2 * QSize(PictureOrigin.x(), PictureOrigin.y()));
    Scroller->ensureVisible(0, 0);
    SetButtons();
    setCurrentWidget(spots ? static_cast<QWidget*>(Scroller) : DBImage1);
}

void TPictureArea::Refresh(const TAttempt& attempt, bool spotsEnabled)
{
    const bool closed = attempt.Question().Kind == QuestionKind::Closed;
    for (size_t i = 0; i < Spots.size(); ++i) {
        HotSpots[i]->setEnabled(spotsEnabled);
        // A closed question has a typed answer, so its spot is down when its region's text equals
        // that answer.
        HotSpots[i]->setChecked(closed ? attempt.Text() == Spots[i].Region.Text() : attempt.IsMarked(Spots[i]));
    }
}

void TPictureArea::HideSpots()
{
    for (QAbstractButton* button : HotSpots)
        button->hide();
}

// The view follows the focus as Tab moves it, but not where it is given from here.
void TPictureArea::FocusSpots()
{
    if (!HotSpots.front()->isVisible())
        return;
    HotSpots.front()->setFocus();
    Scroller->ensureWidgetVisible(HotSpots.front());
}

void TPictureArea::SetButtons()
{
    HideSpots();
    // Sorting works on a copy, as the order of HotSpots has to go on matching Spots.
    std::vector<QAbstractButton*> shown(HotSpots.begin(), HotSpots.begin() + std::ssize(Spots));
    // The sizes must be set before the sort, which compares the areas of the buttons.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(Spots[i].Place.translated(PictureOrigin));
    // A spot that lies within another must be in front of it.
    std::ranges::stable_sort(shown, std::greater(), [](const QWidget* spot) { return spot->width() * spot->height(); });
    // The largest is raised first, so the smallest ends up in front.
    for (QAbstractButton* button : shown) {
        button->raise();
        button->show();
    }
}

} // namespace player
