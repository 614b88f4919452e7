/*
 * A plain text memo with an insert and an overwrite mode, its own Tab and Enter, and operations on
 * the line that holds the caret. Key presses are sorted in keyPressEvent: some are handled here,
 * and the rest go to Qt after the overwritten character has been selected if need be. Each change
 * of a setting and each key or mouse event that may move the caret is reported by a signal. Edits
 * work on a copy of the text cursor, which must be set back for the caret to follow.
 */
#include "editor/ExtMemo.h"

#include "desktop/Widgets.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <algorithm>

namespace editor {
namespace {

constexpr int InsertCaretWidth = 2;
constexpr int OverwriteCaretWidth = 4;

qsizetype LeadingBlanks(const QString& line)
{
    // Blanks alone count, so a tab character ends the indent.
    return std::find_if(line.begin(), line.end(), [](QChar letter) { return letter != u' '; }) - line.begin();
}

bool TypesCharacter(const QKeyEvent& event)
{
    // Backspace, Escape and the like also carry a text, but it is a control character, and with
    // Ctrl a key is a command. Neither may overwrite anything.
    return !event.text().isEmpty() && event.text().front().category() != QChar::Other_Control &&
           !event.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

TExtMemo::TExtMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setCursorWidth(InsertCaretWidth);
}

void TExtMemo::SetInsertMode(bool insertMode)
{
    Inserting = insertMode;
    setCursorWidth(insertMode ? InsertCaretWidth : OverwriteCaretWidth);
    Q_EMIT OnModeChange(insertMode);
}

void TExtMemo::SetLeftMargin(int margin)
{
    setViewportMargins(margin, 0, 0, 0);
    Q_EMIT OnLeftMarginChange(margin);
}

void TExtMemo::SetTabStop(int tabStop)
{
    TabWidth = tabStop;
    Q_EMIT OnTabStopChange(tabStop);
}

void TExtMemo::SetAutoIndent(bool autoIndent)
{
    Indenting = autoIndent;
    Q_EMIT OnIndentChange(autoIndent);
}

TExtMemo::TPosition TExtMemo::GetCaretPosition() const
{
    const QTextCursor caret = textCursor();
    return {caret.blockNumber(), caret.positionInBlock()};
}

QString TExtMemo::CaretLineText() const
{
    return textCursor().block().text();
}

void TExtMemo::ReplaceCaretLine(const QString& text)
{
    QTextCursor caret = textCursor();
    caret.movePosition(QTextCursor::StartOfBlock);
    // The line is selected without its break, and the inserted text takes the place of the
    // selection.
    caret.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    caret.insertText(text);
    setTextCursor(caret);
}

void TExtMemo::InsertLineAfterCaretLine(const QString& text)
{
    QTextCursor caret = textCursor();
    // The edit block makes one undo step of the new line and its text.
    caret.beginEditBlock();
    caret.movePosition(QTextCursor::EndOfBlock);
    caret.insertBlock();
    caret.insertText(text);
    caret.endEditBlock();
    setTextCursor(caret);
}

void TExtMemo::InsertInCaretLine(int column, const QString& text)
{
    QTextCursor caret = textCursor();
    const QTextBlock line = caret.block();
    // Columns count from 1, and a block's length includes its line break. For "abc" the length is
    // 4, so column 4 is the end of the text and a column of 9 is brought back to it.
    caret.setPosition(line.position() + std::clamp(column, 1, line.length()) - 1);
    caret.insertText(text);
    setTextCursor(caret);
}

void TExtMemo::keyPressEvent(QKeyEvent* event)
{
    // This tells where the caret is before the key takes effect; the release of the key tells
    // where it has gone.
    if (!textCursor().hasSelection())
        ReportPosition();

    const int key = event->key();
    if (key == Qt::Key_Backtab) {
        // Tab belongs to the text, so this is the keyboard's way out.
        QWidget::focusNextPrevChild(false); // NOLINT(bugprone-parent-virtual-call): a memo keeps the focus
    } else if (key == Qt::Key_Tab && event->modifiers().testFlag(Qt::ControlModifier)) {
        event->ignore(); // it turns the pages of a notebook
    } else if (isReadOnly()) {
        // Comes before Tab and Enter, whose handlers change the text without asking whether that
        // is allowed.
        QPlainTextEdit::keyPressEvent(event);
    } else if (key == Qt::Key_Tab) {
        PressTab();
    } else if (IsEnter(event)) {
        PressEnter();
    } else {
        if (!Inserting && TypesCharacter(*event))
            SelectOverwritten();
        QPlainTextEdit::keyPressEvent(event);
    }
}

void TExtMemo::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    ReportPosition();
}

void TExtMemo::mousePressEvent(QMouseEvent* event)
{
    // Qt moves the caret first, so that the new place is reported.
    QPlainTextEdit::mousePressEvent(event);
    ReportPosition();
}

void TExtMemo::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    ReportPosition();
}

// With Shift too it starts a real line, where Qt would only break the line on the screen.
void TExtMemo::PressEnter()
{
    QTextCursor caret = textCursor();
    const QTextBlock line = caret.block();
    // When overwriting, Enter goes to the start of the next line if that has text. Otherwise, as
    // on the last line, it inserts a break.
    if (!Inserting && !line.next().text().isEmpty())
        caret.setPosition(line.next().position());
    else
        caret.insertText(u'\n' + QString(Inserting && Indenting ? LeadingBlanks(line.text()) : 0, u' '));
    // When inserting with indent on, a line that begins with two blanks gives the new line two as
    // well.
    setTextCursor(caret);
}

void TExtMemo::PressTab()
{
    QTextCursor caret = textCursor();
    // The selected text stays; without this the inserted blanks would replace it.
    caret.clearSelection();
    if (TabWidth > 0) {
        // Goes to the next multiple of TabWidth: with 8, position 10 takes 6 blanks and position
        // 16 takes a full 8. A width of 0 makes Tab do nothing and also keeps the division from
        // failing.
        const int blanks = TabWidth - caret.positionInBlock() % TabWidth;
        if (Inserting)
            caret.insertText(QString(blanks, u' '));
        else
            caret.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, blanks);
    }
    setTextCursor(caret);
}

void TExtMemo::SelectOverwritten()
{
    const QTextCursor caret = textCursor();
    // The typed character then replaces the selected one. At the end of a line nothing is
    // selected, since the line break would be swallowed, and a selection that exists is replaced
    // as it is.
    if (!caret.hasSelection() && !caret.atBlockEnd())
        moveCursor(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
}

void TExtMemo::ReportPosition()
{
    Q_EMIT OnPosChange(GetCaretColumn(), GetCaretLine());
}

} // namespace editor
