// kavnor-bench: the code that the windows call, on a bank at its limit, each piece beside plain SQLite doing the same.
#include "BigBank.h"
#include "PeakMemory.h"
#include "PlainSql.h"
#include "Report.h"
#include "bank/Layouts.h"
#include "composer/rules/TestWriter.h"
#include "player/rules/OpenTest.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"

namespace {

// What the set gives each student; used for the floor, which does not ask the set.
constexpr int QuestionsPerStudent = 50;
// Serves as an ID and as a record key, since the bank is filled in the order of the IDs; the
// position is one less.
constexpr int MiddleQuestion = MaxQuestionID / 2;

bool GoOn(composer::TSelectionProgress)
{
    return true;
}

// The quoted names of a question's fields in one of its two files, each after a comma.
std::string QuestionColumns(bool large)
{
    // The leading comma lets the result follow a fixed first column directly, even when it is
    // empty.
    QString names;
    for (const TField& field : QuestionFields::Layout) {
        if (field.IsLarge() == large)
            names += u", "_s + QuoteName(field.Name);
    }
    return names.toStdString();
}

// Copies the records that `picked`, a table of (n, key), names from the attached "source" into "main".
void CopyPicked(TPlainSql& sql, const std::string& picked)
{
    static const std::string small = QuestionColumns(false);
    static const std::string large = QuestionColumns(true);
    // The number n becomes both key and position, so a source record picked twice gives two
    // separate records. In SQLite, CROSS JOIN keeps the picked table as the outer loop, and each
    // source record is looked up by its key.
    sql.Run("INSERT INTO main.records (key, position" + small + ") SELECT n, n" + small + " FROM " + picked +
            " CROSS JOIN source.records USING (key)");
    // The same n as above ties the memos to their record.
    sql.Run("INSERT INTO main_mb.memos (key" + large + ") SELECT n" + large + " FROM " + picked +
            " CROSS JOIN source_mb.memos USING (key)");
}

// A bank with the big set composed over it and selected once.
struct TComposed
{
    // Bank and Set are constructed before the files are installed, so neither may need them that
    // early. The selection at the end creates the pool that the floors copy from and the total
    // they draw within.
    TComposed(const QString& directory, int questions) : Bank(directory)
    {
        InstallBigBank(directory, questions);
        ComposeBigSet(Bank, Set);
        Set.Select(GoOn);
    }

    TBank Bank;
    // Built from Bank, so it has to be declared after it.
    composer::TQuestionSet Set{Bank};
};

// Pairs each piece of the program's work with its floor and owns the data of both. The cases hold
// a pointer to this object, so it must outlive the run of the report.
class TWorkloads
{
public:
    void AddTo(TReport& report)
    {
        std::printf("The bank holds %d questions, of which the set takes %d; of the quarter it takes %d.\n\n",
                    Full.Bank.Questions().Count(), Full.Set.TotalFound(), Quarter.Set.TotalFound());
        const TCase select{[this] { Full.Set.Select(GoOn); }};
        report.Compare("selection run", select, PlainSelection(), 2, 1);
        // Here the floor is the same code on a quarter of the data. Growth in proportion gives a
        // ratio of about 4, within the limit of 5; quadratic growth would give about 16.
        report.Compare("the same, against a quarter of the bank", select, {[this] { Quarter.Set.Select(GoOn); }}, 5, 1);

        // Untimed: every run starts with a fresh selection and an empty directory, so the files of
        // the last run take up no pair numbers.
        const auto newStick = [this] {
            Full.Set.Select(GoOn);
            QDir(Stick).removeRecursively();
            QDir().mkpath(Stick);
        };
        report.Compare("100 students of 50 questions", {[this] { WriteStudents(); }, newStick},
                       {[this] { WriteStudentsPlainly(); }, newStick}, 2, 1);

        // Work and floor both add a question with the highest ID, so it has to be freed before
        // each of them.
        const auto freeAnID = [this] { FreeHighestID(); };
        report.Compare("saving a question", {[this] { Save(); }, freeAnID}, {[this] { SavePlainly(); }, freeAnID}, 2,
                       3);
        report.Compare("opening the browser on a question", {[this] { OpenBrowser(); }},
                       {[this] { BankSql.Run(R"(SELECT key, "Предмет", "Тема" FROM records ORDER BY position)"); }}, 2,
                       3);

        // Type writes into the attempt at the current position, so one has to be chosen before the
        // runs.
        TypedTest.GoTo(0);
        report.Compare("storing a typed character", {[this] { Type(); }}, {[this] { TypePlainly(); }}, 1.5, 50);
        // Compares a long test with a short one, so the limit holds only if a move hardly depends
        // on the test's length.
        report.Compare("next question, of 1,000 against 10", {[this] { MoveOn(LongTest); }},
                       {[this] { MoveOn(ShortTest); }}, 1.5, 1000);
    }

