/*
 * Drives the player's window with a scripted mouse, keyboard, clock and dialogs, and checks the
 * messages shown and the answers stored. A test lays out a paper with Sit, acts on the form, then
 * takes the messages with Dialogs.Take and reads the answers with Stored. Replies and file choices
 * are queued before the step that opens the dialog. Answering and Timing are two names for one
 * fixture: the first suite covers how keys, clicks and marks become an answer, the second how
 * seconds are charged. A right answer scores 100, and one to a question passed through
 * Ask::Keyless is stored with 1.
 */
#include "Sitting.h"
#include "storage/Files.h"
#include "support/FullDisk.h"

#include <QApplication>
#include <QClipboard>

using namespace player;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

const QString Right = u"Правильно!"_s;
const QString Wrong = u"Ответ не верен"_s;
// The points are the centres of the regions used below: 15,35,105,125 has its centre at x = (15 +
// 105) / 2 = 60 and y = (35 + 125) / 2 = 80, and the next two regions lie 100 and 200 further
// right.
constexpr QPoint Circle(60, 80);
constexpr QPoint Square(160, 80);
constexpr QPoint Triangle(260, 80);

std::vector<TQuestion> AllKinds()
{
    return {Ask::Slide(), Ask::Open(), Ask::Closed(), Ask::Steps(), Ask::Choice(), Ask::Matching(), Ask::Figure()};
}

using Answering = TSitting;

TEST_F(Answering, AWholeLearningTestWithTheMouse)
{
    Sit(AllKinds());
    EXPECT_EQ(Form->windowTitle(), u"Kavnor - Ret0000.db - Соколова Анна Сергеевна"_s);
    EXPECT_TRUE(IsGreen());
    Push("nbNext");

    EXPECT_FALSE(IsGreen());
    Write(u"ньютон"_s);
    QTest::mouseDClick(&Part("Edit1"), Qt::LeftButton);
    DoubleClickItem(Part("Panel7"), "StringGrid1", RowOf(u"Масса"_s));
    EXPECT_TRUE(IsGreen());
    // The first answer counts. This right one is confirmed and leads on, but the stored answer
    // stays "Масса" with 0.
    DoubleClickItem(Part("Panel7"), "StringGrid1", RowOf(u"Скорость"_s));
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Right, Wrong, Right));

    Write(u"F"_s);
    Push("SpeedButton2");
    Write(u"/m"_s);
    Push("SpeedButton2");
    Retype(*Form, "Edit1", u"3"_s);
    EXPECT_THAT(ItemsOf(Part("Panel7"), "StringGrid1"),
                ElementsAre(u"Формула"_s, u"Подставьте"_s, u"Верно"_s, QString()));
    Push("nbNext");

    // A second click on a row takes its mark off, so 2, 1, 0, 1 leaves rows 0 and 2, stored in the
    // order of the rows as "0,2.".
    for (const int row : {2, 1, 0, 1})
        Mark("StringGrid1", row);
    Push("PlusBtn");
    Push("AddBtn");
    // Row 0 of the first list is paired with row 1 of the second, stored as "0;1.". The pair alone
    // is not the right answer, so the score is 0.
    Mark("StringGrid1", 0);
    Mark("StringGrid3", 1);
    Push("PlusBtn");
    Push("AddBtn");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Right, u"Ответ не верен!"_s));
    Push("nbNext");

    // The last answer brings the offer to end the work. Ignore keeps the form open, and the first
    // question is shown again.
    Dialogs.WillReply({Reply::Ignore});
    ClickPicture(Triangle);
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Right, EndOfWork()));
    EXPECT_EQ(Number(), 1);
    EXPECT_FALSE(Part("HotSpot1").isVisible());
    // In the order of AllKinds. The slide has no answer to give and gets 0. The figure's answer
    // names the triangle's region from its lower right corner to its upper left one.
    EXPECT_THAT(Stored(),
                ElementsAre(TAnswer{{}, 0}, TAnswer{u"ньютон"_s, 100}, TAnswer{u"Масса"_s, 0}, TAnswer{u"3"_s, 100},
                            TAnswer{u"0,2."_s, 100}, TAnswer{u"0;1."_s, 0}, TAnswer{u"305,125,215,35;"_s, 100}));

    // N9 leads to the last question and N16 to the one before. Both show what was answered, but
    // the matching question takes no more marks.
    Menu("N9");
    EXPECT_TRUE(Find<QAbstractButton>(*Form, "HotSpot3").isChecked());
    Menu("N16");
    for (const char* name : {"PlusBtn", "ClrBtn"})
        EXPECT_FALSE(Part(name).isEnabled()) << name;
    Mark("StringGrid3", 2);
    EXPECT_FALSE(IsMarked("StringGrid3", 2));
}

