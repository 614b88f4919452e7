// Picks a DifficultyCode on a grid of knowledge levels by skill levels, and shows the code.
#pragma once

#include "bank/Codes.h"

#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QScrollBar;

class TDifficultyGrid : public QWidget
{
    Q_OBJECT

public:
    // It starts at 11.
    explicit TDifficultyGrid(QWidget* parent = nullptr);

    // The code that is shown.
    DifficultyCode Code() const;
    // Shows a stored code as it is; the grid comes as near to it as it can. A learning frame hides the grid.
    void SetCode(DifficultyCode code);
    // On, it shows 0 and hides the grid. Off, it shows 11 until the grid is touched, whichever button is down.
    void SetLearningFrame(bool on);

private:
    QGridLayout* BuildGrid();
    void ScrollBarChange();
    void SpeedButtonClick(int code);

    QLabel* CodeLabel;
    QScrollBar* KnowledgeBar; // the highest level is at the top, where its value is least
    QScrollBar* SkillBar;
    QButtonGroup* Cells; // a button's id is its code
    QWidget* GridPanel;
};
