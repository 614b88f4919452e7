// The real windows at work while the disk fails or the process is killed, at any call to the disk.
#include "bank/Layouts.h"
#include "composer/Ctrlmain.h"
#include "composer/Windows.h"
#include "editor/UnView.h"
#include "editor/Unnewbil.h"
#include "editor/Unnewprd.h"
#include "faults/FailingDisk.h"
#include "faults/Site.h"
#include "player/HandIn.h"
#include "player/Unit7.h"
#include "storage/Files.h"
#include "storage/Sqlite.h"
#include "storage/TableFiles.h"
#include "support/Invariants.h"
#include "support/Journals.h"
#include "support/OtherProcess.h"

#include <QDirIterator>
#include <unistd.h>

using testing::AnyOf;
using testing::IsEmpty;

namespace {

// Each value picks a starting state in Arrange(), a folder in TargetDirectory() and a script in
// Play(). A new one also needs a name in NameOf() and a place in the list of values at the end, in
// the same order in both.
enum class Action {
    SavingQuestions,
    DeletingSubjects,
    AddingASubject, // over a topic table that a failure left, half changed by a killed writer
    WritingNewFiles,
    StrippingAReusedFile,
    StoringAnswers,
    HandingIn, // over an older copy, half changed by a killed writer
};

// Where the tables are first opened after a kill, and with what journals.
enum class Recovery { InPlace, Elsewhere, FromDamagedJournals };

// How far a run came before it ended.
struct TOutcome
{
    int Steps = 0; // that were acknowledged: by a message of success, or by ending without a complaint
    bool Complained = false;
    bool LostAWrite = false;
    std::optional<int> DiskCalls; // nothing when the process was killed
};

// An action is a row of steps, each of which makes one change. It runs in a process of its own.
class DiskFaults : public TSiteTest, public testing::WithParamInterface<Action>
{
protected:
    // Finds out what the tables hold after each step when nothing goes wrong.
    void SetUp() override
    {
        Arrange();
        const TOutcome whole = Run(DiskFault::None, 0);
        ASSERT_FALSE(whole.Complained);
        ASSERT_TRUE(whole.DiskCalls);
        AllCalls = *whole.DiskCalls;
        // There is one run more than there are steps, since States[0] is the state before the
        // first: a script of three steps fills States[0] to States[3]. Each state must differ from
        // all before it, or the check after a fault could not tell which step was reached.
        for (int steps = 0; steps <= whole.Steps; ++steps) {
            Run(DiskFault::None, 0, steps);
            ASSERT_THAT(States, testing::Not(testing::Contains(State()))) << "Step " << steps << " changes nothing";
            States << State();
        }
        // A disk without links takes other calls to the same end.
        const TOutcome withoutLinks = Run(DiskFault::None, 0, std::numeric_limits<int>::max(), false);
        ASSERT_FALSE(withoutLinks.Complained);
        ASSERT_TRUE(withoutLinks.DiskCalls);
        ASSERT_EQ(State(), States.back());
        CallsWithoutLinks = *withoutLinks.DiskCalls;
    }

    // On a disk without links, as FAT and exFAT are, when `links` is false.
    TOutcome Run(DiskFault fault, int call, int steps = std::numeric_limits<int>::max(), bool links = true)
    {
        Restore();
        TOtherProcess process([&](const TOtherProcess::TSay& say) {
            ArmDisk(DiskFault::None, 0);
            RefuseLinks(!links);
            Say = say;
            StepsLeft = steps;
            // Held back until the first Step(), so the calls made while the window opens are not
            // numbered, and call 0 is the first that comes after arming.
            Arm = [=] { ArmDisk(fault, call); };
            Play();
        });
        TOutcome outcome;
        // An empty line ends the talk. A killed process gets no chance to send its count of calls,
        // so DiskCalls stays empty, while the steps it acknowledged before are still counted.
        for (QString line; !(line = process.Listen()).isEmpty();) {
            if (line == u"acknowledged")
                ++outcome.Steps;
            else if (line == u"complained")
                outcome.Complained = true;
            else if (line == u"lost a write")
                outcome.LostAWrite = true;
            else if (line.front().isDigit())
                outcome.DiskCalls = line.toInt();
            else
                ADD_FAILURE() << line.toStdString();
        }
        return outcome;
    }

