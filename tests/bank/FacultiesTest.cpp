/*
 * Tests the table of faculties, specialties and groups, and the curriculum that is read from one
 * of its records. A record with nothing but a faculty stands for the faculty itself, a specialty
 * without groups has one record with an empty group, and a specialty with groups repeats its data
 * in a record for each. Several tests check that changes keep to this form. The random one applies
 * each change to the table and to a TUniversity, which then compares the two.
 */
#include "bank/Curriculum.h"
#include "support/Fixtures.h"

#include <QSet>
#include <map>

using testing::ElementsAre;

namespace {

const QString Faculty = u"Естественный"_s;
const QString Physics = u"Физика"_s;
const QString Chemistry = u"Химия"_s;

class Faculties : public TBankTest
{
protected:
    TFaculties& Table = Bank.Faculties();
};

TEST(FacultyChanges, DependOnWhatIsListed)
{
    using enum FacultyChange;
    // An empty name with a new faculty gives NewFaculty, but a single space gives NoSpecialtyName
    // in both columns.
    const struct
    {
        TSpecialty Typed;
        FacultyChange ForNewFaculty, ForListedFaculty;
    } cases[] = {
        {{Physics, u"2"_s}, NewFacultyWithSpecialty, NewSpecialty},
        {{Physics, u"1"_s}, NewFaculty, NewSpecialtyCodeTaken},
        {{u"it"_s, u"2"_s}, NewFaculty, NewCode},
        {{u"IT"_s, u"1"_s}, NewFaculty, NewCodeTaken},
        {{u""_s, u"2"_s}, NewFaculty, NoSpecialtyName},
        {{u" "_s, u"2"_s}, NoSpecialtyName, NoSpecialtyName},
    };
    // Each case is judged against this list. "it" with code 2 finds IT in spite of the case, so
    // only the code is new; Physics with code 1 meets the code that IT already has.
    const std::vector<TSpecialty> shown = {{}, {u"IT"_s, u"1"_s}};
    for (const auto& item : cases) {
        SCOPED_TRACE((item.Typed.Name + item.Typed.Code).toStdString());
        EXPECT_EQ(ChangeFor(false, shown, item.Typed), item.ForNewFaculty);
        EXPECT_EQ(ChangeFor(true, shown, item.Typed), item.ForListedFaculty);
    }
}

TEST_F(Faculties, ASpecialtyIsOneKeyInAllOfThemButTheEmptyNameIsNone)
{
    Table.AddFaculty(Faculty);
    Table.AddSpecialty(Faculty, {Physics, u"1"_s});
    Table.AddSpecialty(u"Заочный"_s, {Physics, u"2"_s});
    Table.SetCode(Physics, u"0303"_s);
    // The code changed in both faculties at once. The empty specialty comes from AddFaculty; the
    // other faculty came in with its specialty and has no such entry.
    EXPECT_THAT(Table.SpecialtiesOf(Faculty), ElementsAre(TSpecialty(), TSpecialty{Physics, u"0303"_s}));
    EXPECT_THAT(Table.SpecialtiesOf(u"Заочный"_s), ElementsAre(TSpecialty{Physics, u"0303"_s}));

    Table.DeleteSpecialty(Physics);
    // An empty name must be refused, because the record of a faculty alone has an empty specialty
    // too and would otherwise match.
    EXPECT_THROW(Table.DeleteSpecialty({}), TError);
    EXPECT_THROW(Table.SetCode({}, u"1"_s), TError);
    EXPECT_THROW(Table.RecordGroup({}, u"101"_s), TError);
    // The second faculty existed only through its specialty and went with it.
    EXPECT_THAT(Table.All(), ElementsAre(TFacultyRecord{Faculty}));
}

TEST_F(Faculties, AMovedGroupKeepsItsSpellingAndLeavesItsSpecialtyWhole)
{
    const TFacultyRecord physics{Faculty, Physics, u"1"_s, {}, {u"Оптика"_s}, {u"23"_s}};
    Table.Append(physics);
    Table.AddSpecialty(Faculty, {Chemistry, u"2"_s});
    Table.RecordGroup(Physics, u"a1"_s);

    // A refused move must leave the group where it was, so the whole table is compared.
    const auto before = Table.All();
    EXPECT_THROW(Table.RecordGroup(u"Алхимия"_s, u"a1"_s), TError);
    EXPECT_EQ(Table.All(), before);

    // The group is found in spite of the case and keeps its stored spelling. It was the only one
    // in Physics, whose record must come back without a group but with its subjects and levels.
    EXPECT_EQ(Table.RecordGroup(Chemistry, u"A1"_s), u"a1"_s);
    EXPECT_THAT(Table.All(), ElementsAre(physics, TFacultyRecord{Faculty, Chemistry, u"2"_s, u"a1"_s}));
}

// What the table must say, kept in the plainest way.
struct TUniversity
{
    QSet<QString> FacultiesAlone;
    // By name, with the group left empty. A name stands for one specialty across all faculties.
    std::map<QString, TFacultyRecord> Specialties;
    std::map<QString, QString> SpecialtyOfGroup;

