// The window that lists the subjects related to one subject, and hands back the one that is double-clicked.
#pragma once

#include "desktop/Form.h"

class QListWidget;

namespace editor {

class TFormViewPred : public TForm
{
public:
    // The result after a double click.
    static constexpr int SubjectChosen = 4;

    TFormViewPred(TLibraryContext& context, QWidget* parent, const QString& subject);

    // The chosen subject's position; the number of subjects if its name is not among them.
    int RelatedPos() const { return ChosenPosition; }

private:
    void FormShow() override;
    void Choose(const QString& subject);

    QString Subject;
    QListWidget* Dominants;
    QListWidget* Dependents;
    int ChosenPosition = 0;
};

} // namespace editor
