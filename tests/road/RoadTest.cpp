// The installed programs and libraries at work, as separate processes on a real desktop.
#include "bank/ReturnFile.h"
#include "desktop/Application.h"
#include "road/Desktop.h"
#include "storage/Files.h"
#include "storage/Text.h"
#include "support/Fixtures.h"

#include <QThread>

using testing::ElementsAre;

namespace {

// The ampersand marks the shortcut letter and belongs to the text by which a button is sought.
const QString Yes = u"&Да"_s;
const QString Ok = u"&OK"_s;

// Each test gets a fresh installation under Prefix and a desktop of its own. The helpers below
// lean on each other's results, so a test calls them in the order in which they stand here.
class Road : public TFolderTest
{
protected:
    void SetUp() override
    {
        // Puts the built files under Prefix, so that the tests start the installed programs. A
        // failure here is fatal, and the body of the test is then skipped.
        ASSERT_EQ(QProcess::execute(QStringLiteral(CMAKE_PROGRAM),
                                    {u"--install"_s, InstalledPath({}), u"--prefix"_s, Prefix}),
                  0);
    }

    // Presses one of the launcher's buttons, works in the window that it opens, and comes back.
    void InWindow(const QString& button, const QString& title, const std::function<void()>& work)
    {
        // The launcher must be in front before the button is sought, because parts are looked up
        // in the front window. This also waits out the closing of an earlier window.
        Desktop.AwaitWindow(u"Kavnor"_s);
        Desktop.Click(button);
        Desktop.AwaitWindow(title);
        work();
        // `work` must leave the opened window in front, with its own dialogs answered, or this
        // button is not found.
        Desktop.Click(u"CancelBtn"_s);
    }

    // Starts from an empty bank with the launcher in front. The speciality comes first because the
    // group is recorded for it, and the student's line then names that group, 101.
    void MakeGroup()
    {
        InWindow(u"Факультеты и специальности"_s, u"Создание факультетов"_s, [&] {
            Desktop.Fill(u"Edit1"_s, u"Физфак"_s);
            Desktop.Fill(u"Edit2"_s, u"Геофизика"_s);
            Desktop.Fill(u"Edit3"_s, u"0101"_s);
            Desktop.Press(u"Return"_s);
            Desktop.Answer(u"Создать новый факультет"_s, Yes);
        });
        InWindow(u"Группы"_s, u"Создание новых групп"_s, [&] {
            Desktop.Fill(u"Edit1"_s, u"101"_s);
            Desktop.Press(u"Return"_s);
            Desktop.Answer(u"Записать для специальности"_s, Yes);
        });
        // Lies in Work, the directory in which the launcher was started, so the test can pick it
        // by its bare name.
        WriteFile(JoinPath(Work, u"group.txt"_s), "Соколова;Анна;Сергеевна;101;1\n");
        Desktop.Click(u"Загрузить студентов..."_s);
        Desktop.DoubleClick(u"group.txt"_s);
        Desktop.Answer(u"Добавлено студентов: 1"_s, Ok);
    }

    // Subject, topics, then the link to the speciality from MakeGroup: each window offers what the
    // one before it recorded.
    void MakeSubject()
    {
        InWindow(u"Предметы"_s, u"Создание нового предмета"_s, [&] {
            Desktop.Fill(u"ComboBox1"_s, u"Физика"_s);
            Desktop.Press(u"Return"_s);
            Desktop.Answer(u"Новый предмет записан"_s, Ok);
        });
        InWindow(u"Темы"_s, u"Создание новой темы"_s, [&] {
            for (const QString& topic : Topics) {
                Desktop.Fill(u"Edit1"_s, topic);
                Desktop.Press(u"Return"_s);
                Desktop.Answer(u"Тема записана"_s, Ok);
            }
        });
        InWindow(u"Предметы специальностей"_s, u"Задание предметов"_s, [&] {
            Desktop.Click(u"Физика"_s);
            Desktop.Click(u">>"_s);
            Desktop.Click(u"Записать"_s);
            Desktop.Answer(u"Предметы для специальности"_s, Ok);
        });
    }

    // Expects the question window in front with the question filled in, and ends on the page where
    // the next question begins.
    void SaveQuestionInto(const QString& topic)
    {
        Desktop.Click(u"Общие"_s);
        Desktop.Click(topic);
        // Waits until the choice of the topic shows, so that the question is not recorded before
        // it.
        Desktop.AwaitText(u"Label27"_s, topic);
        Desktop.Click(u"Записать"_s);
        Desktop.Answer(u"Вопрос записан"_s, Ok);
        Desktop.Click(u"Вопрос"_s);
    }

