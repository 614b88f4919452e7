/*
 * Drives the control window and the directory dialogs it opens, then reads back the files written
 * to the stick and the students' records in the bank. Send presses a start button and gives each
 * dialog the next scripted answer; CheckedTest then compares a student's return file, question
 * file and record. The tests work on the fixture's bank, the Stick directory and the messages
 * gathered in Dialogs. File numbers run on through a sending and into the next one, so the order
 * of the answers decides which number a student gets.
 */
#include "bank/Layouts.h"
#include "composer/Windows.h"
#include "composer/rules/SavedSets.h"
#include "storage/Files.h"

#include <QtWidgets>

namespace composer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The directory dialog starts in the current directory, which here holds nothing but "stick".
class Sending : public TComposerTest
{
protected:
    // The members are initialised before this body runs: FormerDirectory has recorded the old
    // directory, and Stick's initialiser has made desk, which must exist before it can become the
    // current directory.
    Sending() { QDir::setCurrent(PathOf(u"desk"_s)); }
    // The current directory belongs to the whole process, so without this later tests would run
    // inside desk.
    ~Sending() override { QDir::setCurrent(FormerDirectory); }

    // Presses the button and answers each showing of the directory dialog in turn.
    static void Send(QWidget& control, const char* button, std::vector<TUse> answers)
    {
        // The click does not return while a modal dialog is open, so a zero-interval timer gives
        // the answers from within the dialog's event loop.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == &control)
                return;
            if (answers.empty()) {
                ADD_FAILURE() << "One dialog too many";
            } else {
                answers.front()(*dialog);
                answers.erase(answers.begin());
            }
            // A dialog left open by its answer, or one with no answer left, would block the click
            // for good. NoBtn closes it and the test can go on to report.
            if (dialog->isVisible())
                Click(*dialog, "NoBtn");
        });
        watch.start(0);
        Click(control, button);
        // Answers left over mean that fewer dialogs came up than the test expected.
        EXPECT_EQ(answers.size(), 0U);
    }

    static TUse Press(const char* button)
    {
        return [button](QWidget& dialog) { Click(dialog, button); };
    }

    // The row of "stick" is the last in the list. Stick holds a canonical path, so it can be
    // compared with the label even if the test directory is reached through a link.
    void OpenStick(QWidget& dialog) const
    {
        DoubleClickItem(dialog, "DirectoryListBox1", Find<QListWidget>(dialog, "DirectoryListBox1").count() - 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return TextOf(dialog, "Label8") == Stick; }));
    }

    // Leaves eight questions, six from Mechanics followed by two from Algebra, whose row the
    // filter cuts down to 2.
    static void Compose(QWidget& control)
    {
        AddRow(control, Mechanics);
        AddRow(control, Algebra);
        Filter(control, [](QWidget& filter) {
            Click(filter, "CheckBox5");
            Retype(filter, "SpinEdit9", u"2"_s);
        });
        Click(control, "BtnChoice");
    }

    QString OnStick(const QString& name) const { return JoinPath(Stick, name); }

    // Checks that the return file, its question file and the student's record agree, and gives the questions.
    std::vector<TQuestion> CheckedTest(int number, const TStudentRecord& student, int dataNumber)
    {
        // The two numbers differ when students share a question file: the third student of a
        // shared sending has Ret0002 with Data0000.
        ReturnFile answers(OnStick(ReturnFileName(number) + u".db"_s));
        EXPECT_EQ(answers.Header(),
                  (TReturnHeader{student.Student, DataFileName(dataNumber), u"05.03.2026 14:07:55"_s}));
        const std::vector<TQuestion> questions = QuestionsIn(OnStick(DataFileName(dataNumber) + u".db"_s));
        QStringList ids;
        for (const TQuestion& question : questions)
            ids << QString::number(question.ID);
        EXPECT_EQ(answers.Table().Texts(ReturnFields::ID), ids);
        EXPECT_THAT(answers.Answers(), testing::Each(TAnswer()));

        TTable& students = Bank.Students().Table();
        // Fields are read from the current row, so Seek has to come before them.
        students.Seek(student.Record);
        EXPECT_EQ(students.Text(StudentFields::File), ReturnFileName(number));
        EXPECT_EQ(students.Lines(StudentFields::IDs), ids);
        EXPECT_EQ(students.Lines(StudentFields::SentDates).last(), u"05.03.2026 14:07:55"_s);
        return questions;
    }

    TQuestion InBank(int id) { return Bank.Questions().Read(Bank.Questions().FindID(id).value()); }

    QString FormerDirectory = QDir::currentPath();
    QString Stick = QDir(MakeDirectory(u"desk/stick"_s)).canonicalPath();
};

