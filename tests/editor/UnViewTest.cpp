/*
 * Drives the subject and question browser through its real window, against the sample bank that
 * the fixture supplies. A test writes the starting position into Settings, opens the window with
 * Browse, acts on widgets found by name, and reads Settings and Bank again once the window has
 * closed. Message boxes are answered from replies queued in Dialogs, which also collects their
 * texts. The tests cover opening, stepping, adding, related subjects, deletion, and tables that
 * are missing, held or changed by others.
 */
#include "editor/UnView.h"

#include "bank/Layouts.h"
#include "shell/Libraries.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/Fixtures.h"
#include "support/Gui.h"
#include "support/Invariants.h"
#include "support/OtherProcess.h"

#include <QTabWidget>
#include <unistd.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString Informatics = u"Информатика"_s;
const QString Mathematics = u"Математика"_s;
const QString Physics = u"Физика"_s;
const QString Optics = u"Оптика"_s;
const QString Failure = u"Ошибка обращения к базе данных"_s;

// The sample's questions: mechanics 0 to 5, optics 6, algebra 7 to 9, geometry 10, informatics 11.
class Browser : public TSampleTest
{
protected:
    // Must run before Browse, since the window takes its place from Settings on opening. Subject
    // and topic are zero-based places in the displayed lists, so subject 1 is Mathematics;
    // question is a position in the whole question table, not within the topic.
    void StartAt(int subject, int topic, int question, bool onQuestions = false)
    {
        Settings.SetLastSubject(subject);
        Settings.SetLastTopic(topic);
        Settings.SetCurrentQuestion(question);
        Settings.SetShowBilet(onQuestions);
    }

    // Returns only after the window has closed, so what it writes on closing can be checked
    // straight afterwards.
    void Browse(const std::function<void(QWidget&)>& use)
    {
        InModal([&] { editor::RunView(Context); }, use);
    }

    static bool OnQuestions(QWidget& window) { return Find<QTabWidget>(window, "TabbedNotebook1").currentIndex() == 1; }

    // The switch can be refused, for instance when the topic has no questions, so the result comes
    // from the tab that is actually showing.
    static bool EnterQuestions(QWidget& window)
    {
        Choose(window, "TabbedNotebook1", u"Вопросы"_s);
        return OnQuestions(window);
    }

    // "<2/3>": the number, the count, and the arrows that are enabled.
    static QString Place(QWidget& window)
    {
        return (Find(window, "Button1").isEnabled() ? u"<"_s : QString()) + TextOf(window, "Label19") + u'/' +
               TextOf(window, "Label16") + (Find(window, "Button2").isEnabled() ? u">"_s : QString());
    }

    // Replies are queued before the click because the click runs the whole deletion, boxes
    // included. The returned texts are in order of appearance: the confirmations first, then any
    // notice or failure. Hence the callers' mid(2) skips two confirmations.
    QStringList Delete(QWidget& window, std::initializer_list<Reply> replies)
    {
        Dialogs.WillReply(replies);
        Click(window, "Button3");
        return Dialogs.Take();
    }

    // Takes a position in the table, not an ID.
    QString TextAt(int position) { return Bank.Questions().Read(position).Text; }
};

