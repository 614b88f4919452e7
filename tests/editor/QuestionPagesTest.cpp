/*
 * Tests what a teacher sees and does on the pages of the question editor: the layout for each
 * kind, the key builder, limits, links, pictures, media, marked regions, the symbol picker and the
 * keyboard focus. The tests work inside `InEditor` and check either the widgets or the question
 * that the bank returns after a save. Replies and file choices are queued in `Dialogs` before the
 * press that needs them, and the messages are taken afterwards, in order.
 */
#include "QuestionEditor.h"
#include "controls/ChkList.h"
#include "desktop/Pictures.h"
#include "editor/Unbigpic.h"
#include "editor/Unmath.h"
#include "shell/Sample.h"
#include "storage/Files.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class QuestionPages : public TQuestionEditorTest
{
protected:
    // "caption=memo" for each page of an answer notebook that is in view.
    QString PagesOf(const char* name)
    {
        const auto& book = Find<QTabWidget>(*Window, name);
        QStringList pages;
        // A hidden notebook gives an empty string, which equals the `{}` entries in the layout
        // table below.
        for (int page = 0; book.isVisible() && page < book.count(); ++page)
            pages << book.tabText(page) + u'=' + book.widget(page)->objectName();
        return pages.join(u' ');
    }

    void DoubleClickAt(const char* name, int line, int column)
    {
        QPlainTextEdit& memo = OpenMemo(name);
        QTextCursor place(memo.document()->findBlockByNumber(line));
        place.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, column);
        const QPoint point = memo.cursorRect(place).center();
        // Click, double click and release go to one point, in the order in which a real double
        // click delivers them.
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, point);
    }

    editor::TFormMath& SymbolPicker() { return *Window->findChild<editor::TFormMath*>(); }

    void OpenFile(const char* button, const QString& name, const QByteArray& content)
    {
        // The file must exist and its path must be queued before the press, because the button
        // asks for the file at once.
        WriteFile(PathOf(name), content);
        Dialogs.WillChoose(PathOf(name));
        Press(button);
    }
};

TEST_F(QuestionPages, EachKindHasItsPagesWhicheverCameBefore)
{
    // The rows are indexed by the numeric value of `QuestionKind`, so they must stay in the order
    // of the enumeration.
    const struct
    {
        QString Left;
        QString Right;
    } layouts[] = {{u"Вопрос=Memo5 Верные ответы=Memo3"_s, {}},
                   {u"Вопрос=Memo5"_s, u"Верные ответы=Memo3 Ложные ответы=Memo6"_s},
                   {u"Вопрос=Memo5 Верные ответы=Memo3"_s, u"Отзыв=Memo1"_s},
                   {u"Вопрос=Memo5"_s, {}},
                   {u"Вопрос=Memo5 Список=Memo3"_s, {}},
                   {u"Вопрос=Memo5 Список=Memo3"_s, u"Список №2=Memo1"_s}};
    InEditor([&] {
        // Goes through every ordered pair of kinds, equal ones included. With six kinds, pair 8
        // chooses kind 8 / 6 = 1 first and then checks kind 8 % 6 = 2, so anything left over from
        // the first layout shows up.
        for (int pair = 0; pair < QuestionKindCount * QuestionKindCount; ++pair) {
            SCOPED_TRACE(pair);
            const int kind = pair % QuestionKindCount;
            ChooseKind(QuestionKind{pair / QuestionKindCount});
            ChooseKind(QuestionKind{kind});
            EXPECT_EQ(PagesOf("TabbedNotebook1"), layouts[kind].Left);
            EXPECT_EQ(PagesOf("TabbedNotebook2"), layouts[kind].Right);
            const bool keyed = HasKeyLines(QuestionKind{kind});
            EXPECT_EQ(Find<QTabWidget>(*Window, "MainPages").count(), keyed ? 5 : 4);
            // Comes last because `OpenMemo` may turn the pages; the next `ChooseKind` turns back
            // to the question page. For keyed kinds Memo6 is visible although neither notebook
            // lists it.
            EXPECT_EQ(OpenMemo("Memo6").isVisible(), keyed || QuestionKind{kind} == QuestionKind::Closed);
        }
        OpenPage(u"Общие"_s);
        EXPECT_FALSE(Find(*Window, "TabSet1").isVisible());
    });
}

