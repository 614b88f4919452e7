// The player's main window: it opens a test, moves through it, counts its time down and finishes it.
#pragma once

#include "player/Printout.h"
#include "player/QuestionPage.h"
#include "player/StGrid.h"
#include "player/Tools.h"
#include "player/rules/AutoAdvance.h"

namespace player {

// Once it is shown, it reopens the last return file or asks for one.
class TForm1 : public QMainWindow
{
public:
    explicit TForm1(TContext& context);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class OnCancel { Stay, Exit };
    class THeldClock;

    void ConnectCommands();
    void FormCreate();
    void FormActivate();
    // Returns whether the window may close.
    bool FormClose();
    void SaveSettings();

    void ChooseOther();
    // These two return whether a test has been opened.
    bool ChooseTest(OnCancel onCancel);
    bool OpenTest(const QString& path, int position);
    // These two return whether the test that was open still is.
    bool IsAnswer();
    bool OfferToHandIn();
    // Returns false if a copy was made and failed.
    bool IsClose();
    void SaveAs();
    void Quit();
    void CloseTest();

    void ShowQuestion(int position);
    // Returns whether the question has switched auto-advance on.
    bool ChangeQuestion(int position);
    void MoveOn();
    void Timer1Timer();
    void LeaveExpired();
    void ScheduleTick();
    void SwitchAutoAdvance(bool on);
    void OfferCommands();

    void LoadMedia();
    void ShowResults();
    void JumpTo(int position);
    void ChooseFont();
    void Print();

    TAttempt* Attempt() const { return Test ? Test->Attempt() : nullptr; }

    TContext& Context;
    TDialogs& Dialogs;
    TGuard& Guard;
    TPlayerSettings Settings;
    TAutoAdvance AutoAdvance{Settings};

    TCommands Commands;
    TQuestionPage* Page;
    TFormGrid* FormGrid;
    THelpWindow* Help;
    TPrintout Printout{this};
    QTimer* Timer1;

    TTimesLeft TimesLeft;
    std::unique_ptr<TOpenTest> Test;
    bool SaveOffered = false;
    bool Quitting = false;
    bool Started = false;
    bool ChangingQuestion = false;
};

} // namespace player
