/*
 * Drives the composer's control window and its dialogs with simulated clicks, keys and drags, then
 * checks the texts, counts and files that result. A test usually hands InControl a lambda that
 * runs while the control is open, with a nested lambda for each modal window; the checks on a
 * dialog must sit in its own lambda, since the call that opens it returns after it has closed.
 * Replies and file choices are queued in Dialogs before the action that asks for them, and Take
 * hands over the messages shown. An empty count means that it is not known, unlike 0.
 */
#include "bank/Layouts.h"
#include "composer/Ctrlbgpc.h"
#include "composer/Ctrlmain.h"
#include "composer/Windows.h"
#include "composer/rules/SavedSets.h"
#include "storage/Files.h"

#include <QtWidgets>

namespace composer {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The kinds column puts two spaces after each name, the last one too, so the trailing blanks
// matter in comparisons.
const QString AllKinds = u"Открытый  Закрытый  С отзывом  Слайд  Выбор  Соответствие  "_s;

class Composing : public TComposerTest
{
protected:
    static QList<int> Selected(QWidget& control, const char* list)
    {
        return SelectedPositions(&Find<QListWidget>(control, list));
    }

    // An uncounted row adds an empty text, so "6," reads as 6 for the first row and no count for
    // the second, and a lone uncounted row gives an empty string.
    static QString Counts(QWidget& control) { return ColumnOf(control, TSetGrid::Found).join(u','); }

    // Rows are dragged by their numbers in the vertical header. The press lands 11 pixels below
    // the top of the row; the drop lands at 5 when moving up and at 17 when moving down, further
    // along in the direction of the drag.
    static void DragRow(QWidget& control, int from, int to)
    {
        QHeaderView* numbers = Find<QTableWidget>(control, "StringGrid1").verticalHeader();
        const auto point = [&](int row, int offset) {
            return QPoint(8, numbers->sectionViewportPosition(row) + offset);
        };
        const QPoint target = point(to, from > to ? 5 : 17);
        QTest::mousePress(numbers->viewport(), Qt::LeftButton, {}, point(from, 11));
        QTest::mouseMove(numbers->viewport(), target);
        QTest::mouseRelease(numbers->viewport(), Qt::LeftButton, {}, target);
    }

    // Writes the record straight into the table of saved sets, so a test can store rows that no
    // dialog would produce. The pool gone.db is named but not created.
    void StoreSet(const QString& name, const QStringList& lines)
    {
        TTable(Bank.PathOf(BankFiles::SavedSets), SavedSetFields::Layout)
            .Append({{SavedSetFields::Name, name},
                     {SavedSetFields::PoolFile, PathOf(u"gone.db"_s)},
                     {SavedSetFields::RowLines, MemoValue(lines)}});
    }

    static void Load(QWidget& control, int row)
    {
        Open(control, "BtnLoad", [&](QWidget& list) { DoubleClickCell(list, row, 0); });
    }

    static void Rename(QWidget& list, int row, const QString& name)
    {
        // The newline typed after the name acts as Enter and closes the dialog.
        OpenCell(list, row, 0, [&](QWidget& dialog) { Retype(dialog, "Edit1", name + u'\n'); });
    }