    QString PathOf(const QString& name) const { return Folder.filePath(name); }

private:
    TCase PlainSelection()
    {
        // The floor empties and fills a pool of its own, just as large.
        const QString pool = PathOf(u"plain.db"_s);
        CopyTable(Full.Set.SetFileName(), pool, QuestionFields::Layout);
        // Shared, because std::function needs a copyable callable and a connection cannot be
        // copied. It also keeps the prepared statements from one run to the next.
        const auto sql = std::make_shared<TPlainSql>(pool);
        sql->Attach(BankPath, "source");
        // Taken once, before the timing, because each run deletes the records it is read from. It
        // uses the ID as the key in the bank, which holds while the two are equal.
        sql->Run("CREATE TEMP TABLE picked AS SELECT key AS n, ID AS key FROM main.records ORDER BY position");
        return {[sql] {
            // One transaction over the pool and its memos, so the floor pays for a single commit.
            sql->Run("BEGIN");
            sql->Run(R"(SELECT key, "Предмет", "Тема", "Метка", "Сложность", "Курс", "Время решения", ID, IDNext
                        FROM source.records ORDER BY position)");
            sql->Run("DELETE FROM main.records");
            sql->Run("DELETE FROM main_mb.memos");
            CopyPicked(*sql, "picked");
            sql->Run("COMMIT");
        }};
    }

    // The files of one student are written before the next number is asked for, so FreePairNumber
    // moves on by itself. When no number is free, value() throws.
    void WriteStudents()
    {
        composer::TTestWriter writer(Full.Bank, Full.Set, Clock, Random, {});
        for (const TStudentRecord& student : Full.Bank.Students().OfGroup(BigBankGroup)) {
            const composer::TTarget target{Stick, composer::FreePairNumber(Stick).value()};
            composer::CopyReturnTemplate(Full.Bank, target);
            composer::CopyQuestionTemplate(Full.Bank, target);
            writer.WriteStudentFiles(student, target);
        }
    }

    void WriteStudentsPlainly()
    {
        // A prefix that gives the numbers 1 to 50 as t, for the statements that follow it.
        const std::string numbers = "WITH RECURSIVE t(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM t LIMIT " +
                                    std::to_string(QuestionsPerStudent) + ") ";
        const QString questionTemplate = Full.Bank.PathOf(BankFiles::QuestionTemplate);
        TPlainSql students(Full.Bank.PathOf(BankFiles::Students));
        for (int student = 0; student < BigBankStudents; ++student) {
            const composer::TTarget target{Stick, student};
            PlainCopy(Full.Bank.PathOf(BankFiles::ReturnTemplate), target.ReturnPath());
            PlainCopy(MemoPathOf(questionTemplate), MemoPathOf(target.DataPath()));
            PlainCopy(questionTemplate, target.DataPath());

            // Opened after both copies, since the memo file is attached only if it is already
            // there.
            TPlainSql data(target.DataPath());
            data.Attach(Full.Set.SetFileName(), "source");
            data.Run("BEGIN");
            // The remainder lies between 1 - total and total - 1, so abs gives 0 to total - 1:
            // with a lowest key of 1 and 2000 found, keys from 1 to 2000. This takes the pool's
            // keys to be consecutive. Taking the remainder first also keeps abs away from the
            // lowest 64-bit number, which it cannot negate.
            data.Run("CREATE TEMP TABLE drawn AS " + numbers +
                         "SELECT n, (SELECT min(key) FROM source.records) + abs(random() % ?) AS key FROM t",
                     {Full.Set.TotalFound()});
            CopyPicked(data, "drawn");
            data.Run("COMMIT");

            // A temporary connection, closed at the end of the statement.
            TPlainSql(target.ReturnPath()).Run(numbers + "INSERT INTO records (position, ID) SELECT n, n FROM t");

            // The connection to the students stays open for the whole loop, but each student is
            // committed separately. Their keys are taken to run from 1.
            students.Run("BEGIN");
            students.Run(R"(UPDATE records SET "Файл" = hex(randomblob(4)) WHERE key = ?)", {student + 1});
            students.Run("UPDATE memos SET ID = hex(randomblob(150)) WHERE key = ?", {student + 1});
            students.Run("COMMIT");
        }
    }

    // A full bank has no ID left for a new question. The cursor is new, as it is in a window that has just opened.
    void FreeHighestID()
    {
        TTable& table = Full.Bank.Questions().Table();
        // The first time this removes the installed question, and later the one that the last run
        // added.
        table.Delete(table.FindAll({{QuestionFields::ID, MaxQuestionID}}));
        // Leaves MaxQuestionID as the next ID, the one SavePlainly writes too.
        Settings.SetLastID(MaxQuestionID - 1);
        Settings.SetCurrentQuestion(0);
        // Replaces the bank of the last run, so no state in that object carries over.
        EditorsBank.emplace(BankPath);
    }

    void Save() { Settings.SetCurrentQuestion(EditorsBank->Add(Middle, Settings)); }

