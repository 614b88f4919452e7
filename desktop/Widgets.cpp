/*
 * Builds, fills and reads standard widgets through small free functions, many of which return the
 * widget they were given so that calls can be nested. The functions that fill or select block the
 * list's signals meanwhile, and those that read a selection all rest on SelectedPositions and its
 * sorted rows. Two helper objects do lasting work, a validator on an edit box and an event filter
 * on a view's viewport; each is a child of the widget it serves and is deleted with it.
 */
#include "desktop/Widgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QToolTip>

namespace {

// Accepts any text, but rewrites it first: Qt puts the changed text and caret back into the edit
// box.
class TOneLineValidator : public QValidator
{
public:
    TOneLineValidator(QString joint, QObject* parent) : QValidator(parent), Joint(std::move(joint)) {}

    State validate(QString& text, int& caret) const override
    {
        // The caret is counted before the text changes, by joining what stands to its left. With
        // the joint ", " a caret at 4 in "ab\ncd" has "ab\nc" before it, which becomes "ab, c", so
        // it moves to 5.
        caret = static_cast<int>(OneLine(text.left(caret)).size());
        text = OneLine(text);
        return Acceptable;
    }

private:
    QString OneLine(const QString& text) const
    {
        static const QRegularExpression lineBreak(u"\\R"_s);
        // \R takes a carriage return with its line feed as one break. Empty parts are skipped, so
        // several breaks in a row give one joint and those at the ends give none.
        return text.split(lineBreak, Qt::SkipEmptyParts).join(Joint);
    }

    QString Joint;
};

} // namespace

QLabel* Label(const QString& text)
{
    return Label("", text);
}

