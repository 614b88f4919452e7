// The window behind RUNNEWTEM: adds topics to a subject at a chosen place, and rewrites them.
#pragma once

#include "desktop/Form.h"
#include "editor/NameWidgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace editor {

class TFormNewTema : public TForm
{
public:
    explicit TFormNewTema(TLibraryContext& context);

private:
    void FormShow() override;
    void FormClose() override { RememberPosition(); }

    void ShowSubjects(int subject, int topic);
    void SubjectChosen();
    void ShowTopics();
    void SelectTopic(int position);
    void TopicPicked();
    void NumberTyped();
    void PredecessorChosen();
    int Place() const;
    void StoreTopic();
    void Browse();
    void RememberPosition();

    QComboBox* SubjectBox;
    TPickList* TopicList;
    QLabel* TopicCount;
    QLineEdit* NumberEdit;
    QLineEdit* TopicEdit;
    QComboBox* PredecessorBox; // the topics' plain names
    QRadioButton* AtStart;
    QRadioButton* AtEnd;
    QButtonGroup* Ends;
    QPlainTextEdit* Description;
};

void RunNewTem(TLibraryContext& context);

} // namespace editor
