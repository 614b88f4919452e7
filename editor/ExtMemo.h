// A memo with an overwrite mode, tab stops made of blanks, automatic indentation and a left margin.
#pragma once

#include <QPlainTextEdit>

namespace editor {

// Lines and columns are those of the stored text, however it wraps on the screen.
class TExtMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(bool InsertMode READ InsertMode WRITE SetInsertMode NOTIFY OnModeChange)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE SetLeftMargin NOTIFY OnLeftMarginChange)
    Q_PROPERTY(int TabStop READ TabStop WRITE SetTabStop NOTIFY OnTabStopChange)
    Q_PROPERTY(bool AutoIndent READ AutoIndent WRITE SetAutoIndent NOTIFY OnIndentChange)

public:
    struct TPosition
    {
        int Row;
        int Col;
    };

    explicit TExtMemo(QWidget* parent = nullptr);

    bool InsertMode() const { return Inserting; }
    void SetInsertMode(bool insertMode);
    // In pixels.
    int LeftMargin() const { return viewportMargins().left(); }
    void SetLeftMargin(int margin);
    // In blanks; with 0 or less, Tab inserts nothing.
    int TabStop() const { return TabWidth; }
    void SetTabStop(int tabStop);
    bool AutoIndent() const { return Indenting; }
    void SetAutoIndent(bool autoIndent);

    // Counted from 0. In a selection the caret is the end that moves.
    TPosition GetCaretPosition() const;
    // Counted from 1.
    int GetCaretLine() const { return GetCaretPosition().Row + 1; }
    int GetCaretColumn() const { return GetCaretPosition().Col + 1; }

    // The line in which the caret stands. The changes can be undone, and leave the caret after the new text.
    QString CaretLineText() const;
    void ReplaceCaretLine(const QString& text);
    void InsertLineAfterCaretLine(const QString& text);
    // The column counts from 1; one beyond the line means its end.
    void InsertInCaretLine(int column, const QString& text);

Q_SIGNALS:
    // Before a key acts, and after a key or a mouse button. Both count from 1.
    void OnPosChange(int col, int row);
    void OnModeChange(bool insertMode);
    void OnIndentChange(bool autoIndent);
    void OnLeftMarginChange(int margin);
    void OnTabStopChange(int tabStop);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PressEnter();
    void PressTab();
    void SelectOverwritten();
    void ReportPosition();

    bool Inserting = true;
    bool Indenting = false;
    int TabWidth = 5;
};

} // namespace editor
