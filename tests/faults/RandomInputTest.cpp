// Damaged files and random input: nothing may crash, hang or report an internal error.
#include "bank/Layouts.h"
#include "composer/Ctrlmain.h"
#include "composer/Windows.h"
#include "composer/rules/KeyStripping.h"
#include "composer/rules/SavedSets.h"
#include "faults/Monkey.h"
#include "faults/Site.h"
#include "player/Unit7.h"
#include "shell/Sample.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/Invariants.h"
#include "support/Media.h"

namespace {

// A random user is let loose on each entry window, and damaged return files, question files,
// answer keys, saved sets and settings are fed to the player and the composer. Each round restores
// the site, prepares or damages its files, and then runs the code that reads them, so damage does
// not pile up between rounds. One monkey answers the dialogs throughout, and it shares its random
// generator with the code that does the damage. Apart from checks on the bank's invariants and on
// the scores, a round passes by coming to its end.
class TRandomInputTest : public TSiteTest
{
protected:
    TRandomInputTest()
    {
        qputenv("PATH", EmptyDirectory.toUtf8()); // no calculator to start
        WriteFile(PathOf(u"picture.bmp"_s), shell::SamplePicture());
        WriteFile(PathOf(u"film.avi"_s), media::Avi());
    }

    int Use(const TEntryWindow& window, int moves)
    {
        TLibraryContext context(Monkey, Clock, Random.generate());
        QTimer time;
        // The test's clock gains a second every 20 ms, fifty times real speed, so a limit of 120
        // seconds runs out in about 2.4. The timer needs a running event loop, which the modal
        // window provides.
        time.callOnTimeout([this] { Clock.Advance(std::chrono::seconds(1)); });
        time.start(20);
        return Monkey.Use([&] { window.Run(context); }, moves);
    }

    // Only the paths are stored here. The picture and the film are written afterwards, in the
    // constructor's body, before any dialog can offer them.
    TMonkey Monkey{Random,
                   {ReturnPath, DataPath, SitePath(u"out/set.db"_s), SitePath(u"bank/BILETS.DB"_s),
                    PathOf(u"picture.bmp"_s), PathOf(u"film.avi"_s)}};
};

// The parameter is an index into EntryWindows, from which both the test and the generator of its
// name look up the window.
class RandomUse : public TRandomInputTest, public testing::WithParamInterface<size_t>
{
protected:
    // From there the most windows are within reach.
    static void StartAtThePicture()
    {
        constexpr int position = 10;
        TMainSettings settings;
        settings.SetLastSubject(composer::Geometry.Subject);
        settings.SetLastTopic(composer::Geometry.Topic);
        settings.SetCurrentQuestion(position);
        settings.SetRequest(WhatToDo::FilledQuestion);
    }
};

TEST_P(RandomUse, LeavesTheBankSound)
{
    const int moves = IsLongRun() ? 20'000 : 400;
    // A use ends early when a move closes the window, so the moves really made are added up and
    // the bank is restored for another use. The sum may pass the limit: 150 moves and then 400
    // make 550.
    for (int made = 0; made < moves && !HasFailure();) {
        Restore();
        // This has to follow Restore, which would otherwise put the settings back.
        StartAtThePicture();
        made += Use(EntryWindows[GetParam()], 400);
        // Opened after the window has closed, so the check reads what the use left on disk.
        TBank bank(SitePath(u"bank"_s));
        EXPECT_THAT(BrokenInvariants(bank), testing::IsEmpty());
    }
    Count("random clicks and keys", moves);
    Count(qPrintable(u"kinds of window (%1)"_s.arg(Monkey.WindowsSeen().values().join(u' '))),
          Monkey.WindowsSeen().size());
}

INSTANTIATE_TEST_SUITE_P(, RandomUse, testing::Range<size_t>(0, EntryWindows.size()),
                         [](const auto& window) { return EntryWindows[window.param].Name; });

class Damaged : public TRandomInputTest
{
protected:
    // Stops after the first round that fails, and the trace then names that round.
    void Rounds(const char* what, const std::function<void()>& round)
    {
        const int rounds = IsLongRun() ? 2'000 : 30;
        for (int i = 0; i < rounds && !HasFailure(); ++i) {
            SCOPED_TRACE(testing::Message() << "Round " << i);
            Restore();
            round();
        }
        Count(what, rounds);
    }

