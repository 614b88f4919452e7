/*
 * Checks the launcher from two sides: as an installed program run without a display, and as a
 * window and functions called inside the test. The command-line tests go through one helper that
 * returns the exit code and keeps the output, then read the bank and the settings with objects of
 * their own to see what the program left behind. Where a bank has to be busy, a second process
 * holds its lock and reports before the program is run. The later tests work on a prepared bank,
 * load student lists into it and follow the calls that a request from the browser leads to.
 */
#include "bank/BankLock.h"
#include "bank/Layouts.h"
#include "bank/QuestionTable.h"
#include "bank/ReturnFile.h"
#include "desktop/Application.h"
#include "shell/Launcher.h"
#include "shell/Libraries.h"
#include "shell/StudentList.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/Fixtures.h"
#include "support/Gui.h"
#include "support/Invariants.h"
#include "support/OtherProcess.h"

#include <QProcess>

using namespace shell;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Every run shares the folder of the test, so a later run meets what an earlier one has written.
class CommandLine : public TFolderTest
{
protected:
    // Runs the program with no display at all, and returns its exit code.
    int Shell(const QStringList& arguments)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        // The platform variable goes too, since it could name a Qt platform that needs no display,
        // and the program would then start where it should refuse.
        for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
        // Keeps the default bank inside the folder of the test and away from the user's own data.
        environment.insert(u"XDG_DATA_HOME"_s, PathOf(u"data"_s));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(Folder.path());
        // Errors and ordinary output land in one text, so a test need not know which stream
        // carried a message.
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(InstalledPath(u"bin/kavnor-shell"_s), arguments);
        // Also fails if the program did not start, crashed or ran out of time. ASSERT cannot be
        // used here, because the function returns a value.
        EXPECT_TRUE(program.waitForFinished() && program.exitStatus() == QProcess::NormalExit);
        Output = QString::fromUtf8(program.readAll());
        return program.exitCode();
    }

    // Holds the last run alone: each call of Shell replaces it.
    QString Output;
};

// Installs three times into one folder: into nothing, over a bank with one table missing, and over
// one whose questions have lost their table but not their texts. The last must fail without
// touching the texts.
TEST_F(CommandLine, InstallsASoundSampleOnceAndNeverReplacesATable)
{
    // The name ends in a blank on purpose. If the settings dropped it, BasePath would lead to
    // another folder and the bank would not be found there.
    const QStringList install = {u"--install"_s, PathOf(u"моя база "_s), u"--sample"_s};
    ASSERT_EQ(Shell(install), 0) << Output.toStdString();
    TMainSettings settings;
    TBank bank(settings.BasePath());
    EXPECT_THAT(BrokenInvariants(bank), IsEmpty());
    const TSettingsFile player(u"Kavnor.ini"_s);
    EXPECT_EQ(player.ReadText({"Font", "Name"}), u"System"_s);

    // The player opens a test with its keys at its first start.
    EXPECT_EQ(player.ReadInteger({"Last use", "Open"}, 0), 1);
    const QString test = player.ReadText({"Last use", "Bilet"});
    EXPECT_THAT(Output, Mentions(test));
    EXPECT_EQ(QFileInfo(test).absolutePath(), player.ReadText({"Last use", "Dir"}));
    ReturnFile returnFile(test, OpenMode::ReadOnly);
    // The header names the data file without folder or extension; it lies beside the return file.
    TQuestionTable data(JoinPath(QFileInfo(test).absolutePath(), returnFile.Header().DataFile + u".db"_s));
    ASSERT_EQ(data.Count(), 6);
    EXPECT_FALSE(data.KeysRemoved());
    EXPECT_EQ(data.Read(1).CorrectLines, QStringList({u"ньютон"_s, u"Ньютон"_s}));
    QStringList ids;
    // Both files must list the same questions in the same order. The return file keeps the IDs as
    // text, hence the conversion.
    for (int position = 0; position < data.Count(); ++position)
        ids << QString::number(data.Read(position).ID);
    EXPECT_EQ(returnFile.Table().Texts(ReturnFields::ID), ids);

    const QByteArray questions = ReadFile(bank.PathOf(BankFiles::Questions));
    // A font other than the installed one shows whether the second run resets the settings.
    settings.SetFontName(u"Ravmono"_s);
    QFile::remove(bank.PathOf(BankFiles::ReturnTemplate));
    ASSERT_EQ(Shell(install), 0);
    EXPECT_EQ(ReadFile(bank.PathOf(BankFiles::Questions)), questions);
    EXPECT_EQ(settings.FontName({}), u"Ravmono"_s);
    EXPECT_TRUE(FindFile(bank.PathOf(BankFiles::ReturnTemplate)));

    // The texts of the questions outlive a lost ".db".
    const QString memos = MemoPathOf(bank.PathOf(BankFiles::Questions));
    const QByteArray texts = ReadFile(memos);
    QFile::remove(bank.PathOf(BankFiles::Questions));
    // Making a new, empty table here would also replace the texts beside it, so the program stops
    // with 1 and names the file.
    EXPECT_EQ(Shell(install), 1);
    EXPECT_THAT(Output, Mentions(memos));
    EXPECT_EQ(ReadFile(memos), texts);
}

