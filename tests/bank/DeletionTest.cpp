/*
 * Drives a bank through random saves, rewrites and deletions, and after each step compares it with
 * plain lists in memory. Step picks one action, whose method makes the same change to the bank and
 * to the lists; Compare then reads the bank back. A method that changes one side without the other
 * makes Compare fail. The test parameter seeds the generator, so a failing seed can be run again.
 * A separate test pins down where a run of questions ends.
 */
#include "bank/Deletion.h"

#include "storage/Text.h"
#include "support/Fixtures.h"
#include "support/Invariants.h"

#include <QDir>
#include <QMap>
#include <QSet>

using testing::IsEmpty;

namespace {

// Does to a bank what a teacher can, at random, and keeps plain lists of what the bank should then hold.
class RandomWork : public TBankTest, public testing::WithParamInterface<int>
{
protected:
    void Step()
    {
        // One roll serves all the branches: 0 to 2 save a subject, 3 removes one, 4 to 6 store a
        // topic, 7 removes one, 8 to 14 add a question, 15 to 17 rewrite one, 18 and 19 remove
        // one. Where a list is still empty, the step that fills it is taken instead, so AnyOf and
        // Below are not asked to choose from nothing.
        const int dice = Below(20);
        if (Topics.isEmpty() || dice < 3)
            return SaveSubject();
        const QString subject = AnyOf(Topics.keys());
        if (dice < 4)
            return RemoveSubject(subject);
        if (Topics[subject].isEmpty() || dice < 7)
            return StoreTopic(subject);
        const QString topic = AnyOf(Topics[subject]);
        if (dice < 8)
            return RemoveTopic(subject, topic);
        if (Questions.isEmpty() || dice < 15)
            return AddQuestion(subject, topic);
        const int position = Below(Questions.size());
        dice < 18 ? RewriteQuestion(position, subject, topic) : RemoveQuestion(position);
    }

    void Compare()
    {
        EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());

        QMap<QString, QStringList> topics;
        QSet<QStringList> relations;
        for (const TSubject& subject : Bank.Subjects().All()) {
            topics[subject.Name] = Bank.Topics(subject.Name).Names();
            for (const QString& dependent : subject.Dependents)
                relations.insert({subject.Name, dependent});
            for (const QString& topic : topics[subject.Name])
                CompareRun(subject.Name, topic);
        }
        // Topics are compared as lists, so a topic at the wrong place fails too; relations are a
        // set, without order.
        EXPECT_EQ(topics, Topics);
        EXPECT_EQ(relations, Relations);
        // Each subject owns two files, so one left behind by a removed subject raises the count.
        // The digit in the pattern leaves out a name such as tems.db.
        EXPECT_EQ(QDir(Bank.Directory()).entryList({u"tem[0-9]*"_s}).size(), 2 * Topics.size());
        EXPECT_EQ(Bank.Questions().Count(), Questions.size());

        // The setting holds a position, which shifts as questions come and go, so the question is
        // recognised by its ID. Once that question is deleted, the setting must point at no
        // question.
        const int current = Settings.CurrentQuestion();
        if (Questions.contains(CurrentID))
            EXPECT_EQ(Bank.Questions().Read(current).ID, CurrentID);
        else
            EXPECT_FALSE(Bank.Questions().Has(current));
    }

private:
    int Below(qsizetype limit) { return Random.bounded(static_cast<int>(limit)); }
    QString AnyOf(const QStringList& names) { return names[Below(names.size())]; }

    QStringList SomeSubjects()
    {
        QStringList some = Topics.keys();
        // Keeps each subject with a chance of one in three; the result may be empty.
        some.removeIf([&](const QString&) { return Below(3) > 0; });
        return some;
    }

    TQuestion NewQuestion(const QString& subject, const QString& topic)
    {
        // The random text tells questions of one topic apart, so a rewrite that stored nothing
        // would show.
        return {.Subject = subject, .Topic = topic, .Text = QString::number(Random.generate())};
    }

    void CompareRun(const QString& subject, const QString& topic)
    {
        const TQuestionRun run = Bank.Questions().FindRun(subject, topic);
        const auto belongs = [&](const TQuestion& q) { return q.Subject == subject && q.Topic == topic; };
        // Equal counts, together with the check of each member below, prove that the questions of
        // a topic lie side by side and that none is missing from the run.
        EXPECT_EQ(run.Count(), std::ranges::count_if(Questions, belongs));
        for (int i = 0; i < run.Count(); ++i) {
            const TQuestion stored = Bank.Questions().Read(run.Start + i);
            EXPECT_TRUE(belongs(stored));
            // value() gives a default question for an unknown ID, so a stray record fails here
            // without being added to the lists.
            EXPECT_EQ(stored, Questions.value(stored.ID));
        }
    }

    void Unrelate(const QString& subject)
    {
        Relations.removeIf([&](const QStringList& pair) { return pair.contains(subject); });
    }

