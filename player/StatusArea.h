// The lower right corner: the media control, the view indicator, the seconds left and the place in the test.
#pragma once

#include "desktop/MediaPlayer.h"
#include "player/rules/Countdown.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>

namespace player {

class TStatusArea : public QWidget
{
    Q_OBJECT

public:
    explicit TStatusArea(TGuard& guard);

    void ShowPosition(int position, int count);
    void ShowConfirmed(bool confirmed);
    // Null hides the time.
    void ShowTime(const TCountdown* countdown);
    void Offer(bool testIsOpen, bool autoAdvance);

    TMediaPlayer* const MediaPlayer2;

Q_SIGNALS:
    void IndicatorClicked();
    void PositionChosen(int position);

private:
    QAbstractButton* Indicator;
    QLabel* Seconds;
    QAbstractButton* Blinker;
    QScrollBar* Scroller;
    QLabel* Number;
    QLabel* Total;
};

} // namespace player
