/*
 * Builds the names of a question file and its return file, and stores a student's header and
 * answers. Fill lays out the rows first, one for each question, with the header in the first row.
 * Answers are then read and stored by position, which ties a row to its question.
 */
#include "bank/ReturnFile.h"

#include "bank/Layouts.h"

namespace Field = ReturnFields;

namespace {

// AnswerOf reads these by place: 0 is the answer and 1 the score.
const std::vector<TField> AnswerFields = {Field::Answer, Field::Score};

TAnswer AnswerOf(const TRow& row)
{
    // A null score stays apart from a mark of 0.
    return {row.Text(0), row.IsNull(1) ? std::nullopt : std::optional(row.Integer(1))};
}

} // namespace

QString ZeroPadNumber(int number)
{
    // 7 gives "0007"; a number above 9999 would give more than four digits.
    return QString::asprintf("%04d", number);
}

QString ReturnFileName(int number)
{
    return u"Ret"_s + ZeroPadNumber(number);
}

QString DataFileName(int number)
{
    return u"Data"_s + ZeroPadNumber(number);
}

QString SendingDateText(const QDateTime& moment)
{
    return moment.toString(u"dd.MM.yyyy HH:mm:ss");
}

ReturnFile::ReturnFile(const QString& path, OpenMode mode) : Records(path, Field::Layout, mode) {}

void ReturnFile::Fill(const TReturnHeader& header, const QList<int>& ids)
{
    Transact({&Records}, [&] {
        Records.Empty();
        // The first row carries both the header and the first ID. With no IDs, value(0) yields 0,
        // so the header still has a row.
        Records.Append({{Field::Surname, header.Student.Surname},
                        {Field::GivenName, header.Student.GivenName},
                        {Field::Patronymic, header.Student.Patronymic},
                        {Field::Group, header.Student.Group},
                        {Field::Course, header.Student.Course},
                        {Field::File, header.DataFile},
                        {Field::SentDate, TextOrNull(header.SentDate)},
                        {Field::ReturnDate, TextOrNull(header.ReturnDate)},
                        {Field::ID, ids.value(0)}});
        // The first ID is already stored, so IDs 5, 8 and 9 add two more rows here, for 8 and 9.
        for (const int id : ids.mid(1))
            Records.Append({{Field::ID, id}});
    });
}

TReturnHeader ReturnFile::Header()
{
    Records.Seek(0);
    return {{Records.Text(Field::Surname), Records.Text(Field::GivenName), Records.Text(Field::Patronymic),
             Records.Text(Field::Group), Records.Integer(Field::Course)},
            Records.Text(Field::File),
            Records.Text(Field::SentDate),
            Records.Text(Field::ReturnDate)};
}

std::vector<TAnswer> ReturnFile::Answers()
{
    std::vector<TAnswer> answers;
    Records.Scan(AnswerFields, [&](const TRow& row) { answers.push_back(AnswerOf(row)); });
    return answers;
}

TAnswer ReturnFile::Answer(int position)
{
    TAnswer answer;
    // When there is no such row, the answer keeps its defaults: empty text and no score.
    if (Records.GoTo(position))
        Records.Read(AnswerFields, [&](const TRow& row) { answer = AnswerOf(row); });
    return answer;
}

void ReturnFile::StoreAnswer(int position, const TAnswer& answer)
{
    Transact({&Records}, [&] {
        // The row must be current before the update, which writes to the current record.
        Records.Seek(position);
        Records.Update(
            {{Field::Answer, TextOrNull(answer.Text)}, {Field::Score, answer.Score ? TValue(*answer.Score) : Null}});
    });
}
