/*
 * Manages the subjects, the files of their topic tables and the relations between subjects. Saving
 * a subject creates its topic table if needed, writes its two partner lists, and then walks the
 * table to bring the partners' opposite lists into line. Deleting one uses the same walk with no
 * partners. The steps share the table's cursor: writes go to the current record, and the walk
 * moves it away, so the subject's own record must be dealt with first.
 */
#include "bank/Subjects.h"

#include "bank/Layouts.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "storage/Text.h"

namespace Field = SubjectFields;

namespace {

// Counters run from 0 to 998, which fill the three digits of the file name.
constexpr int SubjectsPerLetter = 999;

// SubjectOf reads by place, so its numbers depend on the order of fields in the layout.
const std::vector<TField> AllFields(Field::Layout.begin(), Field::Layout.end());

TSubject SubjectOf(const TRow& row)
{
    return {row.Text(0), row.Text(1), row.Integer(2), row.Lines(3), row.Lines(4)};
}

} // namespace

TSubjects::TSubjects(const QString& path) : Records(path, Field::Layout) {}

QStringList TSubjects::Names()
{
    return Records.Texts(Field::Name);
}

std::vector<TSubject> TSubjects::All()
{
    std::vector<TSubject> subjects;
    Records.Scan(AllFields, [&](const TRow& row) { subjects.push_back(SubjectOf(row)); });
    return subjects;
}

std::optional<TSubject> TSubjects::At(int position)
{
    return Records.GoTo(position) ? std::optional(Current()) : std::nullopt;
}

std::optional<TSubject> TSubjects::Find(const QString& name)
{
    return Records.Locate({{Field::Name, name}}) ? std::optional(Current()) : std::nullopt;
}

QString TSubjects::TopicTablePath(const TSubject& subject) const
{
    if (!IsBareName(subject.TopicFile))
        throw TTableError(u"Не найден файл таблицы"_s, subject.TopicFile);
    return JoinPath(DirectoryOf(Records.Path()), subject.TopicFile + u".db"_s);
}

void TSubjects::Save(const QString& name, QStringList dominants, QStringList dependents)
{
    // Both lists are cleaned before anything is written, so that neither the record nor the
    // mirrored lists get a self-relation or a repeated partner.
    for (QStringList* partners : {&dominants, &dependents}) {
        partners->removeAll(name);
        partners->removeDuplicates();
    }
    Transact({&Records}, [&] {
        // Find leaves an existing subject's record current, and the update after this block relies
        // on that or on the record just appended.
        if (!Find(name)) {
            // A table that a failure leaves behind names no subject, and the next subject of this letter replaces it.
            const TSubject subject{name, FreeTopicFile(name)};
            const QString path = TopicTablePath(subject);
            CopyTable(JoinPath(DirectoryOf(path), BankFiles::TopicTemplate.toString()), path, TopicFields::Layout);
            Records.Append({{Field::Name, name}, {Field::TopicFile, subject.TopicFile}, {Field::TopicCount, 0}});
        }
        Records.Update({{Field::Dependents, MemoValue(dependents)}, {Field::Dominants, MemoValue(dominants)}});
        // The lists cross over: if B is a dominant of A, then A belongs among B's dependents. This
        // also removes A from subjects that are no longer partners.
        Mirror(name, dominants, Field::Dependents);
        Mirror(name, dependents, Field::Dominants);
    });
}

void TSubjects::SetTopicCount(const QString& name, int count)
{
    Seek(name);
    Records.Update({{Field::TopicCount, count}});
}

void TSubjects::DeleteSubjectRecord(const QString& name)
{
    Transact({&Records}, [&] {
        Seek(name);
        Records.Delete();
        // An empty partner list makes no subject a partner, so the name is taken out wherever it
        // still stands.
        Mirror(name, {}, Field::Dependents);
        Mirror(name, {}, Field::Dominants);
    });
}

void TSubjects::Seek(const QString& name)
{
    if (!Records.Locate({{Field::Name, name}}))
        throw TError(u"Не найден предмет\r"_s + name);
}

TSubject TSubjects::Current()
{
    TSubject subject;
    Records.Read(AllFields, [&](const TRow& row) { subject = SubjectOf(row); });
    return subject;
}

// "tem", the first letter's place in the alphabet without "Ё", and the lowest counter that no subject holds.
QString TSubjects::FreeTopicFile(const QString& name)
{
    // "Ё" lies outside the range from "А" to "Я" in Unicode and is refused, as are small letters
    // and an empty name.
    if (name.isEmpty() || name.front() < u'А' || name.front() > u'Я')
        throw TSubjectRefused(u"Название предмета должно\rначинаться с русской буквы"_s);
    // "А" gives 1, "Б" 2 and "Я" 32.
    const int letter = name.front().unicode() - u'А' + 1;
    const QStringList held = Records.Texts(Field::TopicFile);
    for (int counter = 0; counter < SubjectsPerLetter; ++counter) {
        const QString file = QString::asprintf("tem%02d%03d", letter, counter);
        // For a name in "Б" with tem02000 and tem02002 held, the result is tem02001: a gap is
        // filled first. Case is ignored in the comparison, so names differing just in case count
        // as the same file.
        if (!held.contains(file, Qt::CaseInsensitive))
            return file;
    }
    throw TSubjectRefused(u"Слишком много одинаковых\rназваний предметов"_s);
}

// Makes `name` stand in `partnersList` of exactly these subjects.
void TSubjects::Mirror(const QString& name, const QStringList& partners, const TField& partnersList)
{
    for (Records.First(); !Records.Eof(); Records.Next()) {
        QStringList list = Records.Lines(partnersList);
        const bool isPartner = partners.contains(Records.Text(Field::Name));
        // The list already agrees with the wanted relation, so the record is not rewritten.
        if (isPartner == list.contains(name))
            continue;
        if (isPartner)
            list << name;
        else
            list.removeAll(name);
        Records.Update({{partnersList, MemoValue(list)}});
    }
}
