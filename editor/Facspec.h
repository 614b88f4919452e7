// The window behind RUNFACSPEC: makes and deletes faculties and their specialties, and changes a specialty's code.
#pragma once

#include "desktop/Form.h"
#include "editor/NameWidgets.h"

#include <QLabel>

namespace editor {

class TFormFacSpec : public TForm
{
public:
    explicit TFormFacSpec(TLibraryContext& context);

private:
    void FormShow() override;

    void FacultyPicked();
    void ShowSpecialties();
    void SelectSpecialty(int row);
    void SpecialtyPicked(int row);
    void Record();
    void Apply(FacultyChange change, const QString& faculty, const TSpecialty& typed);
    void ShowNewFaculty(const QString& faculty);
    void DeleteFaculty();
    void DeleteSpecialty();

    QLineEdit* FacultyEdit;
    TPickList* FacultyList;
    QLabel* FacultyCount;
    QLineEdit* SpecialtyEdit;
    QLineEdit* CodeEdit;
    TPickList* SpecialtyList;
    TPickList* CodeList;
    QLabel* SpecialtyCount;

    std::vector<TSpecialty> Shown; // of the selected faculty
    bool DeletesSpecialty = false; // what "Удалить" acts on, the faculty otherwise
};

void RunFacSpec(TLibraryContext& context);

} // namespace editor
