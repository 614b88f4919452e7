/*
 * Shows a difficulty grid preset from the given code, and closes as accepted or rejected; the
 * chosen code stays in the grid, where the caller reads it.
 */
#include "editor/Predcomp.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <algorithm>

namespace editor {

TFormPredComp::TFormPredComp(TLibraryContext& context, QWidget* parent, const QString& predName,
                             DifficultyCode predCode)
    : TForm(context, parent, u"Сложность для "_s + predName, {342, 268}), Grid(new TDifficultyGrid)
{
    Bold(this);
    // A given level may lie off the grid and is moved to the nearest edge: 0 becomes 1, MaxLevel +
    // 1 becomes MaxLevel.
    const auto onGrid = [](int level) { return std::clamp(level, 1, DifficultyCode::MaxLevel); };
    Grid->SetCode(DifficultyCode::FromLevels(onGrid(predCode.Knowledge()), onGrid(predCode.Skill())));
    QPushButton* ok = Button("OKBtn", u"OK"_s);
    QPushButton* cancel = Button("CancelBtn", u"Отмена"_s);
    ok->setDefault(true);
    setLayout(Column({Grid, Stretch, Row({Stretch, ok, cancel})}));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace editor
