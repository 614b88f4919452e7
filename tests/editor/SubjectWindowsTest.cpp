/*
 * Tests the windows that create and rewrite subjects and topics. In each fixture `Use` opens one
 * of them modally on the sample bank and runs the test's steps in it. The steps work through the
 * widgets; what was stored is then checked in `Bank`, and the remembered choice in `Settings`.
 * Several tests also run `BrokenInvariants`, because one edit can touch more than one record.
 */
#include "editor/Unnewprd.h"
#include "editor/Unnewtem.h"
#include "support/Fixtures.h"
#include "support/Gui.h"
#include "support/Invariants.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Alphabetical order is also the order of the bank: 0, 1 and 2 are the indexes that
// `SetLastSubject` takes.
const QString Informatics = u"Информатика"_s;
const QString Mathematics = u"Математика"_s;
const QString Physics = u"Физика"_s;

// Opens the browser from an editor's button and deletes the subject that it opens on.
void DeleteInBrowser(QWidget& window, const char* button, TScriptedDialogs& dialogs, const QString& subject)
{
    // The browser is modal on top of the editor, so this must run inside `Use`. The subject is
    // compared before the deletion, so that a wrong starting point does not pass unnoticed.
    InModal([&] { Click(window, button); },
            [&](QWidget& browser) {
                EXPECT_EQ(TextOf(browser, "ComboBox1"), subject);
                EXPECT_FALSE(Find(browser, "Button4").isVisible());
                // Deleting a subject takes two confirmations, queued before the click.
                dialogs.WillReply({Reply::Yes, Reply::Yes});
                Click(browser, "Button3");
            });
}

class SubjectEditor : public TSampleTest
{
protected:
    void Use(const std::function<void(QWidget&)>& use)
    {
        InModal([&] { editor::RunNewPred(Context); }, use);
    }
};

TEST_F(SubjectEditor, ANewSubjectStartsFromTheRelationsShown)
{
    Settings.SetLastSubject(2);
    Settings.SetLastTopic(1);
    Use([&](QWidget& window) {
        EXPECT_EQ(TextOf(window, "ComboBox1"), Physics);
        EXPECT_THAT(ItemsOf(window, "ListBox1"), ElementsAre(Mathematics));
        EXPECT_THAT(ItemsOf(window, "ListBox3"), ElementsAre(Informatics));

        Retype(window, "ComboBox1", u"астрономия"_s);
        // The typed name is no longer Физика, so Физика itself becomes available as a relation.
        EXPECT_THAT(ItemsOf(window, "ListBox3"), ElementsAre(Informatics, Physics));
        ClickItem(window, "ListBox3", 1);
        // Button1 moves the selection to ListBox1, where Математика is already shown, and Button2
        // moves it to ListBox2. In the stored subject ListBox2 comes first: {Informatics}, then
        // {Mathematics, Physics}.
        Click(window, "Button1");
        ClickItem(window, "ListBox3", 0);
        Click(window, "Button2");
        // Enter in the name field stores the subject, just as the button does, and the first
        // letter becomes a capital.
        Type(Find(window, "ComboBox1"), u"\n"_s);
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Новый предмет записан"_s));
        EXPECT_THAT(ItemsOf(window, "ComboBox1"), ElementsAre(u"Астрономия"_s, Informatics, Mathematics, Physics));
        Click(window, "CancelBtn");
    });
    // The new subject sorts to the front, so it has index 0 and the older ones move up by one.
    EXPECT_EQ(Bank.Subjects().At(0),
              (TSubject{u"Астрономия"_s, u"tem01000"_s, 0, {Informatics}, {Mathematics, Physics}}));
    EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());
    EXPECT_EQ(Settings.LastSubject(), 0);
    // The remembered topic was 1; a new subject has no topics yet, so it goes back to 0.
    EXPECT_EQ(Settings.LastTopic(), 0);
}

