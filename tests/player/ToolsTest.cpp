/*
 * Tests the tools around a question: printing, media, the picture window and the layout, the font,
 * help and the calculator. Apart from the last test, which needs only the video window, they build
 * on TSitting: a test composes questions, opens them with Sit, works the form, then checks
 * widgets, files, settings and the messages collected by Dialogs. InModal takes two functions, one
 * that opens a modal dialog and one that works in it while the first is still held up.
 */
#include "Sitting.h"
#include "player/Bigpic.h"
#include "storage/Files.h"
#include "support/FullDisk.h"
#include "support/Media.h"
#include "support/PrintServer.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>

using namespace player;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class Printing : public TSitting
{
protected:
    // Prints to a PDF file through the dialog and returns the text of each sheet.
    QStringList Print(bool all, const QStringList& layout = {u"-raw"_s})
    {
        // Each mode has a file of its own, so a test can print both ways without meeting its
        // earlier output.
        const QString file = PathOf(all ? u"all.pdf"_s : u"one.pdf"_s);
        InModal([&] { Menu("N3"); },
                [&](QWidget& dialog) {
                    auto& printers = Find<QComboBox>(dialog, "printers");
                    // Qt's print dialog on Unix lists printing to a PDF file last, after the real
                    // printers.
                    printers.setCurrentIndex(printers.count() - 1);
                    Retype(dialog, "filename", file);
                    if (all)
                        Find<QAbstractButton>(dialog, "printAll").click();
                    static_cast<QDialog&>(dialog).accept();
                });
        QProcess reader;
        // The closing dash makes pdftotext write to its standard output, which is read below.
        reader.start(u"pdftotext"_s, layout + QStringList{file, u"-"_s});
        EXPECT_TRUE(reader.waitForFinished());
        // pdftotext ends each page with a form feed, so the split gives one entry a sheet.
        // Skipping empty parts drops the piece after the last feed.
        QStringList sheets = QString::fromUtf8(reader.readAll()).split(u'\f', Qt::SkipEmptyParts);
        // With -raw, line breaks and runs of blanks shrink to single blanks, so wrapped text
        // compares as one line. With -layout the blanks stay, because the indents are what the
        // caller measures.
        for (QString& sheet : sheets)
            sheet = layout.contains(u"-raw"_s) ? sheet.simplified() : sheet;
        return sheets;
    }
};

TEST_F(Printing, PrintsTheChosenQuestionsAndChangesNothing)
{
    TQuestion essay = Ask::Linked(Ask::Slide());
    // A hundred forced lines and a hundred words that have to wrap carry the question over a
    // sheet's end. The counts below then show that nothing is lost or printed twice at the break.
    essay.Text = u"строка\n"_s.repeated(100) + u"слово "_s.repeated(100);
    Sit({Ask::Closed(), Ask::Timed(Ask::Figure(), 30), essay, Ask::Choice()});
    ClickItem(Part("Panel7"), "StringGrid1", 1);
    // The expected text takes the answers in the order shown on the screen, so the test does not
    // depend on how they were arranged.
    const QStringList order = ItemsOf(Part("Panel7"), "StringGrid1");
    const auto files = [&] {
        // The files are compared byte for byte before and after, so a change that printing made to
        // their content would show.
        return QByteArrayList{ReadFile(ReturnPath()), ReadFile(DataPath()), ReadFile(PathOf(u"Kavnor.ini"_s))};
    };
    const QByteArrayList before = files();

    const QString first = u"ЗАДАНИЕ 1 : Какая величина векторная? ОТВЕТЫ: "_s + order.join(u' ');
    EXPECT_THAT(Print(false), ElementsAre(first));
    const QStringList sheets = Print(true);
    // The two short questions share the first sheet, the long one begins the second, and the
    // choice question ends the last.
    ASSERT_GE(sheets.size(), 3);
    EXPECT_EQ(sheets[0], first + u" ЗАДАНИЕ 2 : Где треугольник?"_s);
    EXPECT_TRUE(sheets[1].startsWith(u"ЗАДАНИЕ 3 : строка"));
    EXPECT_EQ(sheets.join(u' ').count(u"строка"_s), 100);
    EXPECT_EQ(sheets.join(u' ').count(u"слово"_s), 100);
    EXPECT_TRUE(sheets.last().endsWith(u"ЗАДАНИЕ 4 : Единицы длины? ОТВЕТЫ: Метр Секунда Парсек Джоуль"));

    EXPECT_EQ(files(), before);
    EXPECT_EQ(ItemsOf(Part("Panel7"), "StringGrid1"), order);
    EXPECT_FALSE(IsGreen());

    // On a timed question no dialog opens; one would keep this call from returning.
    Menu("N15");
    Menu("N3");
}

