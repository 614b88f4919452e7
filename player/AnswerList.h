// A lime list of answers, options or hints. It reports what the student does and marks nothing by itself.
#pragma once

#include <QListWidget>
#include <optional>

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
    // A list that takes nothing still scrolls, and tells where the pointer and the current row are.
    void SetMarkable(bool markable);
    QString CurrentText() const;
    // Left and Right lead to this list while it is visible; they scroll sideways otherwise, and with Shift always.
    void SetNeighbour(QWidget* neighbour) { Neighbour = neighbour; }
    // Whether the row's text is wider than the part of it in sight.
    bool IsCut(int row) const;
    // The width in which the widest row shows whole.
    int WholeWidth() const;

    int FontHeight() const;
    // The width that the longest row is given.
    int ColumnWidth() const;

Q_SIGNALS:
    void Clicked(int row);
    void DoubleClicked(int row);
    void EnterPressed();
    void MovedByKey();
    // Left or Right, towards the neighbour.
    void SidewaysPressed();
    void DownPressedAtEnd();
    // The row under the pointer, also when the rows move under it; -1 when it is over no row.
    void Hovered(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class TRowPainter;

    int PickRow(const QMouseEvent& event);
    void SetSidewaysStep();
    void FollowPointer();

    Highlight Highlighted;
    qsizetype LongestRow = 0;
    bool Markable = true;
    QWidget* Neighbour = nullptr;
    std::optional<QPoint> Pointer; // in the viewport, while it is over the list
};

} // namespace player
