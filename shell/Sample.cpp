/*
 * Fills an empty bank with a small set of linked records and makes a ready test for the player
 * from it. AddSample goes from subjects to questions to groups, since later records name earlier
 * ones. AddSampleTest reads the mechanics questions back from the bank, so it has to run after
 * AddSample.
 */
#include "shell/Sample.h"

#include "bank/Layouts.h"
#include "bank/ReturnFile.h"
#include "storage/Files.h"
#include "storage/SettingsFile.h"
#include "storage/TableFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace shell {
namespace {

// Topics, questions and specialities refer to a subject by its text, so all of them take it from
// here.
const QString Informatics = u"Информатика"_s;
const QString Mathematics = u"Математика"_s;
const QString Physics = u"Физика"_s;

void AddSubjects(TBank& bank)
{
    // Mathematics is saved first, because the other two subjects name it.
    bank.Subjects().Save(Mathematics, {}, {});
    bank.Subjects().Save(Physics, {Mathematics}, {});
    bank.Subjects().Save(Informatics, {Mathematics}, {});
    bank.Topics(Mathematics).Store(u"Алгебра"_s, {u"Уравнения и функции."_s}, 0);
    bank.Topics(Mathematics).Store(u"Геометрия"_s, {u"Фигуры на плоскости."_s}, 1);
    bank.Topics(Physics).Store(u"Механика"_s, {u"Движение и силы."_s, u"Законы Ньютона."_s}, 0);
    bank.Topics(Physics).Store(u"Оптика"_s, {u"Свет, линзы и зеркала."_s}, 1);
    bank.Topics(Informatics).Store(u"Системы счисления"_s, {u"Двоичная запись чисел."_s}, 0);
}

// The questions leave out their subject and topic, which `add` fills in.
void AddMechanics(const std::function<int(const TQuestion&)>& add)
{
    add({.Text = u"Механика изучает движение тел и его причины.\r\nДальше идут вопросы по этой теме."_s,
         .Kind = QuestionKind::Slide});
    // Letter case counts when answers are compared, so both spellings are in the key.
    add({.Text = u"Как называется единица силы в СИ?"_s, .CorrectLines = {u"ньютон"_s, u"Ньютон"_s}});
    add({.Difficulty = {12},
         .Text = u"Какая из этих величин векторная?"_s,
         .CorrectLines = {u"Скорость"_s},
         .WrongLines = {u"Масса"_s, u"Время"_s, u"Энергия"_s},
         .Kind = QuestionKind::Closed});
    // The key lines are the steps in order, with a hint at the same place for each: F/m, then 6/2,
    // then 3.
    add({.Difficulty = {23},
         .Text = u"На тело массой 2 кг действует сила 6 Н. Найдите ускорение в м/с².\r\n"
                 "Вводите по шагам: формулу, подстановку, число."_s,
         .CorrectLines = {u"F/m"_s, u"6/2"_s, u"3"_s},
         .FeedbackLines = {u"Выразите ускорение через F и m."_s, u"Подставьте числа."_s, u"Осталось разделить."_s},
         .Kind = QuestionKind::Feedback});
    // Here WrongLines holds all the options, the right ones too, and the key lists places counted
    // from 0: 0 is the metre and 2 the light year.
    add({.Difficulty = {22},
         .Text = u"Отметьте все единицы длины."_s,
         .CorrectLines = {u"0,2."_s},
         .WrongLines = {u"Метр"_s, u"Секунда"_s, u"Световой год"_s, u"Джоуль"_s},
         .Kind = QuestionKind::Choice});
    // Each pair in the key joins a place in WrongLines to one in FeedbackLines, both from 0:
    // "0;1." is work in joules, "1;2." power in watts and "2;0." pressure in pascals.
    add({.Difficulty = {32},
         .Text = u"Сопоставьте каждой величине её единицу."_s,
         .CorrectLines = {u"0;1.1;2.2;0."_s},
         .WrongLines = {u"Работа"_s, u"Мощность"_s, u"Давление"_s},
         .FeedbackLines = {u"Паскаль"_s, u"Джоуль"_s, u"Ватт"_s},
         .Kind = QuestionKind::Matching});
}

void AddQuestions(TBank& bank, TMainSettings& settings)
{
    // Gives a function that adds a question to the topic and returns its ID.
    const auto topic = [&](const QString& subject, const QString& name) {
        // The subject and the name are captured by value, since the returned function outlives the
        // call that got them. The question is a copy too, so that it can be completed.
        return [&bank, &settings, subject, name](TQuestion question) {
            question.Subject = subject;
            question.Topic = name;
            // The ID is taken from the stored record, and the picture is not needed for that.
            return bank.Questions().Read(bank.Questions().Add(question, settings), WithPicture::No).ID;
        };
    };
    AddMechanics(topic(Physics, u"Механика"_s));
    topic(Physics, u"Оптика"_s)({.Course = 2,
                                 .Text = u"Какая линза собирает параллельные лучи в воздухе?"_s,
                                 .CorrectLines = {u"Двояковыпуклая"_s},
                                 .WrongLines = {u"Двояковогнутая"_s},
                                 .Kind = QuestionKind::Closed});

    const auto algebra = topic(Mathematics, u"Алгебра"_s);
    algebra({.Seconds = 60, .Text = u"Сколько будет 7 · 8? На ответ даётся минута."_s, .CorrectLines = {u"56"_s}});
    // The sequel is added before the question that leads to it, because IDNext needs its ID. The
    // root of 2x = 10 is 5, and its square is 25.
    const int sequel = algebra({.Text = u"Чему равен квадрат корня уравнения 2x = 10?"_s, .CorrectLines = {u"25"_s}});
    algebra({.Text = u"Решите уравнение 2x = 10."_s, .CorrectLines = {u"5"_s}, .IDNext = sequel});

    // The regions are left, top, right and bottom in pixels, 5 wider on every side than the shapes
    // of SamplePicture. The triangle spans 220 to 300 by 40 to 120, which gives 215,35,305,125.
    // Whoever moves a shape has to change its region too.
    topic(Mathematics, u"Геометрия"_s)({.Text = u"Щёлкните по треугольнику."_s,
                                        .Picture = SamplePicture(),
                                        .CorrectLines = {u"215,35,305,125;"_s},
                                        .WrongLines = {u"15,35,105,125;"_s, u"115,35,205,125;"_s},
                                        .Kind = QuestionKind::Closed});
    topic(Informatics, u"Системы счисления"_s)(
        {.Difficulty = {21}, .Text = u"Запишите число 5 в двоичной системе."_s, .CorrectLines = {u"101"_s}});
}

void AddGroups(TBank& bank)
{
    const QString faculty = u"Физико-математический"_s;
    bank.Faculties().Append({faculty,
                             u"Прикладная физика"_s,
                             u"0101"_s,
                             u"101"_s,
                             {Informatics, Mathematics, Physics},
                             {u"11"_s, u"22"_s, u"33"_s}});
    bank.Faculties().Append(
        {faculty, u"Прикладная математика"_s, u"0102"_s, u"201"_s, {Informatics, Mathematics}, {u"22"_s, u"33"_s}});
    // The groups are those of the two specialities above. The first student is the one for whom
    // AddSampleTest writes its test, with the same five values.
    bank.Students().AddMissing({{u"Соколова"_s, u"Анна"_s, u"Сергеевна"_s, u"101"_s, 1},
                                {u"Воронов"_s, u"Илья"_s, u"Петрович"_s, u"101"_s, 1},
                                {u"Ёлкина"_s, u"Мария"_s, u"Олеговна"_s, u"101"_s, 1},
                                {u"Орлов"_s, u"Денис"_s, u"Игоревич"_s, u"201"_s, 2},
                                {u"Лебедева"_s, u"Ольга"_s, u"Павловна"_s, u"201"_s, 2}});
}

} // namespace

