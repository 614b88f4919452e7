// The question editor's page "Вопрос": the four memos, arranged for the kind of the question.
#pragma once

#include "bank/Question.h"
#include "desktop/Guard.h"
#include "editor/ExtMemo.h"

class QKeyEvent;
class QTabWidget;

namespace editor {

class TAnswerPage : public QWidget
{
    Q_OBJECT

public:
    TAnswerPage(TGuard& guard, const QFont& memoFont);

    // The memos keep their texts.
    void Arrange(QuestionKind kind);
    // The memo of the wrong answers. Kinds with key lines have their key in it, and show it on the key page.
    TExtMemo* KeyMemo() const { return WrongMemo; }

    // The text and the three lists. The page must be arranged for the question's kind.
    void Load(const TQuestion& question);
    void Store(TQuestion& question) const;

    // These work on the memo that the teacher used last.
    void FocusMemo();
    void InsertSymbol(QChar symbol);
    void WriteRegion(const PictureRegion& region);

Q_SIGNALS:
    // A double click in a memo: on a line that names a rectangle of the picture, or on any other.
    void RegionDoubleClicked(const PictureRegion& region);
    void TextDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TExtMemo* MakeMemo(const char* name, const QFont& font);
    QTabWidget* MakeNotebook(const char* name);
    void Activate(TExtMemo* memo);
    void WatchMemo(TExtMemo* memo, const QEvent& event);
    void WatchMouse(TExtMemo* memo, const QMouseEvent& event);
    void ReportDoubleClick();
    void WatchParkedKey(QKeyEvent& event);

    TGuard& Guard;
    QuestionKind Kind = QuestionKind::Open;

    QTabWidget* LeftBook;
    QTabWidget* RightBook;
    TExtMemo* QuestionMemo;
    TExtMemo* AnswerMemo; // the correct answers, the options, or the first list
    TExtMemo* WrongMemo;
    TExtMemo* FeedbackMemo; // the hints or the second list
    // Holds the focus while the keys that switch the keyboard layout are down.
    QWidget* Parking;

    TExtMemo* ActiveMemo;
    // Where the last click put the caret, until something is typed: a double click moves the caret off that place.
    std::optional<int> CaretColumn;
    bool Clicking = false;
};

} // namespace editor
