/*
 * Builds repeatable data for the timings: names, links, pictures and levels all follow from a
 * position, with no randomness. InstallBigBank saves each subject before its topics, then adds the
 * questions and the students. ComposeBigSet picks rows by the same positions and names, so it
 * needs a bank installed here. WriteOpenTest makes a small separate test from the bank's
 * templates.
 */
#include "BigBank.h"

#include "bank/ReturnFile.h"
#include "composer/rules/Target.h"
#include "shell/Installation.h"

#include <QDir>

namespace {

constexpr int Subjects = 40;
constexpr int Topics = 20;
// The first 14 subjects serve as the linked ones; the rows of the set draw from the other 26.
constexpr int LinkedSubjects = 14;

QString SubjectName(int position)
{
    // Padded to two digits, so that sorting by text keeps the order of the positions.
    return u"Предмет номер %1"_s.arg(position, 2, 10, QChar(u'0'));
}

QString TopicName(int position)
{
    return u"Тема занятия %1"_s.arg(position + 1);
}

TQuestion NumberedQuestion(int position, int count)
{
    // Spreads the questions evenly over the 800 topics, in order: of 8000, position 4321 falls in
    // group 432, which is subject 21, topic 12. The product is an int, which bounds the count at
    // about 2.6 million.
    const int group = position * Subjects * Topics / count;
    // The second level steps once the first has gone round, so 16 questions in a row cover all
    // pairs of levels; position 6 has levels 3 and 2.
    TQuestion question{.Subject = SubjectName(group / Topics),
                       .Course = 1 + position % 5,
                       .Topic = TopicName(group % Topics),
                       .Difficulty = DifficultyCode::FromLevels(1 + position % 4, 1 + position / 4 % 4),
                       .Text =
                           u"Условие задачи номер %1, каким оно бывает у преподавателя. "_s.arg(position).repeated(3),
                       .CorrectLines = {u"верный ответ"_s},
                       .Kind = position % 2 == 0 ? QuestionKind::Open : QuestionKind::Closed,
                       .ID = position + 1};
    if (question.Kind == QuestionKind::Closed)
        question.WrongLines = QStringList{u"первый неверный"_s, u"второй неверный"_s, u"третий неверный"_s};
    // The link is an ID from 1 to count, so it names a question of this bank: position 9 of 1000
    // gives 71271 % 1000 + 1 = 272. The product is taken as long long to keep it from overflowing.
    if (position % 10 == 9)
        question.IDNext = static_cast<int>((position * 7919LL) % count) + 1;
    // These positions also end in 9, so a question with a picture has a link too.
    if (position % 20 == 19)
        question.Picture = QByteArray(30 * 1024, static_cast<char>(position));
    return question;
}

} // namespace

void InstallBigBank(const QString& directory, int questions)
{
    shell::Install(directory);
    TBank bank(directory);
    for (int subject = 0; subject < Subjects; ++subject) {
        // The subject must be in the table first, or opening its topics throws.
        bank.Subjects().Save(SubjectName(subject), {}, {});
        TopicTable topics = bank.Topics(SubjectName(subject));
        // Store runs a transaction over the same two tables for each topic; this one encloses all
        // twenty.
        Transact({&topics.Table(), &bank.Subjects().Table()}, [&] {
            for (int topic = 0; topic < Topics; ++topic)
                topics.Store(TopicName(topic), {}, topic);
        });
    }
    Transact({&bank.Questions().Table()}, [&] {
        for (int position = 0; position < questions; ++position)
            bank.Questions().Append(NumberedQuestion(position, questions));
    });

    std::vector<TStudent> students;
    for (int i = 0; i < BigBankStudents; ++i)
        students.push_back({u"Студент %1"_s.arg(i), u"Иван"_s, u"Иванович"_s, BigBankGroup, 1});
    bank.Students().AddMissing(students);
}

void ComposeBigSet(TBank& bank, composer::TQuestionSet& set)
{
    const QStringList subjects = bank.Subjects().Names();
    for (int row = 0; row < composer::MaxSetRows; ++row) {
        // Row 26 returns to subject 14 but with topic 6 instead of 0, so no pair of subject and
        // topic comes twice.
        const int subject = LinkedSubjects + row % (Subjects - LinkedSubjects);
        const int topic = row % Topics;
        // Fifteen rows of two questions and twenty of one make the 50 of a student.
        set.Add({subject, topic, subjects[subject], TopicName(topic)}, {.Links = composer::LinksMode::Subjects,
                                                                        .DominantList = {row % LinkedSubjects},
                                                                        .DependentList = {(row + 1) % LinkedSubjects},
                                                                        .MaxCount = row < 15 ? 2 : 1});
    }
}

QString WriteOpenTest(const TBank& bank, const QString& directory, int questions)
{
    QDir().mkpath(directory);
    const composer::TTarget target{directory};
    composer::CopyReturnTemplate(bank, target);
    composer::CopyQuestionTemplate(bank, target);
    TQuestionTable file(target.DataPath());
    QList<int> ids;
    // The IDs gathered here go into the return file below, so both files name the same questions
    // in the same order.
    Transact({&file.Table()}, [&] {
        for (int id = 1; id <= questions; ++id) {
            file.Append({.Text = u"Вопрос номер %1"_s.arg(id), .CorrectLines = {u"верный ответ"_s}, .ID = id});
            ids << id;
        }
    });
    ReturnFile(target.ReturnPath()).Fill({.DataFile = DataFileName(target.Number)}, ids);
    return target.ReturnPath();
}