    void ChooseFile(QWidget& list, int row, const QString& file)
    {
        // The answer is queued first because the file is asked for during the double click.
        Dialogs.WillChoose(file);
        DoubleClickCell(list, row, 1);
    }
};

TEST_F(Composing, TheCallerPreselectsAGroupAndPositionsInItsSortedList)
{
    // Group 101 is added both here and among the students yet must be listed once, 201 is already
    // in the sample bank, and "0" and the empty group are left out.
    for (const QString& group : {u"0"_s, u"101"_s, u"100"_s, QString()})
        Bank.Faculties().Append({.Group = group});
    Bank.Students().AddMissing({{.Group = u"101"_s}});
    // Without a group the first one, 100, is selected. Of "2,9,1" position 2 is selected, but
    // neither 9, beyond the three students, nor the 1 after it. The empty parts of ",," count as
    // position 0. An unknown group selects nothing, not even the position 0 given with it.
    struct
    {
        QString Group;
        QString Positions;
        QList<int> Groups;
        QList<int> Students;
    } const cases[] = {{{}, {}, {0}, {}},
                       {u"101"_s, u"2,9,1"_s, {1}, {2}},
                       {u"201"_s, u",,"_s, {2}, {0}},
                       {u"777"_s, u"0,"_s, {}, {}}};
    for (const auto& example : cases) {
        const auto check = [&](QWidget& control) {
            EXPECT_THAT(ItemsOf(control, "ListBox1"), ElementsAre(u"100"_s, u"101"_s, u"201"_s));
            EXPECT_EQ(Selected(control, "ListBox1"), example.Groups);
            EXPECT_EQ(Selected(control, "ListBox2"), example.Students);

            ClickItem(control, "ListBox1", 1);
            // Ёлкина belongs between В and С, as in the alphabet; plain code point order would put
            // Ё before В.
            EXPECT_THAT(
                ItemsOf(control, "ListBox2"),
                ElementsAre(u"Воронов Илья Петрович"_s, u"Ёлкина Мария Олеговна"_s, u"Соколова Анна Сергеевна"_s));
            EXPECT_THAT(Selected(control, "ListBox2"), IsEmpty());
            // With Ctrl a second group joins the selection, and no students are listed while two
            // groups are selected.
            ClickItem(control, "ListBox1", 2, Qt::ControlModifier);
            EXPECT_THAT(ItemsOf(control, "ListBox2"), IsEmpty());
        };
        InControl(check, example.Group, example.Positions);
    }
}

TEST_F(Composing, OpensAndSaysSoWithoutEachBankTable)
{
    for (const QStringView table : {BankFiles::Subjects, BankFiles::Faculties, BankFiles::Students}) {
        const QString path = Bank.PathOf(table);
        const QByteArray bytes = ReadFile(path);
        ASSERT_TRUE(QFile::remove(path));
        // A new context opens the bank while the table is gone. The bytes go back at the end of
        // the pass, so that one table at a time is missing.
        TLibraryContext later(Dialogs, Clock, 1);
        InModal([&] { RunControl(later, {}, {}); }, [](QWidget&) {});
        EXPECT_THAT(Dialogs.Take(), Contains(Mentions(table.toString()))) << table.toString().toStdString();
        WriteFile(path, bytes);
    }
}

TEST_F(Composing, RowsKeepTheirSettingsAndCountsWhenOthersAreMovedOrDeleted)
{
    InControl([&](QWidget& control) {
        for (const TTopicChoice& source : {Mechanics, Algebra, Optics})
            AddRow(control, source);
        EXPECT_THAT(RowOf(control, 2), ElementsAre(u"Физика"_s, u"Оптика"_s, AllKinds, u"11 - 44"_s, u"1 - 10"_s,
                                                   u"0 - 360"_s, u"Нет"_s, u"-1"_s, QString()));
        EXPECT_FALSE(Find(control, "BtnGo").isEnabled());
        Click(control, "BtnChoice");
        EXPECT_EQ(Counts(control), u"6,3,1"_s);
        EXPECT_TRUE(Find(control, "BtnGo").isEnabled());

        // The drag must reorder the set, not just the header: counts travel with their rows, and
        // visual row 0 is still logical row 0, or later row numbers would point at the wrong rows.
        DragRow(control, 2, 0);
        EXPECT_THAT(ColumnOf(control, TSetGrid::Topic), ElementsAre(u"Оптика"_s, u"Механика"_s, u"Алгебра"_s));
        EXPECT_EQ(Find<QTableWidget>(control, "StringGrid1").visualRow(0), 0);
        ClickCell(control, 1, TSetGrid::Course);
        // Four replies serve four presses of BtnDel. No leaves row 2 in place, so the second press
        // asks about the same number; its Yes removes Механика and turns the counts 1,6,3 into
        // 1,3.
        Dialogs.WillReply({Reply::No, Reply::Yes, Reply::Yes, Reply::Yes});
        Click(control, "BtnDel");
        Click(control, "BtnDel");
        EXPECT_THAT(Dialogs.Take(), testing::Each(u"Удалить строку номер 2 ?"_s));
        EXPECT_EQ(Counts(control), u"1,3"_s);

        Click(control, "BtnDel");
        Click(control, "BtnDel");
        // Without rows the grid keeps one blank line. A double click on its kinds or count opens
        // nothing, but on its topic it opens the dialog that adds a row, which starts at Оптика,
        // the topic added last.
        EXPECT_THAT(RowOf(control, 0), testing::Each(QString()));
        for (const char* button : {"BtnDel", "BtnFilter", "BtnChoice", "BtnSave", "BtnGo"})
            EXPECT_FALSE(Find(control, button).isEnabled()) << button;
        for (const int column : {TSetGrid::Kinds, TSetGrid::Found})
            DoubleClickCell(control, 0, column);
        OpenCell(control, 0, TSetGrid::Topic, [](QWidget& dialog) { Click(dialog, "OKBtn"); });
        EXPECT_THAT(ColumnOf(control, TSetGrid::Topic), ElementsAre(u"Оптика"_s));
    });
}

// A screen 1024 pixels wide leaves the grid this much.
TEST(SetGridColumns, KeepTheCountsInSightOnASmallScreen)
{
    TSetGrid grid;
    grid.FitColumnsInto(944);
    // The header's length is the sum of the column widths, so at 944 or less the counts in the
    // last column need no scrolling.
    EXPECT_LE(grid.horizontalHeader()->length(), 944);
}

TEST_F(Composing, TheTopicDialogOffersTheGroupsSubjectsAndStartsAtTheRowsOwn)
{
    // Group 100 sorts before the sample's 201 and so is the one preselected. Its subjects are
    // offered in the order stored here, not in the bank's.
    Bank.Faculties().Append({.Group = u"100"_s, .Subjects = {u"Физика"_s, u"Алхимия"_s, u"Математика"_s}});
    StoreSet(u"Чужой"_s, {u"0;0;0;11,44,0;1,10;0,360;-1;0;."_s});
    InControl([&](QWidget& control) {
        Open(control, "BtnAdd", [&](QWidget& dialog) {
            EXPECT_THAT(ItemsOf(dialog, "ComboBox1"), ElementsAre(u"Физика"_s, u"Алхимия"_s, u"Математика"_s));
            Choose(dialog, "ComboBox1", u"Алхимия"_s);
            // Алхимия has no topics to choose from, so OK is refused and the dialog stays open for
            // another subject.
            EXPECT_EQ(TextOf(dialog, "Label7"), u"0"_s);
            Click(dialog, "OKBtn");
            EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Необходимо указать тему"_s));
            Choose(dialog, "ComboBox1", u"Математика"_s);
            ClickItem(dialog, "ListBox1", 1);
            EXPECT_EQ(TextOf(dialog, "DBMemo1"), u"Фигуры на плоскости."_s);
            Click(dialog, "OKBtn");
        });
        // The remembered position is that in the offered list: Математика is at 2 there, though at
        // 1 in the bank.
        EXPECT_EQ(Settings.LastSubject(), 2);
        Click(control, "BtnChoice");

        OpenCell(control, 0, TSetGrid::Subject, [&](QWidget& dialog) {
            EXPECT_EQ(TextOf(dialog, "ComboBox1"), u"Математика"_s);
            EXPECT_THAT(Selected(dialog, "ListBox1"), ElementsAre(1));
            ClickItem(dialog, "ListBox1", 0);
            Click(dialog, "OKBtn");
        });
        EXPECT_EQ(RowOf(control, 0)[TSetGrid::Topic], u"Алгебра"_s);
        // A count belongs to the topic it was made for, so changing the topic drops it.
        EXPECT_EQ(Counts(control), QString());

        // The stored row is about subject 0, Информатика, which is not among the group's subjects;
        // the dialog must still show it instead of another one.
        Load(control, 0);
        OpenCell(control, 0, TSetGrid::Topic,
                 [](QWidget& dialog) { EXPECT_EQ(TextOf(dialog, "ComboBox1"), u"Информатика"_s); });
    });
}

TEST_F(Composing, TheFilterSetsBoundsKindsLimitAndLinkedSubjectsOfItsRowAlone)
{
    InControl([&](QWidget& control) {
        AddRow(control, Mechanics);
        AddRow(control, Geometry);
        // The filter opens for the current row, which is the one added last, Геометрия.
        Filter(control, [&](QWidget& filter) {
            // Switches off the six kinds, which start switched on. CheckBox5 is passed over
            // because it belongs to the limit in SpinEdit9.
            for (const char* kind : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox6", "CheckBox7"})
                Click(filter, kind);
            Click(filter, "OKBtn");
            EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Необходимо выбрать хотя бы\rодин из типов вопросов"_s));
            Click(filter, "CheckBox1");
            Click(filter, "CheckBox2");

            // SpinEdit3 bounds SpinEdit1 from above: at 2 the Up key cannot raise it to 3.
            // RadioButton3 then hides SpinEdit1, whose 2 is kept but not used, so the row reads 11
            // - 24 and not 21 - 24.
            Retype(filter, "SpinEdit3", u"2"_s);
            Retype(filter, "SpinEdit1", u"2"_s);
            QTest::keyClick(&Find(filter, "SpinEdit1"), Qt::Key_Up);
            Click(filter, "RadioButton3");
            EXPECT_FALSE(Find(filter, "SpinEdit1").isVisible());
            EXPECT_EQ(TextOf(filter, "SpinEdit1"), u"2"_s);
            Retype(filter, "SpinEdit6", u"3"_s);
            Click(filter, "RadioButton8");
            Click(filter, "CheckBox5");
            Retype(filter, "SpinEdit9", u"2"_s);
            Open(filter, "Button1", [](QWidget& subjects) {
                Click(subjects, "Button3");
                // The two labels show the sizes of the two subject lists; joined, "02" means none
                // in the first and two in the second.
                EXPECT_EQ(TextOf(subjects, "Label2") + TextOf(subjects, "Label4"), u"02"_s);
                Click(subjects, "OKBtn");
            });
        });
        EXPECT_THAT(RowOf(control, 1).mid(TSetGrid::Kinds),
                    ElementsAre(u"Открытый  Закрытый  "_s, u"11 - 24"_s, u"1 - 3"_s, u"0 - 3600"_s,
                                u"Связанные предметы"_s, u"2"_s, QString()));
        Click(control, "BtnChoice");
        EXPECT_EQ(Counts(control), u"6,3"_s);

        OpenCell(control, 0, TSetGrid::Time, [](QWidget& filter) {
            // Row 0 must have kept its own values: courses up to 10, time up to 360 and no limit,
            // hence the hidden SpinEdit9.
            EXPECT_EQ(TextOf(filter, "SpinEdit6") + u' ' + TextOf(filter, "SpinEdit8"), u"10 360"_s);
            EXPECT_FALSE(Find(filter, "SpinEdit9").isVisible());
            // A lower bound typed beyond the upper one stops at it.
            Retype(filter, "SpinEdit7", u"400"_s);
            // Leaving the field applies the bound, so the focus must move before the text is read.
            Find(filter, "SpinEdit8").setFocus();
            EXPECT_EQ(TextOf(filter, "SpinEdit7"), u"360"_s);
            Click(filter, "CancelBtn");
        });
        // The double click above made row 0 current, so the second row has to be picked again
        // before its filter is opened.
        ClickCell(control, 1, TSetGrid::Links);
        Filter(control, [](QWidget& filter) {
            Open(filter, "Button1", [](QWidget& subjects) {
                EXPECT_EQ(TextOf(subjects, "Label4"), u"2"_s);
                Click(subjects, "Button4");
                Click(subjects, "OKBtn");
            });
        });
        // With no linked subject left the row counts as having no links. It loses its count, while
        // row 0, whose filter was cancelled, keeps its 6.
        EXPECT_EQ(RowOf(control, 1)[TSetGrid::Links], u"Нет"_s);
        EXPECT_EQ(Counts(control), u"6,"_s);
    });
}

TEST_F(Composing, LoadedRowsThatNoDialogCouldMakeAreCaught)
{
    // In 23,32 the second level falls from 3 to 2, so no difficulty lies between the bounds. Kind
    // 9 does not exist, which leaves the second row of the next set without kinds. Subject 3 is
    // past the bank's last, which is at 2.
    StoreSet(u"Полный"_s, QStringList(MaxSetRows, u"2;0;0;23,32,1;1,10;0,360;-1;0;."_s));
    StoreSet(u"Без типов"_s, {u"2;0;0;11,44,0;1,10;0,360;-1;0;."_s, u"2;0;9;11,44,0;1,10;0,360;-1;0;."_s});
    StoreSet(u"Устаревший"_s, {u"3;0;0;11,44,0;1,10;0,360;-1;0;."_s});
    InControl([&](QWidget& control) {
        // The messages checked below come in this order: adding to a full set, filtering the row
        // 23 - 32, a run stopped by row 2, and a load that is refused.
        Load(control, 0);
        EXPECT_EQ(RowOf(control, 0)[TSetGrid::Difficulty], u"23 - 32 - Кадр"_s);
        Click(control, "BtnAdd");
        Filter(control, [](QWidget&) {});
        Load(control, 1);
        Click(control, "BtnChoice");
        Load(control, 2);
        EXPECT_THAT(Dialogs.Take(),
                    ElementsAre(u"Слишком много строк"_s, u"В поле \"Сложность\" неверно\rзадан интервал"_s,
                                u"Ошибка в строке номер - 2"_s, u"Неверные параметры"_s));
        // A refused load leaves an empty set, not the one loaded before.
        EXPECT_THAT(ColumnOf(control, TSetGrid::Subject), ElementsAre(QString()));
        EXPECT_FALSE(Find(control, "BtnChoice").isEnabled());
    });
}

TEST_F(Composing, TheRunCanBeCancelledAndNoSecondOneStartsInsideIt)
{
    InControl([&](QWidget& control) {
        AddRow(control, Mechanics);
        Click(control, "BtnChoice");
        // The progress bar is a child of the control and outlives a run, so the handler can be
        // connected before the next run starts.
        auto& gauge = *control.findChild<QProgressBar*>();
        QObject::connect(&gauge, &QProgressBar::valueChanged, [&](int rowsDone) {
            if (rowsDone == 0)
                return;
            // This runs in the middle of the selection: a second press of BtnChoice must start
            // nothing and closing the control must be refused. The cancel comes last, because it
            // ends the run that the other checks need.
            EXPECT_EQ(TextOf(*gauge.window(), "Label2"), u"6"_s);
            Click(control, "BtnChoice");
            EXPECT_FALSE(control.close());
            Click(*gauge.window(), "CancelBtn");
        });
        Click(control, "BtnChoice");
        // The cancelled run takes the earlier count of 6 with it, so BtnGo asks for a new run
        // instead of drawing.
        EXPECT_EQ(Counts(control), QString());

        ClickItem(control, "ListBox2", 0);
        Click(control, "BtnGo");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Выбрать"_s)));
    });
}

TEST_F(Composing, TheBrowserDeletesQuestionsAndTheRowsAreRecounted)
{
    InControl([&](QWidget& control) {
        AddRow(control, Optics);
        AddRow(control, Algebra);
        // Before a run there is nothing to browse, so the double click opens no window.
        DoubleClickCell(control, 0, TSetGrid::Found);
        EXPECT_EQ(Counts(control), u","_s);
        Click(control, "BtnChoice");

        // The first Yes removes the single question of Оптика, No spares the next one, and the
        // last Yes removes one of Алгебра: of 1 and 3 questions, 0 and 2 remain.
        Dialogs.WillReply({Reply::Yes, Reply::No, Reply::Yes});
        OpenCell(control, 0, TSetGrid::Found, [](QWidget& browser) {
            EXPECT_EQ(browser.windowTitle(), u"№1  Физика, Оптика"_s);
            EXPECT_EQ(TextOf(browser, "DBMemo2"), u"Двояковыпуклая"_s);
            Click(browser, "ButDel");
            // The browser walks the whole pool, not just the row it was opened from, so Алгебра
            // follows and its first question becomes number 1.
            EXPECT_EQ(browser.windowTitle(), u"№1  Математика, Алгебра"_s);
            Click(browser, "ButNext", Qt::ControlModifier);
            Click(browser, "ButDel");
            Click(browser, "ButDel");
            EXPECT_EQ(browser.windowTitle(), u"№2  Математика, Алгебра"_s);
            EXPECT_EQ(TextOf(browser, "Label12"), u"2"_s);
            EXPECT_FALSE(Find(browser, "ButNext").isEnabled());
        });
        EXPECT_EQ(Counts(control), u"0,2"_s);

        Dialogs.WillReply({Reply::Yes, Reply::Yes});
        OpenCell(control, 1, TSetGrid::Found, [](QWidget& browser) {
            Click(browser, "ButDel");
            Click(browser, "ButDel");
            // The browser closes by itself once its last question is deleted.
            EXPECT_FALSE(browser.isVisible());
        });
        EXPECT_EQ(Dialogs.Take().last(), u"Набор пуст"_s);
        // The recount gives 0, not an empty count, since the pool is known to hold nothing; BtnGo
        // still asks for a new run.
        EXPECT_EQ(Counts(control), u"0,0"_s);
        ClickItem(control, "ListBox2", 0);
        Click(control, "BtnGo");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Выбрать"_s)));
    });
}

TEST_F(Composing, ASavedSetComesBackInALaterCallWithItsPool)
{
    const QString pool = PathOf(u"first.db"_s);
    QStringList row;
    InControl([&](QWidget& control) {
        AddRow(control, Algebra);
        Click(control, "BtnChoice");
        Open(control, "BtnSave", [&](QWidget& list) {
            EXPECT_FALSE(Find(list, "OKBtn").isEnabled());
            // Row 0 is the first free line, so row 1 cannot be edited yet and no dialog opens.
            DoubleClickCell(list, 1, 0);
            // Four refusals follow in order: a file of the wrong type, a table that the bank
            // itself uses, OK without an accepted file, and OK with a file but no name.
            ChooseFile(list, 0, PathOf(u"first.txt"_s));
            ChooseFile(list, 0, Bank.PathOf(BankFiles::Questions));
            Click(list, "OKBtn");
            ChooseFile(list, 0, pool);
            Click(list, "OKBtn");
            EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Неправильный тип файла"_s, Mentions(u"занят"_s),
                                                    u"Необходимо указать имя файла"_s, Mentions(u"название"_s)));
            Rename(list, 0, u"Зачёт"_s);
            Click(list, "OKBtn");
        });
        EXPECT_EQ(control.windowTitle(), u"Контроль : Набор вопросов - Зачёт"_s);
        ClickItem(control, "ListBox2", 0);
        // Saving leaves the set with an empty pool, so a run must come before a draw. That run is
        // what puts 8, 9 and 10 into first.db.
        Click(control, "BtnGo");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Выбрать"_s)));
        Click(control, "BtnChoice");
        row = RowOf(control, 0);
    });
    EXPECT_THAT(IDsIn(pool), ElementsAre(8, 9, 10));

