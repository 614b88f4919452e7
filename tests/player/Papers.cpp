/*
 * Builds sample questions in memory and writes them as a numbered pair of tables, one of questions
 * and one of answers. WritePaper fills the question table first, because the number of answer rows
 * is by default counted from it, and the return table then names its partner. The path helpers
 * derive both names from one number, so the reading helpers need only that number to find the pair
 * again.
 */
#include "Papers.h"

#include "bank/Layouts.h"
#include "bank/QuestionTable.h"
#include "shell/Sample.h"
#include "storage/TableFiles.h"

void PrintTo(const TAnswer& answer, std::ostream* out)
{
    *out << '"' << answer.Text.toStdString() << "\" " << (answer.Score ? std::to_string(*answer.Score) : "unscored");
}

namespace Ask {

TQuestion Open()
{
    // Subject and topic are set here alone; a test of the results grid reads the topic back. Kind
    // keeps its default.
    return {.Subject = u"Физика"_s,
            .Topic = u"Механика"_s,
            .Text = u"Единица силы?"_s,
            .CorrectLines = {u"ньютон"_s, u"Н"_s}};
}

TQuestion Closed()
{
    return {.Text = u"Какая величина векторная?"_s,
            .CorrectLines = {u"Скорость"_s},
            .WrongLines = {u"Масса"_s, u"Время"_s},
            .Kind = QuestionKind::Closed};
}

TQuestion Steps()
{
    return {.Text = u"Найдите ускорение."_s,
            .CorrectLines = {u"F/m"_s, u"6/2"_s, u"3"_s},
            .FeedbackLines = {u"Формула"_s, u"Подставьте"_s, u"Разделите"_s},
            .Kind = QuestionKind::Feedback};
}

TQuestion Slide()
{
    return {.Text = u"Механика изучает движение."_s, .Kind = QuestionKind::Slide};
}

TQuestion Choice()
{
    // Key rows count from 0 and end with a full stop, so "0,2." means Метр and Парсек.
    return {.Text = u"Единицы длины?"_s,
            .CorrectLines = {u"0,2."_s},
            .WrongLines = {u"Метр"_s, u"Секунда"_s, u"Парсек"_s, u"Джоуль"_s},
            .Kind = QuestionKind::Choice};
}

TQuestion Matching()
{
    // Each pair ends with a full stop: "0;1." joins Работа to Джоуль and "1;0." joins Мощность to
    // Ватт. Ом is left without a partner.
    return {.Text = u"Сопоставьте."_s,
            .CorrectLines = {u"0;1.1;0."_s},
            .WrongLines = {u"Работа"_s, u"Мощность"_s},
            .FeedbackLines = {u"Ватт"_s, u"Джоуль"_s, u"Ом"_s},
            .Kind = QuestionKind::Matching};
}

TQuestion Figure()
{
    // The key runs from the bottom right corner back to the top left and has no closing semicolon,
    // unlike the wrong spots, so a reader of regions must accept both forms.
    return {.Text = u"Где треугольник?"_s,
            .Picture = shell::SamplePicture(),
            .CorrectLines = {u"305;125;215;35"_s},
            .WrongLines = {u"115,35,205,125;"_s, u"15,35,105,125;"_s},
            .Kind = QuestionKind::Closed};
}

TQuestion Timed(TQuestion question, int seconds)
{
    question.Seconds = seconds;
    return question;
}

TQuestion Linked(TQuestion question)
{
    question.IDNext = 1;
    return question;
}

TQuestion Frame(TQuestion question)
{
    question.Difficulty = DifficultyCode::LearningFrame();
    return question;
}

TQuestion Keyless(TQuestion question)
{
    // A closed question keeps its options but no longer tells them apart: all three end up in
    // CorrectLines and WrongLines is empty. Steps lose just the last line, leaving "F/m" and
    // "6/2", which needs a list that is not empty. Other kinds lose the whole key.
    if (question.Kind == QuestionKind::Closed)
        question.CorrectLines += std::exchange(question.WrongLines, {});
    else if (question.Kind == QuestionKind::Feedback)
        question.CorrectLines.removeLast();
    else
        question.CorrectLines.clear();
    return question;
}

} // namespace Ask

QString TPaperTest::WritePaper(const std::vector<TQuestion>& questions, int number, std::optional<int> rows) const
{
    MakeDirectory(u"work"_s);
    CreateTable(DataPath(number), QuestionFields::Layout);
    TQuestionTable data(DataPath(number));
    Transact({&data.Table()}, [&] {
        for (const TQuestion& question : questions)
            data.Append(question);
    });
    CreateTable(ReturnPath(number), ReturnFields::Layout);
    const TStudent student{u"Соколова"_s, u"Анна"_s, u"Сергеевна"_s, u"101"_s, 2};
    // Count is read after the questions are appended. A smaller `rows` makes a return file with
    // too few places for the answers.
    ReturnFile(ReturnPath(number))
        .Fill({student, DataFileName(number), u"05.03.2026 14:07:55"_s}, QList<int>(rows.value_or(data.Count())));
    return ReturnPath(number);
}

QString TPaperTest::ReturnPath(int number) const
{
    return PathOf(u"work/%1.db"_s.arg(ReturnFileName(number)));
}

QString TPaperTest::DataPath(int number) const
{
    return PathOf(u"work/%1.db"_s.arg(DataFileName(number)));
}

std::vector<TAnswer> TPaperTest::Stored(int number) const
{
    return ReturnFile(ReturnPath(number), OpenMode::ReadOnly).Answers();
}

int TPaperTest::SecondsLeft(int position, int number) const
{
    return TQuestionTable(DataPath(number), OpenMode::ReadOnly).Read(position).Seconds;
}