TEST_F(Answering, AWholeControlTestWithTheKeyboard)
{
    using enum Qt::Key;
    std::vector<TQuestion> questions = AllKinds();
    // With no key there is nothing to judge, so the offer at the end is the only message expected
    // below.
    std::ranges::transform(questions, questions.begin(), Ask::Keyless);
    Sit(questions);
    Press({Key_Return});
    Write(u"ньютон\n"_s);
    // Read while the question is still on display, as the next Enter answers with this row and
    // moves on.
    const QString firstRow = ItemsOf(Part("Panel7"), "StringGrid1").value(0);
    Press({Key_Return});
    Write(u"6/2"_s);
    Menu("N15");

    // Down from the last row leads to "Очистить", up from there to "Добавить", and right to "Готово".
    Press({Key_Return, Key_Down, Key_Down, Key_Return, Key_Down, Key_Down, Key_Up, Key_Return, Key_Right, Key_Return});
    // Row 0 is paired with row 1, then row 1 with row 0. Tab and Space add each pair, and the last
    // Tab and Space finish the answer, stored as "0;1.1;0.".
    Press({Key_Return, Key_Right, Key_Down, Key_Return, Key_Tab, Key_Space});
    Press({Key_Up, Key_Down, Key_Return, Key_Left, Key_Up, Key_Return, Key_Tab, Key_Space, Key_Tab, Key_Space});
    Dialogs.WillReply({Reply::Ignore});
    Press({Key_Tab, Key_Return});

    EXPECT_THAT(Dialogs.Take(), ElementsAre(EndOfWork()));
    EXPECT_THAT(Stored(),
                ElementsAre(TAnswer{{}, 0}, TAnswer{u"ньютон"_s, 1}, TAnswer{firstRow, 1}, TAnswer{u"6/2"_s, 1},
                            TAnswer{u"0,2."_s, 1}, TAnswer{u"0;1.1;0."_s, 1}, TAnswer{u"115,35,205,125;"_s, 1}));
    // From the slide on to the open question, whose answer is closed by now: the typed letter does
    // not get into the field.
    Menu("N15");
    Write(u"ы"_s);
    EXPECT_EQ(TextOf(*Form, "Edit1"), u"ньютон"_s);
    Menu("N9");
    EXPECT_FALSE(Part("HotSpot1").isVisible());
}

TEST_F(Answering, SpotsMarkTheItemsOfAMatchingQuestion)
{
    TQuestion question = Ask::Figure();
    question.Kind = QuestionKind::Matching;
    // Item 0 has no region. The circle's centre at 60,80 lies both in item 1's small region and in
    // item 2's large one, while 5,5 lies in item 2's only.
    question.WrongLines = QStringList{u""_s, u"50,70,70,90;"_s, u"0,0,150,150;"_s};
    question.FeedbackLines = QStringList{u"215,35,305,125;"_s};
    question.CorrectLines = QStringList{u"1;0."_s};
    Settings.Switch(Setting::Picture, false);
    Sit({question, Ask::Open()});
    ClickPicture(Circle);
    ClickPicture(Triangle);
    // Takes back the marks of the first two clicks, so the pair below is made from the next four
    // alone.
    Push("ClrBtn");
    // The first click marks item 2 and the third takes that mark off. What is left is item 1 from
    // the circle and item 0 of the second list from the triangle, which makes "1;0.".
    for (const QPoint point : {QPoint(5, 5), Circle, QPoint(5, 5), Triangle})
        ClickPicture(point);
    Push("PlusBtn");
    Push("AddBtn");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Right));
    EXPECT_EQ(Stored()[0], (TAnswer{u"1;0."_s, 100}));
}

