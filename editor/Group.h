// The window behind RUNGROUP: records the groups of the specialties, moves them, and deletes them with their students.
#pragma once

#include "desktop/Form.h"
#include "editor/NameWidgets.h"

#include <QLabel>

namespace editor {

class TFormGroup : public TForm
{
public:
    explicit TFormGroup(TLibraryContext& context);

private:
    void FormShow() override;

    void ShowGroups(const QString& selected);
    void GroupPicked();
    void RecordGroup();
    void DeleteGroup();

    QLineEdit* GroupEdit;
    TPickList* GroupList;
    QLabel* GroupCount;
    TPickList* SpecialtyList;
    QLabel* SpecialtyCount;
};

void RunGroup(TLibraryContext& context);

} // namespace editor
