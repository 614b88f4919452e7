/*
 * Runs the windows that edit faculties, specialties, groups and subjects on a sample bank, and
 * checks both their messages and the records they leave. Each test opens a window modally and
 * works it from a callback: it types, clicks list items and presses buttons, with the replies to
 * the questions prepared beforehand. The windows and the checks share one bank, so a change made
 * by one is visible to the other. Tests of a missing table delete its file and use a new context.
 */
#include "bank/Layouts.h"
#include "editor/Facspec.h"
#include "editor/Group.h"
#include "editor/Specpred.h"
#include "support/Fixtures.h"
#include "support/Gui.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString Faculty = u"Физико-математический"_s;
const QString Mathematics = u"Прикладная математика"_s;
const QString Physics = u"Прикладная физика"_s;
const QString ChooseSpecialty = u"Необходимо выбрать специальность"_s;

class FacultyWindows : public TSampleTest
{
protected:
    void Use(void (*run)(TLibraryContext&), const std::function<void(QWidget&)>& use)
    {
        InModal([&] { run(Context); }, use);
    }
    // The messages that the button brings up.
    QStringList Press(QWidget& window, const char* button, std::initializer_list<Reply> replies = {})
    {
        // The replies must be in place before the click, because the questions are asked while the
        // click is still being handled.
        Dialogs.WillReply(replies);
        Click(window, button);
        return Dialogs.Take();
    }
    // Fills in all three fields each time, so nothing typed earlier carries over. Several messages
    // are joined with a bar, and none gives an empty string.
    QString Record(QWidget& window, const QString& faculty, const TSpecialty& specialty,
                   std::initializer_list<Reply> replies = {})
    {
        Retype(window, "Edit1", faculty);
        Retype(window, "Edit2", specialty.Name);
        Retype(window, "Edit3", specialty.Code);
        return Press(window, "OKBtn", replies).join(u'|');
    }
    static QStringList Selected(QWidget& window, const char* list)
    {
        return SelectedItems(&Find<QListWidget>(window, list));
    }

    TFaculties& Faculties = Bank.Faculties();
};

TEST_F(FacultyWindows, MakeFacultiesAndSpecialtiesFromAnEmptyTable)
{
    Faculties.Table().Empty();
    Use(editor::RunFacSpec, [&](QWidget& window) {
        EXPECT_THAT(Press(window, "Button1"), IsEmpty());
        EXPECT_EQ(Record(window, u"IT"_s, {Physics, u"x "_s}), u"Неверный код специальности !"_s);
        EXPECT_EQ(Record(window, u""_s, {Physics, u"1"_s}), u"Необходимо указать\rназвание факультета"_s);
        EXPECT_EQ(Record(window, u"IT"_s, {u""_s, u"1"_s}), u"Необходимо указать\rназвание специальности"_s);
        // Declining the question must leave the table empty.
        Record(window, u"IT"_s, {Physics, u"1"_s}, {Reply::No});
        EXPECT_THAT(Faculties.All(), IsEmpty());

        EXPECT_EQ(Record(window, u"IT"_s, {u"Web"_s, u"1 2"_s}, {Reply::Yes}),
                  u"Создать новый факультет и\rновую специальность для него?"_s);
        // IT already has Web with code 12, the "1 2" above without its space. Only the faculty is
        // made here, as a row with no specialty, and that row gives the blank first item in
        // ListBox2 below.
        EXPECT_EQ(Record(window, Faculty, {u"Web"_s, u"12"_s}, {Reply::Yes}), u"Создать новый факультет?"_s);
        EXPECT_EQ(TextOf(window, "Label2"), u"2"_s);
        // A code has to be unique within its faculty only: Physics may take 12 here although Web
        // holds it in IT. Under IT the same pair is refused below.
        EXPECT_EQ(Record(window, Faculty, {Physics, u"12"_s}, {Reply::Yes}),
                  u"Создать новую специальность\rдля текущего факультета?"_s);
        EXPECT_THAT(ItemsOf(window, "ListBox2"), ElementsAre(u""_s, Physics));

        // The typed faculty counts, not the one that was shown.
        EXPECT_THAT(Record(window, u"it"_s, {u"web"_s, u"12"_s}), Mentions(u"указать новый уникальный код"_s));
        EXPECT_THAT(Record(window, u"it"_s, {Physics, u"12"_s}), Mentions(u"указать уникальный код"_s));
        EXPECT_EQ(Record(window, u"it"_s, {u"web"_s, u"0101"_s}, {Reply::Yes}),
                  u"Изменить код для\rтекущей специальности?"_s);
        // Typing "it" finds the faculty IT whatever the case, so the new row carries the stored
        // spelling.
        Record(window, u"it"_s, {Mathematics, u"7"_s}, {Reply::Yes});
        EXPECT_THAT(ItemsOf(window, "ListBox3"), ElementsAre(u"0101"_s, u"7"_s));
        EXPECT_THAT(Selected(window, "ListBox2"), ElementsAre(Mathematics));
        EXPECT_EQ(TextOf(window, "Label6"), u"2"_s);
    });
    EXPECT_EQ(
        Faculties.All(),
        (std::vector<TFacultyRecord>{
            {u"IT"_s, u"Web"_s, u"0101"_s}, {Faculty}, {Faculty, Physics, u"12"_s}, {u"IT"_s, Mathematics, u"7"_s}}));
}

