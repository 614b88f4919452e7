/*
 * Tests how questions travel between the editor and the bank: saving, loading, rewriting,
 * refusals, damaged or empty data, and the trip to the browser and back. A typical test sets the
 * current question or the last subject and topic in `Settings`, works inside `InEditor`, and
 * compares whole questions with what the bank returns. `Settings` holds a position, which shifts
 * when questions are added or moved, whereas the ID stays with the question.
 */
#include "QuestionEditor.h"
#include "desktop/MediaPlayer.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/Invariants.h"
#include "support/Media.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The sample's positions: Механика 0-5, Оптика 6, Алгебра 7-9, Геометрия 10, Системы счисления 11. IDs count from 1.
using QuestionSaving = TQuestionEditorTest;

TEST_F(QuestionSaving, EveryKindIsWrittenRefilledAndRewritten)
{
    // The blank line in the middle must survive, and "<" and "&" must come back as plain
    // characters.
    const QStringList left = {u"один"_s, u"два"_s};
    const QStringList right = {u"x < 1"_s, u""_s, u"&y"_s};
    // Holds only the fields that differ by kind. For keyed kinds the options typed in Memo3 are
    // stored as `WrongLines`, and the key takes `CorrectLines`.
    const TQuestion kinds[] = {
        {.CorrectLines = left, .Kind = QuestionKind::Open},
        {.CorrectLines = left, .WrongLines = {u"три"_s}, .Kind = QuestionKind::Closed},
        {.CorrectLines = left, .FeedbackLines = right, .Kind = QuestionKind::Feedback},
        {.Kind = QuestionKind::Slide},
        {.CorrectLines = {u"1."_s}, .WrongLines = left, .Kind = QuestionKind::Choice},
        {.CorrectLines = {u"1;2."_s}, .WrongLines = left, .FeedbackLines = right, .Kind = QuestionKind::Matching},
    };
    for (TQuestion expected : kinds) {
        const int number = static_cast<int>(expected.Kind);
        SCOPED_TRACE(number);
        expected.Subject = u"Физика"_s;
        expected.Topic = u"Оптика"_s;
        expected.Text = u"Строка\r\nвторая"_s;
        // The sample ends at ID 12 and each round adds one question, so this holds only while the
        // table follows the numeric order of the kinds.
        expected.ID = 13 + number;
        InEditor([&] {
            ChooseTopic(u"Физика"_s, 1);
            // Every memo gets a text, so that a kind which stores too much is found out.
            ChooseKind(QuestionKind::Feedback);
            // Line breaks are stored as CR LF, and the one typed at the end is dropped.
            Write("Memo5", u"Строка\nвторая\n"_s);
            Write("Memo3", left.join(u'\n'));
            Write("Memo1", right.join(u'\n'));
            ChooseKind(QuestionKind::Closed);
            Write("Memo6", u"три"_s);
            ChooseKind(expected.Kind);
            if (HasKeyLines(expected.Kind)) {
                OpenPage(u"Установка"_s);
                Toggle("CheckListBox1", {1});
                // Option 1 alone gives the key "1."; with option 2 of the second list it becomes
                // "1;2.".
                if (expected.Kind == QuestionKind::Matching)
                    Toggle("CheckListBox2", {2});
                Press("SetBtn");
            }
            EXPECT_EQ(Save(), expected);
        });
        // Оптика has its only question at position 6, and new ones join the end of the topic: 7
        // for the first kind, 12 for the last.
        EXPECT_EQ(Settings.CurrentQuestion(), 7 + number);

        // A second session starts with fresh fields, so what is rewritten can only have come from
        // the bank through `Fill`.
        InEditor([&] {
            Fill();
            Write("Memo5", u"Иначе"_s);
            expected.Text = u"Иначе"_s;
            EXPECT_EQ(Rewrite(), expected);
        });
        EXPECT_EQ(Settings.CurrentQuestion(), 7 + number);
    }
    EXPECT_EQ(Bank.Questions().Count(), 18);
}