    void SavePlainly()
    {
        const std::string small = QuestionColumns(false);
        const std::string large = QuestionColumns(true);
        BankSql.Run("BEGIN");
        // Stands for a pass over all the questions; the rows are fetched and dropped.
        BankSql.Run(R"(SELECT key, "Предмет", "Тема", ID FROM records ORDER BY position)");
        // Copies the middle record, its ID included, which the next statement replaces.
        BankSql.Run("INSERT INTO records (position" + small + ") SELECT position + 1" + small +
                        " FROM records WHERE key = ?",
                    {MiddleQuestion});
        BankSql.Run("UPDATE records SET ID = ? WHERE key = last_insert_rowid()", {MaxQuestionID});
        // The update in between leaves last_insert_rowid alone, so it is still the key of the new
        // record, and the memos get the same key.
        BankSql.Run("INSERT INTO memos (key" + large + ") SELECT last_insert_rowid()" + large +
                        " FROM memos WHERE key = ?",
                    {MiddleQuestion});
        BankSql.Run("COMMIT");
    }

    void OpenBrowser() const
    {
        // A new object for each run, so nothing that another one holds is reused.
        TBank bank(Full.Bank.Directory());
        bank.Subjects().Names();
        bank.Topics(Middle.Subject).Names();
        bank.Topics(Middle.Subject).Description(0);
        // Middle comes from this bank, so the run has at least one record and at(0) does not
        // throw.
        bank.Questions().Read(bank.Questions().FindRun(Middle.Subject, Middle.Topic).Records.at(0));
    }

    // The length goes 2, 3, 4, 5, 6, 1 and round again, so each call stores a text that differs
    // from the last.
    void Type() { TypedTest.Attempt()->SetText(u"верный"_s.left(1 + ++Keystrokes % 6)); }

    void TypePlainly()
    {
        AnswersSql.Run(R"(UPDATE records SET "Ответ" = substr('верный', 1, ?), "Балл" = 50 WHERE key = 1)",
                       {1 + ++PlainKeystrokes % 6});
    }

    static void MoveOn(player::TOpenTest& test)
    {
        // Keeps the compiler from dropping the call, whose result is not used.
        benchmark::DoNotOptimize(test.WorkDone());
        test.GoTo(test.NextPosition());
        test.Attempt()->Begin();
    }

    // Members are initialized in this order and destroyed in reverse: the folder exists before any
    // path is made in it and goes after the files in it are closed.
    QTemporaryDir Folder;
    TClock Clock;
    // A fixed seed, so each start of the program draws the same sequence.
    QRandomGenerator Random{1};
    TComposed Quarter{PathOf(u"quarter"_s), MaxQuestionID / 4};
    // Installed after the quarter, so the settings are left pointing at the full bank.
    TComposed Full{PathOf(u"full"_s), MaxQuestionID};
    TMainSettings Settings;
    const QString BankPath = Full.Bank.PathOf(BankFiles::Questions);
    const QString Stick = PathOf(u"stick"_s);
    const TQuestion Middle = Full.Bank.Questions().Read(MiddleQuestion - 1);
    TPlainSql BankSql{BankPath};
    // Empty until FreeHighestID fills it, which runs before every Save.
    std::optional<TQuestionBank> EditorsBank;
    player::TTimesLeft TimesLeft;
    player::TOpenTest ShortTest{WriteOpenTest(Full.Bank, PathOf(u"short"_s), 10), Clock, TimesLeft};
    player::TOpenTest LongTest{WriteOpenTest(Full.Bank, PathOf(u"long"_s), 1000), Clock, TimesLeft};
    player::TOpenTest TypedTest{WriteOpenTest(Full.Bank, PathOf(u"typed"_s), 10), Clock, TimesLeft};
    TPlainSql AnswersSql{WriteOpenTest(Full.Bank, PathOf(u"plain"_s), 10)};
    int Keystrokes = 0;
    int PlainKeystrokes = 0;
};

} // namespace

// Has two roles: with the browser argument it is the measured child process, otherwise it runs the
// whole table. The exit code tells whether every limit held.
int main(int argc, char* argv[])
{
    try {
        if (argc == 2 && argv[1] == BrowserArgument)
            return BrowseAndPrintPeak();

        std::string inTurns = "--benchmark_enable_random_interleaving=true";
        std::vector<char*> arguments(argv, argv + argc);
        // Placed before the caller's own arguments, so a flag given on the command line comes
        // later and wins. The array holds a pointer into the string, which must stay alive and
        // unchanged.
        arguments.insert(arguments.begin() + 1, inTurns.data());
        argc = static_cast<int>(arguments.size());
        benchmark::Initialize(&argc, arguments.data());

        const QTemporaryDir settings;
        // Set before the workloads are built, because installing a bank writes the settings. Child
        // processes inherit it.
        qputenv("KAVNOR_CONFIG_DIR", settings.path().toUtf8());
        TWorkloads workloads;
        TReport report;
        workloads.AddTo(report);
        const bool fast = report.RunAll();
        // Runs even when a ratio is over its limit, so the memory line is printed either way. The
        // workloads are still alive here, and so is the folder with both banks.
        const bool small = ComparePeaks(workloads.PathOf(u"full"_s), workloads.PathOf(u"empty"_s));
        return fast && small ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
