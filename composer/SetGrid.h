// The control window's grid: one line for each row of the set, or a single empty line.
#pragma once

#include "composer/NumberedGrid.h"
#include "composer/rules/SetRow.h"

namespace composer {

class TSetGrid : public TNumberedGrid
{
    Q_OBJECT

public:
    enum TColumnIndex { Subject, Topic, Kinds, Difficulty, Course, Time, Links, MaxCount, Found };

    TSetGrid();

    // Narrows the subject, the topic and the kinds if that keeps the counts in sight. Returns how much of `width` the
    // columns use.
    int FitColumnsInto(int width);
    void ShowRows(const std::vector<TSetRow>& rows);

Q_SIGNALS:
    // A row was dragged by its number. The grid stays as it was until it is shown the new order.
    void RowMoved(int from, int to);

private:
    void TakeBackMove(int row, int from, int to);
};

} // namespace composer
