/*
 * Tests how subjects are saved with their topic files and partners, and how topics are placed,
 * described and counted. Saved writes a subject and reads it back through Stored, so the checks
 * look at what the bank holds rather than at what was passed in. Where a save or a topic is
 * refused, the tests also look for traces that it might have left. The last test repeats random
 * saves and checks the bank's invariants after each.
 */
#include "bank/Layouts.h"
#include "support/Fixtures.h"
#include "support/Invariants.h"

#include <QFile>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Subjects : public TBankTest
{
protected:
    TSubject Saved(const QString& name, const QStringList& dominants = {}, const QStringList& dependents = {})
    {
        Bank.Subjects().Save(name, dominants, dependents);
        return Stored(name);
    }
    TSubject Stored(const QString& name) { return Bank.Subjects().Find(name).value(); }
};

TEST_F(Subjects, GetTheLowestFreeTopicFileOfTheirLetter)
{
    // Two digits number the letter, with "А" as 01 and "Ф" as 21, and three count the subjects of
    // that letter from 000.
    EXPECT_EQ(Saved(u"Физика"_s).TopicFile, u"tem21000"_s);
    EXPECT_EQ(Saved(u"Языки"_s).TopicFile, u"tem32000"_s);
    EXPECT_EQ(Saved(u"Анатомия"_s).TopicFile, u"tem01000"_s);
    EXPECT_EQ(Saved(u"Алгебра"_s).TopicFile, u"tem01001"_s);
    EXPECT_THAT(Bank.Subjects().Names(), ElementsAre(u"Алгебра"_s, u"Анатомия"_s, u"Физика"_s, u"Языки"_s));

    // A table that a lost subject left behind must not hand its topics on.
    Bank.Topics(u"Анатомия"_s).Store(u"Кости"_s, {}, 0);
    // Position 1 is "Анатомия" in alphabetical order. Deleting the record directly leaves the file
    // tem01000 behind with its topic, and the next subject in "А" gets that name.
    Bank.Subjects().Table().Seek(1);
    Bank.Subjects().Table().Delete();
    EXPECT_EQ(Saved(u"Астрономия"_s).TopicFile, u"tem01000"_s);
    EXPECT_THAT(Bank.Topics(u"Астрономия"_s).Names(), IsEmpty());
}

TEST_F(Subjects, RefusalsStoreNothing)
{
    for (const QString& name : {u"Ёмкость"_s, u"Algebra"_s, u"1С"_s, u" Физика"_s, u""_s})
        EXPECT_THAT(ErrorOf([&] { Saved(name); }), Mentions(u"с русской буквы"_s));

    TTable& table = Bank.Subjects().Table();
    Transact({&table}, [&] {
        // Takes tem02000 to tem02998, after which one more subject in "Б" is refused.
        for (int i = 0; i < 999; ++i) {
            const QString counter = QString::number(i).rightJustified(3, u'0');
            table.Append({{SubjectFields::Name, u"Б"_s + counter}, {SubjectFields::TopicFile, u"tem02"_s + counter}});
        }
    });
    EXPECT_THAT(ErrorOf([&] { Saved(u"Биология"_s); }), Mentions(u"Слишком много"_s));

    // The save now fails for want of the template. Neither the new subject nor its entry at the
    // partner "Б000" may remain.
    ASSERT_TRUE(QFile::remove(Bank.PathOf(BankFiles::TopicTemplate)));
    EXPECT_THAT(ErrorOf([&] { Saved(u"Химия"_s, {u"Б000"_s}); }), Mentions(u"tems.db"_s));
    EXPECT_EQ(table.RecordCount(), 999);
    EXPECT_THAT(Stored(u"Б000"_s).Dependents, IsEmpty());
}