TEST_F(Sending, WholeGroupsGetControlFilesWithoutKeys)
{
    // Two records alike in every field are still two students, and each must get files and a
    // record entry of their own.
    const TStudent twin{u"де ла Круз"_s, u"Ян"_s, {}, u"201"_s, 2};
    Bank.Students().AddMissing({twin, twin});
    InControl([&](QWidget& control) {
        Compose(control);
        ClickItem(control, "ListBox1", 1, Qt::ControlModifier);
        // AllBtn settles all the students still to come, so one answer serves both groups.
        Send(control, "BtnGo", {[&](QWidget& dialog) {
                 EXPECT_EQ(TextOf(dialog, "Panel1"), u"Соколова  Анна  Сергеевна  гр. 101"_s);
                 OpenStick(dialog);
                 Click(dialog, "AllBtn");
             }});
    });

    int number = 0;
    for (const QString& group : {u"101"_s, u"201"_s}) {
        for (const TStudentRecord& student : Bank.Students().OfGroup(group)) {
            const std::vector<TQuestion> questions = CheckedTest(number, student, number);
            // The number moves on only here, after CheckedTest has used it for both the return
            // file and the question file.
            EXPECT_TRUE(TQuestionTable(OnStick(DataFileName(number++) + u".db"_s)).KeysRemoved());
            ASSERT_EQ(questions.size(), 8U);
            EXPECT_EQ(questions[5].Topic + questions[6].Topic, u"МеханикаАлгебра"_s);
            for (const TQuestion& question : questions) {
                TQuestion expected = InBank(question.ID);
                if (question.Kind == QuestionKind::Closed) {
                    // Correct and wrong answers end up together in CorrectLines in random order:
                    // {a} and {b, c} may become {c, a, b}. The exchange also empties the expected
                    // WrongLines, and the order found is then taken over, so that the comparison
                    // of whole questions below covers the remaining fields.
                    EXPECT_THAT(question.CorrectLines,
                                testing::UnorderedElementsAreArray(expected.CorrectLines +
                                                                   std::exchange(expected.WrongLines, {})));
                    expected.CorrectLines = question.CorrectLines;
                } else {
                    // A feedback question keeps its first two steps without the final answer;
                    // other kinds that are not closed keep no answer lines.
                    expected.CorrectLines =
                        expected.CorrectLines.first(question.Kind == QuestionKind::Feedback ? 2 : 0);
                }
                EXPECT_EQ(question, expected);
            }
        }
    }
    // Seven students with three files each: a return file and the .db and .mb of a question file.
    EXPECT_EQ(FilesIn(Stick).size(), 3 * 7);
    EXPECT_FALSE(AnyFileHolds(Stick, u"ньютон"_s));
}