TEST_F(Answering, ASpotInBothListsMarksTheFirstUntilThatHasAMarkAndThenTheSecond)
{
    TQuestion question = Ask::Figure();
    question.Kind = QuestionKind::Matching;
    // The square's region stands in both lists, as item 1 of the first and item 0 of the second.
    question.WrongLines = QStringList{u"15,35,105,125;"_s, u"115,35,205,125;"_s};
    question.FeedbackLines = QStringList{u"115,35,205,125;"_s, u"215,35,305,125;"_s};
    question.CorrectLines = QStringList{u"1;1.0;0."_s};
    Sit({question, Ask::Open()});
    // The circle marks item 0 of the first list. As that list now has a mark, the square goes to
    // item 0 of the second, which gives the pair "0;0.".
    for (const QPoint point : {Circle, Square})
        ClickPicture(point);
    Push("PlusBtn");
    // Now the first list has no mark, so the square goes there as item 1, and the triangle is item
    // 1 of the second list.
    for (const QPoint point : {Square, Triangle})
        ClickPicture(point);
    // The square shows as marked in one list only: two spots are checked, not three.
    EXPECT_EQ(std::ranges::count_if(Form->findChildren<QAbstractButton*>(QRegularExpression(u"^HotSpot"_s)),
                                    &QAbstractButton::isChecked),
              2);
    Push("PlusBtn");
    Push("AddBtn");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Right));
    // The pairs are stored in the order they were made. The key has them the other way round, and
    // the score is still 100.
    EXPECT_EQ(Stored()[0], (TAnswer{u"0;0.1;1."_s, 100}));
}

// Whatever the editor can save can be answered.
TEST_F(Answering, APictureWithoutRegionsLeavesTheAnswerToTheLists)
{
    // A closed question whose only right line is empty, with no wrong ones. Enter still moves on
    // from it, without a message and with a score of 0.
    TQuestion closed = Ask::Figure();
    closed.CorrectLines = QStringList{u""_s};
    closed.WrongLines.clear();
    TQuestion choice = Ask::Figure();
    choice.Kind = QuestionKind::Choice;
    choice.CorrectLines = QStringList{u"1."_s};
    choice.WrongLines = QStringList(2, u""_s);
    Sit({closed, choice});
    Press({Qt::Key_Return});
    EXPECT_EQ(Number(), 2);
    Mark("StringGrid1", 1);
    Push("PlusBtn");
    Dialogs.WillReply({Reply::Ignore});
    Push("AddBtn");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Right, EndOfWork()));
    EXPECT_THAT(Stored(), ElementsAre(testing::Field(&TAnswer::Score, 0), TAnswer{u"1."_s, 100}));
}

TEST_F(Answering, ADoubleClickOrAHeldEnterDoesNotReachTheNextQuestion)
{
    const TQuestion figure = Ask::Keyless(Ask::Figure());
    const TQuestion closed = Ask::Keyless(Ask::Closed());
    Sit({figure, figure, closed, closed, closed, closed});
    // The second click comes when question 2, with the same figure, is already under the mouse. It
    // must not answer that one.
    for (int click = 0; click < 2; ++click)
        Hands.Click(Part("Image1"), Circle);
    EXPECT_EQ(Number(), 2);

    // Leaves question 2 without an answer, which is why its place in Stored is empty. Of the three
    // clicks that follow, only the first counts, for question 3.
    Menu("N15");
    for (int click = 0; click < 3; ++click)
        Hands.Click(Find(Part("Panel7"), "StringGrid1"), {10, 10});
    EXPECT_EQ(Number(), 4);

    // The press answers question 4. The repeat comes from the same held key, so question 5 stays
    // open.
    Hands.Down(*Form, Qt::Key_Return);
    Hands.Repeat(*Form, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Number(), 5);
    const auto answered = testing::Field(&TAnswer::Score, 1);
    EXPECT_THAT(Stored(), ElementsAre(answered, TAnswer{}, answered, answered, TAnswer{}, TAnswer{}));
}