    QByteArray Mutated(QByteArray bytes)
    {
        static const QByteArrayList pieces = {"",     ",",          ";",           ".",    "-1",         "0",
                                              "7",    "2147483647", "-2147483648", "=",    "[",          "\n",
                                              "\xff", "99",         "40000",       "\r\n", "99999999999"};
        // Makes one to three edits, each putting a piece in place of up to two bytes. In "1;10",
        // replacing two bytes at 2 with "-1" gives "1;-1", and replacing none inserts. The
        // position may equal the size, so text can also be added at the end, or to an empty array.
        for (int edits = 1 + Below(3); edits > 0; --edits)
            bytes.replace(Below(bytes.size() + 1), Below(3), OneOf(pieces));
        return bytes;
    }

    QStringList Mutated(const QStringList& lines)
    {
        // The edits work on the joined text, so they can also split lines or merge them. A lone
        // 0xFF byte is not valid UTF-8 and decodes to the replacement character.
        return SplitLines(QString::fromUtf8(Mutated(JoinLines(lines).toUtf8())));
    }

    // Bytes that are zero are mostly unused, and changing them would try nothing.
    void DamageBytes(const QString& path)
    {
        QByteArray bytes = ReadFile(path);
        // Only a hit on a byte that is not zero counts, so the loop needs such bytes to end. The
        // text that opens a SQLite file has more of them than the six changes can use up.
        for (int changes = 1 + Below(6); changes > 0;) {
            if (char& byte = bytes[Below(bytes.size())]; byte != 0) {
                byte = static_cast<char>(Below(256));
                --changes;
            }
        }
        // One file in ten is also cut to a multiple of 512 bytes, always shorter than it was: 4096
        // bytes become anything from 0 to 3584.
        WriteFile(path, Below(10) == 0 ? bytes.left(Below(bytes.size() / 512) * 512) : bytes);
    }

    // A sound SQLite file with values that no window writes.
    void DamageValues(const QString& path, TLayout layout)
    {
        // These are SQL expressions, pasted into the statement as they stand, so strings carry
        // their own quotes. The last one yields a text of 40000 zeros, two digits for each byte.
        static const QStringList values = {u"NULL"_s,
                                           u"''"_s,
                                           u"-1"_s,
                                           u"0"_s,
                                           u"1"_s,
                                           u"4"_s,
                                           u"5"_s,
                                           u"6"_s,
                                           u"1e300"_s,
                                           u"'../x'"_s,
                                           u"'9;9,.'"_s,
                                           u"x'424dff00fe'"_s,
                                           u"-9223372036854775807"_s,
                                           u"2147483647"_s,
                                           u"hex(zeroblob(20000))"_s};
        for (int changes = 1 + Below(6); changes > 0; --changes) {
            // One change in twelve goes to the position column, which is named here directly and
            // not drawn from the layout.
            const TField field = Below(12) == 0 ? TField{u"position"} : OneOf(layout);
            // Large fields lie in another table and another file, so the table here and the path
            // given to RunSql must follow from the same test.
            const QString table = field.IsLarge() ? u"memos"_s : u"records"_s;
            const QString change = Below(12) == 0
                                       ? u"DELETE FROM "_s + table
                                       : u"UPDATE %1 SET \"%2\" = %3"_s.arg(table, field.Name, OneOf(values));
            // Hits about a quarter of the records: with 1, the keys 1, 5, 9 and so on. A DELETE
            // runs in one of the two files only, so records can lose their memos, or memos their
            // records.
            RunSql(field.IsLarge() ? MemoPathOf(path) : path, change + u" WHERE key % 4 = %1"_s.arg(Below(4)));
        }
    }

    // Opens the test in the player, visits every question and does something at each.
    void Sit()
    {
        TContext context(Monkey, Clock, 1);
        player::TForm1 window(context);
        window.show();
        QCoreApplication::processEvents();
        for (int question = 0; question < 12 && window.isVisible(); ++question) {
            // The focus is looked up again for each key, since the key before may have moved it.
            // With no focus the window itself gets the key.
            for (const Qt::Key key : {Qt::Key_5, Qt::Key_Down, Qt::Key_Return})
                QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key);
            for (const char* button : {"PlusBtn", "AddBtn"}) {
                if (Find(window, button).isVisible())
                    Find<QAbstractButton>(window, button).click();
            }
            for (const char* command : {"N19", "N15"})
                Find<QAction>(window, command).trigger();
            QCoreApplication::processEvents();
        }
        window.close();
    }

    void Strip()
    {
        // The table is opened inside the guarded call, so an error in opening the damaged file
        // arises there too, as one in stripping does.
        TGuard(Monkey).Run([&] {
            TQuestionTable file(DataPath);
            composer::StripKeys(file, Random);
        });
    }
};

