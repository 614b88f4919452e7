// The window behind RUNSPECPRED: gives each specialty its subjects, and a level of difficulty for each of them.
#pragma once

#include "bank/Curriculum.h"
#include "desktop/Form.h"
#include "editor/NameWidgets.h"

namespace editor {

class TFormSpecPred : public TForm
{
public:
    explicit TFormSpecPred(TLibraryContext& context);

private:
    void FormShow() override;

    void LoadSpecialty();
    void AddSubjects();
    void RemoveSubjects();
    void ChooseLevels();
    void Record();

    TPickList* SpecialtyList;
    QListWidget* OtherSubjects;
    QListWidget* OwnSubjects;
    std::optional<TCurriculum> Curriculum; // what OwnSubjects shows; nothing while no specialty is loaded
};

void RunSpecPred(TLibraryContext& context);

} // namespace editor