TEST_F(Answering, QuickClicksOnNextAllCountAndNothingTakesItsPlace)
{
    Sit({Ask::Open(), Ask::Open(), Ask::Linked(Ask::Open()), Ask::Open()});
    // The toolbar is laid out a moment after each change.
    const auto placeOfPaste = [&] {
        QTest::qWait(50);
        return Part("ExplorerButton7").pos();
    };
    const QPoint paste = placeOfPaste();
    for (int click = 0; click < 2; ++click)
        Hands.Click(Part("nbNext"));
    // Question 3 is linked and hides the button. The button beside it must keep its place, or a
    // further quick click would land on it.
    EXPECT_EQ(Number(), 3);
    EXPECT_FALSE(Part("nbNext").isVisible());
    EXPECT_EQ(placeOfPaste(), paste);
}

TEST_F(Answering, NoChangeOfQuestionStartsInsideAnother)
{
    TQuestion withMedia = Ask::Open();
    // The file does not exist, so coming to question 2 opens a dialog to look for it, which is
    // left without a choice.
    withMedia.Media = u"gone.wav"_s;
    Settings.Switch(Setting::Media, true);
    Sit({Ask::Open(), withMedia, Ask::Slide(), Ask::Slide()});
    Dialogs.WillChoose({});
    Dialogs.Meanwhile = [&] {
        // While the dialog is up, neither the menu's way to the last question nor a repeat of the
        // held scroll bar may change the question. The wait gives the bar time to repeat.
        Menu("N9");
        QTest::qWait(700);
    };
    // The release goes to the dialog, and the bar never hears of it.
    auto& bar = Find<QScrollBar>(*Form, "ScrollBar1");
    // Pressed and not released: a bar that still took itself for held would step on to question 3.
    Hands.Press(bar, {bar.width() - 5, bar.height() / 2});
    QTest::qWait(200);
    EXPECT_EQ(Number(), 2);
    EXPECT_EQ(bar.value(), 2);
    EXPECT_THAT(Stored(), testing::Each(TAnswer{}));
}

TEST_F(Answering, DoneTakesTheMarksThatWereNotAdded)
{
    Sit({Ask::Choice(), Ask::Matching(), Ask::Keyless(Ask::Choice()), Ask::Open()});
    Mark("StringGrid1", 0);
    Mark("StringGrid1", 2);
    // The plus button was not used: Done takes rows 0 and 2 as they are marked.
    Push("AddBtn");
    Mark("StringGrid1", 0);
    Mark("StringGrid3", 1);
    Push("PlusBtn");
    // A mark in one list only makes no pair. Done then asks for marks in both lists and leaves the
    // question open, and the pair added before is kept.
    Mark("StringGrid1", 1);
    Push("AddBtn");
    EXPECT_FALSE(IsGreen());
    Mark("StringGrid3", 0);
    Push("AddBtn");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Right, Mentions(u"в обоих списках"_s), Right));

    // With no marks at all, Done stores an empty answer with 0, unlike the last question, which
    // has no answer at all.
    Push("AddBtn");
    EXPECT_FALSE(Part("PlusBtn").isEnabled());
    // The marks that show a stored answer are not added to it again.
    Menu("N6");
    Push("AddBtn");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Right));
    EXPECT_THAT(Stored(), ElementsAre(TAnswer{u"0,2."_s, 100}, TAnswer{u"0;1.1;0."_s, 100}, TAnswer{{}, 0}, TAnswer{}));
}