TEST_F(Printing, KeepsAChosenFileAndSaysSoWhenThePrinterRefusesTheJob)
{
    TPrintServer server(MakeDirectory(u"cups"_s));
    ASSERT_TRUE(server.IsRunning());
    Sit({Ask::Closed()});
    const QString file = PathOf(u"chosen.pdf"_s);
    // Index 0 is the printer of the test's server, and a negative number stands for the last
    // entry, the PDF file.
    const auto toPrinter = [](QWidget& dialog, int printer) {
        auto& printers = Find<QComboBox>(dialog, "printers");
        printers.setCurrentIndex(printer < 0 ? printers.count() - 1 : printer);
    };
    InModal([&] { Menu("N12"); },
            [&](QWidget& dialog) {
                toPrinter(dialog, -1);
                Retype(dialog, "filename", file);
                static_cast<QDialog&>(dialog).accept();
            });
    InModal([&] { Menu("N3"); },
            [&](QWidget& dialog) {
                // Nothing is typed into this dialog: the name has to come over from the one
                // before.
                EXPECT_EQ(TextOf(dialog, "filename"), file);
                // The order of the sheets is not the player's to change.
                EXPECT_TRUE(Find(dialog, "reverse").isHidden());
                static_cast<QDialog&>(dialog).accept();
            });
    EXPECT_TRUE(FindFile(file));
    EXPECT_THAT(Dialogs.Take(), testing::IsEmpty());

    // Jobs are refused only after a good print has left no message, so the message below belongs
    // to the refused job.
    server.RefuseJobs();
    InModal([&] { Menu("N3"); },
            [&](QWidget& dialog) {
                toPrinter(dialog, 0);
                static_cast<QDialog&>(dialog).accept();
            });
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Не удалось напечатать задания"_s)));
}

TEST_F(Printing, APdfIsWrittenWholeOrNotAtAllAndNeverWhereALinkLeads)
{
    Sit({Ask::Closed()});
    const QString stick = MakeDirectory(u"stick"_s);
    const QString file = JoinPath(stick, u"tasks.pdf"_s);
    // The dialog's own button also tries the file, which an existing one would make it ask about.
    const auto print = [&](bool byButton) {
        InModal([&] { Menu("N3"); },
                [&](QWidget& dialog) {
                    auto& printers = Find<QComboBox>(dialog, "printers");
                    printers.setCurrentIndex(printers.count() - 1);
                    Retype(dialog, "filename", file);
                    // Only direct children count, so a button box deeper inside the dialog cannot
                    // be taken for its own.
                    auto* buttons = dialog.findChild<QDialogButtonBox*>({}, Qt::FindDirectChildrenOnly);
                    ASSERT_TRUE(buttons);
                    byButton ? buttons->button(QDialogButtonBox::Ok)->click() : static_cast<QDialog&>(dialog).accept();
                });
    };
    WriteFile(file, "old");
    {
        // The shortage ends with this block, before the old file and its folder are looked at.
        const TFullDisk full(2048);
        print(false);
    }
    EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Не удалось напечатать задания"_s)));
    EXPECT_EQ(ReadFile(file), "old");
    // Hidden files are listed too, so a half-written temporary file left on the stick would fail
    // the test.
    EXPECT_THAT(QDir(stick).entryList(QDir::Files | QDir::Hidden), ElementsAre(u"tasks.pdf"_s));

    const QString elsewhere = MakeDirectory(u"elsewhere"_s);
    QFile::remove(file);
    // The link's target does not exist. Qt therefore reports no existing file, and the dialog's
    // button has nothing to ask about, but writing through the link would create a file in the
    // other folder. The checks below want a plain file in the link's place and that folder still
    // empty.
    QFile::link(JoinPath(elsewhere, u"tasks.pdf"_s), file);
    print(true);
    EXPECT_THAT(Dialogs.Take(), testing::IsEmpty());
    EXPECT_TRUE(IsPlainFile(file));
    EXPECT_TRUE(ReadFile(file).startsWith("%PDF"));
    EXPECT_THAT(QDir(elsewhere).entryList(QDir::Files), testing::IsEmpty());
}