TEST_F(Sending, ChosenStudentsGetLearningFilesAndMayBeSkippedOrLeftOut)
{
    const QString sound = PathOf(u"tone.wav"_s);
    WriteFile(sound, QByteArray(1'000'000, 's'));
    RunSql(Bank.PathOf(BankFiles::Questions), u"UPDATE records SET Media = '%1' WHERE ID = 1"_s.arg(sound));
    RunSql(Bank.PathOf(BankFiles::Questions), u"UPDATE records SET Media = '/lost.wav' WHERE ID = 2"_s);
    // The dots group thousands, so "1.014.894 Байт" gives 1014894. The pattern wants at least one
    // dot, so a size below 1000 fails here.
    const auto needed = [](QWidget& dialog) {
        EXPECT_TRUE(QRegularExpression(uR"(^\d{1,3}(\.\d{3})+ Байт$)"_s).match(TextOf(dialog, "Label12")).hasMatch());
        return TextOf(dialog, "Label12").remove(u'.').section(u' ', 0, 0).toLongLong();
    };
    const auto write = [&](QWidget& dialog) {
        const qint64 tables = QFile(Bank.PathOf(u"tempbase.db")).size() + QFile(Bank.PathOf(u"tempbase.mb")).size();
        Click(dialog, "CheckBox1");
        // The first click leaves the media out: 9 * 1050 + 5444 = 14894 bytes on top of the two
        // tempbase files. The second click brings back the sound's million bytes, while the
        // missing /lost.wav adds nothing.
        EXPECT_EQ(needed(dialog), 9 * 1050 + 5444 + tables);
        Click(dialog, "CheckBox1");
        EXPECT_EQ(needed(dialog), 9 * 1050 + 5444 + tables + 1'000'000);
        OpenStick(dialog);
        Click(dialog, "rLearn");
        // The question about the missing file comes up during the click on OKBtn, so its reply
        // must be queued first.
        Dialogs.WillReply({Reply::Abort});
        Click(dialog, "OKBtn");
    };
    InControl([&](QWidget& control) {
        Compose(control);
        Click(control, "BtnGo");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Необходимо выбрать хотя бы одного студента"_s));
        for (const int student : {2, 0, 1})
            ClickItem(control, "ListBox2", student);
        // Three students are chosen, yet NoBtn ends the whole sending after one dialog. CancelBtn
        // passes over a single student, and the next dialog follows.
        Send(control, "BtnGo", {Press("NoBtn")});
        Send(control, "BtnGo", {Press("CancelBtn"), write, Press("NoBtn")});
    });
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Не найден медиа файл\r/lost.wav"_s));
    // The student passed over used up no number, so the first files written are still 0000.
    EXPECT_THAT(FilesIn(Stick),
                UnorderedElementsAre(u"Ret0000.db"_s, u"Data0000.db"_s, u"Data0000.mb"_s, u"tone.wav"_s));
    for (const TQuestion& question : CheckedTest(0, Bank.Students().OfGroup(u"101"_s).at(2), 0)) {
        TQuestion expected = InBank(question.ID);
        // Abort leaves question 2 without a media path, while the copied sound is named by its
        // place on the stick.
        expected.Media = question.ID == 1 ? OnStick(u"tone.wav"_s) : QString();
        EXPECT_EQ(question, expected);
    }
    EXPECT_THAT(FilesIn(PathOf(u"desk"_s)), IsEmpty());
}

TEST_F(Sending, ATableOfTheBankIsNoStudentsFile)
{
    TQuestionSet pool(Bank);
    TSavedSets(Bank).Save(pool, u"Пул"_s, OnStick(u"Database.db"_s));
    const auto reuse = [&](QWidget& dialog) {
        OpenStick(dialog);
        Click(dialog, "rOld");
        ClickItem(dialog, "FileListBox1", 0);
        Click(dialog, "OKBtn");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(OnStick(u"Database.db"_s))));
        // The refusal leaves the dialog open for another choice. Send then closes it with NoBtn,
        // which ends the sending.
        EXPECT_TRUE(dialog.isVisible());
    };
    InControl(
        [&](QWidget& control) {
            Compose(control);
            Send(control, "BtnGo", {reuse});
        },
        u"101"_s, u"0,"_s);
}

