// The window in which the teacher picks, from the whole bank, the question that is to follow the edited one.
#pragma once

#include "desktop/Form.h"

class QPushButton;
class TPictureWindow;
class TQuestionView;

namespace editor {

// Keep one for the editor's lifetime: its check boxes stay as they are from one showing to the next.
class TFormViewNext : public TForm
{
public:
    TFormViewNext(TLibraryContext& context, QWidget* parent);

    // Shows the window modally on the question at `position` of the bank, or on the nearest one. "Готово" gives the
    // shown question's ID, or `link` if that ID is unusable; cancelling and an empty bank give nothing.
    std::optional<int> Choose(int position, int link);

private:
    void FormShow() override;
    void FormClose() override;
    void ShowQuestion(int position);
    void TakeShown();

    QPushButton* Back;
    QPushButton* Forward;
    QPushButton* Done;
    TQuestionView* View;
    TPictureWindow* BigPicture;
    int Position = 0;
    int LinkID = NoLink;
};

} // namespace editor