TEST_F(QuestionSaving, NothingOfOneQuestionSticksToTheNextThatIsLoaded)
{
    TQuestion frame = Bank.Questions().Read(2);
    frame.Difficulty = DifficultyCode::LearningFrame();
    frame.Text = u"a\u00A0b\tc\r\n\r\n"_s;
    Bank.Questions().Rewrite(2, frame);

    // Read after the change to question 2, so the comparison is with what the bank returns and not
    // with the literal above.
    const auto before = AllQuestions();
    // One session serves all the questions, so a field that loading fails to reset would turn up
    // in the next rewrite.
    InEditor([&] {
        for (int position = 0; position < std::ssize(before); ++position) {
            const TQuestion& question = before[position];
            Settings.SetCurrentQuestion(position);
            // A rewrite stores the question under the chosen topic. Choosing its own topic keeps
            // it in place, and with it the positions that the loop relies on.
            ChooseTopic(question.Subject, Bank.Topics(question.Subject).Names().indexOf(question.Topic));
            Fill();
            EXPECT_EQ(Rewrite(), question);
        }
    });
}

TEST_F(QuestionSaving, TheLaunchersRequestMakesTheCurrentQuestionATemplateForTheChosenTopic)
{
    Settings.SetCurrentQuestion(10);
    // Subject 2 and topic 1 are Физика and Оптика, while the current question, at position 10,
    // belongs to Геометрия. The new question must take its content from one and its place from the
    // other.
    Settings.SetLastSubject(2);
    Settings.SetLastTopic(1);
    Settings.SetRequest(WhatToDo::FilledQuestion);
    TQuestion expected = Current();
    expected.Subject = u"Физика"_s;
    expected.Topic = u"Оптика"_s;
    expected.ID = 13;
    InEditor([&] {
        // A picture loaded from the bank comes without a file name.
        EXPECT_EQ(TextOf(*Window, "Label17"), u"Неизвестный файл"_s);
        EXPECT_EQ(Save(), expected);
    });
}

TEST_F(QuestionSaving, ARewriteMovesToTheNewTopicAndStoresWhatWasEmptied)
{
    Settings.SetCurrentQuestion(10);
    const TQuestion before = Current();
    InEditor([&] {
        Fill();
        ChooseTopic(u"Физика"_s, 0);
        OpenPage(u"Рисунок и Анимация"_s);
        Press("Button6");
        Write("Memo3", {});
        ChooseKind(QuestionKind::Open);
        const TQuestion after = Rewrite();
        EXPECT_EQ(after.ID, before.ID);
        EXPECT_EQ(after.Topic, u"Механика"_s);
        EXPECT_EQ(after.Picture, QByteArray());
        EXPECT_THAT(after.CorrectLines, IsEmpty());
        EXPECT_EQ(after.WrongLines, before.WrongLines);
    });
    // Механика fills positions 0 to 5, so the moved question lands behind them, at 6, and stays
    // current.
    EXPECT_EQ(Settings.CurrentQuestion(), 6);
    EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());
}

TEST_F(QuestionSaving, RewritingAnotherQuestionThanTheFieldsCameFromNamesIt)
{
    const QString plain = u"Перезаписать текущий\rвопрос?"_s;
    // Returns the confirmation text for the given current question. Old messages are dropped
    // first, and the No leaves the bank as it is. If nothing is asked, `value(0)` gives an empty
    // string.
    const auto asked = [&](int current) {
        Settings.SetCurrentQuestion(current);
        Dialogs.Take();
        Dialogs.WillReply({Reply::No});
        Press("Button5");
        return Dialogs.Take().value(0);
    };
    Settings.SetCurrentQuestion(1);
    InEditor([&] {
        Write("Memo5", u"Новый вопрос"_s);
        // The fields were typed and not loaded, so the prompt quotes the text that would be lost.
        // After `Fill` from the same question the plain prompt is enough.
        EXPECT_THAT(asked(1), testing::AllOf(Mentions(plain), Mentions(Bank.Questions().Read(1).Text)));
        Fill();
        EXPECT_EQ(asked(1), plain);
        const QString neighbour = Bank.Questions().Read(2).Text;
        EXPECT_THAT(asked(2), testing::AllOf(Mentions(plain), Mentions(neighbour)));

        const QString filled = Save().Text;
        // After a save the fields belong to the new question, so rewriting that one needs no
        // warning, but rewriting the question they were first loaded from does, even though the
        // texts are equal.
        EXPECT_EQ(asked(Settings.CurrentQuestion()), plain);
        EXPECT_THAT(asked(Bank.Questions().FindID(2).value()), Mentions(filled));
    });
}