TEST_F(QuestionPages, TheKeyBuilderAddsGroupsAndLines)
{
    InEditor([&] {
        ChooseKind(QuestionKind::Choice);
        // Three lines must give three options, even with bars and a less-than sign in the text or
        // with a line of 160 characters.
        Write("Memo3", u"|x| < 1\n1|да|0\n"_s + u"длинный вариант "_s.repeated(10));
        OpenPage(u"Установка"_s);
        auto& options = Find<TCheckListBox>(*Window, "CheckListBox1");
        EXPECT_THAT(options.Texts(), ElementsAre(Mentions(u" < 1"_s), Mentions(u"0"_s), Mentions(u"длинный"_s)));
        EXPECT_THAT(options.CheckedPositions(), IsEmpty());

        // Options are numbered from 0 and the group is written in ascending order, so ticking 2
        // and then 0 gives "0,2.".
        Toggle("CheckListBox1", {2, 0});
        Press("SetBtn");
        // Leaving the page and coming back clears the ticks: the next group is "1." and not
        // "0,1,2.".
        OpenPage(u"Общие"_s);
        OpenPage(u"Установка"_s);
        Toggle("CheckListBox1", {1});
        Press("SetBtn");
        // Enter on NewBut starts a new key line and disables the button until a group is added.
        Type(Find(*Window, "NewBut"), u"\n"_s);
        EXPECT_FALSE(Find(*Window, "NewBut").isEnabled());
        // This Enter goes to whatever took the focus from the disabled button. It must add neither
        // a group nor a line. The `SetBtn` press after it repeats "1." without a new tick, as the
        // ticks survive a press.
        QTest::keyClick(Window->focusWidget(), Qt::Key_Return);
        Press("SetBtn");
        EXPECT_THAT(LinesOf("Memo6"), ElementsAre(u"0,2.1."_s, u"1."_s));

        Write("Memo6", {});
        Press("SetBtn");
        Press("SetBtn");
        EXPECT_THAT(LinesOf("Memo6"), ElementsAre(u"1.1.1."_s));

        // The student's answer takes 240 characters, so the key takes no more.
        Press("ClrBtn");
        // Each press adds the two characters "1.", so 120 presses make 240 characters and the
        // 121st only brings the message.
        for (int i = 0; i < 121; ++i)
            Press("SetBtn");
        EXPECT_THAT(LinesOf("Memo6"), ElementsAre(u"1."_s.repeated(120)));
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"240"_s)));
        Write("Memo5", u"Текст"_s);
        // The limit binds the builder alone: 300 characters typed by hand are stored whole.
        Write("Memo6", u"1."_s.repeated(150));
        EXPECT_THAT(Save().CorrectLines, ElementsAre(u"1."_s.repeated(150)));
    });
}

TEST_F(QuestionPages, ALoadedKeyIsContinuedOnANewLine)
{
    MakeCurrent(QuestionKind::Matching);
    InEditor([&] {
        ChooseKind(QuestionKind::Matching);
        OpenPage(u"Установка"_s);
        // A press before the load leaves the builder in the middle of a line, a state that must
        // not carry over to the loaded key.
        Press("SetBtn");
        Fill();
        OpenPage(u"Установка"_s);
        Toggle("CheckListBox2", {2});
        Press("SetBtn");
        // Left and right options are separated by a semicolon. Only the right list has a tick, so
        // the group has nothing before it: ";2.".
        EXPECT_THAT(LinesOf("Memo6"), ElementsAre(u"0;1.1;2.2;0."_s, u";2."_s));
    });
}

