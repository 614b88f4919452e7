/*
 * Shows questions in one view and checks what its labels, answer pages, picture and media player
 * make of them. The view gets a guard over Dialogs, so a failure to open media arrives there as a
 * message and the test goes on. The two check boxes keep their setting from one question to the
 * next, so each click on them depends on those before it.
 */
#include "controls/QuestionView.h"

#include "desktop/MediaPlayer.h"
#include "desktop/Pictures.h"
#include "shell/Sample.h"
#include "storage/Files.h"
#include "support/Fixtures.h"
#include "support/Gui.h"
#include "support/Media.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

using testing::ElementsAre;

namespace {

class QuestionView : public TFolderTest
{
protected:
    QuestionView() { View.show(); }

    // Each page as "tab:heading:text".
    QString Pages()
    {
        const auto& notebook = Find<QTabWidget>(View, "TabbedNotebook1");
        QStringList pages;
        // A hidden notebook gives an empty string, which is what a slide expects.
        for (int i = 0; notebook.isVisible() && i < notebook.count(); ++i) {
            pages << notebook.tabText(i) + u':' + notebook.widget(i)->findChild<QLabel*>()->text() + u':' +
                         notebook.widget(i)->findChild<QPlainTextEdit*>()->toPlainText();
        }
        return pages.join(u' ');
    }

    // Declared before the view, which is built with it and must be destroyed first.
    TGuard Guard{Dialogs};
    TQuestionView View{Guard, {}, new QVBoxLayout};
};

// The kind decides which of the three line lists get a page and under which tab and heading. An
// unknown kind such as 70000 is shown as kind 4 is. A difficulty of -1 leaves its field empty,
// while 0 is shown as "0".
TEST_F(QuestionView, ShowsTheAnswerPagesOfEachKind)
{
    const struct
    {
        int Kind;
        int Difficulty;
        QString Label;
        QString Pages;
    } cases[] = {{5, 11, u"Соответствие"_s, u"Правильные:ответы:c Список::w Список #2::f"_s},
                 {1, 11, u"Закрытый"_s, u"Правильные:ответы:c Неправильные:ответы:w"_s},
                 {3, 11, u"Слайд"_s, {}},
                 {0, 11, u"Открытый"_s, u"Правильные:ответы:c"_s},
                 {2, 0, u"Кадр динамики"_s, u"Правильные:ответы:c Отзыв::f"_s},
                 {4, 44, u"Выбор"_s, u"Правильные:ответы:c Список::w"_s},
                 // As an empty or broken code reads.
                 {70000, -1, u"Выбор"_s, u"Правильные:ответы:c Список::w"_s}};
    for (const auto& c : cases) {
        // Leaves the first page, where there is a second, so that the check for index 0 proves
        // that a new question goes back to it.
        Find<QTabWidget>(View, "TabbedNotebook1").setCurrentIndex(1);
        View.ShowQuestion({.Course = 3,
                           .Difficulty = {c.Difficulty},
                           .Seconds = 90,
                           .CorrectLines = {u"c"_s},
                           .WrongLines = {u"w"_s},
                           .FeedbackLines = {u"f"_s},
                           .Kind = static_cast<QuestionKind>(c.Kind)});
        EXPECT_EQ(TextOf(View, "Label8"), c.Label);
        EXPECT_EQ(Pages(), c.Pages);
        EXPECT_EQ(Find<QTabWidget>(View, "TabbedNotebook1").currentIndex(), 0);
        EXPECT_THAT((QStringList{TextOf(View, "DBText1"), TextOf(View, "DBText2"), TextOf(View, "DBText3")}),
                    ElementsAre(u"3"_s, u"90"_s, c.Difficulty < 0 ? QString() : QString::number(c.Difficulty)));
    }
}

TEST_F(QuestionView, EnlargesOnlyAPictureThatItShows)
{
    QSignalSpy requests(&View, &TQuestionView::EnlargeRequested);
    // Tries both ways to ask for a larger picture, a click on TabSet1 and a double click on the
    // image, so a picture on show gives 2 requests.
    const auto enlargements = [&] {
        requests.clear();
        Click(View, "TabSet1");
        QTest::mouseDClick(&Find(View, "DBImage1"), Qt::LeftButton);
        return requests.size();
    };
    // This click turns pictures off. The next one brings back the picture of the question already
    // shown.
    Click(View, "CheckBox1");
    View.ShowQuestion({.Picture = shell::SamplePicture()});
    EXPECT_EQ(enlargements(), 0);
    Click(View, "CheckBox1");
    ASSERT_EQ(enlargements(), 2);
    EXPECT_EQ(requests[0][0].value<QImage>(), DecodePicture(shell::SamplePicture()));
    // The box is still on, but data cut to its first 500 bytes cannot be decoded, so there is
    // nothing to enlarge.
    View.ShowQuestion({.Picture = shell::SamplePicture().left(500)});
    EXPECT_EQ(enlargements(), 0);
}

TEST_F(QuestionView, OpensMediaOnlyWhileItsBoxIsChecked)
{
    const QString path = PathOf(u"a.avi"_s);
    WriteFile(path, media::Avi());
    const auto& player = Find<TMediaPlayer>(View, "MediaPlayer1");
    View.ShowQuestion({.Media = path});
    EXPECT_FALSE(player.IsOpen());
    Click(View, "CheckBox2");
    EXPECT_EQ(player.FileName(), path);
    View.ShowQuestion({});
    EXPECT_FALSE(player.IsOpen());

    // The box is still checked, so the view tries to open the missing file. It reports that once
    // and shows the question's text all the same.
    View.ShowQuestion({.Text = u"Вопрос"_s, .Media = PathOf(u"gone.avi"_s)});
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"gone.avi"_s)));
    EXPECT_EQ(TextOf(View, "DBMemo1"), u"Вопрос"_s);
    View.ShowQuestion({.Media = path});
    // The failure did not uncheck the box, so this click does, and the player closes.
    Click(View, "CheckBox2");
    EXPECT_FALSE(player.IsOpen());
}

} // namespace
