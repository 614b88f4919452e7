// The dialog that picks the level of difficulty of one subject of a specialty.
#pragma once

#include "controls/DifficultyGrid.h"
#include "desktop/Form.h"

namespace editor {

class TFormPredComp : public TForm
{
public:
    TFormPredComp(TLibraryContext& context, QWidget* parent, const QString& predName, DifficultyCode predCode);

    // Always a cell of the grid.
    DifficultyCode PredCode() const { return Grid->Code(); }

private:
    TDifficultyGrid* Grid;
};

} // namespace editor