TEST_F(QuestionSaving, RefusalsLeaveTheBankAndTheTypedTextAlone)
{
    const auto before = AllQuestions();
    // No subject has a topic with this number, so the editor opens with none chosen.
    Settings.SetLastTopic(9);
    InEditor([&] {
        // Both buttons check the text first and then the topic, so each round gives the two
        // messages in this order.
        for (const char* button : {"OKBtn", "Button5"}) {
            Write("Memo5", {});
            Press(button);
            Write("Memo5", u"Текст"_s);
            Press(button);
            EXPECT_THAT(Dialogs.Take(),
                        ElementsAre(u"Необходимо задать\rтекст вопроса!"_s, u"Необходимо указать\rпредмет и тему!"_s));
        }
        // A refused save must not use up an ID.
        EXPECT_EQ(Settings.LastID(0), 12);

        ChooseTopic(u"Физика"_s, 0);
        Dialogs.WillReply({Reply::No});
        Press("Button5");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Перезаписать текущий\rвопрос?"_s)));
        // One before the first position, one past the last (0 to 11), and two numbers that do not
        // fit in 32 bits. They are written straight into the settings file as text.
        for (const QString& stale : {u"-1"_s, u"12"_s, u"99999999999"_s, u"-99999999999"_s}) {
            TSettingsFile(u"Mainini.ini"_s).WriteText({"Last use", "Bilet"}, stale);
            Press("Button5");
            EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Нет текущего вопроса"_s)));
        }
        // With the highest ID already given out there is none for a new question, so the save is
        // refused and the typed text stays.
        Settings.SetLastID(MaxQuestionID);
        Press("OKBtn");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"исчерпаны"_s)));
        EXPECT_THAT(LinesOf("Memo5"), ElementsAre(u"Текст"_s));
    });
    EXPECT_EQ(AllQuestions(), before);
}

TEST_F(QuestionSaving, AnEmptyBankHasNothingToLoadRewriteOrLink)
{
    Bank.Questions().Table().Empty();
    InEditor([&] {
        ChooseKind(QuestionKind::Slide);
        Write("Memo5", u"Первый"_s);
        Fill();
        Press("Button5");
        OpenPage(u"Сложность и Курс"_s);
        Press("CheckBox1");
        // Three presses give two messages: `Fill` is silent and leaves the typed text alone, while
        // the rewrite and the link are refused.
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Нет текущего вопроса"_s), u"База вопросов пуста"_s));
        const TQuestion saved = Save();
        EXPECT_EQ(saved.Text, u"Первый"_s);
        EXPECT_EQ(saved.Kind, QuestionKind::Slide);
        EXPECT_EQ(saved.IDNext, NoLink);
    });
}

TEST_F(QuestionSaving, ADamagedQuestionLoadsAndCanBeRepaired)
{
    Bank.Questions().Append({.Subject = u"Информатика"_s,
                             .Course = 77,
                             .Topic = u"Системы счисления"_s,
                             .Difficulty = {-1},
                             .Seconds = -5,
                             .Text = u"Текст"_s,
                             .Picture = "junk",
                             .CorrectLines = {u"да"_s},
                             .Kind = QuestionKind{9},
                             .ID = 50,
                             .Media = PathOf(u"gone.avi"_s)});
    // The damaged question was appended after positions 0 to 11.
    Settings.SetCurrentQuestion(12);
    TQuestion expected = Current();
    // Loading brings the numbers into range, 77 to 10 and -5 to 0, and turns the unknown kind 9
    // into an open question. The unreadable picture and the path of the absent media file are
    // kept.
    expected.Course = 10;
    expected.Seconds = 0;
    expected.Kind = QuestionKind::Open;
    InEditor([&] {
        // Another kind is chosen beforehand, so that the open kind must come from the load and not
        // from the initial state.
        ChooseKind(QuestionKind::Matching);
        Fill();
        // These messages are taken here because `Rewrite` expects to find only its own two.
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Тип вопроса"_s), u"Ошибка открытия Media-файла"_s));
        OpenPage(u"Сложность и Курс"_s);
        Press("SpeedButton8");
        expected.Difficulty = {23};
        EXPECT_EQ(Rewrite(), expected);
    });
}

