/*
 * Shows where the student is in the test and reports where the student wants to go. The Show
 * methods and Offer only bring the controls in line with what the caller passes; clicks and
 * scrolling leave as two signals. Positions count from zero outside and from one in the scroll bar
 * and the labels, and the conversion is made here in both directions.
 */
#include "player/StatusArea.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "player/Icons.h"

#include <QPainter>
#include <QToolButton>
#include <qdrawutil.h>

namespace player {
namespace {

// A button in the colour of its palette, whatever the style.
class TLamp : public QAbstractButton
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), isDown(), 1, &palette().button());
    }
};

// One press is one step, and it is over before the step is reported: a new question may take long or open a dialog,
// and the bar would go on repeating under it.
class TStepBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const int before = value();
        {
            // The base class would report the new value while the button still counts as pressed.
            // Blocked, it takes the step in silence, and the single signal is sent below.
            const QSignalBlocker quiet(this);
            QScrollBar::mousePressEvent(event);
            // The early release stops the repeat that the press has started. A press on the slider
            // itself is left alone, or it could not be dragged.
            if (!isSliderDown())
                QScrollBar::mouseReleaseEvent(event);
        }
        if (value() != before)
            Q_EMIT valueChanged(value());
    }
};

} // namespace

TStatusArea::TStatusArea(TGuard& guard)
    : MediaPlayer2(KeepingItsPlace(Named<TMediaPlayer>("MediaPlayer2", guard))),
      Indicator(Hinted(Named<TLamp>("Panel5"), u"Индикатор просмотра"_s)), Seconds(Bold(Label("Label7"))),
      Blinker(KeepingItsPlace(Named<QToolButton>("BitBtn2"))),
      Scroller(KeepingItsPlace(Named<TStepBar>("ScrollBar1", Qt::Horizontal))), Number(Bold(Label("Label5"))),
      Total(Bold(Label("Label3")))
{
    setObjectName(u"Panel20"_s);
    MediaPlayer2->hide();
    Indicator->setFixedSize(40, 20);
    Indicator->setFocusPolicy(Qt::NoFocus);
    Blinker->setText(u"Время"_s);
    Blinker->setIcon(DrawIcon(Icon::Clock));
    Blinker->setFocusPolicy(Qt::NoFocus);
    static_cast<QToolButton*>(Blinker)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Scroller->setRange(1, 1);
    // During a drag only the number label follows the slider, through sliderMoved. The value
    // changes on release, so the questions in between are not opened.
    Scroller->setTracking(false);
    Scroller->setContextMenuPolicy(Qt::NoContextMenu);

    setLayout(Column({MediaPlayer2, Row({Indicator, Stretch, Seconds, Blinker}), Scroller,
                      Row({Hinted(Label("Label4", u"текущий"_s), u"Номер текущего вопроса"_s), Number, Stretch,
                           Hinted(Label("Label1", u"Всего"_s), u"Количество вопросов"_s), Total})}));
    layout()->setContentsMargins(6, 1, 6, 1);
    layout()->setSpacing(3);

    connect(Indicator, &QAbstractButton::clicked, this, &TStatusArea::IndicatorClicked);
    connect(Scroller, &QScrollBar::sliderMoved, Number, qOverload<int>(&QLabel::setNum));
    connect(Scroller, &QScrollBar::valueChanged, this, [this](int number) { Q_EMIT PositionChosen(number - 1); });
}

void TStatusArea::ShowPosition(int position, int count)
{
    // The value is set here to follow the test, not by the student. Unblocked, it would come back
    // as PositionChosen and ask for a question again.
    const QSignalBlocker quiet(Scroller);
    // The maximum goes first, because setValue clamps to the range. An empty test keeps the range
    // 1 to 1.
    Scroller->setMaximum(std::max(count, 1));
    // A page is about a fifth of the test plus one: 9 for 40 questions, 3 for 12.
    Scroller->setPageStep(qRound(count / 5.0 + 1));
    Scroller->setValue(position + 1);
    // Position 4 of 40 reads 5; an empty test reads 0, not 1.
    Number->setNum(std::min(position + 1, count));
    Total->setNum(count);
}

void TStatusArea::ShowConfirmed(bool confirmed)
{
    QPalette colors;
    colors.setColor(QPalette::Button, confirmed ? Colors::Green : Colors::Red);
    Indicator->setPalette(colors);
}

void TStatusArea::ShowTime(const TCountdown* countdown)
{
    // No countdown and no seconds left look the same: both the number and the clock are hidden.
    const int seconds = countdown ? countdown->RemainingTime() : 0;
    Seconds->setNum(seconds);
    Seconds->setVisible(seconds > 0);
    Blinker->setVisible(seconds > 0);
    // The clock blinks by turning grey on odd seconds: enabled at 10, grey at 9. It depends on
    // being called as the seconds change.
    Blinker->setEnabled(seconds % 2 == 0);
}

void TStatusArea::Offer(bool testIsOpen, bool autoAdvance)
{
    Indicator->setEnabled(testIsOpen);
    Scroller->setEnabled(testIsOpen);
    // With auto-advance the scroll bar disappears, while the indicator stays usable as long as a
    // test is open.
    Scroller->setVisible(!autoAdvance);
}

} // namespace player