TEST_F(QuestionPages, DifficultyTimeAndCourseAreStoredWithinTheirLimits)
{
    InEditor([&] {
        Write("Memo5", u"Текст"_s);
        OpenPage(u"Сложность и Курс"_s);
        Press("SpeedButton19");
        Retype(*Window, "SpinEdit2", u"7"_s);
        QTest::keyClick(&Find(*Window, "SpinEdit2"), Qt::Key_Up);
        Retype(*Window, "SpinEdit1", u"4005\n"_s); // Enter saves
        // Enter has already saved, so the question is read with `Current`; calling `Save` here
        // would add a second one.
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Вопрос записан"_s));
        TQuestion saved = Current();
        EXPECT_EQ(saved.Difficulty.Value, 44);
        EXPECT_EQ(saved.Course, 2);
        // The typed 4005 is over the limit and comes back as 360.
        EXPECT_EQ(saved.Seconds, 360);

        // A learning frame replaces the difficulty chosen earlier, but the time is still stored
        // with it.
        Press("CheckBox2");
        Retype(*Window, "SpinEdit1", u"45"_s);
        saved = Save();
        EXPECT_TRUE(saved.Difficulty.IsLearningFrame());
        EXPECT_EQ(saved.Seconds, 45);
    });
}

TEST_F(QuestionPages, ALinkIsPickedShownAndRemovedByCancelling)
{
    // Position 6 holds ID 7. One step forward in the picker reaches position 7, so the stored link
    // is the ID, 8.
    Settings.SetCurrentQuestion(6);
    InEditor([&] {
        Write("Memo5", u"Текст"_s);
        Write("Memo3", u"да"_s);
        OpenPage(u"Сложность и Курс"_s);
        InModal([&] { Press("CheckBox1"); },
                [&](QWidget& picker) {
                    Click(picker, "ButNext");
                    Click(picker, "OKBtn");
                });
        // Browsing in the picker must not move the current question.
        EXPECT_EQ(Settings.CurrentQuestion(), 6);
        Press("CheckBox3");
        const auto& grid = Find<QTableWidget>(*Window, "StringGrid1");
        EXPECT_THAT(ItemsOf(*Window, "StringGrid1"), ElementsAre(u"Ложные ответы"_s, u"да"_s));
        EXPECT_EQ(grid.item(0, 1)->text(), u"8"_s);
        EXPECT_EQ(grid.item(1, 1)->text(), u"Нет"_s);
        EXPECT_EQ(Save().IDNext, 8);

        InModal([&] { ClickItem(*Window, "StringGrid1", 1); },
                [&](QWidget& picker) {
                    // ID 8 lies in this topic, so the title shows that the picker opened where the
                    // link leads and not at the current question.
                    EXPECT_EQ(picker.windowTitle(), u"Математика, Алгебра"_s);
                    Click(picker, "CancelBtn");
                });
        EXPECT_FALSE(Find<QCheckBox>(*Window, "CheckBox1").isChecked());
        EXPECT_FALSE(grid.isVisible());
        EXPECT_EQ(Save().IDNext, NoLink);

        Settings.SetCurrentQuestion(9);
        Fill();
        OpenPage(u"Сложность и Курс"_s);
        // There is no `InModal` here: the press takes off the link that came with the loaded
        // question, and no picker opens.
        Press("CheckBox1");
        EXPECT_EQ(Save().IDNext, NoLink);
    });
}

