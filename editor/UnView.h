// The window behind RUNVIEW: the bank by subject and topic, from which the teacher also deletes and asks to add.
#pragma once

#include "desktop/Form.h"

class QPushButton;
class QTabWidget;

namespace editor {

class TViewQuestionsPage;
class TViewSubjectsPage;

// Each showing reads the tables afresh; only its two check boxes stay as they were.
class TFormView : public TForm
{
public:
    TFormView(TLibraryContext& context, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void FormClose() override;
    bool OnQuestionsPage() const;
    void EnterPage();
    void LeaveEmptyPage();
    void RequestAddition(Qt::KeyboardModifiers keys);
    void DeleteChosen();

    QTabWidget* Notebook;
    TViewSubjectsPage* Subjects;
    TViewQuestionsPage* Questions;
    QPushButton* Add;
    QPushButton* Delete;
};

void RunView(TLibraryContext& context, QWidget* parent = nullptr);

} // namespace editor
