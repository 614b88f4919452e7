/*
 * Takes the player from start to close through its menus, keys and dialogs, and checks what it
 * says and what it leaves in the files. Replies and file choices are queued before the action that
 * opens the dialogs; Take then returns the messages shown since the last Take, so a test that
 * skips one finds old messages in the next. Start can be called again to play a later run with the
 * settings of the earlier one. The tests cover starting, opening other files, and finishing, when
 * a copy of the answers is offered.
 */
#include "Sitting.h"
#include "bank/Layouts.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"

#include <QDir>
#include <QScopeGuard>

using namespace player;
using namespace std::chrono_literals;
using testing::_;
using testing::ElementsAre;

namespace {

using Starting = TSitting;

TEST_F(Starting, CancellingTheFirstDialogEndsTheProgramAndKeepsTheSettings)
{
    // The file names no formula font and a folder that does not exist, and each brings its own
    // message before the file dialog.
    WriteFile(PathOf(u"Kavnor.ini"_s), "[Last use]\nDir=/no/such\nID=4\n");
    // An empty choice cancels the dialog.
    Dialogs.WillChoose({});
    Start();
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Нет имени шрифта в ини-файле.\rПросмотр формул будет недоступен!"_s,
                                            u"Не могу найти директорию /no/such"_s));
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Settings.IsOn(Setting::Picture));
    EXPECT_EQ(Settings.Number(Setting::QuestionNumber), 4);
}

TEST_F(Starting, TheNextStartGoesOnWhereTheStudentLeftOff)
{
    Sit({Ask::Slide(), Ask::Open(), Ask::Closed()});
    for (const char* item : {"N28", "NotKnow", "N25", "N15", "N18"})
        Menu(item);
    // No Enter follows, so the next start has to bring back an answer that was typed but never
    // submitted.
    Write(u"нью"_s);
    Form->showMaximized();
    Menu("N4");

    Start();
    EXPECT_EQ(Number(), 2);
    EXPECT_EQ(TextOf(*Form, "Edit1"), u"нью"_s);
    EXPECT_TRUE(Form->isMaximized());
    EXPECT_FALSE(Part("Panel1").isVisible() || Part("ScrollBar1").isVisible());
    // Moves on to the closed question, where "Не знаю" comes after the three options, in row 3. It
    // is there because the NotKnow setting outlived the restart.
    Menu("N15");
    EXPECT_EQ(RowOf(u"Не знаю"_s), 3);
}

TEST_F(Starting, TheLastTestReopensFromAFolderWhoseNameEndsInABlank)
{
    WritePaper({Ask::Open()});
    const QString folder = MakeDirectory(u"тест "_s);
    // The question table keeps its long fields in a separate memo file, so a test moves as three
    // files.
    for (const QString& path : {ReturnPath(), DataPath(), MemoPathOf(DataPath())})
        CopyFile(path, JoinPath(folder, QFileInfo(path).fileName()));
    Dialogs.WillChoose(JoinPath(folder, QFileInfo(ReturnPath()).fileName()));
    Start();
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Соколова Анна"_s)));
    Menu("N28");
    Menu("N4");

    // No choice is queued this time: the player has to find the folder by itself. If the blank at
    // the end of the name were lost in the settings, the path would lead elsewhere.
    Start();
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Соколова Анна"_s)));
    EXPECT_EQ(Settings.Text(Setting::Directory), folder);
}

TEST_F(Starting, AProtectedFileOpensOnlyWithThePasswordFromTheEnvironment)
{
    const QString path = WritePaper({Ask::Open()});
    // Replaces the question table with a protected one under the same name, so the return file
    // still leads to it.
    RemoveTable(DataPath());
    CreateTable(DataPath(), QuestionFields::Layout, u"Parol_2026"_s);
    Dialogs.WillChoose(path);
    Start();
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"паролем"_s)));

    qputenv("KAVNOR_TABLE_PASSWORD", "Parol_2026");
    // The variable belongs to the whole process. The guard removes it however the test ends, so
    // later tests start without it.
    const auto unset = qScopeGuard([] { qunsetenv("KAVNOR_TABLE_PASSWORD"); });
    Dialogs.WillChoose(path);
    Start();
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Соколова"_s)));
}

