// The dialog that picks, among the subjects related to a row's own, those whose questions the row takes as well.
#pragma once

#include "composer/rules/SetRow.h"
#include "desktop/Form.h"

namespace composer {

// Positions of subjects.
struct TLinkedSubjects
{
    QList<int> Dominants;
    QList<int> Dependents;
};

class TFormChoicePreds : public TForm
{
public:
    TFormChoicePreds(TLibraryContext& context, QWidget* parent);

    // Changes the lists unless it is cancelled. A related subject that has no record is left out of them.
    void Edit(const QString& subject, TLinkedSubjects& lists);
    // As the dialog was left, by either button.
    bool AnyChecked() const;

private:
    class TRelatedList;

    TRelatedList* Dominants;
    TRelatedList* Dependents;
};

} // namespace composer
