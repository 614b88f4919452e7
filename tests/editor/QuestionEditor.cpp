/*
 * Drives the question editor through its widgets, found by object name, and reads the outcome back
 * from the bank. The helpers that touch the editor go through `Window`, which is set only while
 * the `work` given to `InEditor` runs, so they must be called from inside it.
 */
#include "QuestionEditor.h"

#include "controls/ChkList.h"

#include <QTabWidget>

using testing::ElementsAre;

void TQuestionEditorTest::InEditor(const std::function<void()>& work)
{
    InModal([&] { editor::RunNewBilet(Context); },
            [&](QWidget& window) {
                Window = &window;
                work();
            });
    // The window does not outlive the call, so the pointer must not either.
    Window = nullptr;
}

void TQuestionEditorTest::ChooseKind(QuestionKind kind)
{
    OpenPage(u"Вопрос"_s);
    Choose(*Window, "TabSet1", KindCaption(kind));
}

void TQuestionEditorTest::ChooseTopic(const QString& subject, int topic)
{
    OpenPage(u"Общие"_s);
    Choose(*Window, "ComboBox1", subject);
    ClickItem(*Window, "ListBox1", topic);
}

QPlainTextEdit& TQuestionEditorTest::OpenMemo(const char* name)
{
    auto& memo = Find<QPlainTextEdit>(*Window, name);
    // The outer book comes first, then the notebooks; `isAncestorOf` holds at any depth, so one
    // memo can match a page in more than one book.
    for (const char* bookName : {"MainPages", "TabbedNotebook1", "TabbedNotebook2"}) {
        const auto& book = Find<QTabWidget>(*Window, bookName);
        for (int page = 0; page < book.count(); ++page) {
            if (book.widget(page)->isAncestorOf(&memo))
                Choose(*Window, bookName, book.tabText(page));
        }
    }
    return memo;
}

void TQuestionEditorTest::Write(const char* memo, const QString& text)
{
    OpenMemo(memo);
    Retype(*Window, memo, text);
}

void TQuestionEditorTest::Toggle(const char* list, const QList<int>& items)
{
    auto& box = Find<TCheckListBox>(*Window, list);
    EXPECT_TRUE(box.isVisible()) << list;
    for (const int item : items)
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, {6, box.ItemRect(item).center().y()});
}

TQuestion TQuestionEditorTest::Save()
{
    Press("OKBtn");
    // The list must match exactly, so a test has to take earlier messages before it calls this.
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Вопрос записан"_s));
    return Current();
}

TQuestion TQuestionEditorTest::Rewrite()
{
    // The reply is queued first, because the question is asked while the click is still being
    // handled.
    Dialogs.WillReply({Reply::Yes});
    Press("Button5");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Перезаписать текущий\rвопрос?"_s, u"Текущий вопрос перезаписан"_s));
    return Current();
}

void TQuestionEditorTest::Fill()
{
    OpenPage(u"Общие"_s);
    Press("Button9");
}

std::vector<TQuestion> TQuestionEditorTest::AllQuestions()
{
    std::vector<TQuestion> questions;
    for (int position = 0; position < Bank.Questions().Count(); ++position)
        questions.push_back(Bank.Questions().Read(position));
    return questions;
}

void TQuestionEditorTest::MakeCurrent(QuestionKind kind)
{
    const auto questions = AllQuestions();
    // If no question has this kind, the result is the count, one past the last position.
    Settings.SetCurrentQuestion(
        static_cast<int>(std::ranges::find(questions, kind, &TQuestion::Kind) - questions.begin()));
}

void PrintTo(const TQuestion& question, std::ostream* out)
{
    QString text;
    // The temporary QDebug ends with this statement, so `text` is complete before it is copied
    // out. Of the picture only the size is printed.
    QDebug(&text) << question.Subject << question.Course << question.Topic << question.Difficulty.Value
                  << question.Seconds << question.Text << question.Picture.size() << question.CorrectLines
                  << question.WrongLines << question.FeedbackLines << static_cast<int>(question.Kind) << question.ID
                  << question.Media << question.IDNext;
    *out << text.toStdString();
}