// A bank in use turns away both installing and loading, and a refused run changes neither the bank
// nor the settings.
TEST_F(CommandLine, InstallsAndLoadsStudentsForOneProcessAtATime)
{
    const QString bank = MakeDirectory(u"bank"_s);
    WriteFile(PathOf(u"list.txt"_s), "Иванов;Иван;;101;1\n");
    // Holds the lock until it is killed. It speaks after taking the lock, so once Listen returns
    // the bank is surely busy.
    TOtherProcess teacher([&](const auto& say) {
        const TBankLock lock(bank);
        say(u"working"_s);
        ::pause();
    });
    ASSERT_EQ(teacher.Listen(), u"working"_s);
    EXPECT_EQ(Shell({u"--install"_s, bank}), 1);
    EXPECT_THAT(Output, AllOf(Mentions(u"открыта в другой программе"_s), Mentions(bank)));
    EXPECT_THAT(QDir(bank).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), IsEmpty());
    EXPECT_FALSE(TMainSettings().HasBasePath());

    // The lock must end with its process, even one that was killed; otherwise this install would
    // be refused too.
    teacher.Kill();
    EXPECT_EQ(Shell({u"--install"_s, bank}), 0);
    // A second holder is needed because the install in between had to find the bank free.
    TOtherProcess another([&](const auto& say) {
        const TBankLock lock(bank);
        say(u"working"_s);
        ::pause();
    });
    ASSERT_EQ(another.Listen(), u"working"_s);
    EXPECT_EQ(Shell({u"--students"_s, PathOf(u"list.txt"_s)}), 1);
    EXPECT_THAT(TBank(bank).Students().OfGroup(u"101"_s), IsEmpty());
}

// Nothing is installed beforehand, so the first run has to make the bank itself, in the default
// place under XDG_DATA_HOME.
TEST_F(CommandLine, InstallsOnFirstStartAndLoadsNamesakesButNobodyTwice)
{
    // Appears twice in the list and means two students of the same name. The blanks around the
    // fields are dropped, and the patronymic is empty.
    const QString namesake = u"Иванов; Иван ;;101;1\r\n"_s;
    WriteFile(PathOf(u"list.txt"_s), ToCp1251(namesake + u"\r\nде ла Круз;Анна;Хосе;101;2\r\n"_s + namesake));
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(Shell({u"--students"_s, PathOf(u"list.txt"_s)}), 0) << Output.toStdString();

    const auto students = TBank(PathOf(u"data/kavnor"_s)).Students().OfGroup(u"101"_s);
    // The list holds three students and is loaded twice. The second run finds as many of each as
    // it brings, so there are 3 and not 6.
    ASSERT_EQ(students.size(), 3U);
    EXPECT_EQ(students[1].Student, (TStudent{u"де ла Круз"_s, u"Анна"_s, u"Хосе"_s, u"101"_s, 2}));
    EXPECT_EQ(students[0].Student, students[2].Student);
}

// The exit codes differ by cause: 0 for help, 2 for arguments that make no sense, 1 for a proper
// request that cannot be carried out.
TEST_F(CommandLine, ExplainsWhatItCannotDo)
{
    EXPECT_EQ(Shell({u"--help"_s}), 0);
    EXPECT_EQ(Shell({u"--install"_s, u"--help"_s}), 0);
    EXPECT_EQ(Shell({u"--install"_s, u"-x"_s}), 2);
    // Looks back on all three runs: help wins over --install, and a bad argument stops the program
    // before it writes anything.
    EXPECT_THAT(QDir(Folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), IsEmpty());
    EXPECT_EQ(Shell({u"RUNNOTHING"_s}), 2);
    EXPECT_THAT(Output, Mentions(u"--install"_s));
    EXPECT_EQ(Shell({u"RUNVIEW"_s}), 1);
    // Exactly one line, which names the missing display.
    EXPECT_THAT(SplitLines(Output), ElementsAre(Mentions(u"DISPLAY"_s)));
}

using Launcher = TBankTest;

