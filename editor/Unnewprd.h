// The window behind RUNNEWPRED: makes subjects and sets their dominant and subordinate subjects.
#pragma once

#include "desktop/Form.h"
#include "editor/NameWidgets.h"

#include <QComboBox>

namespace editor {

class TFormNewPredmet : public TForm
{
public:
    explicit TFormNewPredmet(TLibraryContext& context);

private:
    void FormShow() override;
    void FormClose() override { RememberPosition(); }

    QLayout* RelationRow(const QString& heading, QListWidget* list, QPushButton* add, QPushButton* remove,
                         QPushButton* clear);
    void ShowSubject(int position);
    void SubjectTyped();
    void ShowRelations(const TSubject& subject);
    void SaveSubject();
    void Browse();
    void RememberPosition();

    QComboBox* SubjectBox;
    QListWidget* Candidates;
    QListWidget* Dominants;
    QListWidget* Dependents;
    QString CurrentSubject; // the stored subject that the box names; empty while a new name is being typed
};

void RunNewPred(TLibraryContext& context);

} // namespace editor