TEST_F(Browser, ListsSubjectsAndNumberedTopicsAndRemembersTheChoice)
{
    for (int i = 3; i <= 12; ++i)
        Bank.Topics(Physics).Store(u"Тема %1"_s.arg(i), {}, i);
    // The only question in topic 12; topics 3 to 11 stay empty.
    Bank.Questions().Add({.Subject = Physics, .Topic = u"Тема 12"_s, .Text = u"a<b"_s}, Settings);
    StartAt(1, 1, 3);
    Browse([&](QWidget& window) {
        // Opened without shell::Launch, the window hides this button. The add test opens it inside
        // a launch and can press it.
        EXPECT_FALSE(Find(window, "Button4").isVisible());
        EXPECT_THAT(ItemsOf(window, "ComboBox1"), ElementsAre(Informatics, Mathematics, Physics));
        EXPECT_THAT(ItemsOf(window, "ListBox1"), ElementsAre(u"1.  Алгебра"_s, u"2.  Геометрия"_s));
        EXPECT_EQ(TextOf(window, "DBMemo5"), u"Фигуры на плоскости."_s);

        Choose(window, "ComboBox1", Physics);
        // Three subjects, and twelve topics: the two of the sample plus the ten stored above.
        EXPECT_EQ(TextOf(window, "Label11") + u' ' + TextOf(window, "Label12"), u"3 12"_s);
        EXPECT_EQ(TextOf(window, "DBMemo5"), u"Движение и силы.\nЗаконы Ньютона."_s);
        // Row 4 is topic 5, which has no questions, so the page is refused; row 11 is topic 12,
        // which has one.
        ClickItem(window, "ListBox1", 4);
        EXPECT_FALSE(EnterQuestions(window));
        ClickItem(window, "ListBox1", 11);
        EXPECT_TRUE(EnterQuestions(window));
        // The angle bracket must come through as plain text and not be taken for markup.
        EXPECT_EQ(TextOf(window, "DBMemo1"), u"a<b"_s);
        Choose(window, "TabbedNotebook1", u"Предметы и темы"_s);
        Click(window, "OKBtn");
    });
    EXPECT_EQ(Settings.LastSubject(), 2);
    EXPECT_EQ(Settings.LastTopic(), 11);
    // Still the position given at the start: looking at the question of topic 12 and then pressing
    // OK on the subjects page does not move it.
    EXPECT_EQ(Settings.CurrentQuestion(), 3);
    EXPECT_FALSE(Settings.DisableAdd());
}

TEST_F(Browser, OpensOnTheCurrentQuestionOrOnWhatAStalePositionLeaves)
{
    // Algebra holds positions 7 to 9. Position 8 is therefore its second question, "<2/3>", and
    // stays; 10 belongs to geometry and -1 to nothing, so both fall back to 7, the first. For
    // informatics 999 becomes 11, its only question. A subject or topic outside its list refuses
    // the page and leaves the stored position alone.
    const struct
    {
        int Subject, Topic, Question;
        QString Place; // empty when the questions page is refused
        int QuestionAfter;
    } cases[] = {{1, 0, 8, u"<2/3>"_s, 8},  {1, 0, 10, u"1/3>"_s, 7}, {1, 0, -1, u"1/3>"_s, 7},
                 {0, 0, 999, u"1/1"_s, 11}, {1, 2, 8, {}, 8},         {1, -1, 8, {}, 8},
                 {3, 0, 8, {}, 8},          {-1, 0, 8, {}, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Subject << ' ' << c.Topic << ' ' << c.Question);
        StartAt(c.Subject, c.Topic, c.Question, true);
        // A refused page yields an empty string, which matches the empty Place of its row.
        Browse([&](QWidget& window) { EXPECT_EQ(OnQuestions(window) ? Place(window) : QString(), c.Place); });
        EXPECT_EQ(Settings.CurrentQuestion(), c.QuestionAfter);
    }
}