TEST_F(SubjectEditor, RewritesAfterAskingAndNeverListsASubjectUnderItself)
{
    Use([&](QWidget& window) {
        Choose(window, "ComboBox1", Mathematics);
        // Takes Информатика out of the dependents on screen only; the No below must leave the
        // stored list as it was.
        ClickItem(window, "ListBox2", 0);
        Click(window, "Button4");
        Dialogs.WillReply({Reply::No});
        Click(window, "OKBtn");
        EXPECT_THAT(Bank.Subjects().Find(Mathematics)->Dependents, ElementsAre(Physics, Informatics));
        // Picking the subject again shows what is stored.
        Choose(window, "ComboBox1", Mathematics);
        // The list box sorts the names, while the bank keeps them in the order Физика,
        // Информатика.
        EXPECT_THAT(ItemsOf(window, "ListBox2"), ElementsAre(Informatics, Physics));

        Click(window, "BitBtn2");
        // The name in small letters is not yet recognised as the existing subject, so Математика
        // can be picked as a relation of itself. Storing finds the match, asks, and drops the
        // self-reference from the list and the bank.
        Retype(window, "ComboBox1", u"математика"_s);
        ClickItem(window, "ListBox3", 0);
        ClickItem(window, "ListBox3", 1, Qt::ControlModifier);
        Click(window, "Button1");
        EXPECT_THAT(ItemsOf(window, "ListBox1"), ElementsAre(Informatics, Mathematics));
        Dialogs.WillReply({Reply::Yes});
        Click(window, "OKBtn");
        // `Take` also returns the two confirmation questions, so only the last message is
        // compared.
        EXPECT_EQ(Dialogs.Take().last(), u"Предмет перезаписан"_s);
        EXPECT_THAT(ItemsOf(window, "ListBox1"), ElementsAre(Informatics));
    });
    EXPECT_EQ(Bank.Subjects().At(1), (TSubject{Mathematics, u"tem13000"_s, 2, {}, {Informatics}}));
    EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());
}

TEST_F(SubjectEditor, RefusesBadNames)
{
    // A negative index means that no subject is chosen, so all three are offered as relations and
    // the name is empty.
    Settings.SetLastSubject(-7);
    Use([&](QWidget& window) {
        EXPECT_EQ(ItemsOf(window, "ListBox3").size(), 3);
        Click(window, "OKBtn");
        // Line breaks in pasted text are removed, not turned into spaces: "Lat", "in" become
        // "Latin". The name is then refused for its first letter.
        QGuiApplication::clipboard()->setText(u"Lat\r\nin\n"_s);
        QTest::keyClick(&Find(window, "ComboBox1"), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(TextOf(window, "ComboBox1"), u"Latin"_s);
        Click(window, "OKBtn");
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Необходимо указать\r название предмета"_s,
                                                u"Название предмета должно\rначинаться с русской буквы"_s));
    });
    EXPECT_EQ(Bank.Subjects().Names().size(), 3);
    EXPECT_EQ(Settings.LastSubject(), -1);
}

TEST_F(SubjectEditor, ForgetsASubjectDeletedInTheBrowser)
{
    // Adding is allowed beforehand, so the hidden Button4 in the browser must come from the way
    // the editor opens it.
    Settings.SetDisableAdd(false);
    Use([&](QWidget& window) {
        Choose(window, "ComboBox1", Mathematics);
        DeleteInBrowser(window, "Button6", Dialogs, Mathematics);
        EXPECT_THAT(ItemsOf(window, "ComboBox1"), ElementsAre(Informatics, Physics));
        // Физика moves up to index 1, the place of the deleted subject, and becomes the choice.
        EXPECT_EQ(TextOf(window, "ComboBox1"), Physics);
        // Its one relation was to Математика and must disappear together with it.
        EXPECT_THAT(ItemsOf(window, "ListBox1") + ItemsOf(window, "ListBox2"), IsEmpty());
    });
}

class TopicEditor : public TSampleTest
{
protected:
    void Use(const std::function<void(QWidget&)>& use)
    {
        InModal([&] { editor::RunNewTem(Context); }, use);
    }
    // Checks no message, so it serves for refused names as well as for stored ones.
    static void Store(QWidget& window, const QString& name)
    {
        Retype(window, "Edit1", name);
        Click(window, "OKBtn");
    }
};

TEST_F(TopicEditor, PlacesNewTopicsAndGoesBackToTheEnd)
{
    Use([&](QWidget& window) {
        Choose(window, "ComboBox1", Physics);
        // The new topic goes right after the one chosen here, which makes it number 2.
        Choose(window, "ComboBox2", u"Механика"_s);
        Retype(window, "Memo1", u"Тепло\nи работа"_s);
        Store(window, u"термодинамика"_s);
        EXPECT_EQ(TextOf(window, "Edit1"), u"Термодинамика"_s);
        EXPECT_EQ(TextOf(window, "MaskEdit1"), u"2"_s);

        // Clears the fields and sets the place back to the end, so the next topic comes last and
        // has no description.
        Click(window, "Button1");
        Store(window, u"α-распад"_s);
        Choose(window, "ComboBox2", u"Оптика"_s);
        // Choosing the beginning cancels the topic picked just before, so Введение becomes number
        // 1 and does not follow Оптика.
        Click(window, "RadioButton1");
        EXPECT_EQ(TextOf(window, "ComboBox2"), u""_s);
        Store(window, u"Введение"_s);
        EXPECT_EQ(Dialogs.Take(), QStringList(3, u"Тема записана"_s));
        EXPECT_THAT(ItemsOf(window, "ListBox1"),
                    ElementsAre(u"1.  Введение"_s, u"2.  Механика"_s, u"3.  Термодинамика"_s, u"4.  Оптика"_s,
                                u"5.  α-распад"_s));
        EXPECT_EQ(TextOf(window, "DBText1"), u"5"_s);

        Retype(window, "MaskEdit1", u"3"_s);
        Type(Find(window, "MaskEdit1"), u"9"_s);
        EXPECT_EQ(TextOf(window, "Edit1"), u"Введение"_s);
    });
    EXPECT_EQ(Settings.LastSubject(), 2);
    EXPECT_EQ(Settings.LastTopic(), 2);
    // The window numbers topics from 1, the bank from 0: Термодинамика is number 3 and has index
    // 2. Its description moved along when Введение was put in front.
    EXPECT_THAT(Bank.Topics(Physics).Description(2), ElementsAre(u"Тепло"_s, u"и работа"_s));
    EXPECT_THAT(Bank.Topics(Physics).Description(4), IsEmpty());
    EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());
}