    // The step that was under way may have been stored whole, or not at all.
    void CheckWhatIsLeft(const TOutcome& outcome, bool interrupted, Recovery recovery = Recovery::InPlace)
    {
        CheckForKeys();
        if (recovery != Recovery::InPlace)
            RecoverElsewhere(recovery == Recovery::FromDamagedJournals);
        const QString acknowledged = States.at(outcome.Steps);
        // With one step acknowledged and the second interrupted, States[1] and States[2] both
        // pass. After the last step there is no later entry, and value() falls back to the
        // acknowledged one.
        EXPECT_THAT(State(), AnyOf(acknowledged, States.value(outcome.Steps + int{interrupted}, acknowledged)));
        TBank bank(SitePath(u"bank"_s));
        EXPECT_THAT(BrokenInvariants(bank), IsEmpty());
        for (const TInstalledTable& table : InstalledTables)
            TTable(bank.PathOf(table.File), table.Layout).Verify();
        for (const QString& directory : {Work, EmptyDirectory}) {
            for (const QFileInfo& file : QDir(directory).entryInfoList({u"*.db"_s})) {
                const bool answers = file.fileName().startsWith(u"Ret");
                TTable(file.filePath(), answers ? TLayout(ReturnFields::Layout) : QuestionFields::Layout).Verify();
            }
        }
    }

    int AllCalls = 0;
    int CallsWithoutLinks = 0;

private:
    const QString HandedIn = JoinPath(EmptyDirectory, u"Ret0000.db"_s);
    const QString LeftTopics = SitePath(u"bank/tem01000.db"_s); // the first topic table of a subject in "А"

    void Arrange()
    {
        if (GetParam() == Action::HandingIn) {
            // The older copy holds other answers than ReturnPath, so State() can tell a finished
            // hand-in from one that changed nothing. The half-made change writes 6000 hex digits
            // into each row, and it must be rolled back before the copy reads as "раньше" again.
            CopyTable(ReturnPath, HandedIn, ReturnFields::Layout);
            TConnection(HandedIn).Execute(u"UPDATE records SET \"Ответ\" = 'раньше'"_s, HandedIn);
            LeaveHalfChanged(HandedIn, u"UPDATE main.records SET \"Ответ\" = hex(randomblob(3000))"_s);
        } else if (GetParam() == Action::AddingASubject) {
            CopyTable(TBank(SitePath(u"bank"_s)).Topics(u"Физика"_s).Table().Path(), LeftTopics, TopicFields::Layout);
            LeaveHalfChanged(LeftTopics, u"UPDATE main.records SET \"Тема\" = hex(randomblob(3000));"
                                         "UPDATE memos.memos SET \"Описание\" = hex(randomblob(3000))"_s);
        }
        // Last, so that the half-changed table belongs to the start that each Run() goes back to.
        KeepAsStart();
    }

    // Play() makes it the current folder, and State() looks there for the files of a sending, so
    // both must go by this one answer.
    QString TargetDirectory() const { return GetParam() == Action::WritingNewFiles ? EmptyDirectory : Work; }

    // In the bytes as they lie, journals included, before any table is opened and so recovered.
    void CheckForKeys()
    {
        const QString controlReturnFile = JoinPath(Work, u"Ret0001.db"_s);
        const bool reused = FindFile(controlReturnFile) && !ReturnFile(controlReturnFile).Answers().empty();
        for (const QString& key : {u"ньютон"_s, u"0;1.1;2.2;0."_s})
            EXPECT_FALSE(composer::AnyFileHolds(reused ? Work : EmptyDirectory, key));
    }

