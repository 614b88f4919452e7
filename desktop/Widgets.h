// Making and filling the standard widgets the way every window does.
#pragma once

#include "storage/Text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace Colors {
inline constexpr QColor Navy(0, 0, 128);
inline constexpr QColor Green(0, 128, 0);
inline constexpr QColor Red(255, 0, 0);
} // namespace Colors

// The layout keeps room for it while it is hidden, so that nothing else comes under the pointer.
template <class Widget>
Widget* KeepingItsPlace(Widget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    return widget;
}

// A new widget with its object name; the rest goes to its constructor.
template <class Widget, class... Arguments>
Widget* Named(const char* name, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

template <class Widget>
Widget* Hinted(Widget* widget, const QString& hint)
{
    widget->setToolTip(hint);
    return widget;
}

// Shows a stored text as a tip, as plain text, while the pointer stays within `place` of `widget`.
void ShowTextTip(const QPoint& globalPosition, const QString& text, QWidget* widget, const QRect& place);
// A row or cell of the view whose text is cut shows it whole as a tip.
void ShowCutTextsAsTips(QAbstractItemView* view);
// F2 on a cell does what a double click on it does, as in any list, so that the keyboard reaches it too.
void OpenCellsWithF2(QTableWidget* grid);

template <class Widget>
Widget* Bold(Widget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    return widget;
}

// A label never reads its text as markup.
QLabel* Label(const QString& text);
QLabel* Label(const char* name, const QString& text = {});
QLabel* Colored(QLabel* label, QColor color);
// For a text of any length: the label takes the room that it is given, and never widens its window.
QLabel* Clipped(QLabel* label);
QPushButton* Button(const char* name, const QString& caption, const QString& hint = {});

// The font for a name from the settings. The platform's old names give the desktop's font, and a missing "Ravmono"
// its fixed-pitch one.
QFont FontNamed(const QString& name);

// The windows' given colours are made for a light background, so they keep one under a dark theme.
void UseLightPalette(QWidget* window);

// Qt hands the focus of a control that is disabled or hidden to the next one, whatever that does. Called first in
// focusNextPrevChild, this gives it to `holder` instead, and returns whether it did.
bool CatchDroppedFocus(QWidget* holder);

bool IsEnter(const QEvent* event);

// Keeps line breaks out of an edit box: pasted ones are dropped at the text's ends, and become `joint` within it.
void KeepOnOneLine(QLineEdit* edit, const QString& joint = {});

// Filling and selecting from code runs no handler. A position outside the list selects nothing.
void SetItems(QListWidget* list, const QStringList& items);
void SetItems(QComboBox* list, const QStringList& items);
void SelectItem(QListWidget* list, int position);
void SelectItem(QComboBox* list, int position);
QStringList Items(const QListWidget* list);
QStringList Items(const QComboBox* list);
// In list order.
QList<int> SelectedPositions(const QListWidget* list);
QStringList SelectedItems(const QListWidget* list);
// The first selected item: -1 and the empty text when there is none.
int SelectedPosition(const QListWidget* list);
QString SelectedItem(const QListWidget* list);

// A memo's lines are its stored lines, however they wrap on the screen.
QStringList MemoLines(const QPlainTextEdit* memo);
void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines);

// Shows a cursor, the hourglass unless another is given, while it lives.
class TCursorScope
{
public:
    explicit TCursorScope(Qt::CursorShape shape = Qt::WaitCursor);
    ~TCursorScope();
    Q_DISABLE_COPY_MOVE(TCursorScope)
};

// Each button of a message can be chosen with Alt and a letter of its own: Qt's Russian OK, Cancel, Abort, Retry and
// Ignore have none. A button takes the first letter of its text that no button before it has, in the order of Qt's
// standard buttons, so that a box always offers the same letters.
void GiveLetters(QMessageBox& box);
