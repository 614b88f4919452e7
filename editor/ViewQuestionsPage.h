// The bank browser's page "Вопросы": the questions of one subject and topic, one at a time.
#pragma once

#include "desktop/Context.h"

#include <QWidget>

class QLabel;
class TArrowButtons;
class TPictureWindow;
class TQuestionView;

namespace editor {

class TViewQuestionsPage : public QWidget
{
public:
    explicit TViewQuestionsPage(TLibraryContext& context);

    // Shows the settings' current question if it is one of the topic's, else the first of them.
    void SetTablePos(const QString& subject, const QString& topic);
    // Shows none: it closes the media and the enlarged picture.
    void Clear();

    bool QuestionsShown() const { return Shown.has_value(); }
    // The shown question's position in the bank; -1 when there is none.
    int BankPosition() const;

    // Afterwards the question that followed is shown, or the one before, or none.
    void DeleteShown();

private:
    void ShowQuestion(int index);

    TLibraryContext& Context;
    QLabel* Count;
    QLabel* Number;
    TArrowButtons* Arrows;
    TQuestionView* View;
    TPictureWindow* BigPicture;
    TQuestionRun Run;
    std::optional<int> Shown; // its index in the run
};

} // namespace editor