    // Makes one question that is answered by typing and one that is answered by choosing, each in
    // its own topic. SitTest repeats these texts word for word.
    void WriteQuestions()
    {
        InWindow(u"Вопросы"_s, u"Создание нового вопроса"_s, [&] {
            Desktop.Fill(u"Memo5"_s, u"Единица силы?"_s);
            Desktop.Click(u"Верные ответы"_s);
            Desktop.Fill(u"Memo3"_s, u"ньютон"_s);
            SaveQuestionInto(Topics[0]);

            Desktop.Click(u"Закрытый"_s);
            Desktop.Fill(u"Memo5"_s, u"Какая линза собирает лучи?"_s);
            Desktop.Fill(u"Memo3"_s, u"Выпуклая"_s);
            Desktop.Click(u"Ложные ответы"_s);
            // The line break parts two wrong answers.
            Desktop.Fill(u"Memo6"_s, u"Вогнутая\nПлоская"_s);
            SaveQuestionInto(Topics[1]);
        });
    }

    // Takes one entry for each topic, so the test holds both questions, and writes it for the
    // student whom MakeGroup loaded. SitTest finds the result as Ret0000.db.
    void SendTest()
    {
        InWindow(u"Составление тестов"_s, u"Контроль"_s, [&] {
            for (const QString& topic : Topics) {
                Desktop.Click(u"&Добавить"_s);
                Desktop.AwaitWindow(u"Укажите предмет и тему"_s);
                Desktop.Click(topic);
                Desktop.Click(u"Готово"_s);
            }
            Desktop.Click(u"Соколова Анна Сергеевна"_s);
            Desktop.Click(u"&Выбрать"_s);
            Desktop.Click(u"&Записать как"_s);
            Desktop.Click(u" Обучение"_s);
            Desktop.Click(u"&Записать"_s);
            // Waits for the saving to be over, since InWindow presses a button of this window
            // next.
            Desktop.AwaitWindow(u"Контроль"_s);
        });
    }

    // Needs the player started in Work, where the test lies.
    void SitTest()
    {
        Desktop.DoubleClick(u"Ret0000.db"_s);
        Desktop.Answer(u"Файл Ret0000.db возвратить"_s, Ok);
        Desktop.AwaitText(u"DBMemo1"_s, u"Единица силы?"_s);
        // The line break hands the answer in. With its extra word it is called wrong here, yet the
        // file records 50 for it.
        Desktop.Type(u"один ньютон\n"_s);
        Desktop.Answer(u"Ответ не верен"_s, Ok);
        Desktop.Click(u"nbNext"_s);
        Desktop.DoubleClick(u"Выпуклая"_s);
        Desktop.Answer(u"Правильно!"_s, Ok);

        // A close pressed again or held reaches the offer at closing, and answers nothing there.
        const QString offer = u"Работа в текущем сеансе завершена"_s;
        // Turning the offer down leaves the player open, so the same offer can come again when the
        // window is closed.
        Desktop.Answer(offer, u"П&ропустить"_s);
        Desktop.Press(u"alt+F4"_s);
        QThread::msleep(300);
        Desktop.Press(u"alt+F4"_s);
        Desktop.AwaitMessage(offer);
        Desktop.Hold(u"alt+F4"_s);
        // Had one of the closes answered the offer, it would be gone and this step would run out
        // of time.
        Desktop.Answer(offer, Yes);
        Desktop.DoubleClick(FileNameOf(Stick));
        // The dialog must have entered the folder before saving, or the copy would land elsewhere
        // and the test would not find it on Stick.
        Desktop.AwaitText(u"lookInCombo"_s, Stick);
        Desktop.Click(u"&Сохранить"_s);
    }