// The list is loaded whole or not at all: the good first line must not reach the bank when a later
// one is bad.
TEST_F(Launcher, ReportsABadStudentLineByItsNumberAndLoadsNobody)
{
    TFormLauncher launcher(Context);
    launcher.show();
    // In turn: a field too few, no surname, a group of five digits, a word for the last number,
    // and 11 for it.
    for (const QString& bad : {u"Петров;Пётр;101;1"_s, u";Пётр;;101;1"_s, u"Петров;Пётр;;10101;1"_s,
                               u"Петров;Пётр;;101;первый"_s, u"Петров;Пётр;;101;11"_s}) {
        WriteFile(PathOf(u"list.txt"_s), (u"Иванов;Иван;;101;1\n\n"_s + bad).toUtf8());
        // The choice is set before the click, because the click itself asks for the file.
        Dialogs.WillChoose(PathOf(u"list.txt"_s));
        Click(launcher, "StudentsBtn");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"строке 3"_s)));
    }
    EXPECT_THAT(Bank.Students().OfGroup(u"101"_s), IsEmpty());
}

using StudentList = TSampleTest;

TEST_F(StudentList, LoadsWhatASpreadsheetSavesAndNamesTheGroupsTheBankLacks)
{
    // Has a byte order mark, quoted fields, doubled quotes that stand for one, a separator inside
    // quotes, a row of bare separators and spare ones at the end of a line.
    const QString list = u"\uFEFF\"Петров\";\"Пётр\";\"\";\"101\";1\r\n"
                         u"\"Иванова-\"\"Смирнова\"\"\"; Ольга ;\"Ивановна\";102;\"2\"\r\n"
                         u";;;;\r\n"
                         u"\"Ким; мл.\";Ли;;103;3;;"_s;
    WriteFile(PathOf(u"list.csv"_s), list.toUtf8());
    // The row of bare separators is not a student, so 3 are added. Students of groups 102 and 103
    // are loaded even though the bank lacks these groups.
    EXPECT_EQ(LoadStudents(Bank, PathOf(u"list.csv"_s)),
              u"Добавлено студентов: 3, уже было в базе: 0\rГруппы, которых нет в базе: 102, 103"_s);
    EXPECT_EQ(Bank.Students().OfGroup(u"101"_s).back().Student, (TStudent{u"Петров"_s, u"Пётр"_s, {}, u"101"_s, 1}));
    EXPECT_EQ(Bank.Students().OfGroup(u"102"_s).at(0).Student,
              (TStudent{u"Иванова-\"Смирнова\""_s, u"Ольга"_s, u"Ивановна"_s, u"102"_s, 2}));
    EXPECT_EQ(Bank.Students().OfGroup(u"103"_s).at(0).Student.Surname, u"Ким; мл."_s);

    for (const auto& [bad, line] :
         {std::pair(u"Ли;Ан;;101;1\r\n\"Ким;Ли;;101;1\r\n"_s, 2), {u"\"Пет\r\nров\";Пётр;;101;1"_s, 1}}) {
        EXPECT_THAT(ErrorOf([&] { ParseStudentList(bad); }), Mentions(u"строке %1:"_s.arg(line)));
    }
}

TEST_F(Launcher, OpensWhatTheBrowserAskedForAndResetsTheRequest)
{
    // What the browser asks for, and the call that must follow it, with the number of the request
    // that call sees. Both kinds of question open the same window and differ in that number.
    const std::pair<WhatToDo, QString> cases[] = {{WhatToDo::Nothing, {}},
                                                  {WhatToDo::Subject, u"RUNNEWPRED 1"_s},
                                                  {WhatToDo::Topic, u"RUNNEWTEM 2"_s},
                                                  {WhatToDo::Question, u"RUNNEWBILET 3"_s},
                                                  {WhatToDo::FilledQuestion, u"RUNNEWBILET 4"_s}};
    for (const auto& c : cases) {
        // Leftovers of an earlier session. Launch has to clear both before its first call, as the
        // callback checks.
        Settings.SetRequest(WhatToDo::FilledQuestion);
        Settings.SetDisableAdd(true);
        QStringList calls;
        Launch(*FindEntryPoint(u"RUNVIEW"_s), [&](const TEntryPoint& entryPoint) {
            EXPECT_FALSE(Settings.DisableAdd());
            calls << QString::asprintf("%s %d", entryPoint.Name, static_cast<int>(Settings.Request()));
            // Plays the part of the browser: the request is made during the first call and acted
            // on after it returns.
            if (calls.size() == 1)
                Settings.SetRequest(c.first);
        });
        EXPECT_EQ(calls.takeFirst(), u"RUNVIEW 0"_s);
        // For Nothing no second call is made, and the joined text is empty.
        EXPECT_EQ(calls.join(u','), c.second);
        EXPECT_EQ(Settings.Request(), WhatToDo::Nothing);
    }
}

} // namespace