TEST_F(QuestionPages, BadPicturesAndMediaAreReportedAndLoseNothing)
{
    InEditor([&] {
        Write("Memo5", u"Текст"_s);
        OpenPage(u"Рисунок и Анимация"_s);
        OpenFile("Button1", u"good.bmp"_s, shell::SamplePicture());
        // The first 500 bytes keep the start of a real picture but not all of its data, so the
        // failure comes from the decoding and not from a missing file.
        OpenFile("Button1", u"cut.bmp"_s, shell::SamplePicture().left(500));
        QApplication::clipboard()->setText(u"не рисунок"_s);
        Press("Button2");
        OpenFile("Button4", u"junk.avi"_s, "junk");
        // Three bad inputs give three messages; the good picture loaded first gives none.
        EXPECT_THAT(Dialogs.Take(),
                    ElementsAre(Mentions(u"cut.bmp"_s), Mentions(u"буфере"_s), Mentions(u"junk.avi"_s)));
        // A failed picture leaves the earlier one in place, while a media file that cannot be
        // played still becomes the question's media, so the teacher keeps the path.
        EXPECT_EQ(TextOf(*Window, "Label17"), u"good.bmp"_s);
        EXPECT_EQ(TextOf(*Window, "Label24"), u"junk.avi"_s);
        TQuestion saved = Save();
        EXPECT_EQ(saved.Picture, shell::SamplePicture());
        EXPECT_EQ(saved.Media, PathOf(u"junk.avi"_s));

        QImage copied(3, 2, QImage::Format_RGB32);
        copied.fill(Qt::red);
        QApplication::clipboard()->setImage(copied);
        Press("Button2");
        Press("Button7");
        saved = Save();
        // The clipboard supplies pixels and not file bytes, so the decoded images are compared.
        EXPECT_EQ(DecodePicture(saved.Picture), copied);
        EXPECT_EQ(saved.Media, u""_s);
    });
}

TEST_F(QuestionPages, AMarkedRegionTakesAnEmptyLineOrARegionAndCanBeShownAgain)
{
    InEditor([&] {
        // None of these lines is a region: the first has three numbers, the second is a word, the
        // third has a negative number and the last is blank.
        Write("Memo3", u"1,2,3\nсюда\n-1,2,3,4;\n  "_s);
        ChooseKind(QuestionKind::Closed);
        OpenPage(u"Рисунок и Анимация"_s);
        OpenFile("Button1", u"good.bmp"_s, shell::SamplePicture());
        QTest::mouseDClick(&Find(*Window, "Image1"), Qt::LeftButton);
        auto& canvas = *Window->findChild<editor::TMarkedPicture*>();
        ASSERT_TRUE(canvas.isVisible());
        const auto mark = [&](QPoint first, QPoint second) {
            QTest::mouseClick(&canvas, Qt::LeftButton, {}, first);
            QTest::mouseClick(&canvas, Qt::LeftButton, {}, second);
        };
        // The cursor is on the last line, and a line of spaces counts as empty, so the region
        // replaces it.
        mark({1, 1}, {2, 2});
        QTest::keyClick(&Find(*Window, "Memo3"), Qt::Key_Up);
        QTest::keyClick(&Find(*Window, "Memo3"), Qt::Key_Up);
        // Two lines up is "сюда", which is kept: the region goes on a new line below it. The next
        // mark finds the cursor on that region and replaces it, so 5,6,7,8 is gone from the
        // result.
        mark({5, 6}, {7, 8});
        // The corners are written in the order of the clicks, even when the second lies above and
        // to the left of the first.
        mark({300, 120}, {100, 50});
        EXPECT_THAT(LinesOf("Memo3"),
                    ElementsAre(u"1,2,3"_s, u"сюда"_s, u"300,120,100,50;"_s, u"-1,2,3,4;"_s, u"1,1,2,2;"_s));

        DoubleClickAt("Memo3", 2, 1);
        EXPECT_THAT(canvas.Drawn(), IsEmpty());
        DoubleClickAt("Memo3", 2, 10);
        EXPECT_THAT(canvas.Drawn(), ElementsAre(PictureRegion{{300, 120}, {100, 50}}));
        EXPECT_FALSE(SymbolPicker().isVisible());
        // Lines that are not regions open the symbol picker instead. It is hidden before each
        // double click, so that its showing up is due to that line.
        for (const int line : {0, 1, 3}) {
            SymbolPicker().hide();
            DoubleClickAt("Memo3", line, 1);
            EXPECT_TRUE(SymbolPicker().isVisible()) << line;
        }
    });
}