using Opening = TSitting;

TEST_F(Opening, ABadFileIsRefusedAndTheOpenTestStaysUsable)
{
    for (int number = 1; number <= 4; ++number)
        WritePaper({Ask::Figure()}, number);
    // Each pair is spoiled in its own way: plain text instead of a table, a question table under
    // the name of a return file, a memo file resized to 8192 bytes, and a return table without
    // rows.
    WriteFile(ReturnPath(1), "not a table");
    CopyFile(DataPath(2), ReturnPath(2));
    QFile::resize(MemoPathOf(DataPath(3)), 8192);
    ReturnFile(ReturnPath(4)).Table().Empty();

    Sit({Ask::Open(), Ask::Open()});
    Write(u"нью"_s);
    // Pair 5 was never written, so a missing file is tried as well. Each message has to name the
    // number of the file it refuses.
    for (int number = 1; number <= 5; ++number) {
        Open(ReturnPath(number));
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(ZeroPadNumber(number))));
    }
    Open({});
    // The open test was not disturbed by the refusals or the cancelled dialog: "тон" joins the
    // earlier "нью", and the whole word is stored and scored without Enter.
    Write(u"тон"_s);
    EXPECT_EQ(Stored()[0], (TAnswer{u"ньютон"_s, 100}));
    EXPECT_EQ(Settings.Text(Setting::ReturnPath), ReturnPath());

    // With the question table gone the player does not go back to the open test, as it did above,
    // but closes.
    RemoveTable(DataPath(3));
    Open(ReturnPath(3));
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Не могу найти файл Data0003"_s));
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(Opening, OddContentNeverStopsThePlayer)
{
    // With no questions at all, the menu commands and Enter must pass without a message.
    Sit({});
    for (const char* item : {"N6", "N15", "N16", "N9", "N19", "N3", "N27", "Paste1"})
        Menu(item);
    QTest::keyClick(&Part("DBMemo1"), Qt::Key_Return);
    EXPECT_THAT(Dialogs.Take(), ElementsAre());

    TQuestion broken = Ask::Figure();
    // A picture cut to 500 bytes, a negative time and an unknown kind share one paper, which also
    // has four questions but only three places for answers.
    broken.Picture.truncate(500);
    broken.Seconds = -5;
    WritePaper({{.Kind = QuestionKind{9}}, Ask::Matching(), broken, Ask::Open()}, 1, 3);
    // Rows count from 0, so this goes to the matching question. It has a letter, a negative number
    // and one too big for 32 bits where row numbers belong.
    ReturnFile(ReturnPath(1)).StoreAnswer(1, {u"7,x,-1;99999999999;."_s, 0});
    Open(ReturnPath(1));
    EXPECT_THAT(Dialogs.Take(), ElementsAre(_, u"В файле есть место только для 3 ответов из 4"_s));
    Type(Part("Edit1"), u"а\n"_s);
    Menu("N15");
    Menu("N15");
    Dialogs.WillReply({Reply::Ignore});
    // The damaged picture cannot show its spots, so the regions are offered as rows of text, and
    // the right one is picked by its text.
    DoubleClickItem(Part("Panel7"), "StringGrid1", RowOf(broken.CorrectLines[0]));
    EXPECT_EQ(Number(), 4);
    // The fourth question can be answered but has no place in the return file, so three answers
    // are stored in the end.
    Type(Part("Edit1"), u"а\n"_s);
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Правильно!"_s, EndOfWork(1)));
    EXPECT_THAT(Stored(1), ElementsAre(TAnswer{}, _, TAnswer{broken.CorrectLines[0], 100}));
}

