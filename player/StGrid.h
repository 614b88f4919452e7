// The results window: a row for each question, read from the open test whenever it is drawn.
#pragma once

#include "player/rules/OpenTest.h"

#include <QTableView>

namespace player {

class TFormGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TFormGrid(QWidget* parent);

    // The test must live until the window is cleared.
    void Present(TOpenTest& test, const QFont& textFont);
    // Hides the window and forgets the test.
    void Clear();
    // After a change of the test's answers.
    void Refresh() { Grid->viewport()->update(); }

Q_SIGNALS:
    void Picked(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class TModel;

    void WidenColumns();

    TModel* Model;
    QTableView* Grid;
};

} // namespace player
