#include "controls/DifficultyGrid.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QScrollBar>
#include <QToolButton>
#include <array>

namespace {

constexpr int Levels = DifficultyCode::MaxLevel;
constexpr int CellSize = 25;

// A knowledge level to its row, counted from 1 at the top, and back.
constexpr int Flipped(int level)
{
    return Levels + 1 - level;
}

QScrollBar* LevelBar(const char* name, Qt::Orientation orientation, int position)
{
    auto* bar = Named<QScrollBar>(name, orientation);
    bar->setRange(1, Levels);
    bar->setPageStep(1);
    bar->setValue(position);
    bar->setInvertedControls(orientation == Qt::Vertical); // or the left arrow key would move to the right
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QToolButton* CellButton(int knowledge, int skill)
{
    auto* button = new QToolButton;
    button->setObjectName(u"SpeedButton%1"_s.arg(5 * (knowledge - 1) + skill));
    button->setAccessibleName(DifficultyCode::FromLevels(knowledge, skill).Text());
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(CellSize, CellSize);
    // Some styles barely shade a blank button that is down.
    QObject::connect(button, &QToolButton::toggled, button,
                     [button](bool down) { button->setText(down ? u"●"_s : u""_s); });
    return button;
}

} // namespace

TDifficultyGrid::TDifficultyGrid(QWidget* parent)
    : QWidget(parent), CodeLabel(Bold(Label("Label23"))), KnowledgeBar(LevelBar("ScrollBar1", Qt::Vertical, Levels)),
      SkillBar(LevelBar("ScrollBar2", Qt::Horizontal, 1)), Cells(new QButtonGroup(this)), GridPanel(Panel(BuildGrid()))
{
    GridPanel->setObjectName("Panel7");
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    GridPanel->setSizePolicy(policy);

    const QString hint = u"Текущая сложность"_s;
    setLayout(Column({
        Label("Label19", u"Укажите уровень сложности :"_s),
        Row({Stretch, GridPanel, Stretch}),
        Row({Stretch, Hinted(Label("Label22", u"Сложность :"_s), hint), Hinted(CodeLabel, hint), Stretch}),
    }));
    layout()->setContentsMargins({});
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(KnowledgeBar, &QScrollBar::valueChanged, this, &TDifficultyGrid::ScrollBarChange);
    connect(SkillBar, &QScrollBar::valueChanged, this, &TDifficultyGrid::ScrollBarChange);
    connect(Cells, &QButtonGroup::idClicked, this, &TDifficultyGrid::SpeedButtonClick);
    ScrollBarChange();
}

QGridLayout* TDifficultyGrid::BuildGrid()
{
    constexpr std::array rowLabels{"Label1", "Label3", "Label4", "Label5"};
    constexpr std::array columnLabels{"Label7", "Label8", "Label9", "Label10"};
    constexpr int left = 2; // the caption and the digits come before the cells

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (int level = 1; level <= Levels; ++level) {
        const int row = Flipped(level) - 1;
        grid->addWidget(Label(rowLabels.at(level - 1), QString::number(level)), row, 1, Qt::AlignCenter);
        grid->addWidget(Label(columnLabels.at(level - 1), QString::number(level)), Levels, left + level - 1,
                        Qt::AlignCenter);
        for (int skill = 1; skill <= Levels; ++skill) {
            QToolButton* button = CellButton(level, skill);
            Cells->addButton(button, DifficultyCode::FromLevels(level, skill).Value);
            grid->addWidget(button, row, left + skill - 1);
        }
    }

    QLabel* knowledge = Label("Label6", u"з н а н и й"_s.replace(u' ', u'\n'));
    knowledge->setAlignment(Qt::AlignCenter);
    knowledge->setContentsMargins(0, 0, 6, 0);
    grid->addWidget(knowledge, 0, 0, Levels, 1);
    grid->addWidget(KnowledgeBar, 0, left + Levels, Levels, 1);
    grid->addWidget(SkillBar, Levels + 1, left, 1, Levels);
    grid->addWidget(Label("Label2", u"умений"_s), Levels + 2, left, 1, Levels, Qt::AlignCenter);
    return grid;
}

DifficultyCode TDifficultyGrid::Code() const
{
    return DifficultyCode::FromText(CodeLabel->text());
}

void TDifficultyGrid::SetCode(DifficultyCode code)
{
    SetLearningFrame(code.IsLearningFrame());
    if (code.IsLearningFrame())
        return;
    SpeedButtonClick(code.Value);
    if (code.Value > 0)
        CodeLabel->setText(code.Text());
}

void TDifficultyGrid::SetLearningFrame(bool on)
{
    CodeLabel->setText((on ? DifficultyCode::LearningFrame() : DifficultyCode()).Text());
    GridPanel->setEnabled(!on);
    GridPanel->setVisible(!on);
}

void TDifficultyGrid::ScrollBarChange()
{
    const auto code = DifficultyCode::FromLevels(Flipped(KnowledgeBar->value()), SkillBar->value());
    Cells->button(code.Value)->setChecked(true);
    CodeLabel->setText(code.Text());
}

void TDifficultyGrid::SpeedButtonClick(int code)
{
    const DifficultyCode picked{code};
    KnowledgeBar->setValue(Flipped(picked.Knowledge()));
    SkillBar->setValue(picked.Skill());
    ScrollBarChange();
}