TEST_F(FacultyWindows, DeleteWhatWasClickedLast)
{
    Faculties.AddFaculty(u"Юридический"_s);
    Use(editor::RunFacSpec, [&](QWidget& window) {
        // A click in the list of codes shows the specialty but does not make it the thing to
        // delete, so Button1 still asks about the faculty.
        ClickItem(window, "ListBox3", 1);
        EXPECT_EQ(TextOf(window, "Edit2"), Mathematics);
        EXPECT_THAT(Press(window, "Button1", {Reply::No}),
                    ElementsAre(u"Удалить факультет "_s + Faculty + u"\rи его специальности?"_s));
        ClickItem(window, "ListBox2", 1);
        EXPECT_THAT(Press(window, "Button1", {Reply::Yes}),
                    ElementsAre(u"Удалить специальность\r"_s + Mathematics + u"?"_s));
        // Group 201 went together with Mathematics. The choice then falls back to the faculty,
        // which the next press deletes.
        EXPECT_THAT(Faculties.GroupNames(), ElementsAre(u"101"_s));
        Press(window, "Button1", {Reply::Yes});
        EXPECT_THAT(ItemsOf(window, "ListBox1"), ElementsAre(u"Юридический"_s));

        ClickItem(window, "ListBox2", 0);
        EXPECT_THAT(Press(window, "Button1"), ElementsAre(ChooseSpecialty));
    });
    EXPECT_THAT(Faculties.All(), ElementsAre(TFacultyRecord{u"Юридический"_s}));
    // Deleting faculties leaves the students' table alone.
    EXPECT_EQ(Bank.Students().Table().RecordCount(), 5);
}