TEST_F(QuestionPages, ASymbolGoesWhereTheTeacherClickedUnlessHeTypedSince)
{
    InEditor([&] {
        Write("Memo3", u"первая\nвторая строка"_s);
        DoubleClickAt("Memo3", 1, 2);
        Click(SymbolPicker(), "SpeedButton58");
        Click(SymbolPicker(), "SpeedButton57");
        // The double click does not make the symbols replace the word: the first goes in after
        // "вт" and the second follows it.
        EXPECT_THAT(LinesOf("Memo3"), ElementsAre(u"первая"_s, u"вт№·орая строка"_s));

        QPlainTextEdit& memo = OpenMemo("Memo5");
        QTest::mouseClick(memo.viewport(), Qt::LeftButton);
        // Typing moves the place for symbols from the clicked point to the end of the typed text.
        Type(memo, u"аб"_s);
        for (const char* button : {"SpeedButton9", "SpeedButton34", "SpeedButton64"})
            Click(SymbolPicker(), button);
        EXPECT_EQ(Save().Text, u"аб‡\u00A0ї"_s);
    });
}

TEST_F(QuestionPages, TheSymbolPickerRollsWithThePages)
{
    InEditor([&] {
        DoubleClickAt("Memo5", 0, 0);
        // The picker is rolled up to 27 wherever it cannot be used. In the first round it unrolls
        // to 220 on return; then `RollBtn` rolls it up by hand, so in the second round it stays at
        // 27.
        for (const int height : {220, 27}) {
            OpenPage(u"Общие"_s);
            EXPECT_EQ(SymbolPicker().height(), 27);
            OpenPage(u"Сложность и Курс"_s);
            OpenPage(u"Вопрос"_s);
            EXPECT_EQ(SymbolPicker().height(), height);
            Click(SymbolPicker(), "RollBtn");
        }
    });
}

TEST_F(QuestionPages, EscClosesTheSymbolPickerAlone)
{
    InEditor([&] {
        DoubleClickAt("Memo5", 0, 0);
        QTest::keyClick(&OpenMemo("Memo5"), Qt::Key_Escape);
        EXPECT_FALSE(SymbolPicker().isVisible());
        // An assertion that stops the test, because the second Esc needs a window that is still
        // open.
        ASSERT_TRUE(Window->isVisible());
        QTest::keyClick(&OpenMemo("Memo5"), Qt::Key_Escape);
        EXPECT_FALSE(Window->isVisible());
    });
}

TEST_F(QuestionPages, TheLayoutKeysParkTheFocusAndLoseNoLetter)
{
    InEditor([&] {
        QPlainTextEdit& memo = OpenMemo("Memo3");
        const auto park = [&] {
            // Control goes down while Shift is held, a layout switch; the focus must leave the
            // memo for its duration.
            QTest::simulateEvent(&memo, true, Qt::Key_Control, Qt::ShiftModifier, {}, false);
            EXPECT_EQ(Window->focusWidget()->objectName(), u"Edit1"_s);
            // Qt itself takes the key that goes up out of the modifiers.
            QTest::simulateEvent(Window->focusWidget(), false, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier,
                                 {}, false);
            EXPECT_NE(Window->focusWidget(), &memo);
        };
        park();
        // Only when the second key goes up does the focus return.
        QTest::simulateEvent(Window->focusWidget(), false, Qt::Key_Shift, Qt::ShiftModifier, {}, false);
        EXPECT_EQ(Window->focusWidget(), &memo);

        park();
        // A letter may arrive before Shift is released. It is sent to the parked widget, yet it
        // must end up in the memo, together with the focus.
        QTest::simulateEvent(Window->focusWidget(), true, Qt::Key_A, Qt::ShiftModifier, u"Ф"_s, false);
        EXPECT_EQ(Window->focusWidget(), &memo);
        EXPECT_THAT(LinesOf("Memo3"), ElementsAre(u"Ф"_s));
    });
}

} // namespace
