// The lists and input boxes of the windows that keep the bank's structure.
#pragma once

#include "desktop/Context.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace editor {

// The answer to an action on the empty row that the record of a faculty alone puts in a list of specialties.
inline const QString ChooseSpecialty = QStringLiteral("Необходимо выбрать специальность");

// A list in which the user picks one item. Code may highlight several.
class TPickList : public QListWidget
{
    Q_OBJECT

public:
    // Selects exactly these items, without a signal.
    void Highlight(const QStringList& texts);

Q_SIGNALS:
    // The user has selected an item, or has clicked the selected one again.
    void Picked();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// A list in which several items can be selected.
QListWidget* MultiList(const char* name);
// Adds to a sorted list the texts that it lacks.
void AddSorted(QListWidget* list, const QStringList& texts);
void RemoveItems(QListWidget* list, const QStringList& texts);

// Topics as they are listed: "1.  Введение".
QStringList AddNombers(QStringList names);

// The subject's topics in their order. A subject without a record or a readable topic table gives nothing and the
// warning "Нет файла с темами".
std::optional<QStringList> TopicsOrWarn(TLibraryContext& context, const QString& subject);

// The list under its heading.
QLayout* Headed(const QString& heading, QWidget* list);
// "Выход", which closes the window.
QWidget* ExitButton(QDialog* window, const QString& hint = {});
// "Записать", which Enter presses.
QPushButton* RecordButton(const QString& hint);

// A name is one line: pasted line breaks are dropped.
QLineEdit* NameEdit(const char* name, int width);
// Takes digits and blanks.
QLineEdit* DigitsEdit(const char* name, int width);
// Removes the blanks from the box and returns what is left.
QString RemoveBlanks(QLineEdit* edit);

} // namespace editor