    InControl([&](QWidget& control) {
        // This control knows the set from its stored record alone. The row must equal the one kept
        // from the first call, its count included, though BtnChoice has not been pressed.
        Load(control, 0);
        DoubleClickCell(control, 0, TSetGrid::Found);
        EXPECT_EQ(RowOf(control, 0), row);

        Dialogs.WillReply({Reply::Yes});
        // Removing the loaded set deletes its pool, but the rows stay in the control without a
        // name or a count, and a new run finds the same 3 questions.
        Open(control, "BtnLoad", [](QWidget& list) { Click(list, "BitBtn1"); });
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Удалить набор - Зачёт ?"_s));
        EXPECT_EQ(control.windowTitle(), u"Контроль : Набор вопросов - безимени"_s);
        EXPECT_FALSE(FindFile(pool));
        EXPECT_EQ(Counts(control), QString());
        Click(control, "BtnChoice");
        EXPECT_EQ(Counts(control), u"3"_s);
    });
}

// F2 does what a double click does, so that a set is named and saved from the keyboard alone.
TEST_F(Composing, ASetIsNamedAndSavedFromTheKeyboard)
{
    const QString pool = PathOf(u"keys.db"_s);
    InControl([&](QWidget& control) {
        AddRow(control, Algebra);
        Click(control, "BtnChoice");
        Open(control, "BtnSave", [&](QWidget& list) {
            auto& grid = Find<QTableWidget>(list, "StringGrid1");
            grid.setFocus();
            grid.setCurrentCell(0, 0);
            // On the name F2 opens a modal dialog, hence InModal around the key press. On the file
            // column it asks Dialogs, whose answer must be queued beforehand.
            InModal([&] { QTest::keyClick(&grid, Qt::Key_F2); },
                    [&](QWidget& dialog) { Retype(dialog, "Edit1", u"Зачёт\n"_s); });
            // The platform of the tests leaves the closed dialog active.
            QApplication::setActiveWindow(&list);
            grid.setFocus();
            grid.setCurrentCell(0, 1);
            Dialogs.WillChoose(pool);
            QTest::keyClick(&grid, Qt::Key_F2);
            EXPECT_TRUE(Find(list, "OKBtn").isEnabled());
            // Enter pressed at once after the one that closed the name's dialog would be taken for a slip.
            QTest::qWait(800);
            QTest::keyClick(&grid, Qt::Key_Return);
        });
        EXPECT_EQ(control.windowTitle(), u"Контроль : Набор вопросов - Зачёт"_s);
        Click(control, "BtnChoice");
    });
    EXPECT_THAT(IDsIn(pool), ElementsAre(8, 9, 10));
}