class Finishing : public TSitting
{
protected:
    QVariant Cell(int row, int column, Qt::ItemDataRole role = Qt::DisplayRole)
    {
        // Reads through the model, so the same helper gives the text of a cell or, with another
        // role, its colour.
        return Find<QAbstractItemView>(Window("FormGrid"), "StringGrid1").model()->index(row, column).data(role);
    }

    // Members are initialised in the order of declaration, so Stick has to stand before Copy,
    // which is built from it.
    const QString Stick = MakeDirectory(u"stick"_s);
    const QString Copy = Stick + u"/Ret0000.db"_s;
};

TEST_F(Finishing, TheCopyKeepsItsNameAndTheNextFileStartsClean)
{
    const QString next = WritePaper({Ask::Choice(), Ask::Open()}, 1);
    Sit({Ask::Slide(), Ask::Choice(), Ask::Slide()});
    for (const char* item : {"N19", "N9", "N16"})
        Menu(item);
    Mark("StringGrid1", 0);
    Mark("StringGrid1", 2);
    Push("PlusBtn");
    Dialogs.WillReply({Reply::Yes});
    // The two choices are used in order: first the target of the copy, then the next test. Only
    // the folder of the first one counts, for the copy is still called Ret0000.db.
    Dialogs.WillChoose(Stick + u"/other.db"_s);
    Dialogs.WillChoose(next);
    Push("AddBtn");
    EXPECT_THAT(QDir(Stick).entryList(QDir::Files), ElementsAre(u"Ret0000.db"_s));
    EXPECT_EQ(ReadFile(Copy), ReadFile(ReturnPath()));

    EXPECT_EQ(Number(), 1);
    EXPECT_FALSE(Window("FormGrid").isVisible());
    Push("ClrBtn");
    Push("AddBtn");
    Menu("N15");
    // Drops the messages so far, so that the last check sees only those of the final answer.
    Dialogs.Take();
    Dialogs.WillReply({Reply::Abort});
    Write(u"Н\n"_s);
    EXPECT_THAT(Dialogs.Take(), ElementsAre(_, EndOfWork(1)));
    EXPECT_FALSE(Form->isVisible());
}

