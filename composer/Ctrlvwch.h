// The set browser: it shows the pool question by question, and deletes single questions from it.
#pragma once

#include "composer/Ctrlbgpc.h"
#include "controls/ArrowButtons.h"
#include "controls/QuestionView.h"
#include "desktop/Form.h"

namespace composer {

class TFormViewChoice : public TForm
{
public:
    TFormViewChoice(TLibraryContext& context, QWidget* parent);

    void Browse(const QString& poolFile);

private:
    void FormShow() override;
    void FormClose() override;
    void ShowQuestion(int position);
    void DeleteQuestion();

    QLabel* Total;
    TArrowButtons* Arrows;
    QPushButton* DeleteButton;
    TQuestionView* View = nullptr;
    TFormBigPicture* FormBigPicture;

    QString PoolFile;
    std::optional<TQuestionTable> Pool; // its current record is the one shown
};

} // namespace composer