TEST_F(FacultyWindows, RecordMoveAndHighlightGroups)
{
    Faculties.AddFaculty(u"Юридический"_s);
    Use(editor::RunGroup, [&](QWidget& window) {
        EXPECT_THAT(Selected(window, "ListBox2"), ElementsAre(Physics));
        Retype(window, "Edit1", u"  "_s);
        EXPECT_THAT(Press(window, "OKBtn"), ElementsAre(u"Необходимо указать\rназвание группы"_s));
        // The space is dropped and three characters are kept: "1 025" becomes "102".
        Retype(window, "Edit1", u"1 025"_s);
        EXPECT_THAT(Press(window, "OKBtn", {Reply::Yes}),
                    ElementsAre(u"Записать для специальности\r"_s + Physics + u"    группу \"102\"  ?"_s));
        EXPECT_EQ(TextOf(window, "Label2"), u"3"_s);

        ClickItem(window, "ListBox2", 2);
        EXPECT_THAT(Selected(window, "ListBox1"), ElementsAre(u"101"_s, u"102"_s));
        ClickItem(window, "ListBox1", 0);
        EXPECT_THAT(Selected(window, "ListBox1"), ElementsAre(u"101"_s));
        // The first item is the blank row of the faculty that has no specialty yet, so there is
        // nothing to record a group for.
        ClickItem(window, "ListBox2", 0);
        EXPECT_THAT(Press(window, "OKBtn"), ElementsAre(ChooseSpecialty));

        ClickItem(window, "ListBox2", 1);
        // Group 101 belongs to Physics, so a second question follows the first. No to it must
        // leave the group there, and the two Yes replies below move it to Mathematics.
        EXPECT_EQ(Press(window, "OKBtn", {Reply::Yes, Reply::No}).last(),
                  u"Группа \"101\" уже записана для\rспециальности - "_s + Physics + u"\r       Изменить?"_s);
        EXPECT_THAT(Faculties.GroupsOf(Physics), ElementsAre(u"101"_s, u"102"_s));
        Press(window, "OKBtn", {Reply::Yes, Reply::Yes});
    });
    EXPECT_THAT(Faculties.GroupsOf(Mathematics), ElementsAre(u"201"_s, u"101"_s));
    EXPECT_EQ(Faculties.All().size(), 4);
}

TEST_F(FacultyWindows, DeleteAGroupWithItsStudentsOrNotAtAll)
{
    const QString students = Bank.PathOf(BankFiles::Students);
    Use(editor::RunGroup, [&](QWidget& window) {
        ClickItem(window, "ListBox2", 0);
        Press(window, "Button1", {Reply::No});
        EXPECT_THAT(Press(window, "Button1", {Reply::Yes}),
                    ElementsAre(u"Удалить у специальности "_s + Mathematics +
                                u"\rгруппу \"201\" \rи всех аттестуемых в ней?"_s));
        EXPECT_THAT(Selected(window, "ListBox1"), ElementsAre(u"101"_s));
        EXPECT_EQ(TextOf(window, "Label2"), u"1"_s);
    });
    // Deleting the last group of Mathematics keeps the specialty and its two subjects. Of the five
    // students, the three of group 101 remain.
    EXPECT_EQ(Faculties.FirstOfSpecialty(Mathematics).value().Subjects.size(), 2);
    EXPECT_EQ(Bank.Students().Table().Texts(StudentFields::Group), QStringList(3, u"101"_s));

    // Without the students' table the group cannot be deleted together with its students, so the
    // faculty table must keep the group as well.
    ASSERT_TRUE(QFile::remove(students));
    TLibraryContext later(Dialogs, Clock, 1);
    InModal(
        [&] { editor::RunGroup(later); },
        [&](QWidget& window) { EXPECT_THAT(Press(window, "Button1", {Reply::Yes}).last(), Mentions(u"STUD.DB"_s)); });
    EXPECT_THAT(Faculties.GroupNames(), ElementsAre(u"101"_s));
}

