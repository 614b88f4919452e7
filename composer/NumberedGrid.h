// A read-only grid of texts with a header row and a fixed first column, "№".
#pragma once

#include <QTableWidget>

namespace composer {

class TNumberedGrid : public QTableWidget
{
public:
    struct TColumn
    {
        QString Header;
        int Width; // it grows sooner than clip the header
    };

    // The numbers are no column to Qt: column 0 is the first of `columns`.
    TNumberedGrid(const char* name, const QFont& font, QSize numberCell, const std::vector<TColumn>& columns);

    // Cells beyond the texts are emptied.
    void SetRowTexts(int row, const QStringList& texts);
};

} // namespace composer