TEST_F(QuestionSaving, TheBrowserOpensAtTheCurrentQuestionAndHandsBackItsChoice)
{
    WriteFile(PathOf(u"clip.avi"_s), media::Avi());
    Settings.SetCurrentQuestion(7);
    Settings.SetDisableAdd(false);
    InEditor([&] {
        OpenPage(u"Рисунок и Анимация"_s);
        Dialogs.WillChoose(PathOf(u"clip.avi"_s));
        Press("Button4");
        const auto& player = Find<TMediaPlayer>(*Window, "MediaPlayer1");
        InModal([&] { Press("Button8"); },
                [&](QWidget& browser) {
                    // The player lets go of the clip while the browser is open and opens it again
                    // afterwards.
                    EXPECT_FALSE(player.IsOpen());
                    EXPECT_TRUE(Settings.DisableAdd());
                    EXPECT_EQ(TextOf(browser, "DBMemo1"), Current().Text);
                    Click(browser, "Button2");
                });
        EXPECT_TRUE(player.IsOpen());
        EXPECT_FALSE(Settings.ShowBilet());
        EXPECT_EQ(TextOf(*Window, "Label16"), u"Математика"_s);
        Fill();
        EXPECT_EQ(Rewrite().ID, 9);
    });
}

TEST_F(QuestionSaving, NothingIsSavedUnderASubjectThatTheBrowserDeleted)
{
    Settings.SetCurrentQuestion(11);
    const auto deleteSubjects = [&](int count) {
        InModal([&] { Press("Button8"); },
                [&](QWidget& browser) {
                    Choose(browser, "TabbedNotebook1", u"Предметы и темы"_s);
                    for (int i = 0; i < count; ++i) {
                        Find(browser, "ComboBox1").setFocus();
                        Dialogs.WillReply({Reply::Yes, Reply::Yes});
                        Click(browser, "Button3");
                    }
                    // Drops the browser's own messages, so that later checks see only those of the
                    // editor.
                    Dialogs.Take();
                });
    };
    InEditor([&] {
        Write("Memo5", u"Текст"_s);
        // Position 11 belongs to Информатика, so that subject goes first and the editor falls back
        // to the first one left.
        deleteSubjects(1);
        EXPECT_THAT(ItemsOf(*Window, "ComboBox1"), ElementsAre(u"Математика"_s, u"Физика"_s));
        EXPECT_EQ(Save().Subject, u"Математика"_s);

        deleteSubjects(2);
        Press("OKBtn");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Нет файла с темами"_s, u"Необходимо указать\rпредмет и тему!"_s));
    });
    // Deleting a subject deletes its questions too, including the one just saved under Математика.
    EXPECT_EQ(Bank.Questions().Count(), 0);
}

TEST_F(QuestionSaving, TheChosenSubjectAndTopicLastToTheNextSession)
{
    InEditor([&] {
        ChooseTopic(u"Математика"_s, 1);
        // Choosing the same subject again must not reset the topic to the first: the next session
        // still shows Геометрия.
        Choose(*Window, "ComboBox1", u"Математика"_s);
    });
    InEditor([&] {
        EXPECT_EQ(TextOf(*Window, "Label16"), u"Математика"_s);
        EXPECT_EQ(TextOf(*Window, "Label27"), u"Геометрия"_s);

        // The table disappears while the editor is open, so choosing the subject must report it
        // and clear the old topics from the list and the label.
        RemoveTable(Bank.Subjects().TopicTablePath(*Bank.Subjects().Find(u"Физика"_s)));
        OpenPage(u"Общие"_s);
        Choose(*Window, "ComboBox1", u"Физика"_s);
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Нет файла с темами"_s));
        EXPECT_THAT(ItemsOf(*Window, "ListBox1"), IsEmpty());
        EXPECT_EQ(TextOf(*Window, "Label27"), u""_s);
    });

    // The sample has subjects 0 to 2, so 3 is one past the end.
    Settings.SetLastSubject(3);
    InEditor([&] { EXPECT_EQ(TextOf(*Window, "Label16"), u""_s); });
    // The message came up while the window was opening, with nothing clicked.
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Нет файла с темами"_s));
}

} // namespace
