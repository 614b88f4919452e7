// A lime list of answers, options or hints. It reports what the student does and marks nothing by itself.
#pragma once

#include <QListWidget>

namespace player {

class TAnswerList : public QListWidget
{
    Q_OBJECT

public:
    // What is drawn blue: the current row, or the marked ones.
    enum class Highlight { Current, Marks };

    TAnswerList(const char* name, Highlight highlight);

    // Starts at the first row.
    void SetRows(const QStringList& rows);
    void SetMarked(int row, bool marked);
    QString CurrentText() const;

    int FontHeight() const;
    // The width that the longest row is given.
    int ColumnWidth() const;

Q_SIGNALS:
    void Clicked(int row);
    void DoubleClicked(int row);
    void EnterPressed();
    void MovedByKey();
    // Only a list of marks gives up its arrow keys.
    void SidewaysPressed();
    void DownPressedAtEnd();
    // -1 when the pointer is over no row.
    void Hovered(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class TRowPainter;

    int PickRow(const QMouseEvent& event);

    Highlight Highlighted;
    qsizetype LongestRow = 0;
};

} // namespace player