// Qt's own chooser of the file reads a name with a double quote as a list of quoted names.
TEST_F(Printing, TheFileChosenByTheDialogsButtonIsTheOneTyped)
{
    Sit({Ask::Closed()});
    const QString file = JoinPath(MakeDirectory(u"Папка \"с\" кавычками"_s), u"Задания.pdf"_s);
    InModal([&] { Menu("N3"); },
            [&](QWidget& dialog) {
                // The chooser is a modal dialog inside a modal dialog. The inner call has to end
                // before the name it leaves in the print dialog can be read.
                InModal([&] { Click(dialog, "fileBrowser"); },
                        [&](QWidget& chooser) {
                            EXPECT_EQ(TextOf(chooser, "fileTypeCombo"), u"Все файлы (*)"_s);
                            Retype(chooser, "fileNameEdit", file);
                            QTest::keyClick(&Find(chooser, "fileNameEdit"), Qt::Key_Return);
                        });
                EXPECT_EQ(TextOf(dialog, "filename"), file);
                static_cast<QDialog&>(dialog).accept();
            });
    EXPECT_TRUE(ReadFile(file).startsWith("%PDF"));
}

TEST_F(Printing, EachWrappedAnswerCanBeToldFromTheNext)
{
    TQuestion choice = Ask::Choice();
    // Each option becomes 7 + 12 * 23 + 5 = 288 characters long, too long for one line. All four
    // answers come from this list, hence the count of 4 at the end.
    for (QString& option : choice.WrongLines)
        option = u"Начало "_s + u"длинный вариант ответа "_s.repeated(12) + u"конец"_s;
    Sit({choice});
    const QStringList lines = Print(false, {u"-layout"_s}).value(0).split(u'\n', Qt::SkipEmptyParts);
    // The length lost by trimming, which is the indent when no blanks end the line: three blanks
    // and "abc" give 6 - 3 = 3.
    const auto indent = [](const QString& line) { return line.size() - QStringView(line).trimmed().size(); };
    const qsizetype answers = lines.indexOf(QRegularExpression(u"^\\s*ОТВЕТЫ:"_s));
    // Without the heading the index is -1 and could not be used to read a line below.
    ASSERT_GE(answers, 0);
    qsizetype starts = 0;
    for (qsizetype i = answers + 1; i < lines.size(); ++i) {
        const bool start = lines[i].trimmed().startsWith(u"Начало"_s);
        starts += start;
        // The heading's indent is the measure: the first line of an answer may not lie deeper than
        // it, and a continued line must.
        EXPECT_EQ(indent(lines[i]) > indent(lines[answers]), !start) << lines[i].toStdString();
    }
    EXPECT_EQ(starts, 4);
}

class Media : public TSitting
{
protected:
    // Set in the constructor, so the switch is already on when Sit creates the form.
    Media() { Settings.Switch(Setting::Media, true); }

    // Writes the file into the work folder but gives the question a path that leads nowhere, such
    // as C:\GONE\film.avi. The player can then find it only by its bare name.
    TQuestion With(TQuestion question, const QString& name, const QByteArray& content) const
    {
        WriteFile(JoinPath(MakeDirectory(u"work"_s), name), content);
        question.Media = u"C:\\GONE\\"_s + name;
        return question;
    }

    TMediaPlayer& Player() { return Find<TMediaPlayer>(*Form, "MediaPlayer2"); }
};

TEST_F(Media, ALearningFrameAnswersWithItsVideoAndStoresTheVerdict)
{
    Sit({With(Ask::Frame(Ask::Matching()), u"film.avi"_s, media::Avi(20s)), Ask::Open()});
    EXPECT_TRUE(Window("FormBigPicture").isVisible());
    EXPECT_EQ(Window("FormBigPicture").size(), media::VideoSize);
    // The first round pairs row 1 with row 0 and the second row 0 with row 1, which is stored as
    // "1;0." and "0;1." in that order. The check at the head of the loop also shows that one pair
    // alone does not start the video.
    for (const int left : {1, 0}) {
        EXPECT_FALSE(Player().IsPlaying());
        Mark("StringGrid1", left);
        Mark("StringGrid3", 1 - left);
        Push("PlusBtn");
    }
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(Stored()[0], (TAnswer{u"1;0.0;1."_s, 100}));

    // From here the video is shown inside the form's picture instead of its own window.
    Menu("N23");
    EXPECT_FALSE(Window("FormBigPicture").isVisible());
    EXPECT_TRUE(Find(Part("DBImage1"), "Video").isVisible());
    Push("AddBtn");
    EXPECT_THAT(Dialogs.Take(), ElementsAre());
    // The second question has no media, so moving on to it must close the player as well as hide
    // it.
    EXPECT_FALSE(Player().IsOpen() || Player().isVisible());
}