TEST_F(Subjects, PartnersFollowEverySave)
{
    const QString physics = Saved(u"Физика"_s).Name;
    // The repeated partner and the subject itself are dropped from the list.
    const QString chemistry = Saved(u"Химия"_s, {physics, physics, u"Химия"_s}).Name;
    EXPECT_THAT(Stored(chemistry).Dominants, ElementsAre(physics));
    EXPECT_THAT(Stored(physics).Dependents, ElementsAre(chemistry));

    Bank.Topics(chemistry).Store(u"Соли"_s, {}, 0);
    // The relation is turned round, and the old one must vanish on both sides. TSubject has the
    // dependents before the dominants, the reverse of the arguments of Save. The topic file, its
    // topics and their count survive.
    EXPECT_EQ(Saved(chemistry, {}, {physics}), (TSubject{chemistry, u"tem22000"_s, 1, {physics}, {}}));
    EXPECT_EQ(Stored(physics), (TSubject{physics, u"tem21000"_s, 0, {}, {chemistry}}));
    EXPECT_THAT(Bank.Topics(chemistry).Names(), ElementsAre(u"Соли"_s));
}

TEST_F(Subjects, TopicsTakeTheirPlace)
{
    // A place past the end means the end. It counts the list with the old entry still in it, so
    // "Введение" at 1 stays there when sent to place 2. "ИТОГИ" and "Итоги" are two topics, as
    // Cyrillic case counts, while "SQL" finds "Sql" and keeps the stored spelling.
    const struct
    {
        QString Name;
        int Place;
        QString Order;
    } steps[] = {
        {u"Введение"_s, 5, u"Введение"_s},
        {u"Итоги"_s, 1, u"Введение Итоги"_s},
        {u"Sql"_s, 1, u"Введение Sql Итоги"_s},
        {u"ИТОГИ"_s, 0, u"ИТОГИ Введение Sql Итоги"_s},
        {u"Введение"_s, 2, u"ИТОГИ Введение Sql Итоги"_s},
        {u"Введение"_s, 4, u"ИТОГИ Sql Итоги Введение"_s},
        {u"SQL"_s, 0, u"Sql ИТОГИ Итоги Введение"_s},
    };
    const QString subject = Saved(u"Базы данных"_s).Name;
    for (const auto& step : steps) {
        TopicTable topics = Bank.Topics(subject);
        // The expected order doubles as the description, so reading it back checks the returned
        // position as well.
        const int position = topics.Store(step.Name, {step.Order}, step.Place);
        EXPECT_EQ(topics.Names().join(u' '), step.Order);
        EXPECT_THAT(topics.Description(position), ElementsAre(step.Order));
        EXPECT_THAT(BrokenInvariants(Bank), IsEmpty());
    }
}

TEST_F(Subjects, ATopicWhoseCountCannotBeStoredIsNotStored)
{
    TopicTable topics = Bank.Topics(Saved(u"Физика"_s).Name);
    topics.Store(u"Оптика"_s, {}, 0);
    // With the subject's record gone there is nowhere to put the count, so the new topic must be
    // withdrawn.
    Bank.Subjects().Table().Empty();
    EXPECT_THROW(topics.Store(u"Механика"_s, {}, 0), TError);
    EXPECT_THAT(topics.Names(), ElementsAre(u"Оптика"_s));
}

TEST_F(Subjects, StaySoundUnderRandomSaves)
{
    QRandomGenerator random(6);
    const QStringList names = {u"Алгебра"_s, u"Анализ"_s, u"Биология"_s, u"Физика"_s, u"Химия"_s};
    const auto some = [&] {
        // Drawn from all stored subjects, so a subject may be offered as its own partner.
        QStringList chosen = Bank.Subjects().Names();
        chosen.removeIf([&](const QString&) { return random.bounded(3) != 0; });
        return chosen;
    };
    for (int step = 0; step < 60; ++step) {
        const QString subject = Saved(names[random.bounded(5)], some(), some()).Name;
        // Six names and places up to 6 mix new topics, moves and places past the end.
        Bank.Topics(subject).Store(u"Тема "_s + QString::number(random.bounded(6)), {}, random.bounded(7));
        ASSERT_THAT(BrokenInvariants(Bank), IsEmpty()) << step;
    }
}

} // namespace
