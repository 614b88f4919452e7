/*
 * Steps through the questions of the bank and returns the ID of the one the teacher accepts.
 * Choose sets the starting position and the present link and runs the window, FormShow shows the
 * first question, and ShowQuestion serves each later step. TakeShown puts the ID into LinkID
 * before it accepts, while cancelling makes Choose return no value.
 */
#include "editor/Unviewnx.h"

#include "controls/PictureWindow.h"
#include "controls/QuestionView.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"

namespace editor {

TFormViewNext::TFormViewNext(TLibraryContext& context, QWidget* parent)
    : TForm(context, parent, {}, {640, 461}), Back(Button("ButPrev", u"<<"_s, u"Предыдущий вопрос"_s)),
      Forward(Button("ButNext", u">>"_s, u"Следующий вопрос"_s)), Done(Bold(Button("OKBtn", u"Готово"_s))),
      BigPicture(new TPictureWindow(this))
{
    auto* cancel = Button("CancelBtn", u"Отмена"_s);
    // Made here and not in the initialiser list, because its layout takes the buttons, the local
    // cancel among them.
    View = new TQuestionView(Guard, FontNamed(Settings.FontName(u"System"_s)),
                             Column({Row({Back, Forward}), Row({Done, cancel})}));
    setLayout(Column({View}));
    Done->setDefault(true);

    On(Back, &QPushButton::clicked, [this] { ShowQuestion(Position - 1); });
    On(Forward, &QPushButton::clicked, [this] { ShowQuestion(Position + 1); });
    On(Done, &QPushButton::clicked, &TFormViewNext::TakeShown);
    On(cancel, &QPushButton::clicked, [this] { reject(); });
    On(View, &TQuestionView::EnlargeRequested, [this](const QImage& picture) { BigPicture->ShowPicture(picture); });
}

std::optional<int> TFormViewNext::Choose(int position, int link)
{
    Position = position;
    LinkID = link;
    return ShowModal() == Accepted ? std::optional(LinkID) : std::nullopt;
}

void TFormViewNext::FormShow()
{
    // If the bank cannot be read, there is nothing to step from or to hand back.
    for (QPushButton* button : {Back, Forward, Done})
        button->setEnabled(false);
    if (Bank.Questions().Count() == 0) {
        Dialogs.ShowError(u"База вопросов пуста"_s);
        return reject();
    }
    ShowQuestion(Position);
}

void TFormViewNext::FormClose()
{
    View->CloseMedia();
    BigPicture->hide();
}

void TFormViewNext::ShowQuestion(int position)
{
    const int last = Bank.Questions().Count() - 1;
    // With 5 questions, 9 becomes 4 and -1 becomes 0.
    position = std::max(0, std::min(position, last));
    const TQuestion question = Bank.Questions().Read(position);
    // Position moves only after Read has returned. If Read throws, it still belongs to the
    // question on the screen, and the next step starts from there.
    Position = position;
    setWindowTitle(question.Subject + u", "_s + question.Topic);
    Back->setEnabled(position > 0);
    Forward->setEnabled(position < last);
    Done->setEnabled(true);
    View->ShowQuestion(question);
}

void TFormViewNext::TakeShown()
{
    const int id = View->Question().ID;
    // A link has to fit 16 bits, -32768 to 32767. An ID such as 40000 leaves LinkID as Choose
    // received it, and Choose returns that.
    if (std::in_range<qint16>(id))
        LinkID = id;
    else
        Dialogs.ShowError(u"Номер вопроса вне допустимого диапазона"_s);
    accept();
}

} // namespace editor
