/*
 * Backs the editor's windows with ready-made lists, buttons and input boxes, plus helpers that
 * change a list's contents. TPickList funnels the user's selecting into its signal Picked:
 * selectionCommand limits a selection to one item, selectionChanged reports a change, and
 * mousePressEvent covers the click that changes nothing. Highlight goes round all three through
 * the selection model. The other functions keep no state: they build a widget or work on the one
 * they are given.
 */
#include "editor/NameWidgets.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QMouseEvent>
#include <QRegularExpressionValidator>

namespace editor {

void TPickList::Highlight(const QStringList& texts)
{
    // The selection model still calls selectionChanged below, so the list itself is muted to hold
    // Picked back.
    const QSignalBlocker quiet(this);
    QItemSelection selection;
    for (int row = 0; row < count(); ++row) {
        if (texts.contains(item(row)->text()))
            selection.select(model()->index(row, 0), model()->index(row, 0));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!selection.isEmpty())
        scrollTo(selection.first().topLeft());
}

QItemSelectionModel::SelectionFlags TPickList::selectionCommand(const QModelIndex& index, const QEvent* /*event*/) const
{
    // A press beside the items gives an invalid index and leaves the selection alone. On an item
    // the held keys are ignored, so Ctrl or Shift cannot add a second one.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void TPickList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListWidget::selectionChanged(selected, deselected);
    // Clearing the selection also comes here and must not count as a pick.
    if (selectionModel()->hasSelection())
        Q_EMIT Picked();
}

void TPickList::mousePressEvent(QMouseEvent* event)
{
    // Must be read before the base class handles the press and changes the selection. It holds
    // when the clicked row is the sole selected one; then the selection stays as it is,
    // selectionChanged is not called, and Picked has to be sent here. With rows 1 and 2
    // highlighted, a click on 2 is a real change and is reported there.
    const bool again = SelectedPositions(this) == QList{indexAt(event->position().toPoint()).row()};
    QListWidget::mousePressEvent(event);
    if (again)
        Q_EMIT Picked();
}

QListWidget* MultiList(const char* name)
{
    auto* list = Named<QListWidget>(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// The list must already be in NameLess order, since the place is found by binary search. Adding B
// and C to A, C puts B in row 1, then finds C in row 2 and skips it.
void AddSorted(QListWidget* list, const QStringList& texts)
{
    const QSignalBlocker quiet(list);
    QStringList items = Items(list);
    for (const QString& text : texts) {
        const auto place = std::lower_bound(items.cbegin(), items.cend(), text, NameLess) - items.cbegin();
        if (place < items.size() && items[place] == text)
            continue;
        // The copy grows along with the list, so the next place found in it is also the right row.
        items.insert(place, text);
        list->insertItem(static_cast<int>(place), text);
    }
}

void RemoveItems(QListWidget* list, const QStringList& texts)
{
    // Runs from the bottom up, because taking a row out shifts those below it. takeItem hands the
    // item over, hence the delete.
    for (int row = list->count() - 1; row >= 0; --row) {
        if (texts.contains(list->item(row)->text()))
            delete list->takeItem(row);
    }
}

QStringList AddNombers(QStringList names)
{
    for (int i = 0; i < names.size(); ++i)
        names[i].prepend(QString::number(i + 1) + u".  "_s);
    return names;
}

// A readable but empty topic table gives an empty list without a warning, so callers must tell
// that from nullopt. Errors other than TTableError pass through.
std::optional<QStringList> TopicsOrWarn(TLibraryContext& context, const QString& subject)
{
    try {
        return context.Bank.Topics(subject).Names();
    } catch (const TTableError&) {
        context.Dialogs.Warn(u"Нет файла с темами"_s);
        return std::nullopt;
    }
}

QLayout* Headed(const QString& heading, QWidget* list)
{
    QLabel* header = Label(heading);
    // Shape and shadow are different enums; the int avoids combining them directly, which C++20
    // deprecates.
    header->setFrameStyle(int{QFrame::Panel} | QFrame::Raised);
    header->setMargin(3);
    // The label is not tied to the list, so assistive tools get the heading from here.
    list->setAccessibleName(heading);
    QLayout* column = Column({header, Grow(list)});
    column->setSpacing(0);
    return column;
}

QWidget* ExitButton(QDialog* window, const QString& hint)
{
    QPushButton* button = Button("CancelBtn", u"Выход"_s, hint);
    QObject::connect(button, &QPushButton::clicked, window, &QDialog::reject);
    return button;
}

QPushButton* RecordButton(const QString& hint)
{
    QPushButton* button = Button("OKBtn", u"Записать"_s, hint);
    button->setDefault(true);
    return button;
}

QLineEdit* NameEdit(const char* name, int width)
{
    auto* edit = Named<QLineEdit>(name);
    edit->setMaxLength(width);
    KeepOnOneLine(edit);
    return edit;
}

QLineEdit* DigitsEdit(const char* name, int width)
{
    auto* edit = Named<QLineEdit>(name);
    edit->setMaxLength(width);
    // The pattern also matches an empty box. The validator belongs to the box and is deleted with
    // it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9 ]*"_s), edit));
    // Leaves room for three digits more than can be typed: a width of 4 gives a box seven zeros
    // wide.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(u'0') * (width + 3));
    return edit;
}

QString RemoveBlanks(QLineEdit* edit)
{
    edit->setText(edit->text().remove(u' '));
    return edit->text();
}

} // namespace editor