TEST_F(Browser, ArrowsStepWithinTheTopicByMouseAndKeys)
{
    // Optics grows to 25 questions whose texts are their numbers. They are not adjacent in the
    // table: the first is at 6, the others follow the sample from 12 on.
    for (int i = 2; i <= 25; ++i)
        Bank.Questions().Add({.Subject = Physics, .Topic = Optics, .Text = QString::number(i)}, Settings);
    // Rows build on one another, each starting where the last one ended. A plain right click does
    // nothing; Shift moves by ten, also together with Ctrl and with the right button, so 1 becomes
    // 11; Ctrl alone runs to the end. Going back by tens gives 15, 5 and then 1, as a step stops
    // at the edge.
    const struct
    {
        const char* Button;
        Qt::KeyboardModifiers Keys;
        Qt::MouseButton Mouse;
        QString Place;
    } presses[] = {{"Button2", {}, Qt::RightButton, u"1/25>"_s},
                   {"Button2", Qt::ShiftModifier | Qt::ControlModifier, Qt::RightButton, u"<11/25>"_s},
                   {"Button2", Qt::ControlModifier, Qt::LeftButton, u"<25/25"_s},
                   {"Button1", Qt::ShiftModifier, Qt::LeftButton, u"<15/25>"_s},
                   {"Button1", Qt::ShiftModifier, Qt::LeftButton, u"<5/25>"_s},
                   {"Button1", Qt::ShiftModifier, Qt::LeftButton, u"1/25>"_s},
                   {"Button2", {}, Qt::LeftButton, u"<2/25>"_s}};
    StartAt(2, 1, 0, true);
    Browse([&](QWidget& window) {
        for (const auto& press : presses) {
            Click(window, press.Button, press.Keys, press.Mouse);
            EXPECT_EQ(Place(window), press.Place);
        }
        // Space on the focused arrow must not step: the text is still "2" after leaving the page
        // and coming back, which also shows that the place is kept.
        QTest::keyClick(&Find(window, "Button2"), Qt::Key_Space);
        Choose(window, "TabbedNotebook1", u"Предметы и темы"_s);
        EXPECT_TRUE(EnterQuestions(window));
        EXPECT_EQ(TextOf(window, "DBMemo1"), u"2"_s);

        // A click on the topic that is chosen starts it afresh.
        Choose(window, "TabbedNotebook1", u"Предметы и темы"_s);
        ClickItem(window, "ListBox1", 1);
        EXPECT_TRUE(EnterQuestions(window));
        EXPECT_EQ(Place(window), u"1/25>"_s);
    });
    // The first question of optics by table position, not its number within the topic.
    EXPECT_EQ(Settings.CurrentQuestion(), 6);
}

TEST_F(Browser, AddHasTheLauncherOpenTheFittingEditor)
{
    // Each row pairs an action in the browser with the entry point that the launcher opens next,
    // followed by the request number left in Settings.
    const std::pair<std::function<void(QWidget&)>, QString> cases[] = {
        {[](QWidget& window) { Click(window, "Button4"); }, u"RUNNEWPRED 1"_s},
        {[](QWidget& window) {
             // Clicking the list makes topics the target of the button; without that click the
             // first row gets the subject editor.
             ClickItem(window, "ListBox1", 0);
             Click(window, "Button4");
         },
         u"RUNNEWTEM 2"_s},
        {[](QWidget& window) {
             EnterQuestions(window);
             Click(window, "Button4");
         },
         u"RUNNEWBILET 3"_s},
        {[](QWidget& window) { Click(window, "Button4", Qt::AltModifier); }, u"RUNNEWBILET 4"_s},
        {[](QWidget& window) {
             // A plain right click leaves the window open. Space closes it, yet no editor follows,
             // so the expected text is empty.
             Click(window, "Button4", {}, Qt::RightButton);
             EXPECT_TRUE(window.isVisible());
             QTest::keyClick(&Find(window, "Button4"), Qt::Key_Space);
         },
         {}},
    };
    for (const auto& c : cases) {
        QString opened;
        // The launcher calls back once for the browser and again for whatever the browser
        // requested. The second call only records the name and the request, so no editor is really
        // opened.
        shell::Launch(*shell::FindEntryPoint(u"RUNVIEW"_s), [&](const shell::TEntryPoint& entryPoint) {
            // Going through std::string compares the characters; two C strings would be compared
            // by address.
            if (entryPoint.Name != std::string("RUNVIEW")) {
                opened = QString::asprintf("%s %d", entryPoint.Name, static_cast<int>(Settings.Request()));
                return;
            }
            Browse([&](QWidget& window) {
                c.first(window);
                EXPECT_FALSE(window.isVisible());
            });
        });
        EXPECT_EQ(opened, c.second);
    }
}