TEST_F(Answering, APastedLineBreakIsNoPartOfTheAnswer)
{
    Sit({Ask::Open(), Ask::Open()});
    // Breaks at the ends are dropped and one inside becomes a single space, "\r\n" too, so the
    // second text is stored as "один ньютон" and scores 50.
    for (const auto& [pasted, stored] :
         {std::pair(u"ньютон\r\n"_s, TAnswer{u"ньютон"_s, 100}), {u"\nодин\r\nньютон\n"_s, {u"один ньютон"_s, 50}}}) {
        QApplication::clipboard()->setText(pasted);
        // The paste replaces the whole field, so the second text does not join the first.
        Find<QLineEdit>(*Form, "Edit1").selectAll();
        Menu("Paste1");
        EXPECT_EQ(Stored()[0], stored);
    }
}

TEST_F(Answering, WaitingKeysAreStoredInOneCommitBeforeAnythingElseHappens)
{
    // SQLite counts its commits in the file's header.
    const auto commits = [&] { return qFromBigEndian<quint32>(ReadFile(ReturnPath()).mid(24, 4).constData()); };
    Sit({Ask::Open(), Ask::Open(), Ask::Open()});
    const quint32 before = commits();
    // Six keys, but one commit: they must be taken together, not one by one.
    Hands.Type(*Form, u"ньютон"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored()[0].Score == 100; }));
    EXPECT_EQ(commits(), before + 1);

    Menu("N15");
    // These keys are still waiting when the button is clicked. They belong to question 2 and must
    // be stored before the change, and "Pa" in the same way before the form closes.
    QTest::keyClicks(&Part("Edit1"), u"kg"_s);
    Click(*Form, "nbNext");
    QTest::keyClicks(&Part("Edit1"), u"Pa"_s);
    Dialogs.WillReply({Reply::No});
    Form->close();
    EXPECT_THAT(Stored(), ElementsAre(TAnswer{u"ньютон"_s, 100}, TAnswer{u"kg"_s, 0}, TAnswer{u"Pa"_s, 0}));
}

TEST_F(Answering, AFailedWriteIsShownAndConfirmsNothing)
{
    Sit({Ask::Open(), Ask::Open()});
    {
        // The disk is full only within these braces. Neither the typed letter nor the Enter can be
        // stored, so there are two messages with the file's path and no "Правильно!".
        const TFullDisk full;
        Write(u"Н\n"_s);
    }
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(ReturnPath()), Mentions(ReturnPath())));
    EXPECT_FALSE(IsGreen());
    // The letter is still in the field, so Enter alone is enough to store it now that the disk has
    // room.
    Write(u"\n"_s);
    EXPECT_EQ(Stored()[0], (TAnswer{u"Н"_s, 100}));
}

TEST_F(Answering, TheInformationBoxLeavesAHalfTypedAnswerOpen)
{
    Sit({Ask::Open(), Ask::Open()});
    Write(u"нью"_s);
    Menu("N14");
    EXPECT_THAT(Dialogs.Take(),
                ElementsAre(u"Файл Ret0000.db возвратить\r\nБилет из 2 вопросов от 05.03.2026 14:07:55\r\n\r\n\r\n"
                            "Учащийся 2 курса 101 группы\r\nСоколова Анна Сергеевна\r\n\r\n"_s));
    // The keys go on where the text ended. Had the box closed the answer or selected the field,
    // "ньютон" would not come out.
    Write(u"тон"_s);
    EXPECT_EQ(Stored()[0], (TAnswer{u"ньютон"_s, 100}));
}