TEST_F(Media, PlayShowsTheVideoWindowAgain)
{
    TQuestion question = With(Ask::Open(), u"film.avi"_s, media::Avi(20s));
    // With a picture as well as a film, the question has two things to show in the same window.
    question.Picture = Ask::Figure().Picture;
    Sit({question});
    auto& window = dynamic_cast<QStackedWidget&>(Window("FormBigPicture"));
    // Being visible is not enough: the video must also be the current page of the stack, and the
    // title must name the film and not the picture's size.
    const auto playsInSight = [&] {
        Click(Player(), "btPlay");
        return Player().IsPlaying() && window.isVisible() && window.currentWidget() == Player().Display() &&
               window.windowTitle() == Player().FileName();
    };
    window.close();
    EXPECT_TRUE(playsInSight());
    Push("DBImage1");
    EXPECT_EQ(window.windowTitle(), u"320x160"_s);
    EXPECT_TRUE(playsInSight());
}

TEST_F(Media, AFileThatCannotBeReadGivesWayToTheCopyBesideTheTest)
{
    TQuestion question = With(Ask::Open(), u"film.avi"_s, media::Avi());
    question.Media = PathOf(u"film.avi"_s);
    // On Linux this file exists and can be opened, but reading from its start fails, as nothing is
    // mapped at address zero. Checking that the file exists would therefore not be enough to pass.
    QFile::link(u"/proc/self/mem"_s, question.Media);
    Sit({question});
    EXPECT_EQ(Player().FileName(), PathOf(u"work/film.avi"_s));
    EXPECT_THAT(Dialogs.Take(), ElementsAre());
}

TEST_F(Media, TheExtensionDecidesOnTheWindowAndAMissingFileIsAskedFor)
{
    ASSERT_TRUE(media::StartSoundSink());
    TQuestion lost = Ask::Timed(Ask::Open(), 9);
    lost.Media = u"/gone/lost.wav"_s;
    // Both recordings hold the same kind of sound, and only the case of the extension differs:
    // tone.wav plays without the video window, while LOUD.WAV brings it up.
    Sit({With(Ask::Open(), u"tone.wav"_s, media::Wav()), With(Ask::Open(), u"LOUD.WAV"_s, media::Wav()), lost});
    EXPECT_TRUE(Player().IsOpen());
    EXPECT_FALSE(Window("FormBigPicture").isVisible());
    Menu("N15");
    EXPECT_TRUE(Window("FormBigPicture").isVisible());

    // Runs while the file is being asked for, so it must be set before the menu item. The minute
    // spent there must not come off the question's time, which still reads 9 below.
    Dialogs.Meanwhile = [&] { Wait(1min); };
    Dialogs.WillChoose(PathOf(u"work/tone.wav"_s));
    Menu("N15");
    // The request names the missing file, yet a file of another name is accepted, as the next
    // check shows.
    EXPECT_EQ(Dialogs.LastFileRequest.Filter, u"Файл мультимедиа|lost.wav"_s);
    EXPECT_EQ(Player().FileName(), PathOf(u"work/tone.wav"_s));
    EXPECT_EQ(TextOf(*Form, "Label7"), u"9"_s);
    // The check box and the menu item share one state, so clearing the first must uncheck the
    // second.
    Push("CheckBox2");
    EXPECT_FALSE(Player().isVisible() || Find<QAction>(*Form, "N27").isChecked());
}

using View = TSitting;

TEST_F(View, ThePictureAndTheListsLeaveRoomForTheText)
{
    TQuestion question = Ask::Matching();
    question.Picture = Ask::Figure().Picture;
    question.WrongLines[1] = u"Работа, совершённая за единицу времени"_s;
    Sit({question, Ask::Closed()});
    EXPECT_EQ(Part("DBMemo1").width(), 230);
    EXPECT_EQ(Part("Panel9").width(), 280);
    EXPECT_EQ(Part("Panel7").height(), 126);

    auto& list = Find<QListWidget>(Part("Panel9"), "StringGrid1");
    // The pointer goes five pixels inside the corner of the second row, and Label6 must then show
    // that row's whole text.
    QTest::mouseMove(Form->windowHandle(),
                     list.viewport()->mapTo(Form.get(), list.visualItemRect(list.item(1)).topLeft() + QPoint(5, 5)));
    EXPECT_EQ(TextOf(*Form, "Label6"), question.WrongLines[1]);

    Push("DBImage1");
    EXPECT_EQ(Window("FormBigPicture").windowTitle(), u"320x160"_s);
    // The window is four pixels larger than the picture each way: 320 + 4 = 324 and 160 + 4 = 164.
    EXPECT_EQ(Window("FormBigPicture").size(), QSize(324, 164));
    Menu("N26");
    EXPECT_FALSE(Part("Panel3").isVisible());

    Menu("N15");
    EXPECT_FALSE(Window("FormBigPicture").isVisible());
    // Window heights with the panel height expected for each. In the tallest the panel follows the
    // list's font, for example 57 + 8 * 16 = 185 with a 16-pixel one. The lower windows leave it
    // 133 and 126.
    for (const auto& [window, area] : {std::pair(600, 57 + 8 * list.fontInfo().pixelSize()), {400, 133}, {330, 126}}) {
        Form->resize(641, window);
        QCoreApplication::processEvents();
        EXPECT_EQ(Part("Panel7").height(), area);
    }
}

