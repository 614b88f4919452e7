// A question shown read-only: its text, its answers by kind, its picture and media, its course, time and difficulty.
#pragma once

#include "bank/Question.h"
#include "desktop/Guard.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TMediaPlayer;
class TPictureBox;

// The object names that differ by window. The others are DBMemo1, DBMemo4, Label1, Label2, Label4 to Label7, Label10,
// DBImage1, TabSet1, CheckBox1, CheckBox2 and DBText1 to DBText3.
struct TQuestionViewNames
{
    const char* TextLabel = "Label9";
    const char* Notebook = "TabbedNotebook1";
    const char* CorrectMemo = "DBMemo2";
    const char* WrongMemo = "DBMemo3";
    const char* FeedbackLabel = "Label3";
    const char* KindLabel = "Label8";
    const char* MediaPlayer = "MediaPlayer1";
};

class TQuestionView : public QWidget
{
    Q_OBJECT

public:
    // `controls`, the window's own counters and arrows, go to the foot of the right column.
    TQuestionView(TGuard& guard, const QFont& memoFont, QLayout* controls, const TQuestionViewNames& names = {});

    // With " Медиа-файл" checked it opens the question's media, which lets timers run and may show a message.
    void ShowQuestion(const TQuestion& question);
    const TQuestion& Question() const { return Shown; }

    // For when the view goes out of sight or its window closes. The next ShowQuestion opens the media again.
    void CloseMedia();

Q_SIGNALS:
    // A double click on the picture, or a press on "Увеличить". The picture is never null.
    void EnlargeRequested(const QImage& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TAnswerPage
    {
        QWidget* Page;
        QLabel* Heading;
        QPlainTextEdit* Memo;
    };

    TAnswerPage MakePage(const char* memoName, const char* labelName, const QString& heading, const QFont& font);
    void SetBook();
    void ShowPicture();
    void ShowMedia();
    void Enlarge();

    TQuestion Shown;
    QPlainTextEdit* Text;
    QTabWidget* Notebook;
    TAnswerPage Correct;
    TAnswerPage Wrong;
    TAnswerPage Feedback;
    TPictureBox* Picture;
    TMediaPlayer* Player;
    QCheckBox* PictureSwitch;
    QCheckBox* MediaSwitch;
    QLabel* Kind;
    QLabel* Course;
    QLabel* Seconds;
    QLabel* Difficulty;
};
