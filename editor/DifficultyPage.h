// The question editor's page "Сложность и Курс": difficulty, time limit, course, and the link to a next question.
#pragma once

#include "bank/Question.h"
#include "desktop/Guard.h"

#include <QWidget>

class QCheckBox;
class QSpinBox;
class TDifficultyGrid;

namespace editor {

class TLinkPanel;

class TDifficultyPage : public QWidget
{
    Q_OBJECT

public:
    // It takes over the panel.
    TDifficultyPage(TGuard& guard, TLinkPanel* links);

    // A time or course out of range becomes the nearest one within it.
    void Load(const TQuestion& question);
    void Store(TQuestion& question) const;

private:
    TDifficultyGrid* Grid;
    QCheckBox* LearningFrame;
    QSpinBox* Seconds;
    QSpinBox* Course;
    TLinkPanel* Links;
};

} // namespace editor
