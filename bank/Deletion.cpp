#include "bank/Deletion.h"

#include "bank/Layouts.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"

namespace {

constexpr int NoQuestion = -1;

// Runs `deletion` as a transaction over the tables, of which the questions are one.
void KeepingCurrentQuestion(TQuestionBank& questions, TMainSettings& settings, std::initializer_list<TTable*> tables,
                            const std::function<void()>& deletion)
{
    const int before = settings.CurrentQuestion();
    int after = before;
    try {
        Transact(tables, [&] {
            TTable& table = questions.Table();
            const auto current = table.GoTo(before) ? std::optional(table.GetBookmark()) : std::nullopt;
            deletion();
            if (current)
                after = questions.PositionOf(*current).value_or(NoQuestion);
            // The settings are no part of the transaction: a crash must leave no current question, not a wrong one.
            if (after != before)
                settings.SetCurrentQuestion(NoQuestion);
        });
    } catch (const TError&) {
        if (settings.CurrentQuestion() != before)
            settings.SetCurrentQuestion(before);
        throw;
    }
    if (after != before && after != NoQuestion)
        settings.SetCurrentQuestion(after);
}

void DeleteQuestionsOf(TQuestionBank& questions, const TFieldValues& group)
{
    questions.Table().Delete(questions.Table().FindAll(group));
}

// A topic table that is there but cannot be opened, as while another program holds it, throws its own error, so
// that the subject is kept whole.
QString TopicTablePathOf(TBank& bank, const QString& subject)
{
    const auto record = bank.Subjects().Find(subject);
    if (!record)
        throw TError(u"Не найден предмет\r"_s + subject);
    const QString path = bank.Subjects().TopicTablePath(*record);
    if (!FindFile(path))
        throw TTopicsMissing(u"Не найден файл таблицы\r"_s + path);
    return bank.Topics(subject).Table().Path();
}

} // namespace

void DeleteQuestion(TBank& bank, TMainSettings& settings, Bookmark question)
{
    TQuestionBank& questions = bank.Questions();
    KeepingCurrentQuestion(questions, settings, {&questions.Table()}, [&] {
        questions.Table().Seek(question);
        questions.Table().Delete();
    });
}

void DeleteTopic(TBank& bank, TMainSettings& settings, const QString& subject, const QString& topic)
{
    TQuestionBank& questions = bank.Questions();
    TopicTable topics = bank.Topics(subject);
    KeepingCurrentQuestion(questions, settings, {&questions.Table(), &topics.Table(), &bank.Subjects().Table()}, [&] {
        DeleteQuestionsOf(questions, {{QuestionFields::Subject, subject}, {QuestionFields::Topic, topic}});
        topics.DeleteTopicRecord(topic);
    });
}

void DeleteSubject(TBank& bank, TMainSettings& settings, const QString& subject)
{
    TQuestionBank& questions = bank.Questions();
    const QString topicTable = TopicTablePathOf(bank, subject);
    KeepingCurrentQuestion(questions, settings, {&questions.Table(), &bank.Subjects().Table()}, [&] {
        DeleteQuestionsOf(questions, {{QuestionFields::Subject, subject}});
        bank.Subjects().DeleteSubjectRecord(subject);
    });
    if (!RemoveTable(topicTable))
        throw TFileError(u"Не удалось удалить файл"_s, topicTable);
}
