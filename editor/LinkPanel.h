// The question editor's controls for the link to a next question.
#pragma once

#include "desktop/Context.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace editor {

class TFormViewNext;

class TLinkPanel : public QWidget
{
    Q_OBJECT

public:
    // The picker opens over `editor`.
    TLinkPanel(TLibraryContext& context, QWidget* editor);

    // The ID of the linked question, or NoLink.
    int Link() const { return LinkID; }
    void SetLink(int id);

    // The grid shows the link against these.
    void ListAnswers(const QStringList& answers);

Q_SIGNALS:
    void AboutToPick();

private:
    void SwitchLink(bool on);
    void PickQuestion();
    void ShowLink();

    TLibraryContext& Context;
    TFormViewNext* Picker;
    QCheckBox* LinkBox;
    QPushButton* PickButton;
    QCheckBox* GridBox;
    QTableWidget* Grid;
    int LinkID = NoLink;
};

} // namespace editor