    void SaveSubject()
    {
        const QString name = AnyOf({u"Алгебра"_s, u"АСУ"_s, u"Астрономия"_s, u"Физика"_s, u"Химия"_s});
        // Both lists are drawn before the name is added, yet they may contain it if the subject
        // was saved earlier, and one subject may be in both.
        const QStringList dominants = SomeSubjects();
        const QStringList dependents = SomeSubjects();
        Bank.Subjects().Save(name, dominants, dependents);
        // Keeps the topics of a subject that is saved again and gives a new one an empty list.
        Topics.insert(name, Topics.value(name));
        // A save replaces the relations on both sides, so the old ones go before the new ones are
        // entered.
        Unrelate(name);
        for (const QString& other : dominants)
            Relations.insert({other, name});
        for (const QString& other : dependents)
            Relations.insert({name, other});
        // A subject drawn as its own partner is not stored as one.
        Relations.remove({name, name});
    }

    void RemoveSubject(const QString& subject)
    {
        DeleteSubject(Bank, Settings, subject);
        Topics.remove(subject);
        Unrelate(subject);
        Questions.removeIf([&](const auto& item) { return item.value().Subject == subject; });
    }

    // All subjects draw on the same few names, so a deletion that forgets the subject shows.
    void StoreTopic(const QString& subject)
    {
        const QString name = AnyOf({u"Введение"_s, u"Задачи"_s, u"Итоги"_s, u"SQL"_s});
        QStringList& topics = Topics[subject];
        const int place = Below(topics.size() + 1);
        Bank.Topics(subject).Store(name, {}, place);
        // The empty marker holds the place while the old entry goes, because the place counts the
        // list with that entry still in it. Moving the first of "Введение Задачи Итоги" to place 2
        // gives "Задачи Введение Итоги"; removing it first would put it last.
        topics.insert(place, QString());
        topics.removeOne(name);
        topics[topics.indexOf(QString())] = name;
    }

    void RemoveTopic(const QString& subject, const QString& topic)
    {
        DeleteTopic(Bank, Settings, subject, topic);
        Topics[subject].removeOne(topic);
        Questions.removeIf([&](const auto& item) { return item->Subject == subject && item->Topic == topic; });
    }

    void AddQuestion(const QString& subject, const QString& topic)
    {
        TQuestion question = NewQuestion(subject, topic);
        Settings.SetCurrentQuestion(Bank.Questions().Add(question, Settings));
        // IDs are expected to run on from 1 without a gap or a reuse, even after deletions, so the
        // test counts along by itself.
        CurrentID = question.ID = ++LastID;
        Questions[CurrentID] = question;
    }

    void RewriteQuestion(int position, const QString& subject, const QString& topic)
    {
        TQuestion question = NewQuestion(subject, topic);
        // The ID is read before the rewrite, which may move the question to another position.
        const int id = Bank.Questions().Read(position).ID;
        Settings.SetCurrentQuestion(Bank.Questions().Rewrite(position, question));
        CurrentID = question.ID = id;
        Questions[CurrentID] = question;
    }

    void RemoveQuestion(int position)
    {
        // Read has to come before the deletion: it yields the ID, and it brings the table to the
        // record whose bookmark the next line takes.
        Questions.remove(Bank.Questions().Read(position).ID);
        DeleteQuestion(Bank, Settings, Bank.Questions().Table().GetBookmark());
    }

    QRandomGenerator Random{static_cast<quint32>(GetParam())};
    QMap<QString, QStringList> Topics;
    QSet<QStringList> Relations; // each a dominant subject and its dependent
    QMap<int, TQuestion> Questions;
    int LastID = 0;
    // Keeps its value when the question is deleted. No later question gets the same ID, so Compare
    // can tell that it is gone.
    int CurrentID = 0;
};

TEST_P(RandomWork, KeepsTheBankSoundAndLosesNothing)
{
    // Stops at the first failure, since the lists and the bank no longer agree after it.
    for (int step = 0; step < 300 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        Step();
        Compare();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWork, testing::Values(1, 2, 3));

using QuestionRun = TBankTest;

TEST_F(QuestionRun, EndsAtTheFirstQuestionOfAnotherTopic)
{
    // Append leaves the questions in this order, with "а" at positions 1 to 3 and again at 5 and
    // 6. The run must stop at the "в" and leave out the last two.
    for (const QChar topic : u"баааваа"_s)
        Bank.Questions().Append({.Subject = u"Физика"_s, .Topic = topic});
    const TQuestionRun run = Bank.Questions().FindRun(u"Физика"_s, u"а"_s);
    EXPECT_EQ(run.Start, 1);
    EXPECT_EQ(run.Count(), 3);
    // The capital letter is another topic: the search respects case.
    EXPECT_EQ(Bank.Questions().FindRun(u"Физика"_s, u"А"_s).Count(), 0);
}

} // namespace