TEST_F(Composing, OneLineOfTheListIsEditedAtATimeAndOverwritingAsksFirst)
{
    StoreSet(u"Старый"_s, {});
    const QString unrelated = PathOf(u"mine.db"_s);
    WriteFile(unrelated, "mine");
    InControl([&](QWidget& control) {
        AddRow(control, Algebra);
        Open(control, "BtnSave", [&](QWidget& list) {
            // Row 1 is a line that has not been saved. Removing it forgets the chosen file, but
            // mine.db must keep its content, since no set owns it.
            ChooseFile(list, 1, unrelated);
            Dialogs.WillReply({Reply::Yes});
            Click(list, "BitBtn1");
            EXPECT_EQ(ReadFile(unrelated), "mine");

            Rename(list, 1, u"Черновик"_s);
            // Cancel keeps the draft when another line is about to be edited, Ok gives it up, No
            // declines the overwriting and Yes allows it.
            Dialogs.WillReply({Reply::Cancel, Reply::Ok, Reply::No, Reply::Yes});
            DoubleClickCell(list, 0, 0);
            EXPECT_THAT(ColumnOf(list, 0).first(2), ElementsAre(u"Старый"_s, u"Черновик"_s));
            Rename(list, 0, u"Новый"_s);
            EXPECT_THAT(ColumnOf(list, 0).first(2), ElementsAre(u"Новый"_s, QString()));
            Click(list, "OKBtn");
            // Read from the table while the list is still open: No must have stored nothing.
            EXPECT_EQ(TSavedSets(Bank).All().at(0).Name, u"Старый"_s);
            Click(list, "OKBtn");
        });
    });
    EXPECT_EQ(Dialogs.Take().last(), u"Перезаписать набор номер 1 ?"_s);
    EXPECT_THAT(TSavedSets(Bank).All(), ElementsAre(testing::Field(&TSavedSet::Name, u"Новый"_s)));
    // The edited line keeps the pool name that StoreSet gave it, so saving creates gone.db, empty
    // until a run.
    EXPECT_THAT(IDsIn(PathOf(u"gone.db"_s)), IsEmpty());
}