TEST_F(Answering, TheClipboardWorksOnTheFieldButNotOnATimedText)
{
    Sit({Ask::Open(), Ask::Timed(Ask::Open(), 9)});
    QApplication::clipboard()->setText(u"ньютон"_s);
    Push("ExplorerButton7");
    Press({Qt::Key_Home});
    // Selects the first letter, which the next button cuts: "ьютон" is left and scores 50.
    QTest::keyClick(&Part("Edit1"), Qt::Key_Right, Qt::ShiftModifier);
    Push("ExplorerButton5");
    EXPECT_EQ(Stored()[0], (TAnswer{u"ьютон"_s, 50}));

    // The first pass copies the text of the open question. The second is on the timed one, whose
    // text must not reach the clipboard, which is cleared first so that the earlier copy cannot be
    // mistaken for a new one.
    for (const QString& copied : {Ask::Open().Text, QString()}) {
        QApplication::clipboard()->clear();
        QTest::keyClick(&Part("DBMemo1"), Qt::Key_A, Qt::ControlModifier);
        Push("ExplorerButton6");
        EXPECT_EQ(QApplication::clipboard()->text(), copied);
        Menu("N15");
    }
}

using Timing = TSitting;

TEST_F(Timing, AnExpiredQuestionIsLeftLockedAndDoesNotHoldUpTheWork)
{
    Sit({Ask::Timed(Ask::Matching(), 3), Ask::Timed(Ask::Figure(), 2), Ask::Timed(Ask::Open(), 2)});
    // Three seconds for the first question and two for the second. As 1 runs out the next question
    // comes, so 2 follows 1.
    for (const QString& shown : {u"3"_s, u"2"_s, u"1"_s, u"2"_s, u"1"_s}) {
        EXPECT_EQ(TextOf(*Form, "Label7"), shown);
        Wait(1s);
    }
    Write(u"нью"_s);
    Dialogs.WillReply({Reply::Ignore});
    Wait(2s);
    EXPECT_THAT(Dialogs.Take(), ElementsAre(EndOfWork()));

    EXPECT_EQ(Number(), 1);
    for (const char* name : {"PlusBtn", "AddBtn", "ClrBtn"})
        EXPECT_FALSE(Find(Part("Panel9"), name).isEnabled()) << name;
    Mark("StringGrid1", 1);
    EXPECT_FALSE(IsMarked("StringGrid1", 1));
    // A question whose time ran out has one second left when it is shown again. Each wait of a
    // second therefore leads to the next one, and all three are tried while locked.
    Wait(1s);
    ClickPicture(Triangle);
    Wait(1s);
    QApplication::clipboard()->setText(u"тон"_s);
    Menu("Paste1");
    Type(Part("Edit1"), u"т\n"_s);
    // Neither the paste nor the keys changed what was there when the time ran out.
    EXPECT_EQ(TextOf(*Form, "Edit1"), u"нью"_s);
    EXPECT_THAT(Dialogs.Take(), ElementsAre());
    EXPECT_THAT(Stored(), ElementsAre(TAnswer{}, TAnswer{}, TAnswer{u"нью"_s, 50}));
    for (int position = 0; position < 3; ++position)
        EXPECT_EQ(SecondsLeft(position), 1);
}

TEST_F(Timing, KeysCountForTheQuestionInWhoseTimeTheyWerePressed)
{
    Sit({Ask::Timed(Ask::Open(), 5), Ask::Open(), Ask::Open()});
    // The click sets the time at 0:59. The keys waiting then were pressed at 0:30, and from 0:58 on.
    THands mouse = Hands;
    // The mouse is a copy of the hands with a time of its own, so this pause does not delay the
    // keys typed below.
    mouse.Pause(59s);
    mouse.Click(Part("Edit1"));
    Hands.Pause(30s);
    Hands.Type(*Form, u"ньютон"_s);
    Hands.Pause(27s);
    Hands.Type(*Form, u", или килограмм на метр"_s);
    // "ньютон" at 0:30 is before the limit and counts. What was typed from 0:58 on came too late
    // for question 1, and is not given to question 2 either.
    Wait(25s); // so the limit was at 0:39
    EXPECT_EQ(Number(), 2);

    // These keys too, with their Enter, leave question 2 open. Only the letter typed a minute
    // later is its answer.
    Hands.Type(*Form, u" в секунду за секунду\n"_s);
    Hands.Pause(1min);
    Hands.Type(*Form, u"Н"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored()[1].Score.has_value(); }));
    EXPECT_THAT(Stored(), ElementsAre(TAnswer{u"ньютон"_s, 100}, TAnswer{u"Н"_s, 100}, TAnswer{}));
}