QLabel* Label(const char* name, const QString& text)
{
    auto* label = Named<QLabel>(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* Colored(QLabel* label, QColor color)
{
    // Works on a copy of the palette, so the label's other colours stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* Clipped(QLabel* label)
{
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QPushButton* Button(const char* name, const QString& caption, const QString& hint)
{
    return Hinted(Named<QPushButton>(name, caption), hint);
}

QFont FontNamed(const QString& name)
{
    QFont font = QApplication::font();
    // The two old names are turned away even where such a family is installed. A name that fits
    // neither branch leaves the application's font, and the size comes from that font in every
    // case.
    if (QFontDatabase::hasFamily(name) && name != u"System" && name != u"MS Sans Serif") {
        font.setFamilies({name});
    } else if (name.compare(u"Ravmono", Qt::CaseInsensitive) == 0) {
        font.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
        font.setStyleHint(QFont::Monospace);
    }
    return font;
}

void UseLightPalette(QWidget* window)
{
    const QPalette desktop = QApplication::palette();
    // Text darker than its background, or equally light, means a light theme: the window then
    // keeps the desktop's palette.
    if (desktop.color(QPalette::Window).lightness() >= desktop.color(QPalette::WindowText).lightness())
        return;
    const QColor face(239, 239, 239);
    // The arguments are, in order: window text, button, light, dark, mid, text, bright text, base
    // and window.
    QPalette light(Qt::black, face, Qt::white, face.darker(150), face.darker(130), Qt::black, Qt::white, Qt::white,
                   face);
    light.setColor(QPalette::Highlight, QColor(48, 140, 198));
    light.setColor(QPalette::HighlightedText, Qt::white);
    // The constructor gives the same colours to every state, so disabled text needs its grey set
    // apart.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        light.setColor(QPalette::Disabled, role, Qt::gray);
    window->setPalette(light);
}

bool CatchDroppedFocus(QWidget* holder)
{
    const QWidget* control = holder->focusWidget();
    // Visibility is asked relative to the holder, so a control is not taken for hidden just
    // because the holder itself is not on the screen.
    if (!control || (control->isEnabled() && control->isVisibleTo(holder)))
        return false;
    holder->setFocus();
    return true;
}

bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void KeepOnOneLine(QLineEdit* edit, const QString& joint)
{
    edit->setValidator(new TOneLineValidator(joint, edit));
}

void SetItems(QListWidget* list, const QStringList& items)
{
    // The blocker silences the list but not its model, so the view still follows the change.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
}

void SetItems(QComboBox* list, const QStringList& items)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
    // A combo box selects its first item when an empty one is filled; this takes that back.
    list->setCurrentIndex(-1);
}

void SelectItem(QListWidget* list, int position)
{
    const QSignalBlocker quiet(list);
    list->clearSelection();
    // In a list of three, position 3 becomes -1, which leaves no current row either.
    list->setCurrentRow(position < list->count() ? position : -1, QItemSelectionModel::ClearAndSelect);
}

void SelectItem(QComboBox* list, int position)
{
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(position < list->count() ? position : -1);
}

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

QList<int> SelectedPositions(const QListWidget* list)
{
    QList<int> positions;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        positions << index.row();
    // The selection model gives its indexes in no promised order, so rows picked as 5 and then 2
    // are put back to 2, 5.
    std::sort(positions.begin(), positions.end());
    return positions;
}

QStringList SelectedItems(const QListWidget* list)
{
    QStringList items;
    for (const int position : SelectedPositions(list))
        items << list->item(position)->text();
    return items;
}

int SelectedPosition(const QListWidget* list)
{
    return SelectedPositions(list).value(0, -1);
}

QString SelectedItem(const QListWidget* list)
{
    return SelectedItems(list).value(0);
}

QStringList MemoLines(const QPlainTextEdit* memo)
{
    // toPlainText would turn every no-break space into a blank.
    QString text = memo->document()->toRawText();
    // In raw text a paragraph separator stands between blocks and a line separator marks a break
    // within one. Both count as line ends here.
    return SplitLines(text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n'));
}

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines)
{
    memo->setPlainText(JoinLines(lines));
}

TCursorScope::TCursorScope(Qt::CursorShape shape)
{
    // Qt keeps override cursors on a stack, so scopes may nest: each destructor takes off one
    // cursor and the one below shows again.
    QApplication::setOverrideCursor(shape);
}

TCursorScope::~TCursorScope()
{
    QApplication::restoreOverrideCursor();
}

void ShowTextTip(const QPoint& globalPosition, const QString& text, QWidget* widget, const QRect& place)
{
    // The conversion escapes any markup in the text, and the rich text that results lets a long
    // tip wrap.
    QToolTip::showText(globalPosition, Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), widget, place);
}

namespace {

class TCutTextTips : public QObject
{
public:
    explicit TCutTextTips(QAbstractItemView* view) : QObject(view), View(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        // The filter sits on the viewport, so the event's position is already in the coordinates
        // that indexAt expects.
        const QModelIndex index = View->indexAt(help->pos());
        const QString text = index.data().toString();
        const QRect place = View->visualRect(index);
        // Qt's styles leave this margin on both sides of an item's text. With a metric of 2 it
        // comes to 6, so a text of 95 pixels counts as cut in a cell of 100.
        const int margins = 2 * (View->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + 1);
        // Returning false leaves the event to the view, which can still show a tip of its own.
        if (!index.isValid() || View->fontMetrics().horizontalAdvance(text) + margins <= place.width())
            return false;
        ShowTextTip(help->globalPos(), text, View->viewport(), place);
        return true;
    }

private:
    QAbstractItemView* View;
};

} // namespace

void ShowCutTextsAsTips(QAbstractItemView* view)
{
    view->viewport()->installEventFilter(new TCutTextTips(view));
}

void OpenCellsWithF2(QTableWidget* grid)
{
    // The shortcut works while the grid itself has the focus, not while an editor inside a cell
    // has it. With no current cell, row and column are both -1.
    QObject::connect(new QShortcut(Qt::Key_F2, grid, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated, grid,
                     [grid] { Q_EMIT grid->cellDoubleClicked(grid->currentRow(), grid->currentColumn()); });
}

void GiveLetters(QMessageBox& box)
{
    QList<QAbstractButton*> buttons = box.buttons();
    std::ranges::sort(buttons, {}, [&box](QAbstractButton* button) { return box.standardButton(button); });
    QString taken;
    // Letters already marked are gathered from all buttons first, so that no earlier button is
    // given one that a later button has.
    for (const QAbstractButton* button : buttons) {
        if (const qsizetype mark = button->text().indexOf(u'&'); mark >= 0 && mark + 1 < button->text().size())
            taken += button->text()[mark + 1].toLower();
    }
    for (QAbstractButton* button : buttons) {
        QString text = button->text();
        const auto free = std::ranges::find_if(
            text, [&](QChar letter) { return letter.isLetter() && !taken.contains(letter.toLower()); });
        // A text with a mark keeps it, and one whose letters are all taken stays without.
        if (text.contains(u'&') || free == text.end())
            continue;
        // The letter is read before the insertion, which may move the text and leave the iterator
        // dangling. If "Нет" has taken its first letter, "Назад" becomes "Н&азад".
        taken += free->toLower();
        button->setText(text.insert(free - text.begin(), u'&'));
    }
}