TEST_F(View, AChosenFontIsAppliedAndKept)
{
    // Replaces the font set by the fixture, and has to come before Sit creates the form.
    Settings.SetText(Setting::FontName, u"Ravmono"_s);
    Sit({Ask::Closed()});
    InModal([&] { Menu("N7"); },
            [](QWidget& window) {
                auto& dialog = dynamic_cast<QFontDialog&>(window);
                QFont font = dialog.currentFont();
                font.setPointSize(14);
                font.setItalic(true);
                dialog.setCurrentFont(font);
                dialog.accept();
            });
    EXPECT_EQ(Find(Part("Panel7"), "StringGrid1").font().pointSize(), 14);
    // The font is meant for the question and its answers, so the entry field must not take it
    // over.
    EXPECT_NE(Part("Edit1").font().pointSize(), 14);
    // Opens the dialog again without choosing anything, which must leave the stored font as it
    // was.
    InModal([&] { Menu("N7"); }, [](QWidget&) {});
    EXPECT_EQ(Settings.Text(Setting::FontName), u"Ravmono"_s);
    EXPECT_EQ(Settings.Number(Setting::FontSize), 14);
    // Italic alone is stored as 2.
    EXPECT_EQ(Settings.Number(Setting::FontStyle), 2);
}

TEST_F(View, HelpTheAboutBoxAndTheCalculatorOpen)
{
    Sit({Ask::Open()});
    Push("ExplorerButton4");
    EXPECT_TRUE(Window("HelpWindow").isVisible());
    EXPECT_TRUE(Window("HelpWindow").property("plainText").toString().startsWith(u"Kavnor: содержание"));
    InModal([&] { Menu("About1"); },
            [](QWidget& box) {
                // The last three characters are cut off before the number is read. Text that is no
                // number would give 0 and fail.
                EXPECT_GT(TextOf(box, "FreeMemory").chopped(3).toLongLong(), 0);
                Click(box, "Button1");
                EXPECT_FALSE(box.isVisible());
            });

    const QString calculator = MakeDirectory(u"bin"_s) + u"/xcalc"_s;
    // The script leaves a mark beside itself, named after its own path. It uses only what is built
    // into the shell, because the PATH set below holds no other programs.
    WriteFile(calculator, "#!/bin/sh\n: >\"$0.ran\"\n");
    QFile::setPermissions(calculator, QFile::ReadOwner | QFile::ExeOwner);
    // The old PATH is copied here, before it is changed, and comes back however the test ends.
    const auto restore = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", PathOf(u"bin"_s).toUtf8());
    Push("ExplorerButton8");
    // The calculator runs as a separate process, so its mark may appear some time after the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(calculator + u".ran"_s); }));
}

TEST(VideoWindow, IsPlacedWhenItShowsAndStaysWhereTheStudentPutsIt)
{
    QWidget buttons;
    buttons.setGeometry(0, buttons.screen()->availableGeometry().bottom() - 30, 200, 30);
    player::TFormBigPicture window(nullptr);
    window.ShowVideo(u"film.avi"_s, {1920, 1080}, &buttons);
    // Even a 1920x1080 film must end in the upper half of the screen, clear of the buttons at its
    // foot.
    EXPECT_LE(window.geometry().bottom(), window.screen()->availableGeometry().center().y());

    window.move(5, 500);
    // A second call on a visible window may change its size but not its position.
    window.ShowVideo(u"film.avi"_s, media::VideoSize, &buttons);
    EXPECT_EQ(window.pos(), QPoint(5, 500));
    EXPECT_EQ(window.size(), media::VideoSize);
}

} // namespace