TEST_F(Timing, TheTimerTicksByItself)
{
    Sit({Ask::Timed(Ask::Open(), 2), Ask::Open()});
    // Only the clock is moved here. The tick has to come from the form's own timer, hence the wait
    // for it.
    Clock.Advance(2s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Number() == 2; }));
}

TEST_F(Timing, SecondsUnderADialogCountButNoTickActsThere)
{
    Sit({Ask::Timed(Ask::Open(), 5), Ask::Open()});
    // A minute is far more than the five seconds allowed, yet the question must not change under
    // the dialog.
    Dialogs.Meanwhile = [&] {
        Wait(1min);
        EXPECT_EQ(Number(), 1);
    };
    Menu("N14");
    // The time was used up under the dialog, so this letter is not stored, though the question is
    // still on display.
    Write(u"Н"_s);
    // Adds no time: it only lets the next tick find that the limit has passed.
    Wait(0s);
    EXPECT_EQ(Number(), 2);
    EXPECT_EQ(Stored()[0], TAnswer{});
}

TEST_F(Timing, OpeningAFileOrClosingGivesNoSecondsBack)
{
    const QString other = WritePaper({Ask::Timed(Ask::Open(), 60)}, 1);
    Sit({Ask::Timed(Ask::Open(), 60)});
    // Ten seconds pass in each file dialog, and ten more in each information box, with no question on display.
    Dialogs.Meanwhile = [&] { Wait(10s); };
    // Opens the same file again. The ten seconds of the file dialog are charged, 60 - 10 = 50, and
    // those of the information box are not.
    Open(ReturnPath());
    EXPECT_EQ(TextOf(*Form, "Label7"), u"50"_s);
    // The file dialog costs the old paper ten more, 50 - 10 = 40. The new one starts with its full
    // 60, as its information box is not charged.
    Open(other);
    EXPECT_EQ(SecondsLeft(0), 40);
    EXPECT_EQ(SecondsLeft(0, 1), 60);
    Wait(7s);
    Form->close();
    EXPECT_EQ(SecondsLeft(0, 1), 53);
}

TEST_F(Timing, TheQuestionThatComesOnLeavingCostsNoTime)
{
    Sit({Ask::Timed(Ask::Open(), 60), Ask::Timed(Ask::Open(), 60)});
    Write(u"ньютон\n"_s);
    Wait(2s);
    Write(u"Н"_s);
    // Set only now, so that ten seconds pass under the offer at the end and not under the message
    // for question 1.
    Dialogs.Meanwhile = [&] { Wait(10s); };
    Dialogs.WillReply({Reply::Ignore});
    Menu("N15");
    EXPECT_THAT(Dialogs.Shown, ElementsAre(testing::_, testing::Field(&TScriptedDialogs::TMessage::Unasked, true)));
    // Only the two seconds of work are charged, 60 - 2 = 58. The ten under the offer are not,
    // though question 2 was the last one on display.
    EXPECT_EQ(SecondsLeft(1), 58);
}

TEST_F(Timing, TheCountdownRunsOnForAStudentWhoStaysAfterTheOffer)
{
    Sit({Ask::Timed(Ask::Open(), 60)});
    Write(u"Н"_s); // typed, not sent: the work is done, and the countdown runs
    Wait(2s);
    Dialogs.Meanwhile = [&] { Wait(10s); };
    Dialogs.WillReply({Reply::Ignore});
    Menu("N18");
    // Ends the extra seconds, so that the offer made at closing adds none.
    Dialogs.Meanwhile = {};
    EXPECT_THAT(Dialogs.Take(), ElementsAre(EndOfWork()));
    Wait(5s);
    // 60 - 2 - 5 = 53: the ten seconds under the offer are left out.
    EXPECT_EQ(TextOf(*Form, "Label7"), u"53"_s);
    Dialogs.WillReply({Reply::No});
    Form->close();
    EXPECT_EQ(SecondsLeft(0), 53);
}

