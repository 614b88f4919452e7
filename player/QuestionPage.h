// All of the main window below its toolbar: it lays a question out by its kind and takes the student's answer.
#pragma once

#include "desktop/Context.h"
#include "player/AnswerArea.h"
#include "player/QuestionMedia.h"
#include "player/StatusArea.h"

namespace player {

class TQuestionPage : public QWidget
{
    Q_OBJECT

public:
    TQuestionPage(TContext& context, const TCommands& commands);

    // The attempt must live until the page is cleared.
    void Present(TAttempt& attempt);
    void Clear();
    // Brings the controls in line with the attempt.
    void Refresh();
    // What keys change is stored once no more of them are waiting, before it is painted. This stores it at once.
    void SaveDraft();

    // The rows of the closed list, as they stand.
    QStringList ListedAnswers() const;
    QFont TextFont() const { return Question->DBMemo1->font(); }
    void SetFonts(const QFont& textFont, const QFont& fieldFont);

    TStatusArea& Status() { return *StatusArea; }
    TQuestionMedia& Media() { return QuestionMedia; }

Q_SIGNALS:
    void AnswerChanged();
    // The answer is given, and the student moves on.
    void Answered();
    // The student asks for the next question without answering.
    void Skipped();

protected:
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectAnswering();
    void ConnectCommands();
    template <class Sender, class Signal, class... Arguments>
    void OnAnswer(const Sender* sender, Signal signal, void (TQuestionPage::*handler)(Arguments...));

    void Draft(const QString& text);
    void Type();
    void PickRow();
    void Enter();
    void ClickSpot(const THotSpot& spot);
    void Toggle(TItem item);
    void AddGroup();
    void ClearGroups();
    void Commit();
    bool TellVerdict(Verdict verdict);
    void Copy();

    QuestionKind Kind() const { return Attempt->Question().Kind; }
    void FitHeight();
    void FocusAnswer();

    TContext& Context;
    const TCommands& Commands;
    TQuestionArea* Question;
    TStatusArea* StatusArea;
    TAnswerArea* Answer;
    TQuestionMedia QuestionMedia;

    TAttempt* Attempt = nullptr;
    bool HasDraft = false;
    QStringList DraftFeedback; // it is shown once the draft is stored
};

} // namespace player