bool AddSample(TBank& bank, TMainSettings& settings)
{
    // Checked before the first write, so a refusal changes nothing. Students alone do not make a
    // bank count as filled.
    if (!bank.Subjects().Names().isEmpty() || bank.Questions().Count() > 0 || !bank.Faculties().All().empty())
        return false;
    AddSubjects(bank);
    AddQuestions(bank, settings);
    AddGroups(bank);
    return true;
}

QString AddSampleTest(TBank& bank, const QString& directory)
{
    if (!QDir().mkpath(directory))
        throw TFileError(u"Не удалось создать папку"_s, directory);
    // Both names come from the number 0, and the return file also records the data file's name,
    // without the extension.
    const QString dataPath = JoinPath(directory, DataFileName(0) + u".db"_s);
    const QString returnPath = JoinPath(directory, ReturnFileName(0) + u".db"_s);
    CreateTable(dataPath, QuestionFields::Layout);
    TQuestionTable data(dataPath);
    QList<int> ids;
    const TQuestionRun mechanics = bank.Questions().FindRun(Physics, u"Механика"_s);
    Transact({&data.Table()}, [&] {
        for (const Bookmark record : mechanics.Records) {
            const TQuestion question = bank.Questions().Read(record);
            data.Append(question);
            // Gathered in the same pass as the records, so the return file gets the IDs in the
            // order of the data file.
            ids << question.ID;
        }
    });
    CreateTable(returnPath, ReturnFields::Layout);
    const TStudent student{u"Соколова"_s, u"Анна"_s, u"Сергеевна"_s, u"101"_s, 1};
    ReturnFile(returnPath).Fill({student, DataFileName(0), SendingDateText(QDateTime::currentDateTime())}, ids);

    // The player is pointed at the test last: if a step above throws, its settings stay as they
    // were.
    TSettingsFile player(u"Kavnor.ini"_s);
    player.WriteText({"Last use", "Dir"}, directory);
    player.WriteText({"Last use", "Bilet"}, returnPath);
    player.WriteInteger({"Last use", "Open"}, 1);
    return returnPath;
}

QByteArray SamplePicture()
{
    QImage picture(320, 160, QImage::Format_RGB32);
    // A new QImage has uninitialized pixels, so the background must be painted first.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(230, 120, 60));
    painter.drawEllipse(20, 40, 80, 80);
    painter.setBrush(QColor(70, 130, 200));
    painter.drawRect(120, 40, 80, 80);
    painter.setBrush(QColor(90, 170, 90));
    painter.drawPolygon(QPolygon({{220, 120}, {300, 120}, {260, 40}}));
    // Drawing has to be finished before the image is saved.
    painter.end();

    QBuffer file;
    // The buffer need not be opened first: save opens it for writing.
    picture.save(&file, "BMP");
    return file.data();
}

} // namespace shell
