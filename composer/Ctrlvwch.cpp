/*
 * Shows the questions of a pool file one at a time and deletes single ones. Browse notes the file
 * and runs the window; FormShow opens the pool, and from then on the arrows and DeleteQuestion
 * both go through ShowQuestion, which counts the questions anew each time. An empty pool closes
 * the window.
 */
#include "composer/Ctrlvwch.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

namespace composer {

TFormViewChoice::TFormViewChoice(TLibraryContext& context, QWidget* parent)
    : TForm(context, parent, {}, {640, 461}), Total(Colored(Label("Label12"), Colors::Green)),
      Arrows(new TArrowButtons("ButPrev", "ButNext")),
      DeleteButton(Button("ButDel", u"Удалить"_s, u"Удалить предмет, тему, вопрос"_s)),
      FormBigPicture(new TFormBigPicture(this))
{
    QPushButton* exit = Bold(Button("OKBtn", u"Выход"_s));
    View = new TQuestionView(Guard, FontNamed(Settings.FontName(u"Ravmono"_s)),
                             Column({Row({Label("Label11", u"Всего вопросов в наборе :"_s), Stretch, Total}), Arrows,
                                     Row({DeleteButton, exit})}));
    setLayout(Column({View}));
    exit->setDefault(true);

    On(Arrows, &TArrowButtons::Moved, &TFormViewChoice::ShowQuestion);
    On(DeleteButton, &QPushButton::clicked, &TFormViewChoice::DeleteQuestion);
    On(exit, &QPushButton::clicked, [this] { accept(); });
    On(View, &TQuestionView::EnlargeRequested, [this](const QImage& picture) { FormBigPicture->ShowModal(picture); });
}

void TFormViewChoice::Browse(const QString& poolFile)
{
    PoolFile = poolFile;
    ShowModal();
    // Destroys the table object as soon as the window is closed, not at the next Browse.
    Pool.reset();
}

void TFormViewChoice::FormShow()
{
    // What stays if the pool cannot be read.
    setWindowTitle({});
    Total->clear();
    Arrows->SetPlace(0, 0);
    DeleteButton->setEnabled(false);
    View->ShowQuestion({});

    Pool.emplace(PoolFile);
    ShowQuestion(0);
}

void TFormViewChoice::FormClose()
{
    View->CloseMedia();
}

void TFormViewChoice::ShowQuestion(int position)
{
    const int count = Pool->Count();
    Total->setNum(count);
    // Has to return before a position is worked out, since count - 1 would be -1.
    if (count == 0) {
        Dialogs.Inform(u"Набор пуст"_s);
        return accept();
    }
    // After the last question is deleted the position can lie past the end: with 4 questions left,
    // position 4 becomes 3.
    position = std::min(position, count - 1);
    const TQuestion question = Pool->Read(position);
    setWindowTitle(u"№%1  %2, %3"_s.arg(QString::number(position + 1), question.Subject, question.Topic));
    Arrows->SetPlace(position, count);
    DeleteButton->setEnabled(true);
    View->ShowQuestion(question);
}

void TFormViewChoice::DeleteQuestion()
{
    if (!Dialogs.Confirm(u"Удалить вопрос?"_s))
        return;
    Pool->Table().Delete();
    // Record numbers start at 1 and positions at 0, so the question at the deleted one's place is
    // shown next.
    ShowQuestion(Pool->Table().GetRecNo() - 1);
}

} // namespace composer