// The offer to hand in, with its save dialog, whether asked for or at closing, costs the question no time, and the
// countdown runs on for a student who stays.
TEST_F(Timing, TheSecondsKeptAreThoseLeftWhenTheStudentAskedToHandIn)
{
    const QString stick = MakeDirectory(u"stick"_s);
    Sit({Ask::Timed(Ask::Open(), 9)});
    Write(u"Н"_s);
    Wait(2s);
    Dialogs.Meanwhile = [&] { Wait(10s); };
    Dialogs.WillReply({Reply::Yes});
    Dialogs.WillChoose(stick + u"/any name.db"_s);
    Menu("N20");
    // 9 - 2 = 7. Ten seconds pass in the offer and in the save dialog, which would have used up
    // the question if they were charged.
    EXPECT_EQ(TextOf(*Form, "Label7"), u"7"_s);
    Dialogs.Meanwhile = {};
    Wait(1s);
    EXPECT_EQ(TextOf(*Form, "Label7"), u"6"_s);

    // Twice the six seconds that are left, so charging any dialog at closing would show in the
    // figure kept.
    Dialogs.Meanwhile = [&] { Wait(12s); };
    Dialogs.WillReply({Reply::No});
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(SecondsLeft(0), 6);
    // The copy bears the return file's own name in the chosen folder, not the name typed in the
    // dialog, and matches the return file even after the form has closed.
    EXPECT_EQ(ReadFile(JoinPath(stick, FileNameOf(ReturnPath()))), ReadFile(ReturnPath()));
}

TEST_F(Timing, EveryMessageOfARunningOutComesUnasked)
{
    Sit({Ask::Timed(Ask::Open(), 2), Ask::Open()});
    {
        // The time runs out while nothing can be written, so that messages about the failed write
        // come up as well.
        const TFullDisk full;
        Wait(2s);
    }
    // Gathered before Take, which empties the list of messages shown.
    std::vector<bool> unasked;
    for (const auto& message : Dialogs.Shown)
        unasked.push_back(message.Unasked);
    const QStringList texts = Dialogs.Take();
    EXPECT_GE(texts.size(), 1);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(unasked[i]) << i << " of " << texts.size() << ": " << texts[i].toStdString();
}

TEST_F(Timing, ALinkedQuestionAllowsOnlyTheWayForward)
{
    Sit({Ask::Open(), Ask::Linked(Ask::Open()), Ask::Open()});
    Menu("N15");
    for (const char* item : {"N6", "N16", "N9", "N18"})
        EXPECT_FALSE(Find<QAction>(*Form, item).isEnabled()) << item;
    EXPECT_FALSE(Part("ScrollBar1").isVisible() || Part("DBNavigator1").isVisible());
    // The list of questions still opens, but choosing question 1 there does not lead back from the
    // linked one.
    Menu("N19");
    ClickItem(Window("FormGrid"), "StringGrid1", 0);
    EXPECT_EQ(Number(), 2);

    Menu("N15");
    // Question 3 is not linked, so the way back is open again, and the linked one can be entered
    // from the list.
    QTest::keyClick(&Part("ScrollBar1"), Qt::Key_Home);
    EXPECT_EQ(Number(), 1);
    ClickItem(Window("FormGrid"), "StringGrid1", 1);
    EXPECT_EQ(Number(), 2);
    // Opened while a linked question is on display: its limits must not carry over to the new
    // paper.
    Open(WritePaper({Ask::Open()}, 1));
    EXPECT_TRUE(Find<QAction>(*Form, "N18").isEnabled() && Part("ScrollBar1").isVisible());
}

} // namespace