TEST_F(FacultyWindows, GiveASpecialtyItsSubjectsAndLevels)
{
    // A second group gives Mathematics two rows, and the subjects must reach both.
    Faculties.RecordGroup(Mathematics, u"202"_s);
    Use(editor::RunSpecPred, [&](QWidget& window) {
        ClickItem(window, "ListBox2", 0);
        Click(window, "BitBtn1");
        ClickItem(window, "ListBox3", 0);
        Click(window, "BitBtn2");
        EXPECT_THAT(ItemsOf(window, "ListBox2"), ElementsAre(u"Информатика"_s));

        ClickItem(window, "ListBox3", 0);
        ClickItem(window, "ListBox3", 1, Qt::ShiftModifier);
        QStringList asked;
        QTimer teacher;
        // Button1 opens one level dialog after another inside a single click, so the timer answers
        // from within their event loops. It must be stopped afterwards, or it would go on to press
        // buttons in the main window.
        QObject::connect(&teacher, &QTimer::timeout, [&] {
            QWidget& dialog = *QApplication::activeModalWidget();
            asked << dialog.windowTitle() + u' ' + TextOf(dialog, "Label23");
            Click(dialog, "SpeedButton17");
            // The first dialog is cancelled, so Mathematics stays at 33. The second is accepted,
            // so Physics goes from 11 to the 42 chosen with SpeedButton17.
            Click(dialog, asked.size() == 1 ? "CancelBtn" : "OKBtn");
        });
        teacher.start(0);
        Click(window, "Button1");
        teacher.stop();
        EXPECT_THAT(asked, ElementsAre(u"Сложность для Математика 33"_s, u"Сложность для Физика 11"_s));
        EXPECT_THAT(Press(window, "OKBtn"),
                    ElementsAre(u"Предметы для специальности\r"_s + Mathematics + u" записаны"_s));
    });
    for (const QString& group : {u"201"_s, u"202"_s})
        EXPECT_EQ(Faculties.FindGroup(group),
                  (TFacultyRecord{
                      Faculty, Mathematics, u"0102"_s, group, {u"Математика"_s, u"Физика"_s}, {u"33"_s, u"42"_s}}));
    EXPECT_EQ(Faculties.FindGroup(u"101"_s).value().Subjects.size(), 3);
}

TEST_F(FacultyWindows, RefuseTheEleventhSubjectAndWhatIsNoSpecialty)
{
    Faculties.AddFaculty(u"Юридический"_s);
    const QStringList lost = u"А Б В Г Д Е Ж З К"_s.split(u' ');
    // Nine subjects that are not in the sample, with an invalid level. Choosing the specialty
    // reports the level but still lists the subjects.
    Faculties.SetSubjects(Physics, lost, {u"-1"_s});
    Use(editor::RunSpecPred, [&](QWidget& window) {
        EXPECT_THAT(Press(window, "OKBtn"), ElementsAre(ChooseSpecialty));
        ClickItem(window, "ListBox1", 2);
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"-1"_s)));
        EXPECT_EQ(ItemsOf(window, "ListBox3"), lost);

        // A removed subject gives its place back.
        ClickItem(window, "ListBox3", 8);
        Click(window, "BitBtn2");
        ClickItem(window, "ListBox2", 0);
        // Eight subjects are left and four more are selected. The first two fill the ten places,
        // and the other two stay behind with a message.
        ClickItem(window, "ListBox2", 3, Qt::ShiftModifier);
        EXPECT_THAT(Press(window, "BitBtn1"), ElementsAre(Mentions(u"не более 10"_s)));
        EXPECT_THAT(ItemsOf(window, "ListBox2"), ElementsAre(u"Математика"_s, u"Физика"_s));
        EXPECT_EQ(ItemsOf(window, "ListBox3").size(), 10);

        // Removes the specialty while the window still shows it, so recording finds no row to
        // write to and must say so.
        Faculties.DeleteSpecialty(Physics);
        EXPECT_THAT(Press(window, "OKBtn"), ElementsAre(u"Ошибка записи"_s));
    });
}

TEST_F(FacultyWindows, OpenAndSaySoWithoutTheirTable)
{
    ASSERT_TRUE(QFile::remove(Bank.PathOf(BankFiles::Faculties)));
    TLibraryContext later(Dialogs, Clock, 1);
    // A missing table must not keep a window from opening; the message comes when a button needs
    // the table.
    for (const auto run : {editor::RunFacSpec, editor::RunGroup, editor::RunSpecPred}) {
        InModal(
            [&] { run(later); },
            [&](QWidget& window) { EXPECT_THAT(Press(window, "Button1"), ElementsAre(Mentions(u"FACULTET.DB"_s))); });
    }
}

} // namespace