TEST_F(Composing, RemovingASetKeepsTheLineBeingEditedOnAnother)
{
    StoreSet(u"Первый"_s, {});
    StoreSet(u"Второй"_s, {});
    InControl([&](QWidget& control) {
        AddRow(control, Algebra);
        Open(control, "BtnSave", [&](QWidget& list) {
            Rename(list, 2, u"Черновик"_s);
            ClickCell(list, 0, 0);
            Dialogs.WillReply({Reply::Yes});
            Click(list, "BitBtn1");
            EXPECT_THAT(ColumnOf(list, 0).first(3), ElementsAre(u"Второй"_s, u"Черновик"_s, QString()));
        });
    });
    EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Удалить набор - Первый ?"_s));
}

TEST(SetBrowserPicture, StartsAtItsUsualSizeAndScrollsALargerPicture)
{
    TFormBigPicture window(nullptr);
    // At 2400 pixels the picture is far taller than the window's 480, yet it keeps its full size
    // instead of being shrunk or stretching the window.
    QImage listing(400, 2400, QImage::Format_RGB32);
    listing.fill(Qt::white);
    InModal([&] { window.ShowModal(listing); },
            [](QWidget& shown) {
                EXPECT_EQ(shown.size(), QSize(640, 480));
                EXPECT_EQ(Find(shown, "Image1").size(), QSize(400, 2400));
                static_cast<QDialog&>(shown).reject();
            });
}

} // namespace
} // namespace composer
