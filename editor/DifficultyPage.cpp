/*
 * Moves the difficulty, time limit, course and link between a question and their controls. Load
 * fills the controls and Store reads them back, while the check box passes its changes to the grid
 * by a signal. Two spin boxes with rules of their own keep the numbers in range.
 */
#include "editor/DifficultyPage.h"

#include "controls/DifficultyGrid.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/LinkPanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <algorithm>

namespace editor {
namespace {

// A plain spin box would drop the last digit of "400" and keep 40. This one takes it and comes back to the limit.
class TSecondsEdit : public QSpinBox
{
public:
    TSecondsEdit()
    {
        setRange(0, 360);
        setSingleStep(10);
    }

protected:
    QValidator::State validate(QString& text, int& /*position*/) const override
    {
        static const QRegularExpression digits(u"^[0-9]{0,3}$"_s);
        if (!digits.match(text).hasMatch())
            return QValidator::Invalid;
        // Too large a number, or none, is allowed while typing but is not yet a value. Qt then
        // calls fixup, which makes 360 of "400" and 0 of an empty text.
        return text.isEmpty() || text.toInt() > maximum() ? QValidator::Intermediate : QValidator::Acceptable;
    }

    void fixup(QString& text) const override { text = QString::number(std::min(text.toInt(), maximum())); }
};

class TCourseEdit : public QSpinBox
{
public:
    TCourseEdit()
    {
        setRange(1, 10);
        // The number cannot be typed, but the arrows still change it.
        lineEdit()->setReadOnly(true);
    }
};

} // namespace

TDifficultyPage::TDifficultyPage(TGuard& guard, TLinkPanel* links)
    : Grid(new TDifficultyGrid), LearningFrame(Named<QCheckBox>("CheckBox2", u"Кадр динамики"_s)),
      Seconds(Named<TSecondsEdit>("SpinEdit1")), Course(Named<TCourseEdit>("SpinEdit2")), Links(links)
{
    auto* columns = Row({Column({Grid, LearningFrame, Stretch}),
                         Grow(Column({Row({Label("Label14", u"Время решения (сек) :"_s), Seconds, Stretch,
                                           Label("Label15", u"Курс :"_s), Course}),
                                      Grow(Links)}))});
    // Index 1 lies between the two columns.
    columns->insertSpacing(1, 12);
    setLayout(columns);
    guard.Connect(LearningFrame, &QCheckBox::toggled, Grid, &TDifficultyGrid::SetLearningFrame);
}

void TDifficultyPage::Load(const TQuestion& question)
{
    // Set before the code, because a change of the box reaches the grid at once: the loaded code
    // has the last word.
    LearningFrame->setChecked(question.Difficulty.IsLearningFrame());
    Grid->SetCode(question.Difficulty);
    Seconds->setValue(question.Seconds);
    Course->setValue(question.Course);
    Links->SetLink(question.IDNext);
}

void TDifficultyPage::Store(TQuestion& question) const
{
    Seconds->interpretText(); // a click on a button does not take the focus on every desktop
    // The check box is not read here, as the grid has been told of its changes and Load takes its
    // state from the difficulty.
    question.Difficulty = Grid->Code();
    question.Seconds = Seconds->value();
    question.Course = Course->value();
    question.IDNext = Links->Link();
}

} // namespace editor