TEST_F(Browser, GoesToARelatedSubjectOnADoubleClick)
{
    // The viewer shows the last list in the order saved here, Physics before Informatics, not
    // alphabetically.
    Bank.Subjects().Save(Mathematics, {u"Логика"_s}, {Physics, Informatics});
    StartAt(1, 1, 0);
    Browse([&](QWidget& window) {
        // Opens the viewer from the browser, lets the test act in it, and reports the browser's
        // subject and topic after the viewer has closed.
        const auto inViewer = [&](const std::function<void(QWidget&)>& use) {
            InModal([&] { Click(window, "Button5"); }, use);
            return TextOf(window, "ComboBox1") + u' ' + SelectedItem(&Find<QListWidget>(window, "ListBox1"));
        };
        const QString unchanged = u"Математика 2.  Геометрия"_s;
        EXPECT_EQ(inViewer([](QWidget& viewer) {
                      EXPECT_EQ(viewer.windowTitle(), Mathematics);
                      EXPECT_THAT(ItemsOf(viewer, "ListBox4"), ElementsAre(Physics, Informatics));
                      // Selecting a subject and pressing OK must not move the browser; only a
                      // double click does.
                      ClickItem(viewer, "ListBox4", 0);
                      Click(viewer, "OKBtn");
                  }),
                  unchanged);
        // Логика is not a subject of this bank, so there is nowhere to go.
        EXPECT_EQ(inViewer([](QWidget& viewer) { DoubleClickItem(viewer, "ListBox3", 0); }), unchanged);
        EXPECT_EQ(inViewer([](QWidget& viewer) { DoubleClickItem(viewer, "ListBox4", 0); }), u"Физика 1.  Механика"_s);
    });
}

TEST_F(Browser, DeletesTheVeryQuestionShownUntilNoneIsLeft)
{
    // Question 7 now shares its ID with another record. The text at position 0, compared at the
    // end, shows that deletion removes the record on view and not its namesake.
    Bank.Questions().Table().Seek(7);
    Bank.Questions().Table().Update({{QuestionFields::ID, 1}});
    const QString namesake = TextAt(0);
    const QString second = TextAt(8);
    StartAt(1, 0, 7, true);
    Browse([&](QWidget& window) {
        EXPECT_THAT(Delete(window, {Reply::No}), ElementsAre(u"Удалить вопрос?"_s));
        EXPECT_EQ(Place(window), u"1/3>"_s);
        Delete(window, {Reply::Yes});
        EXPECT_EQ(Place(window), u"1/2>"_s);
        EXPECT_EQ(TextOf(window, "DBMemo1"), second);
        // Moves to the last of the two, so that deleting it has to fall back to the one before.
        Click(window, "Button2");
        Delete(window, {Reply::Yes});
        EXPECT_EQ(Place(window), u"1/1"_s);
        EXPECT_EQ(TextOf(window, "DBMemo1"), second);
        // Entry 0 is the confirmation and entry 1 the notice. With value() a missing notice fails
        // the comparison instead of reading past the end.
        EXPECT_EQ(Delete(window, {Reply::Yes}).value(1), u"На данные предмет и тему\rвопросов больше нет"_s);
        EXPECT_EQ(Place(window), u"0/0"_s);
        EXPECT_FALSE(OnQuestions(window));
        EXPECT_FALSE(EnterQuestions(window));
    });
    // The three algebra questions are gone from twelve.
    EXPECT_EQ(Bank.Questions().Count(), 9);
    EXPECT_EQ(TextAt(0), namesake);
    EXPECT_EQ(Settings.CurrentQuestion(), -1);
}

TEST_F(Browser, DeletesTopicsAndThenTheirSubject)
{
    Bank.Topics(Physics).Store(u"Звук"_s, {}, 2);
    StartAt(2, 0, 8);
    // The seven questions of mechanics and optics, deleted below, stand before this one, so it is
    // followed by its text and not by its position.
    const QString current = TextAt(8);
    Browse([&](QWidget& window) {
        EXPECT_TRUE(EnterQuestions(window));
        Choose(window, "TabbedNotebook1", u"Предметы и темы"_s);
        ClickItem(window, "ListBox1", 0);
        // Yes to the first box and No to the second must still delete nothing.
        EXPECT_THAT(Delete(window, {Reply::Yes, Reply::No}),
                    ElementsAre(u"Удалить тему?"_s, u"Будут удалены все\rсвязанные вопросы"_s));
        EXPECT_EQ(Bank.Questions().Count(), 12);

        Delete(window, {Reply::Yes, Reply::Yes});
        EXPECT_THAT(ItemsOf(window, "ListBox1"), ElementsAre(u"1.  Оптика"_s, u"2.  Звук"_s));
        EXPECT_EQ(TextOf(window, "Label12"), u"2"_s);
        ClickItem(window, "ListBox1", 1);
        Delete(window, {Reply::Yes, Reply::Yes});
        // Deleting the last topic in the list selects the one before it, optics.
        EXPECT_EQ(TextOf(window, "DBMemo5"), u"Свет, линзы и зеркала."_s);
        Delete(window, {Reply::Yes, Reply::Yes});
        EXPECT_EQ(TextOf(window, "DBMemo5"), QString());
        // With no topics left, the same button turns to the subject.
        EXPECT_EQ(Delete(window, {Reply::No}).value(0), u"Удалить предмет?"_s);
        EXPECT_FALSE(EnterQuestions(window));
    });
    EXPECT_EQ(TextAt(Settings.CurrentQuestion()), current);
    EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());
}