TEST_F(Sending, AnExistingQuestionFileServesTheLaterStudents)
{
    WriteFile(OnStick(u"DataJunk.db"_s), "junk");
    WriteFile(OnStick(u"DataJunk.mb"_s), "junk");
    const auto first = [&](QWidget& dialog) {
        OpenStick(dialog);
        Click(dialog, "rLearn");
        Click(dialog, "OKBtn");
    };
    // The directory opened for the first student still holds, so it is not opened again. Row 0 is
    // the Data0000.db just written and row 1 is DataJunk.db.
    const auto second = [&](QWidget& dialog) {
        Click(dialog, "rOld");
        EXPECT_EQ(TextOf(dialog, "DataSt") + u' ' + TextOf(dialog, "Label12"), u"Data*.db 0 Байт"_s);
        Click(dialog, "OKBtn");
        ClickItem(dialog, "FileListBox1", 1);
        EXPECT_THAT(Dialogs.Take(),
                    ElementsAre(u"Необходимо указать файл данных"_s, u"Неверный формат файла DataJunk.db"_s));
        ClickItem(dialog, "FileListBox1", 0);
        EXPECT_NE(TextOf(dialog, "Label12"), u"0 Байт"_s);
        // The file was written for learning, with its keys. Reusing it for control takes them out,
        // which the search for "ньютон" at the end relies on.
        Click(dialog, "rControl");
        Click(dialog, "OKBtn");
    };
    // After a reuse the question file stays fixed for the students that follow; only the return
    // number moves on, here to 2.
    const auto third = [](QWidget& dialog) {
        EXPECT_FALSE(Find(dialog, "GrpFldata").isEnabled());
        EXPECT_EQ(TextOf(dialog, "DataSt") + u' ' + TextOf(dialog, "Label3"), u"Data0000.db Ret0002.db"_s);
        Click(dialog, "OKBtn");
    };
    InControl(
        [&](QWidget& control) {
            Compose(control);
            Send(control, "BtnGo", {first, second, third});
        },
        u"101"_s, u"0,1,2,"_s);
    // The questions come from the chosen file, so this window needs no Compose.
    const auto reuse = [&](QWidget& dialog) {
        OpenStick(dialog);
        ClickItem(dialog, "FileListBox1", 0);
        Click(dialog, "AllBtn");
    };
    InControl([&](QWidget& control) { Send(control, "BtnGoOld", {reuse}); }, u"201"_s, u"0,1,"_s);

    CheckedTest(2, Bank.Students().OfGroup(u"101"_s).at(0), 0);
    CheckedTest(4, Bank.Students().OfGroup(u"201"_s).at(0), 0);
    // Five return files, the .db and .mb of Data0000, and the two junk files.
    EXPECT_EQ(FilesIn(Stick).size(), 5 + 2 + 2);
    EXPECT_FALSE(AnyFileHolds(Stick, u"ньютон"_s));
}

TEST_F(Sending, AFileThatAppearsUnderTheShownNumberIsNotReplaced)
{
    InControl(
        [&](QWidget& control) {
            Compose(control);
            Send(control, "BtnGo", {[&](QWidget& dialog) {
                     OpenStick(dialog);
                     // The name is taken after the dialog has shown it, so the number must be
                     // looked for again on OKBtn. Both new files then carry 1, not only the return
                     // file.
                     WriteFile(OnStick(TextOf(dialog, "Label3")), "answers");
                     Click(dialog, "OKBtn");
                 }});
        },
        u"101"_s, u"2,"_s);
    EXPECT_EQ(ReadFile(OnStick(u"Ret0000.db"_s)), "answers");
    CheckedTest(1, Bank.Students().OfGroup(u"101"_s).at(0), 1);
}

TEST_F(Sending, UnderYesForAllAFailedTemplateCopyEndsThatStudentAlone)
{
    const QString memos = Bank.PathOf(u"choice.mb");
    InControl(
        [&](QWidget& control) {
            Compose(control);
            // Pressing BtnGo again while the error is being reported must not start a second
            // sending. Putting the template back lets the sending serve whoever is left.
            Dialogs.Meanwhile = [&] {
                Click(control, "BtnGo");
                QFile::rename(PathOf(u"away"_s), memos);
            };
            Send(control, "BtnGo", {[&](QWidget& dialog) {
                     OpenStick(dialog);
                     Click(dialog, "AllBtn");
                     QFile::rename(memos, PathOf(u"away"_s));
                 }});
        },
        u"101"_s, u"0,1,2,"_s);
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Ошибка записи. Код 91"_s));
    // The failed student has no file name and used up no number: the other two hold 0000 and 0001.
    EXPECT_THAT(Bank.Students().Table().Texts(StudentFields::File).first(3),
                ElementsAre(u"Ret0001"_s, u"Ret0000"_s, QString()));
    EXPECT_EQ(FilesIn(Stick).size(), 2 * 3);
}

} // namespace
} // namespace composer
