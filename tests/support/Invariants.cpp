/*
 * Walks a whole bank and gathers a line for each rule that does not hold, going on after a failure
 * instead of stopping there. The subjects come first, because the topics found in their tables are
 * collected on the way and the questions are then checked against that collection. A TError ends
 * the walk, and its message is then the only line returned.
 */
#include "support/Invariants.h"

#include "bank/Layouts.h"
#include "storage/Text.h"

#include <QSet>

namespace {

class TInspection
{
public:
    explicit TInspection(TBank& bank) : Bank(bank) {}

    QStringList Run()
    {
        const std::vector<TSubject> subjects = Bank.Subjects().All();
        Require(Bank.Subjects().Names() == SortedNames(Bank.Subjects().Names()), "subjects are out of order");
        QSet<QString> files;
        for (const TSubject& subject : subjects) {
            Require(!files.contains(subject.TopicFile), "shares its topic table", subject.Name);
            files << subject.TopicFile;
            CheckTopics(subject);
            // Each relation is checked from both ends: if A has B among its dependents, B must
            // have A among its dominants, and the other way round.
            CheckPartners(subject, &TSubject::Dependents, &TSubject::Dominants);
            CheckPartners(subject, &TSubject::Dominants, &TSubject::Dependents);
        }
        CheckQuestions();
        return Broken;
    }

private:
    void Require(bool holds, const char* problem, const QString& where = {})
    {
        if (!holds)
            Broken << where + u": "_s + QLatin1StringView(problem);
    }

    void CheckTopics(const TSubject& subject)
    {
        TopicTable topics = Bank.Topics(subject.Name);
        topics.Table().Verify();
        int count = 0;
        topics.Table().Scan({TopicFields::Number, TopicFields::Name}, [&](const TRow& row) {
            // Numbers must run 1, 2, 3 in the order of the scan. After a gap every later row is
            // reported too: 1, 2, 4, 5 gives two lines. The count goes up whether or not the
            // number fits, so it ends as the number of rows.
            Require(row.Integer(0) == ++count, "topic numbers have a gap", subject.Name);
            Require(!Topics.contains({subject.Name, row.Text(1)}), "a topic stands twice", subject.Name);
            Topics.insert({subject.Name, row.Text(1)});
        });
        Require(count == subject.TopicCount, "the topic count is wrong", subject.Name);
    }

    void CheckPartners(const TSubject& subject, QStringList TSubject::*list, QStringList TSubject::*mirror)
    {
        for (const QString& name : subject.*list) {
            const auto partner = Bank.Subjects().Find(name);
            Require(name != subject.Name, "lists itself", subject.Name);
            Require((subject.*list).count(name) == 1, "lists a partner twice", subject.Name);
            // A partner that is not found at all is reported here as well, and is tested before it
            // is dereferenced.
            Require(partner && ((*partner).*mirror).contains(subject.Name), "has a one-sided relation", subject.Name);
        }
    }

    void CheckQuestions()
    {
        QSet<int> ids;
        QSet<QString> subjectsSeen;
        QSet<QStringList> topicsSeen;
        // Two entries, so that previous[0] can be read at the first row.
        QStringList previous = {QString(), QString()};
        const auto check = [&](const TRow& row) {
            const QStringList group = {row.Text(0), row.Text(1)};
            const int id = row.Integer(2);
            const QString where = u"question %1"_s.arg(id);
            Require(id >= 1 && id <= MaxQuestionID && !ids.contains(id), "its ID is repeated or out of range", where);
            Require(!row.Text(3).isEmpty(), "has no text", where);
            Require(Topics.contains(group), "has no subject or topic", where);
            // With subjects A, A, B, A the last row is reported: it differs from the row before,
            // yet A has been seen.
            Require(group[0] == previous[0] || !subjectsSeen.contains(group[0]), "stands apart from its subject",
                    where);
            Require(group == previous || !topicsSeen.contains(group), "stands apart from its topic", where);
            // Recorded only after the checks, or each question would find its own ID already
            // taken.
            ids << id;
            subjectsSeen << group[0];
            topicsSeen << group;
            previous = group;
        };
        Bank.Questions().Table().Scan(
            {QuestionFields::Subject, QuestionFields::Topic, QuestionFields::ID, QuestionFields::Text}, check);
    }

    TBank& Bank;
    QSet<QStringList> Topics;
    QStringList Broken;
};

} // namespace

QStringList BrokenInvariants(TBank& bank)
{
    try {
        return TInspection(bank).Run();
    } catch (const TError& error) {
        return {error.Message()};
    }
}