    // The order of these members matters: Shell is built from Prefix, and Stick lies inside Work.
    // The blank in one path and the Cyrillic letters in the others put such names to the test as
    // well.
    const QString Prefix = PathOf(u"my programs"_s);
    const QString Shell = Prefix + u"/bin/kavnor-shell"_s;
    const QString Work = MakeDirectory(u"тесты"_s);
    const QString Stick = MakeDirectory(u"тесты/флешка"_s);
    const QStringList Topics = {u"Механика"_s, u"Оптика"_s};
    TDesktop Desktop{Folder.path()};
};

TEST_F(Road, LeadsFromAnEmptyBankToAHandedInFile)
{
    Desktop.Start(Shell, {}, Work);
    MakeGroup();
    MakeSubject();
    WriteQuestions();
    SendTest();
    Desktop.Click(u"ExitBtn"_s);
    // The launcher has to end before the player starts, as the desktop runs one program at a time.
    Desktop.AwaitExit();

    Desktop.Start(Prefix + u"/bin/Kavnor"_s, {}, Work);
    SitTest();
    Desktop.AwaitExit();

    ReturnFile copy(JoinPath(Stick, u"Ret0000.db"_s), OpenMode::ReadOnly);
    EXPECT_EQ(copy.Header().Student.FullName(), u"Соколова Анна Сергеевна"_s);
    EXPECT_THAT(copy.Answers(), ElementsAre(TAnswer{u"один ньютон"_s, 50}, TAnswer{u"Выпуклая"_s, 100}));
}

TEST_F(Road, AHeldKeyOrADoubleClickDoesOneThing)
{
    const QString directory = PathOf(u"bank"_s);
    ASSERT_EQ(QProcess::execute(Shell, {u"--install"_s, directory, u"--sample"_s}), 0);
    Desktop.Start(Shell, {}, Work);

    Desktop.Click(u"RUNVIEW"_s);
    Desktop.AwaitWindow(u"Просмотр"_s);
    Desktop.Click(u"Вопросы"_s);
    Desktop.Click(u"Удалить"_s);
    Desktop.AwaitMessage(u"Удалить вопрос?"_s);
    // A message takes Enter once the keyboard has been still since it came: the teacher reads it first.
    QThread::msleep(1000);
    // The first Return confirms the deletion. Its repeats fall on the message that follows, which
    // must still be there for the next line to answer.
    Desktop.Hold(u"Return"_s);
    Desktop.Answer(u"На данные предмет и тему"_s, Ok);
    Desktop.AwaitWindow(u"Просмотр"_s);
    // One Escape closes the viewer; the repeats must leave the launcher open, since its button is
    // pressed next.
    Desktop.Hold(u"Escape"_s);

    Desktop.Click(u"RUNCONTROL"_s);
    Desktop.AwaitWindow(u"Контроль"_s);
    // The window has to outlast Escape, because the students are sought in it.
    Desktop.Press(u"Escape"_s);
    for (const QString& student :
         {u"Воронов Илья Петрович"_s, u"Ёлкина Мария Олеговна"_s, u"Соколова Анна Сергеевна"_s})
        Desktop.Click(student);
    Desktop.Click(u"BtnGoOld"_s);
    Desktop.AwaitText(u"Panel1"_s, u"Воронов  Илья  Петрович  гр. 101"_s);
    // One step leads from the first student to the second. If both clicks counted, the panel would
    // show the third.
    Desktop.DoubleClick(u"&Пропустить"_s);
    Desktop.AwaitText(u"Panel1"_s, u"Ёлкина  Мария  Олеговна  гр. 101"_s);
    // Again one step, from the second student to the third, however often the key repeats.
    Desktop.Hold(u"Escape"_s);
    Desktop.AwaitText(u"Panel1"_s, u"Соколова  Анна  Сергеевна  гр. 101"_s);
    Desktop.Click(u"NoBtn"_s);
    Desktop.AwaitWindow(u"Контроль"_s);
    Desktop.Click(u"CancelBtn"_s);

    Desktop.Click(u"ExitBtn"_s);
    Desktop.AwaitExit();
    // A repeated Return that deleted another question would leave fewer than 11.
    EXPECT_EQ(TBank(directory).Questions().Count(), 11);
}

TEST_F(Road, ACallerWithoutQtOpensAndClosesEveryEntryPointOfBothLibraries)
{
    // Entry points with the titles of their windows, in the order of opening. RUNVIEW stands first
    // and last, so it is also opened again after the others have come and gone.
    const std::vector<std::pair<QString, QString>> windows = {
        {u"RUNVIEW"_s, u"Просмотр"_s},
        {u"RUNCONTROL"_s, u"Контроль"_s},
        {u"RUNNEWBILET"_s, u"Создание нового вопроса"_s},
        {u"RUNNEWPRED"_s, u"Создание нового предмета"_s},
        {u"RUNNEWTEM"_s, u"Создание новой темы"_s},
        {u"RUNCONTROLWITH"_s, u"Контроль"_s},
        {u"RUNFACSPEC"_s, u"Создание факультетов"_s},
        {u"RUNGROUP"_s, u"Создание новых групп"_s},
        {u"RUNSPECPRED"_s, u"Задание предметов"_s},
        {u"RUNVIEW"_s, u"Просмотр"_s},
    };
    // Serves twice: as the caller's arguments after the library folder, and as the lines it must
    // have printed by the end.
    QStringList entries;
    for (const auto& window : windows)
        entries << window.first;
    ASSERT_EQ(QProcess::execute(Shell, {u"--install"_s, PathOf(u"bank"_s), u"--sample"_s}), 0);

    Desktop.Start(InstalledPath(u"bin/caller"_s), QStringList(Prefix + u"/lib"_s) + entries, Work);
    for (const auto& [entry, title] : windows) {
        Desktop.AwaitWindow(title);
        // No student is clicked before BtnGoOld, unlike in the test above: this entry point has
        // one chosen already.
        if (entry == u"RUNCONTROLWITH") {
            Desktop.Click(u"BtnGoOld"_s);
            Desktop.AwaitText(u"Panel1"_s, u"Орлов  Денис  Игоревич  гр. 201"_s);
            Desktop.Click(u"NoBtn"_s);
            Desktop.AwaitWindow(title);
        }
        // This window does not close on Escape, so it is left by its button.
        if (title == u"Контроль")
            Desktop.Click(u"CancelBtn"_s);
        else
            Desktop.Press(u"Escape"_s);
    }
    EXPECT_EQ(SplitLines(Desktop.AwaitExit()), entries);
}

} // namespace