TEST_F(Browser, DeletesSubjectsUntilTheBankIsEmpty)
{
    // The list of topics is not clicked in this test, so the button deletes subjects throughout.
    StartAt(1, 0, 8);
    Browse([&](QWidget& window) {
        EXPECT_THAT(Delete(window, {Reply::Yes, Reply::Yes}),
                    ElementsAre(u"Удалить предмет?"_s, u"Будут удалены все\rсвязанные темы и вопросы"_s));
        // Physics moves up into the place of Mathematics. When it is deleted in turn, as the last
        // in the list, the selection steps back to Informatics.
        EXPECT_EQ(TextOf(window, "ComboBox1"), Physics);
        // Mathematics takes four questions along, positions 7 to 10.
        EXPECT_EQ(Bank.Questions().Count(), 8);
        Delete(window, {Reply::Yes, Reply::Yes});
        EXPECT_THAT(ItemsOf(window, "ListBox1"), ElementsAre(u"1.  Системы счисления"_s));
        Delete(window, {Reply::Yes, Reply::Yes});
        EXPECT_EQ(TextOf(window, "Label11") + TextOf(window, "Label12"), u"00"_s);
        EXPECT_FALSE(Find(window, "Button3").isEnabled());
    });
    EXPECT_EQ(Settings.CurrentQuestion(), -1);
    // An empty bank must still open: deletion asks nothing, and the related subjects window can be
    // shown and closed.
    Browse([&](QWidget& window) {
        EXPECT_THAT(Delete(window, {}), IsEmpty());
        InModal([&] { Click(window, "Button5"); }, [](QWidget&) {});
        EXPECT_FALSE(EnterQuestions(window));
    });
}

TEST_F(Browser, DeletesNothingWithoutASelection)
{
    // Subject 7 is outside the list of three, so nothing is selected.
    StartAt(7, 0, 0);
    Browse([&](QWidget& window) { EXPECT_THAT(Delete(window, {}), IsEmpty()); });
    StartAt(1, 7, 0);
    Browse([&](QWidget& window) {
        // The focus makes topics the target. Topic 7 does not exist, and the press must not fall
        // through to deleting Mathematics itself.
        Find(window, "ListBox1").setFocus();
        EXPECT_THAT(Delete(window, {}), IsEmpty());
    });
}

TEST_F(Browser, ASubjectWithoutItsTopicTableShowsNoQuestionsAndCanBeDeleted)
{
    RemoveTable(Bank.Subjects().TopicTablePath(*Bank.Subjects().Find(Physics)));
    // Starts on a subject whose topics are intact, so that the message can only come from choosing
    // Physics.
    StartAt(1, 0, 7, true);
    Browse([&](QWidget& window) {
        Choose(window, "TabbedNotebook1", u"Предметы и темы"_s);
        Choose(window, "ComboBox1", Physics);
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Нет файла с темами"_s));
        EXPECT_THAT(ItemsOf(window, "ListBox1"), IsEmpty());
        EXPECT_FALSE(EnterQuestions(window));
        // The failure is reported, but the subject still leaves the list.
        EXPECT_EQ(Delete(window, {Reply::Yes, Reply::Yes}).mid(2), QStringList{Failure});
        EXPECT_THAT(ItemsOf(window, "ComboBox1"), ElementsAre(Informatics, Mathematics));
    });
    EXPECT_THAT(Bank.Subjects().Find(Mathematics)->Dependents, ElementsAre(Informatics));
    // Without the topic table the questions of Physics are not deleted with it.
    EXPECT_EQ(Bank.Questions().Count(), 12);
}