    // Opens every table file at another path, as when a stick is mounted elsewhere. Damaged journals name their
    // super-journal in a folder that has a file of that name, or come from outside and name a file that is no journal.
    void RecoverElsewhere(bool damage)
    {
        // The victim and the decoys lie outside the site's folder, so moving the site leaves them
        // where the journals say they are.
        const QString victim = PathOf(u"victim"_s);
        const QString decoys = MakeDirectory(u"decoys"_s);
        WriteFile(victim, "чужой файл");
        const QString moved = PathOf(u"moved"_s);
        ASSERT_TRUE(QDir().rename(SitePath({}), moved));
        QStringList tables;
        for (QDirIterator files(moved, {u"*.db"_s, u"*.mb"_s}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();)
            tables << files.next();
        for (const QString& table : damage ? tables : QStringList()) {
            const QString journal = table + u"-journal"_s;
            // A table without a journal gets one that names the victim. A journal that names a
            // super-journal is pointed at a decoy with the same file name in another folder. A
            // journal that names none stays as it is.
            if (!QFileInfo::exists(journal)) {
                PlantJournal(table, QFile::encodeName(victim));
            } else if (const auto superJournal = SuperJournalOf(journal)) {
                const QString decoy = JoinPath(decoys, FileNameOf(QFile::decodeName(*superJournal)));
                WriteFile(decoy, "чужой файл");
                SetSuperJournal(journal, QFile::encodeName(decoy));
            }
        }
        // A read makes SQLite look for a hot journal, and recovery may delete the super-journal
        // that the journal names. This loop is the moment at which the victim and the decoys are
        // put to the test.
        for (const QString& table : tables)
            TConnection(table).Execute(u"SELECT count(*) FROM sqlite_schema"_s, table);
        const QStringList others = QDir(decoys).entryList(QDir::Files) << victim;
        for (const QString& file : others)
            EXPECT_EQ(ReadFile(QDir(decoys).absoluteFilePath(file)), "чужой файл");
        ASSERT_TRUE(QDir().rename(moved, SitePath({})));
    }

    QString State()
    {
        // What the steps are expected to change goes into one string, so that two states can be
        // compared as a whole. Opening the tables for it also recovers what a kill left behind.
        QString state;
        QDebug out(&state);
        const auto addQuestions = [&](const QString& path) {
            for (const TQuestion& question : composer::QuestionsIn(path))
                out << question.ID << question.Topic << question.Text << question.CorrectLines << question.WrongLines;
        };
        const auto addAnswers = [&](const QString& path) {
            // -1 stands for an answer without a score, so that storing a score of 0 shows as a
            // change.
            for (const TAnswer& answer : ReturnFile(path).Answers())
                out << answer.Text << answer.Score.value_or(-1);
        };
        TBank bank(SitePath(u"bank"_s));
        out << bank.Subjects().Names();
        for (const QString& subject : bank.Subjects().Names()) {
            TopicTable topics = bank.Topics(subject);
            for (int position = 0; position < topics.Names().size(); ++position)
                out << topics.Names()[position] << topics.Description(position);
        }
        if (GetParam() == Action::HandingIn)
            addAnswers(HandedIn);
        addQuestions(bank.PathOf(BankFiles::Questions));
        addQuestions(bank.PathOf(BankFiles::DefaultPool));
        addAnswers(ReturnPath);
        // A sending that is on record has its files whole.
        const QString directory = TargetDirectory();
        // Files without a record here are left out, so a kill between writing them and recording
        // them still gives the state of the step before. A recorded file is read for its answers,
        // and its header leads to the question file that goes with it.
        for (const QString& name : bank.Students().Table().Texts(StudentFields::File)) {
            if (name.isEmpty())
                continue;
            const QString path = JoinPath(directory, name + u".db"_s);
            addAnswers(path);
            addQuestions(JoinPath(directory, ReturnFile(path).Header().DataFile + u".db"_s));
        }
        return state;
    }

    void Play()
    {
        // Each script leaves through End(), so control does not come back from here in a run that
        // follows its script.
        TLibraryContext context(Dialogs, Clock, 1);
        QDir::setCurrent(TargetDirectory());
        switch (GetParam()) {
        case Action::SavingQuestions:
            return InModal([&] { editor::RunNewBilet(context); }, [&](QWidget& window) { SaveQuestions(window); });
        case Action::DeletingSubjects:
            return InModal([&] { editor::RunView(context); }, [&](QWidget& window) { DeleteSubjects(window); });
        case Action::AddingASubject:
            return InModal([&] { editor::RunNewPred(context); }, [&](QWidget& window) { AddSubject(window); });
        case Action::HandingIn:
            return HandIn();
        case Action::WritingNewFiles:
        case Action::StrippingAReusedFile:
            return InModal([&] { composer::RunControl(context, {}, {}); }, [&](QWidget& window) { Send(window); });
        case Action::StoringAnswers:
            player::TForm1 window(context);
            window.show();
            QCoreApplication::processEvents();
            Answer(window);
        }
    }

    void SaveQuestions(QWidget& window)
    {
        Retype(window, "Memo5", u"Первый"_s);
        Step([&] { Click(window, "OKBtn"); });
        Retype(window, "Memo5", u"Второй "_s.repeated(20));
        Choose(window, "MainPages", u"Общие"_s);
        Choose(window, "ComboBox1", u"Физика"_s);
        Step([&] { Click(window, "OKBtn"); });
        ClickItem(window, "ListBox1", 1);
        Dialogs.WillReply({Reply::Yes});
        Step([&] { Click(window, "Button5"); });
        End();
    }

    void DeleteSubjects(QWidget& window)
    {
        // Two steps, one for each subject. Both replies are queued beforehand, because the
        // questions come while the click in Step() is still running.
        for (const QString& subject : {u"Математика"_s, u"Информатика"_s}) {
            Choose(window, "ComboBox1", subject);
            Dialogs.WillReply({Reply::Yes, Reply::Yes});
            Step([&] { Click(window, "Button3"); });
        }
        End();
    }

    void AddSubject(QWidget& window)
    {
        // The name begins with the letter whose first topic table is LeftTopics, so the new
        // subject meets the half-changed table there.
        Retype(window, "ComboBox1", u"астрономия"_s);
        Step([&] { Type(Find(window, "ComboBox1"), u"\n"_s); });
        End();
    }

    // As the player hands the test in, once it is done.
    void HandIn()
    {
        player::TTimesLeft timesLeft;
        const player::TOpenTest test(ReturnPath, Clock, timesLeft);
        Dialogs.WillChoose(HandedIn);
        Dialogs.WillReply({Reply::Yes});
        Step([&] { player::SaveCopy(Dialogs, test); });
        End();
    }

    void Send(QWidget& window)
    {
        const bool reuse = GetParam() == Action::StrippingAReusedFile;
        if (!reuse) {
            composer::AddRow(window, composer::Mechanics);
            Step([&] { Click(window, "BtnChoice"); });
        }
        for (int student = 0; student < 2; ++student) {
            ClickItem(window, "ListBox2", student);
            Step([&] {
                composer::Open(window, reuse ? "BtnGoOld" : "BtnGo", [&](QWidget& dialog) {
                    if (reuse)
                        ClickItem(dialog, "FileListBox1", 0);
                    Click(dialog, "OKBtn");
                });
            });
            ClickItem(window, "ListBox2", student);
        }
        End();
    }

    void Answer(QWidget& window)
    {
        const auto next = [&] {
            Find<QAction>(window, "N15").trigger();
            QCoreApplication::processEvents();
        };
        next();
        // Each letter is a step of its own, so an answer has to be stored as it is typed. With the
        // later steps that makes seven: three letters, a row in Panel7, a digit, PlusBtn and
        // AddBtn.
        for (const QChar letter : u"нью"_s)
            Step([&] { Type(Find(window, "Edit1"), letter); });
        next();
        Step([&] { ClickItem(Find(window, "Panel7"), "StringGrid1", 0); });
        next();
        Step([&] { Type(Find(window, "Edit1"), u"3"_s); });
        next();
        ClickItem(Find(window, "Panel9"), "StringGrid1", 0);
        Step([&] { Click(window, "PlusBtn"); });
        next();
        Step([&] { Click(window, "AddBtn"); });
        End();
    }

    void Step(const std::function<void()>& step)
    {
        // With StepsLeft at 2, two steps run and the third call ends the process. This comes
        // before arming, so a run of no steps sets no fault.
        if (StepsLeft-- == 0)
            End();
        Dialogs.Take();
        // exchange() empties Arm before the call, so the fault is armed once. Arming again would
        // set the count of calls back to 0 at each step.
        if (Arm)
            std::exchange(Arm, {})();
        step();
        // Only messages with a lone Ok count; a warning that offers a choice is a question, not a
        // report of failure.
        const auto shown = [&](MessageKind kind) {
            return std::ranges::any_of(Dialogs.Shown,
                                       [&](auto& m) { return m.Kind == kind && m.Offered == Buttons::Ok; });
        };
        const bool complained = shown(MessageKind::Error) || shown(MessageKind::Warning);
        // A step can be both acknowledged and complained of, when an information message is shown
        // beside the error. The acknowledgement must be sent first, since End() does not return.
        if (!complained || shown(MessageKind::Information)) {
            // What a kill spares, a power cut need not.
            for (const QString& file : AnyCallFailed() ? QStringList() : UnsyncedFiles())
                Say(u"Not on the disk when acknowledged: "_s + file);
            Say(u"acknowledged"_s);
        }
        if (complained) {
            Say(u"complained"_s);
            End();
        }
    }

    [[noreturn]] void End()
    {
        // A failed check in this process is not seen by the test that started it, so it is passed
        // on as a line that Run() turns into a failure.
        if (HasFailure())
            Say(u"The windows did not follow the script"_s);
        if (ContentWriteFailed())
            Say(u"lost a write"_s);
        Say(QString::number(DiskCalls()));
        // _exit() skips the flushing of stdio and the destructors, so the window is not closed and
        // writes nothing more after the count was reported.
        std::fflush(stdout);
        ::_exit(0);
    }

    QStringList States; // after no step, one step, and so on
    TOtherProcess::TSay Say;
    std::function<void()> Arm;
    int StepsLeft = 0;
};

TEST_P(DiskFaults, AKillLosesNothingThatWasAcknowledged)
{
    const int kills = IsLongRun() ? 200 : 12;
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        // Six kills go through each way of recovery on both kinds of disk: 0 to 2 with links, 3 to
        // 5 without, while kill % 3 picks the recovery in the order of the enum. Twelve kills make
        // two rounds.
        const bool links = kill / 3 % 2 == 0;
        // Stays below the number of calls that SetUp() counted for this kind of disk, so the kill
        // strikes before the script ends and no count is reported.
        const int call = Below(links ? AllCalls : CallsWithoutLinks);
        SCOPED_TRACE(testing::Message() << "Killed in call " << call << (links ? "" : " without links"));
        const TOutcome outcome = Run(DiskFault::Kill, call, std::numeric_limits<int>::max(), links);
        EXPECT_FALSE(outcome.DiskCalls);
        EXPECT_FALSE(outcome.Complained);
        CheckWhatIsLeft(outcome, true, static_cast<Recovery>(kill % 3));
    }
    Count("kills", kills);
}

TEST_P(DiskFaults, AFailedWriteIsReportedAndLosesNothing)
{
    // With AllCalls at 80 the stride is 10, so a start at 3 tries calls 3, 13 and so on to 73,
    // eight for each kind of fault. A long run tries each call.
    const int stride = IsLongRun() ? 1 : AllCalls / 8;
    int failures = 0;
    for (const DiskFault fault : {DiskFault::Once, DiskFault::FromThen}) {
        for (int call = Below(stride); call < AllCalls && !HasFailure(); call += stride, ++failures) {
            const bool links = failures % 2 == 0;
            SCOPED_TRACE(testing::Message() << (fault == DiskFault::Once ? "Only call " : "From call ") << call
                                            << (links ? "" : " without links"));
            const TOutcome outcome = Run(fault, call, std::numeric_limits<int>::max(), links);
            EXPECT_TRUE(outcome.DiskCalls) << "It crashed";
            // A fault that cost no content, such as a removal that failed, may pass in silence.
            EXPECT_TRUE(outcome.Complained || !outcome.LostAWrite);
            // Without a complaint the steps were all acknowledged, so no later state is allowed.
            // After one, the failed step may have been stored or not.
            CheckWhatIsLeft(outcome, outcome.Complained);
        }
    }
    Count("failed writes", failures);
}

std::string NameOf(const testing::TestParamInfo<Action>& action)
{
    // Goes by position in the list below, not by the value of the Action, so the names must stand
    // in the order of that list.
    constexpr std::array names{"SavingQuestions",      "DeletingSubjects", "AddingASubject", "WritingNewFiles",
                               "StrippingAReusedFile", "StoringAnswers",   "HandingIn"};
    return names.at(action.index);
}

INSTANTIATE_TEST_SUITE_P(, DiskFaults,
                         testing::Values(Action::SavingQuestions, Action::DeletingSubjects, Action::AddingASubject,
                                         Action::WritingNewFiles, Action::StrippingAReusedFile, Action::StoringAnswers,
                                         Action::HandingIn),
                         NameOf);

} // namespace
