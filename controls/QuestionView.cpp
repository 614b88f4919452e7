#include "controls/QuestionView.h"

#include "desktop/Layout.h"
#include "desktop/MediaPlayer.h"
#include "desktop/Pictures.h"
#include "desktop/Widgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

const QString AnswersHeading = u"ответы"_s;

QPlainTextEdit* ReadOnlyMemo(const char* name, const QFont& font)
{
    auto* memo = Named<QPlainTextEdit>(name);
    memo->setReadOnly(true);
    memo->setFont(font);
    memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    return memo;
}

QLabel* Value(const char* name)
{
    return Colored(Label(name), Colors::Navy);
}

QLayout* Fact(const char* name, const QString& caption, QLabel* value)
{
    return Row({Label(name, caption), Stretch, value});
}

} // namespace

TQuestionView::TQuestionView(TGuard& guard, const QFont& memoFont, QLayout* controls, const TQuestionViewNames& names)
    : Text(Hinted(ReadOnlyMemo("DBMemo1", memoFont), u"Вопрос"_s)), Notebook(Named<QTabWidget>(names.Notebook)),
      Correct(MakePage(names.CorrectMemo, "Label1", AnswersHeading, memoFont)),
      Wrong(MakePage(names.WrongMemo, "Label2", AnswersHeading, memoFont)),
      Feedback(MakePage("DBMemo4", names.FeedbackLabel, {}, memoFont)),
      Picture(Hinted(Named<TPictureBox>("DBImage1"), u"Дважды щелкните чтобы увеличить"_s)),
      Player(Named<TMediaPlayer>(names.MediaPlayer, guard)),
      PictureSwitch(Hinted(Named<QCheckBox>("CheckBox1", u" Рисунок"_s), u"Просмотр рисунков"_s)),
      MediaSwitch(Hinted(Named<QCheckBox>("CheckBox2", u" Медиа-файл"_s), u"Просмотр медиа-файлов"_s)),
      Kind(Value(names.KindLabel)), Course(Value("DBText1")), Seconds(Value("DBText2")), Difficulty(Value("DBText3"))
{
    Notebook->addTab(Correct.Page, u"Правильные"_s);
    Notebook->addTab(Wrong.Page, u"Неправильные"_s);
    Notebook->addTab(Feedback.Page, u"Отзыв"_s);
    Notebook->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    Picture->setFrameShape(QFrame::StyledPanel);
    Picture->setMinimumSize(240, 100);
    PictureSwitch->setChecked(true);

    auto* enlarge = Named<QTabBar>("TabSet1");
    enlarge->addTab(u"Увеличить"_s);
    enlarge->setShape(QTabBar::RoundedSouth);
    enlarge->setExpanding(false);
    enlarge->setDrawBase(false);
    enlarge->setFocusPolicy(Qt::NoFocus);
    auto* pictureWithTab = Column({Grow(Picture), enlarge});
    pictureWithTab->setSpacing(0);
    auto* facts = Column({
        Fact("Label4", u"Тип вопроса :"_s, Kind),
        Fact("Label5", u"Курс :"_s, Course),
        Fact("Label6", u"Время решения :"_s, Seconds),
        Fact("Label7", u"Сложность :"_s, Difficulty),
    });
    facts->setSpacing(1);

    setLayout(Row({
        Grow(Column({Label(names.TextLabel, u"Вопрос :"_s), Grow(Text), Grow(Notebook)}), 3),
        Grow(Column({
                 Label("Label10", u"Рисунок :"_s),
                 Grow(pictureWithTab),
                 Player,
                 Row({PictureSwitch, MediaSwitch}),
                 facts,
                 controls,
             }),
             2),
    }));
    layout()->setContentsMargins({});

    guard.Connect(PictureSwitch, &QCheckBox::toggled, this, &TQuestionView::ShowPicture);
    guard.Connect(MediaSwitch, &QCheckBox::toggled, this, &TQuestionView::ShowMedia);
    guard.Connect(Picture, &TPictureBox::DoubleClicked, this, &TQuestionView::Enlarge);
    enlarge->installEventFilter(this);
}

TQuestionView::TAnswerPage TQuestionView::MakePage(const char* memoName, const char* labelName, const QString& heading,
                                                   const QFont& font)
{
    QLabel* label = Label(labelName, heading);
    QPlainTextEdit* memo = ReadOnlyMemo(memoName, font);
    return {Page(Column({label, Grow(memo)})), label, memo};
}

void TQuestionView::ShowQuestion(const TQuestion& question)
{
    Shown = question;
    Text->setPlainText(Shown.Text);
    SetMemoLines(Correct.Memo, Shown.CorrectLines);
    SetMemoLines(Wrong.Memo, Shown.WrongLines);
    SetMemoLines(Feedback.Memo, Shown.FeedbackLines);
    Course->setNum(Shown.Course);
    Seconds->setNum(Shown.Seconds);
    Difficulty->setText(Shown.Difficulty.Text());
    SetBook();
    ShowPicture();
    ShowMedia();
}

void TQuestionView::SetBook()
{
    const QuestionKind kind = Shown.Kind;
    if (IsKnownKind(kind)) {
        Kind->setText(KindCaption(kind));
        Notebook->setVisible(UsesCorrectLines(kind));
        // The pages that are taken out stay the notebook's children.
        while (Notebook->count() > 1)
            Notebook->removeTab(1);
        if (UsesWrongLines(kind))
            Notebook->addTab(Wrong.Page, HasKeyLines(kind) ? u"Список"_s : u"Неправильные"_s);
        if (UsesFeedbackLines(kind))
            Notebook->addTab(Feedback.Page, HasKeyLines(kind) ? u"Список #2"_s : u"Отзыв"_s);
        Wrong.Heading->setText(HasKeyLines(kind) ? QString() : AnswersHeading);
    }
    if (Shown.Difficulty.IsLearningFrame())
        Kind->setText(u"Кадр динамики"_s);
    Notebook->setCurrentIndex(0);
}

void TQuestionView::ShowPicture()
{
    Picture->SetPicture(PictureSwitch->isChecked() ? DecodePicture(Shown.Picture) : QImage());
}

void TQuestionView::ShowMedia()
{
    if (MediaSwitch->isChecked() && !Shown.Media.isEmpty())
        Player->Open(Shown.Media);
    else
        Player->Close();
}

void TQuestionView::CloseMedia()
{
    Player->Close();
}

void TQuestionView::Enlarge()
{
    if (!Picture->Picture().isNull())
        Q_EMIT EnlargeRequested(Picture->Picture());
}

bool TQuestionView::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    Enlarge();
    return true;
}