TEST_F(Browser, ASubjectWhoseTopicsAnotherProgramHoldsIsKeptWhole)
{
    const QString topics = Bank.Subjects().TopicTablePath(*Bank.Subjects().Find(Physics));
    // The table stays open exclusively for as long as the other process sleeps in pause(). It
    // speaks only after opening, so Listen() keeps the test from starting too early.
    TOtherProcess holder([&](const auto& say) {
        const TTable table(topics, TopicFields::Layout, OpenMode::Exclusive);
        say(u"open"_s);
        ::pause();
    });
    ASSERT_EQ(holder.Listen(), u"open"_s);
    const std::vector<TSubject> subjects = Bank.Subjects().All();
    StartAt(2, 0, 0);
    Browse([&](QWidget& window) {
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Нет файла с темами"_s));
        // After the failure the window loads the subject again, which brings up the message about
        // topics a second time. Unlike a missing table, a held one keeps the subject.
        EXPECT_THAT(Delete(window, {Reply::Yes, Reply::Yes}).mid(2), ElementsAre(Failure, u"Нет файла с темами"_s));
        EXPECT_THAT(ItemsOf(window, "ComboBox1"), ElementsAre(Informatics, Mathematics, Physics));
    });
    EXPECT_EQ(Bank.Subjects().All(), subjects);
    EXPECT_EQ(Bank.Questions().Count(), 12);
    EXPECT_TRUE(FindFile(topics));
}

TEST_F(Browser, AFailedDeletionLeavesTablesAndWindowAsTheyWere)
{
    const std::vector<TSubject> subjects = Bank.Subjects().All();
    StartAt(2, 0, 8);
    Browse([&](QWidget& window) {
        // A reader that never ends lets every step through but the commit.
        TConnection reader(Bank.PathOf(BankFiles::Subjects));
        reader.Execute(u"BEGIN; SELECT count(*) FROM records"_s, {});
        EXPECT_EQ(Delete(window, {Reply::Yes, Reply::Yes}).mid(2), QStringList{Failure});
        EXPECT_EQ(TextOf(window, "ComboBox1"), Physics);
        ClickItem(window, "ListBox1", 0);
        EXPECT_EQ(Delete(window, {Reply::Yes, Reply::Yes}).mid(2), QStringList{Failure});
        EXPECT_THAT(ItemsOf(window, "ListBox1"), ElementsAre(u"1.  Механика"_s, u"2.  Оптика"_s));
    });
    EXPECT_EQ(Bank.Subjects().All(), subjects);
    EXPECT_EQ(Bank.Questions().Count(), 12);
    EXPECT_EQ(Settings.CurrentQuestion(), 8);
    EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());
}

TEST_F(Browser, DeletesNoNeighbourOfAQuestionThatAnotherTeacherHasDeleted)
{
    StartAt(1, 0, 8, true);
    Browse([&](QWidget& window) {
        // A second bank object on the same file plays the other teacher and removes the record
        // behind the window's back.
        TQuestionBank other(Bank.PathOf(BankFiles::Questions));
        other.Table().Seek(8);
        other.Table().Delete();
        EXPECT_EQ(Delete(window, {Reply::Yes}).mid(1), QStringList{Failure});
        // Two algebra questions remain, and the window stands on the second, the former position
        // 9, which must not have been deleted.
        EXPECT_EQ(Place(window), u"<2/2"_s);
    });
    EXPECT_EQ(Bank.Questions().Count(), 11);
}

TEST_F(Browser, ReportsMissingTablesAndStaysOpen)
{
    // The question table stays missing in the second round, yet the single message then names the
    // subject table.
    for (const QStringView file : {BankFiles::Questions, BankFiles::Subjects}) {
        RemoveTable(Bank.PathOf(file));
        // Built after the removal, so that it meets the bank without the table.
        TLibraryContext context(Dialogs, Clock, 1);
        StartAt(1, 0, 8, true);
        InModal([&] { editor::RunView(context); }, [](QWidget& window) { EXPECT_FALSE(OnQuestions(window)); });
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(file)));
        EXPECT_EQ(Settings.CurrentQuestion(), 8);
    }
}

} // namespace
