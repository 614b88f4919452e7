/*
 * Translates between question records of a table and TQuestion values. Callers name a record by
 * position or by bookmark; the table's cursor is moved there first, and the reading then works on
 * the current record. Writing goes the other way, through one list of field values that derived
 * classes use as well. Lookups move the same cursor, so a position or bookmark should be kept
 * instead of relying on where the cursor stands.
 */
#include "bank/QuestionTable.h"

#include "bank/Layouts.h"
#include "storage/Text.h"

namespace Field = QuestionFields;

TQuestionTable::TQuestionTable(const QString& path, OpenMode mode) : Records(path, Field::Layout, mode) {}

std::optional<int> TQuestionTable::FindID(int id)
{
    if (!Records.Locate({{Field::ID, id}}))
        return std::nullopt;
    // Record numbers count from 1 and positions from 0, so record 1 is position 0.
    return Records.GetRecNo() - 1;
}

std::optional<int> TQuestionTable::PositionOf(Bookmark record)
{
    // This leaves the cursor on the record that was found.
    return Records.GoTo(record) ? std::optional(Records.GetRecNo() - 1) : std::nullopt;
}

Bookmark TQuestionTable::BookmarkAt(int position)
{
    Records.Seek(position);
    return Records.GetBookmark();
}

TQuestion TQuestionTable::Read(int position, WithPicture picture)
{
    Records.Seek(position);
    return ReadCurrent(picture);
}

TQuestion TQuestionTable::Read(Bookmark record, WithPicture picture)
{
    Records.Seek(record);
    return ReadCurrent(picture);
}

void TQuestionTable::Append(const TQuestion& question)
{
    Records.Append(ValuesOf(question));
}

// Each value is paired with its field. A question without a picture stores null, not an empty
// block of bytes.
TFieldValues TQuestionTable::ValuesOf(const TQuestion& question)
{
    return {{Field::Subject, question.Subject},
            {Field::Course, question.Course},
            {Field::Topic, question.Topic},
            {Field::Difficulty, question.Difficulty.Text()},
            {Field::Seconds, question.Seconds},
            {Field::Text, MemoValue(SplitLines(question.Text))},
            {Field::Picture, question.Picture.isEmpty() ? TValue(Null) : TValue(question.Picture)},
            {Field::Correct, MemoValue(question.CorrectLines)},
            {Field::Wrong, MemoValue(question.WrongLines)},
            {Field::Feedback, MemoValue(question.FeedbackLines)},
            {Field::Kind, static_cast<int>(question.Kind)},
            {Field::ID, question.ID},
            {Field::Media, question.Media},
            {Field::IDNext, question.IDNext}};
}

TQuestion TQuestionTable::ReadCurrent(WithPicture picture)
{
    TQuestion question;
    const auto fill = [&](const TRow& row) {
        // The numbers are places in the field list passed to Read below, so both must change
        // together. The picture is not in that list, which is why the correct answers are 6,
        // directly after the text at 5. A null link becomes NoLink, since 0 would look like a real
        // value.
        question = {.Subject = row.Text(0),
                    .Course = row.Integer(1),
                    .Topic = row.Text(2),
                    .Difficulty = DifficultyCode::FromText(row.Text(3)),
                    .Seconds = row.Integer(4),
                    .Text = row.Text(5),
                    .CorrectLines = row.Lines(6),
                    .WrongLines = row.Lines(7),
                    .FeedbackLines = row.Lines(8),
                    .Kind = static_cast<QuestionKind>(row.Integer(9)),
                    .ID = row.Integer(10),
                    .Media = row.Text(11),
                    .IDNext = row.IsNull(12) ? NoLink : row.Integer(12)};
    };
    Records.Read({Field::Subject, Field::Course, Field::Topic, Field::Difficulty, Field::Seconds, Field::Text,
                  Field::Correct, Field::Wrong, Field::Feedback, Field::Kind, Field::ID, Field::Media, Field::IDNext},
                 fill);
    // The picture is fetched separately from the still current record, so callers that do not need
    // it are spared loading it.
    if (picture == WithPicture::Yes)
        question.Picture = Records.Bytes(Field::Picture);
    return question;
}
