// The question editor's page "Установка": it builds the key of a choice or matching question from ticked options.
#pragma once

#include "bank/Question.h"
#include "desktop/Context.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class TCheckListBox;

namespace editor {

class TKeyPage : public QWidget
{
    Q_OBJECT

public:
    // The page borrows `keyMemo` whenever it begins a key.
    TKeyPage(TContext& context, const QFont& memoFont, QPlainTextEdit* keyMemo);

    // Starts an empty key for a question of this kind.
    void BeginKey(QuestionKind kind);
    // The next group will start a line of its own after those that the memo holds.
    void ContinueKey();
    // Lists the question's options, none of them ticked.
    void ListOptions(const TQuestion& question);

private:
    void AddGroup();
    void StartNewLine();
    void ClearKey();

    TDialogs& Dialogs;
    QPlainTextEdit* KeyMemo;
    QWidget* MemoPanel;
    QPushButton* NewLineButton;
    QPushButton* ClearButton;
    TCheckListBox* FirstList;
    TCheckListBox* SecondList;

    bool Matching = false;
    QString KeyLine;
    qsizetype KeyLineIndex = 0;
};

} // namespace editor
