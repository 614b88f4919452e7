// The composer's control window: who gets a test, the rows of the question set, and the commands on both.
#pragma once

#include "composer/Ctrlchpt.h"
#include "composer/Ctrlfltr.h"
#include "composer/Ctrlprgs.h"
#include "composer/Ctrlsave.h"
#include "composer/Ctrlvwch.h"
#include "composer/SetGrid.h"
#include "composer/StudentLists.h"
#include "composer/WritingRun.h"

namespace composer {

// The presets are those of RUNCONTROLWITH: a group, and positions in the list of its students.
void RunControl(TLibraryContext& context, const QString& presetGroup, const QString& presetStudents);

class TFormControl : public TForm
{
public:
    TFormControl(TLibraryContext& context, const QString& presetGroup, const QString& presetStudents);

    // The window stays open while a command is under way.
    void reject() override;

private:
    void keyPressEvent(QKeyEvent* event) override;
    void FormShow() override;
    QPushButton* CommandButton(const char* name, const QString& caption, const QString& hint,
                               const std::function<void()>& command);
    void RunCommand(const std::function<void()>& command);
    void ShowSet();
    void ShowSetName(const QString& name);
    void ForgetRemovedSet(const QString& poolBefore);

    void AddRow();
    void DeleteRow();
    void MoveRow(int from, int to);
    void FilterRow();
    void OpenCell(int row, int column);
    void SelectQuestions();
    void LoadSet();
    void SaveSet();
    void WriteFiles(QuestionFiles files);

    QString PresetGroup;
    QString PresetStudents;
    TQuestionSet Set{Bank};
    bool Busy = false;

    TStudentLists* Students;
    TSetGrid* Grid;
    QPushButton* WriteNewButton = nullptr;
    std::vector<QPushButton*> RowButtons; // they need a row

    TFormChPredTem FormChPredTem{Context, this};
    TFormFilter FormFilter{Context, this};
    TFormSaveLoad FormSaveLoad{Context, this, Set};
    TFormProgres FormProgres{Context, this};
    TFormViewChoice FormViewChoice{Context, this};
    TFormPath FormPath{Context, this};
};

} // namespace composer