    void Check(const std::vector<TFacultyRecord>& records)
    {
        // Deleting a specialty or a faculty leaves its groups in the map; they are dropped here,
        // before the comparison and before the next step asks for them.
        std::erase_if(SpecialtyOfGroup, [&](const auto& group) { return !Specialties.contains(group.second); });
        TUniversity found;
        for (TFacultyRecord record : records) {
            if (record == TFacultyRecord{record.Faculty}) {
                found.FacultiesAlone << record.Faculty;
                continue;
            }
            // Taking the group out makes the records of one specialty comparable. A second emplace
            // of the same group fails, which exposes a group in two places.
            if (const QString group = std::exchange(record.Group, {}); !group.isEmpty()) {
                EXPECT_TRUE(found.SpecialtyOfGroup.emplace(group, record.Specialty).second) << "a group stands twice";
            }
            // emplace keeps the first record, so each further one of the specialty must equal it
            // in faculty, code, subjects and levels.
            EXPECT_EQ(found.Specialties.emplace(record.Specialty, record).first->second, record);
        }
        EXPECT_EQ(found.FacultiesAlone, FacultiesAlone);
        EXPECT_EQ(found.Specialties, Specialties);
        EXPECT_EQ(found.SpecialtyOfGroup, SpecialtyOfGroup);
    }
};

TEST_F(Faculties, StaySoundUnderRandomChanges)
{
    QRandomGenerator random(6);
    TUniversity model;
    for (int step = 0; step < 400 && !HasFailure(); ++step) {
        // Yields "1" up to the count. The small ranges make the steps hit the same names again and
        // again.
        const auto any = [&](int count) { return QString::number(random.bounded(count) + 1); };
        const QString faculty = u"Ф"_s + any(3);
        const QString specialty = u"С"_s + any(5);
        const QString group = any(8);
        const QString code = any(9999);
        const int action = random.bounded(16);

        if (action == 0) {
            Table.DeleteFaculty(faculty);
            model.FacultiesAlone.remove(faculty);
            // The specialties of a faculty go with it; Check removes their groups.
            std::erase_if(model.Specialties, [&](const auto& item) { return item.second.Faculty == faculty; });
        } else if (!Table.Names().contains(faculty) && action % 2 == 0) {
            Table.AddFaculty(faculty);
            model.FacultiesAlone << faculty;
        } else if (!model.Specialties.contains(specialty)) {
            // The faculty may be unlisted here. The specialty then brings it in, and
            // FacultiesAlone gets no entry.
            Table.AddSpecialty(faculty, {specialty, code});
            model.Specialties[specialty] = {faculty, specialty, code};
        } else if (action == 1) {
            Table.DeleteSpecialty(specialty);
            model.Specialties.erase(specialty);
        } else if (action < 4) {
            Table.SetCode(specialty, code);
            model.Specialties[specialty].Code = code;
        } else if (action < 6) {
            TFacultyRecord& record = model.Specialties[specialty];
            // The operators append to the expected record and hand over the result, so one line
            // changes both sides.
            Table.SetSubjects(specialty, record.Subjects << code, record.Levels << any(4) + any(4));
        } else if (action < 10 && model.SpecialtyOfGroup.erase(group) > 0) {
            // The condition has already taken the group out of the expected data. If there was no
            // such group, the step records it below instead.
            Table.DeleteGroup(group, Bank.Students());
        } else {
            Table.RecordGroup(specialty, group);
            model.SpecialtyOfGroup[group] = specialty;
            // The first group must take over the record without a group, not stand beside it.
            for (const TFacultyRecord& record : Table.All())
                EXPECT_FALSE(record.Specialty == specialty && record.Group.isEmpty());
        }
        SCOPED_TRACE(step);
        model.Check(Table.All());
    }
}

TEST_F(Faculties, LevelsStayWithTheirSubjectsInAnyStoredOrder)
{
    // Six subjects with five levels: "0", "x", "256" and the missing level of "Е" are all stored
    // as 11, but only "256" is reported. Sorting moves the levels along, so "Д" takes its 44 from
    // the first place to the fifth.
    Table.Append({Faculty,
                  Physics,
                  u"1"_s,
                  u"0"_s,
                  {u"Д"_s, u"А"_s, u"Г"_s, u"Б"_s, u"В"_s, u"Е"_s},
                  {u"44"_s, u"23"_s, u"0"_s, u"x"_s, u"256"_s}});
    const TCurriculum curriculum(Table.All().at(0));
    EXPECT_THAT(curriculum.RangeErrors(), ElementsAre(u"256"_s));
    curriculum.Store(Table, Physics);
    EXPECT_THAT(Table.All(), ElementsAre(TFacultyRecord{Faculty,
                                                        Physics,
                                                        u"1"_s,
                                                        u"0"_s,
                                                        {u"А"_s, u"Б"_s, u"В"_s, u"Г"_s, u"Д"_s, u"Е"_s},
                                                        {u"23"_s, u"11"_s, u"11"_s, u"11"_s, u"44"_s, u"11"_s}}));
}

TEST_F(Faculties, MoreThanTenStoredSubjectsAreAllKept)
{
    TFacultyRecord record{Faculty, Physics, u"1"_s};
    // Gives the twelve letters "А" to "Л", already in alphabetical order, so Store has nothing to
    // rearrange.
    for (char16_t letter = u'А'; letter < u'А' + 12; ++letter) {
        record.Subjects << QChar(letter);
        record.Levels << u"32"_s;
    }
    Table.Append(record);
    TCurriculum curriculum(record);
    // Nothing can be added to a list this long, yet Store must write all twelve subjects back.
    EXPECT_FALSE(curriculum.Add(u"Я"_s));
    curriculum.Store(Table, Physics);
    EXPECT_THAT(Table.All(), ElementsAre(record));
}

} // namespace
