// The media control: seven buttons that play a local .avi, .mov, .wav, .mid or .rmi file.
#pragma once

#include "desktop/Guard.h"

#include <QImage>
#include <QPointer>
#include <QVideoFrame>
#include <QWidget>

class QMediaPlayer;
class QToolButton;
class TPictureBox;

// A video's own window stays above the window that plays it, so it must leave the media buttons in sight: a large
// video is shown smaller, and the window is placed, unless `buttons` is null, in the half of the screen without them.
void FitVideoWindow(QWidget* window, QSize video, const QWidget* buttons);

// The media system starts with the first Open, not before. Positions are milliseconds. While no file is open, the
// commands do nothing. The buttons are named btPlay, btPause, btStop, btNext, btPrev, btStep and btBack.
class TMediaPlayer : public QWidget
{
    Q_OBJECT

public:
    // Failures are shown through the guard.
    explicit TMediaPlayer(TGuard& guard, QWidget* parent = nullptr);
    ~TMediaPlayer() override;

    // Closes the former file and opens this one, standing at its start. If that fails, it says why and returns false.
    // It waits for the media system: timers run meanwhile, and the user's input is held back.
    // A `failureMessage` is shown in place of the reason.
    bool Open(const QString& path, const QString& failureMessage = {});
    void Close();

    bool IsOpen() const { return !File.isEmpty(); }
    // Empty while no file is open.
    const QString& FileName() const { return File; }
    // Empty for a file without video.
    QSize VideoSize() const { return Frame.size(); }
    qint64 Length() const;
    qint64 Position() const;
    bool IsPlaying() const;

    // Video covers this widget from the moment it is played or its first frame is asked for. With none, as at first,
    // it gets a window of its own. The choice outlasts the file and may change at any time.
    void SetDisplay(QWidget* display);
    QWidget* Display() const { return ChosenDisplay; }

    // Plays the range and stands at its end.
    void Play(qint64 from, qint64 to);
    // Stands at the start, silent, with the first frame of a video on the display.
    void ShowFirstFrame();

signals:
    // Whenever playing begins, by a button or by a call.
    void Playing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* AddButton(const char* name, int icon, std::function<void()> action);
    bool Load(const QString& path);
    QMediaPlayer* NewEngine(const QUrl& source);
    void ShowNewFrame();
    void Follow(QMediaPlayer* engine);
    void WatchForTheEnd(QMediaPlayer* engine);
    qint64 LastMoment() const;
    void Resume();
    void Start();
    void Halt();
    void Stand();
    void StandAt(qint64 position);
    void MoveTo(qint64 position);
    void ShowScreen();
    void RemoveScreen();
    void UpdateButtons();

    TGuard& Guard;
    QList<QToolButton*> Buttons;
    QPointer<QMediaPlayer> Engine;
    QString File;
    QImage Frame;
    QVideoFrame NewFrame; // not yet shown
    qint64 FileLength = 0;
    std::optional<qint64> RangeEnd;
    // Where a play that waits for its file to load again begins, and whether it is still to play then.
    struct TStart
    {
        qint64 Position;
        bool Play;
    };
    std::optional<TStart> Loading;
    bool Paused = false; // by the pause button, which then resumes
    QPointer<QWidget> ChosenDisplay;
    QPointer<TPictureBox> Screen;
};