// However the last answer is given, the question comes once, and closing offers the copy again.
TEST_F(Finishing, EveryLastAnswerOffersTheCopy)
{
    // Last follows a slide and ends the paper. AskedAtOnce tells whether the offer of a copy comes
    // while Answer runs or waits until the window is closed.
    struct TStory
    {
        const char* Name;
        TQuestion Last;
        std::function<void()> Answer;
        QStringList Said;
        bool AskedAtOnce = true;
    };
    // An answer that keeps the student on the question brings the question only once it is left.
    const std::vector<TStory> stories = {
        {"a wrong typed answer", Ask::Open(), [this] { Write(u"ом\n"_s); }, {u"Ответ не верен"_s}, false},
        {"a wrong typed answer, and on to the next question",
         Ask::Open(),
         [this] {
             Write(u"ом\n"_s);
             Menu("N15");
         },
         {u"Ответ не верен"_s}},
        {"a wrong row",
         Ask::Closed(),
         [this] { DoubleClickItem(Part("Panel7"), "StringGrid1", RowOf(u"Масса"_s)); },
         {u"Ответ не верен"_s},
         false},
        {"a wrong choice",
         Ask::Choice(),
         [this] {
             Mark("StringGrid1", 1);
             Push("PlusBtn");
             Push("AddBtn");
         },
         {u"Ответ не верен!"_s},
         false},
        {"a right answer", Ask::Open(), [this] { Write(u"ньютон\n"_s); }, {u"Правильно!"_s}},
        {"steps, and on to the next question",
         Ask::Steps(),
         [this] {
             Write(u"3"_s);
             Menu("N15");
         },
         {}},
        {"a step, Enter, and closing", Ask::Steps(), [this] { Write(u"F/m\n"_s); }, {}, false},
    };
    // The number of the story is also that of its files, so the stories do not share answers and
    // each closing message can be told apart.
    for (int number = 0; number < std::ssize(stories); ++number) {
        const TStory& story = stories[number];
        SCOPED_TRACE(story.Name);
        Dialogs.WillChoose(WritePaper({Ask::Slide(), story.Last}, number));
        Start();
        Menu("N15");
        Dialogs.Take();

        // A reply is queued only where a question is expected; otherwise it would be left over and
        // answer the one at closing.
        if (story.AskedAtOnce)
            Dialogs.WillReply({Reply::Ignore});
        story.Answer();
        QStringList said = story.Said;
        if (story.AskedAtOnce)
            said << EndOfWork(number);
        EXPECT_THAT(Dialogs.Take(), testing::ElementsAreArray(said));
        if (story.AskedAtOnce) {
            // Moving about after the work has ended must not bring the question a second time.
            Menu("N15");
            Menu("N15");
            EXPECT_THAT(Dialogs.Take(), ElementsAre());
        }

        Dialogs.WillReply({Reply::Yes});
        Dialogs.WillChoose(Copy);
        Form->close();
        // Shown has to be read before Take, which clears it. Here it proves that closing offers
        // Yes and No only.
        EXPECT_THAT(Dialogs.Shown, ElementsAre(testing::Field(&TScriptedDialogs::TMessage::Offered, Buttons::YesNo)));
        EXPECT_THAT(Dialogs.Take(), ElementsAre(EndOfWork(number)));
        // The chosen name was that of pair 0, but each copy is found under the name of its own
        // return file.
        EXPECT_EQ(ReadFile(JoinPath(Stick, FileNameOf(ReturnPath(number)))), ReadFile(ReturnPath(number)));
    }
}

TEST_F(Finishing, TheFinishedFileIsOfferedBeforeAnotherOpens)
{
    const QString next = WritePaper({Ask::Open()}, 1);
    Sit({Ask::Steps()});
    // The first step with Enter scores 33 and keeps the student on the question, so nothing is
    // offered until another file is about to open.
    Write(u"F/m\n"_s);
    EXPECT_THAT(Dialogs.Take(), ElementsAre());
    Dialogs.WillReply({Reply::Yes});
    Dialogs.WillChoose(Copy);
    Dialogs.WillChoose(next);
    Menu("N2");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(EndOfWork(), _));
    EXPECT_EQ(ReadFile(Copy), ReadFile(ReturnPath()));
    EXPECT_EQ(Stored()[0], (TAnswer{u"F/m"_s, 33}));
    // The newly opened test has no answers yet, so closing it offers nothing.
    Form->close();
    EXPECT_THAT(Dialogs.Take(), ElementsAre());
}

TEST_F(Finishing, AFinishedFileIsOfferedWhenABrokenOneEndsThePlayer)
{
    const QString broken = WritePaper({Ask::Open()}, 1);
    // The return file stays readable but its question table is gone, which ends the player. That
    // makes the offer with Yes and No the last chance to copy the finished work.
    QFile::remove(DataPath(1));
    Sit({Ask::Open()});
    Dialogs.WillReply({Reply::Ignore});
    Write(u"ньютон\n"_s);
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Правильно!"_s, EndOfWork()));
    Dialogs.WillChoose(broken);
    Dialogs.WillReply({Reply::No});
    Menu("N2");
    EXPECT_FALSE(Form->isVisible());
    EXPECT_THAT(Dialogs.Shown, testing::Contains(testing::Field(&TScriptedDialogs::TMessage::Offered, Buttons::YesNo)));
    Dialogs.Take();
}