TEST_F(TopicEditor, RewritesTheClickedTopicAfterAsking)
{
    Settings.SetLastSubject(2);
    Settings.SetLastTopic(1);
    Use([&](QWidget& window) {
        EXPECT_EQ(TextOf(window, "Edit1"), u"Оптика"_s);
        QTest::keyClick(&Find(window, "ListBox1"), Qt::Key_Up);
        Retype(window, "Memo1", u"Описка"_s);
        // The arrow key had already selected this topic; clicking it again loads the stored
        // description and discards the unsaved one.
        ClickItem(window, "ListBox1", 0);
        EXPECT_EQ(TextOf(window, "Memo1"), u"Движение и силы.\nЗаконы Ньютона."_s);

        Retype(window, "Memo1", u"Силы"_s);
        // The first press is refused and must change nothing; the second goes through.
        Dialogs.WillReply({Reply::No, Reply::Yes});
        Click(window, "OKBtn");
        EXPECT_THAT(Bank.Topics(Physics).Names(), ElementsAre(u"Механика"_s, u"Оптика"_s));
        Click(window, "OKBtn");
        // The place is still the end, so the rewritten topic moves behind Оптика and takes its new
        // description along.
        EXPECT_THAT(ItemsOf(window, "ListBox1"), ElementsAre(u"1.  Оптика"_s, u"2.  Механика"_s));
    });
    EXPECT_THAT(Bank.Topics(Physics).Description(1), ElementsAre(u"Силы"_s));
    EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());
}

TEST_F(TopicEditor, StoresUnderTheSubjectThatTheBrowserLeaves)
{
    Settings.SetDisableAdd(false);
    Use([&](QWidget& window) {
        Choose(window, "ComboBox1", Mathematics);
        // This place belongs to a subject that is about to be deleted. It must be forgotten, so
        // that Звук goes to the end of the topics of Физика.
        Choose(window, "ComboBox2", u"Алгебра"_s);
        DeleteInBrowser(window, "Button3", Dialogs, Mathematics);
        EXPECT_EQ(TextOf(window, "ComboBox1"), Physics);
        Store(window, u"Звук"_s);
    });
    EXPECT_THAT(Bank.Topics(Physics).Names(), ElementsAre(u"Механика"_s, u"Оптика"_s, u"Звук"_s));
    EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());
}

TEST_F(TopicEditor, StoresNothingWithoutANameASubjectOrItsTable)
{
    // The table is removed before the window opens, while the subject itself stays in the bank.
    ASSERT_TRUE(QFile::remove(Bank.Subjects().TopicTablePath(*Bank.Subjects().Find(Physics))));
    // An index past the end leaves no subject chosen, so the second `Store` fails for want of a
    // subject and not of a name.
    Settings.SetLastSubject(99);
    const auto before = Bank.Subjects().All();
    Use([&](QWidget& window) {
        Store(window, u""_s);
        Store(window, u"Тема"_s);
        EXPECT_THAT(Dialogs.Take(),
                    ElementsAre(u"Необходимо указать\rназвание новой темы"_s, u"Необходимо выбрать предмет"_s));

        // Fills the list with topics first, so that its being empty below shows that the failed
        // choice cleared it.
        Choose(window, "ComboBox1", Mathematics);
        Choose(window, "ComboBox1", Physics);
        Store(window, u"Тема"_s);
        // One message comes from choosing the subject and one from trying to store under it.
        EXPECT_EQ(Dialogs.Take(), QStringList(2, u"Нет файла с темами"_s));
        EXPECT_THAT(ItemsOf(window, "ListBox1"), IsEmpty());
    });
    EXPECT_EQ(Bank.Subjects().All(), before);
}

} // namespace
