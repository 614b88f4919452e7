// The check box of a check list's row, drawn pixel by pixel so that it looks the same in every widget style.
#pragma once

#include "controls/CheckListStrings.h"

#include <QPainter>
#include <QPalette>

struct TCheckGlyph
{
    static constexpr int Size = 13;

    TCheckState State = csUnchecked;
    bool NewStyle = true; // a tick, not a cross
    bool Sunken = true;
    bool GrayMark = false; // for a grayed item

    void Draw(QPainter& painter, QPoint topLeft, const QPalette& palette) const;
};