TEST_F(Finishing, AFailedCopyIsReportedAndOfferedAgain)
{
    Sit({Ask::Keyless(Ask::Open())});
    Write(u"Н"_s);
    // These replies go to the four questions about the end of work, in order: copy, not now, copy
    // on closing, and copy on closing again. The write errors take no reply.
    Dialogs.WillReply({Reply::Yes, Reply::Ignore, Reply::Yes, Reply::Yes});
    Dialogs.WillChoose(Copy);
    {
        // Writing fails past 2048 bytes while this object lives. The inner block ends the limit
        // before the checks, which also require that no partial copy stays behind.
        const TFullDisk full(2048);
        Write(u"\n"_s);
    }
    EXPECT_THAT(Dialogs.Take(), ElementsAre(EndOfWork(), u"Ошибка записи"_s));
    EXPECT_THAT(QDir(Stick).entryList(QDir::Files), ElementsAre());

    Write(u"\n\n"_s);
    Dialogs.WillChoose(Copy);
    {
        const TFullDisk full(2048);
        Form->close();
    }
    // Closing is called off when the copy fails, so the student can try again.
    EXPECT_TRUE(Form->isVisible());
    EXPECT_THAT(Dialogs.Take(), ElementsAre(EndOfWork(), EndOfWork(), u"Ошибка записи"_s));
    Dialogs.WillChoose(Copy);
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_THAT(Dialogs.Take(), ElementsAre(EndOfWork()));
    EXPECT_EQ(ReadFile(Copy), ReadFile(ReturnPath()));
}

TEST_F(Finishing, AnotherStudentsFileIsReplacedOnlyWithConsent)
{
    WriteFile(Copy, "another student's");
    Sit({Ask::Steps()});
    Menu("N20");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Работа в текущем сеансе не завершена"_s));

    Write(u"3"_s);
    // The first attempt uses Yes to copy and No to replacing the file, after which the player asks
    // for a place again and the empty choice cancels. The second attempt uses the other two: copy,
    // and replace.
    Dialogs.WillReply({Reply::Yes, Reply::No, Reply::Yes, Reply::Yes});
    // The new name does not avoid the clash, because the copy takes the name of the return file,
    // and that already exists in the folder.
    Dialogs.WillChoose(Stick + u"/new name.db"_s);
    Dialogs.WillChoose({});
    Menu("N20");
    EXPECT_THAT(Dialogs.Take(), ElementsAre(EndOfWork(), Mentions(Copy)));
    EXPECT_EQ(Dialogs.LastFileRequest.Directory, Stick);
    EXPECT_EQ(ReadFile(Copy), "another student's");
    Dialogs.WillChoose(Copy);
    Menu("N20");
    EXPECT_EQ(ReadFile(Copy), ReadFile(ReturnPath()));
}

TEST_F(Finishing, TheOpenResultsFollowTheAnswersAndShowTheKeysLast)
{
    Sit({Ask::Open(), Ask::Slide(), Ask::Open()});
    Push("Panel5");
    Write(u"ом"_s);
    Menu("N15");
    Menu("N15");
    Write(u"Н"_s);
    // Rows and columns count from 0, so this is the third question. Its answer shows while it is
    // typed, but in plain black and without the key.
    EXPECT_EQ(Cell(2, 1), u"Н"_s);
    EXPECT_EQ(Cell(2, 2), QString());
    EXPECT_EQ(Cell(2, 1, Qt::ForegroundRole), QColor(Qt::black));
    EXPECT_EQ(Cell(2, 4), u"Механика"_s);

    Dialogs.WillReply({Reply::Ignore});
    Write(u"\n"_s);
    // The key column gives the first accepted line, "ньютон", although the answer "Н" matched the
    // second. Colours come with the keys: green for the right answer, red for "ом" in the first
    // row.
    EXPECT_EQ(Cell(2, 2), u"ньютон"_s);
    EXPECT_EQ(Cell(2, 1, Qt::ForegroundRole), Colors::Green);
    EXPECT_EQ(Cell(0, 0, Qt::ForegroundRole), Colors::Red);
}

} // namespace