TEST_F(Damaged, ReturnFiles)
{
    Rounds("damaged return files", [&] {
        Below(2) == 0 ? DamageBytes(ReturnPath) : DamageValues(ReturnPath, ReturnFields::Layout);
        Sit();
    });
}

TEST_F(Damaged, QuestionFiles)
{
    Rounds("damaged question files", [&] {
        // Half of the rounds damage values. The other half damage bytes, split evenly between the
        // table's file and its memo file.
        if (Below(2) == 0)
            DamageBytes(Below(2) == 0 ? DataPath : MemoPathOf(DataPath));
        else
            DamageValues(DataPath, QuestionFields::Layout);
        Sit();
        Strip();
    });
}

TEST_F(Damaged, Keys)
{
    Rounds("tests with damaged keys", [&] {
        {
            // The block closes this table before Strip and Sit open the file again.
            TTable file(DataPath, QuestionFields::Layout);
            Transact({&file}, [&] {
                for (file.First(); !file.Eof(); file.Next()) {
                    for (const TField& list :
                         {QuestionFields::Correct, QuestionFields::Wrong, QuestionFields::Feedback}) {
                        // Each list is drawn for separately, so a record may have none, some or
                        // all three of them changed.
                        if (Below(2) == 0)
                            file.Update({{list, MemoValue(Mutated(file.Lines(list)))}});
                    }
                }
            });
        }
        if (Below(3) == 0)
            Strip();
        Sit();
        // An answer without a score counts as 0 and passes. Any other score must stay within 0 to
        // 100, whatever the keys say.
        for (const TAnswer& answer : ReturnFile(ReturnPath).Answers())
            EXPECT_THAT(answer.Score.value_or(0), testing::AllOf(testing::Ge(0), testing::Le(100)));
    });
}

TEST_F(Damaged, SetLines)
{
    Rounds("damaged sets", [&] {
        TLibraryContext context(Monkey, Clock, 1);
        const QStringList lines = {u"2;0;0,1,2,3,4,5;11,44,0;1,10;0,360;-1;0;."_s,
                                   u"1;0;0,4;11,33,1;1,4;0,120;5;1;0;2;."_s};
        // The table is a temporary, gone at the end of the statement, so it is closed before the
        // window loads the set.
        TTable(context.Bank.PathOf(BankFiles::SavedSets), SavedSetFields::Layout)
            .Append({{SavedSetFields::Name, u"Набор"_s},
                     {SavedSetFields::PoolFile, context.Bank.PathOf(BankFiles::DefaultPool)},
                     {SavedSetFields::RowLines, MemoValue(Mutated(lines))}});
        InModal([&] { composer::RunControl(context, {}, u"0,"_s); },
                [&](QWidget& window) {
                    composer::Open(window, "BtnLoad", [](QWidget& list) { Click(list, "OKBtn"); });
                    // A mutated set may leave nothing to choose from, and the round then ends
                    // here.
                    if (!Find(window, "BtnChoice").isEnabled())
                        return;
                    Click(window, "BtnChoice");
                    if (Find(window, "BtnGo").isEnabled())
                        composer::Open(window, "BtnGo", [](QWidget& dialog) { Click(dialog, "OKBtn"); });
                    // The row is drawn from those that column 0 has at this point, so the click
                    // follows whatever the damaged set produced.
                    composer::ClickCell(window, Below(composer::ColumnOf(window, 0).size()), 0);
                    composer::Filter(window, [](QWidget&) {});
                });
    });
}

TEST_F(Damaged, Settings)
{
    Rounds("damaged settings files", [&] {
        const bool ofPlayer = Below(3) == 0;
        const QString path = SitePath(ofPlayer ? u"Kavnor.ini"_s : u"Mainini.ini"_s);
        // These keys go in front of the composer's own settings, so that the edits have values to
        // hit whatever that file holds.
        const QByteArray allKeys = "[Settings]\nCourseMin=1\nCourseMax=10\nTimeMin=0\nTimeMax=3600\n[Last use]\n"
                                   "Predmet=2\nTema=1\nBilet=6\n[Run-time]\nWhatToDo=4\nDisableAdd=0\nShowBilet=1\n";
        // Mutating twice makes two to six edits.
        WriteFile(path, Mutated(Mutated(ofPlayer ? ReadFile(path) : allKeys + ReadFile(path))));
        // The last entry window goes with the player's file. The limit of size minus one keeps it
        // out of the draw for the other: of five windows, 0 to 3 are drawn.
        Use(ofPlayer ? EntryWindows.back() : EntryWindows[Below(EntryWindows.size() - 1)], 10);
    });
}

} // namespace
