/*
 * Keeps the topics of one subject numbered from 1 without gaps, and their count in the subjects
 * table in step. Storing and deleting change both tables in one transaction and use Renumber to
 * open or close a gap. The subject's name leads through the subjects table to the file that
 * Records opens.
 */
#include "bank/TopicTable.h"

#include "bank/Layouts.h"
#include "storage/Text.h"

namespace Field = TopicFields;

namespace {

// Runs in the constructor's initializer list, so an unknown subject throws before Records is
// built.
QString PathOf(TSubjects& subjects, const QString& name)
{
    const auto subject = subjects.Find(name);
    if (!subject)
        throw TTableError(u"Не найден предмет \"%1\" в таблице"_s.arg(name), subjects.Table().Path());
    return subjects.TopicTablePath(*subject);
}

} // namespace

TopicTable::TopicTable(TSubjects& subjects, const QString& subject)
    : Subjects(subjects), Subject(subject), Records(PathOf(subjects, subject), Field::Layout)
{}

QStringList TopicTable::Names()
{
    return Records.Texts(Field::Name);
}

QStringList TopicTable::Description(int position)
{
    return Records.GoTo(position) ? Records.Lines(Field::Description) : QStringList();
}

// Moving A to place 2 in A, B, C, D: A goes from position 0, so place drops to 1, B gets number 1,
// C and D get 3 and 4, and A is appended with 2, still just before C.
int TopicTable::Store(QString name, const QStringList& description, int place)
{
    Transact({&Records, &Subjects.Table()}, [&] {
        if (const int stored = FindListText(Names(), name); Records.GoTo(stored)) {
            name = Records.Text(Field::Name);
            Records.Delete();
            if (stored < place)
                --place;
        }
        // The count no longer includes a topic deleted above. A place equal to it stores the topic
        // last.
        place = std::clamp(place, 0, Records.RecordCount());
        Renumber(place);
        Records.Append({{Field::Number, place + 1}, {Field::Name, name}, {Field::Description, MemoValue(description)}});
        Subjects.SetTopicCount(Subject, Records.RecordCount());
    });
    return place;
}

void TopicTable::DeleteTopicRecord(const QString& name)
{
    Transact({&Records, &Subjects.Table()}, [&] {
        if (!Records.Locate({{Field::Name, name}}))
            throw TError(u"Не найдена тема\r"_s + name);
        Records.Delete();
        // A free position past the last topic leaves no number out, which closes the gap.
        Renumber(Records.RecordCount());
        Subjects.SetTopicCount(Subject, Records.RecordCount());
    });
}

// Numbers the topics from 1, leaving out the number of `freePosition`. Numbers that rise are set from the back and
// numbers that fall from the front, so that no two topics ever share one.
void TopicTable::Renumber(int freePosition)
{
    const int count = Records.RecordCount();
    const auto renumber = [&](int position, auto isWrong) {
        const int number = position < freePosition ? position + 1 : position + 2;
        Records.Seek(position);
        if (isWrong(Records.Integer(Field::Number), number))
            Records.Update({{Field::Number, number}});
    };
    for (int position = count - 1; position >= 0; --position)
        renumber(position, std::less());
    for (int position = 0; position < count; ++position)
        renumber(position, std::greater());
}
