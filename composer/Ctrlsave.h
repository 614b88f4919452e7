// The list of saved sets, in which the current set is saved, another is chosen for loading, or one is removed.
#pragma once

#include "composer/Ctrledit.h"
#include "composer/NumberedGrid.h"
#include "composer/rules/SavedSets.h"

#include <QLabel>
#include <QPushButton>

namespace composer {

class TFormSaveLoad : public TForm
{
public:
    TFormSaveLoad(TLibraryContext& context, QWidget* parent, TQuestionSet& set);

    // The name that the set was saved under, if it was.
    std::optional<QString> Save();
    std::optional<TSavedSet> ChooseToLoad();

private:
    // One line of the list, with the name and file that it is being given.
    struct TLine
    {
        int Row = -1;
        QString Name;
        QString File;
    };

    bool Run(bool saveMode);
    void FormShow() override;
    void ListSets();
    void ShowLines();
    std::optional<TSavedSet> StoredAt(int row) const;
    TLine LineAt(int row) const;

    void EditCell(int row, int column);
    void ChooseFile();
    void SaveSet();
    void TakeSet();
    void RemoveSet();

    TQuestionSet& Set;
    QLabel* Purpose;
    TNumberedGrid* Grid;
    QPushButton* OkButton;
    QPushButton* RemoveButton;
    TFormEdit* FormEdit;

    bool SaveMode = false;
    std::vector<TSavedSet> Listed;
    TLine Edited; // one line at a time
    bool FileIsChosen = false;
};

} // namespace composer
