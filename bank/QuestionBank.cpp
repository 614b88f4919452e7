/*
 * Keeps the questions grouped by subject and topic while adding, rewriting and finding them.
 * Adding and rewriting run in one transaction on the table: a scan finds the end of the wanted
 * group, and the record goes in there. The scan also yields the highest ID in use, from which a
 * new ID is derived together with the counter in the settings. All of them share the table's
 * cursor, so a step that acts on the current record must directly follow the one that selected it.
 */
#include "bank/QuestionBank.h"

#include "bank/Layouts.h"

namespace Field = QuestionFields;

namespace {

// The first run of records that pass a test, fed one record at a time.
struct TFirstRun
{
    // Empty until a record has passed, so the first run may begin anywhere.
    std::optional<int> End; // the position after it

    // Returns whether the record belongs to the run.
    bool Take(int position, bool passes)
    {
        // When records 3, 4 and 6 pass, End is 5 after record 4, and record 6 is refused because
        // it does not continue the run.
        if (!passes || (End && *End != position))
            return false;
        End = position + 1;
        return true;
    }
};

void TakeUnusedLists(TQuestion& question, const TQuestion& from)
{
    if (!UsesCorrectLines(question.Kind))
        question.CorrectLines = from.CorrectLines;
    if (!UsesWrongLines(question.Kind))
        question.WrongLines = from.WrongLines;
    if (!UsesFeedbackLines(question.Kind))
        question.FeedbackLines = from.FeedbackLines;
}

} // namespace

int TQuestionBank::Add(TQuestion question, TMainSettings& settings)
{
    TakeUnusedLists(question, {});
    TSurvey survey;
    Transact({&Records}, [&] {
        survey = Survey(question.Subject, question.Topic);
        // The counter may be lost or behind the bank, and an ID must never repeat one in use.
        const int last = std::max(settings.LastID(Count()), survey.HighestID);
        // With a counter of 7 and a highest ID of 12 the new ID is 13. Capping before the addition
        // keeps it from overflowing.
        question.ID = std::min(last, std::numeric_limits<int>::max() - 1) + 1;
        settings.SetLastID(question.ID);
        if (question.ID > MaxQuestionID)
            throw TError(u"Номера вопросов исчерпаны:\rнаибольший номер %1"_s.arg(MaxQuestionID));
        InsertAt(survey.Place, question);
    });
    return survey.Place;
}

int TQuestionBank::Rewrite(int position, TQuestion question)
{
    Transact({&Records}, [&] {
        // Reading also makes this record current, which the update or the deletion below relies
        // on.
        const TQuestion stored = Read(position, WithPicture::No);
        TakeUnusedLists(question, stored);
        question.ID = stored.ID;
        if (question.Kind == QuestionKind::Slide)
            question.IDNext = stored.IDNext;
        else if (question.IDNext == stored.ID)
            throw TError(u"Вопрос не может быть связан сам с собой"_s);

        if (question.Subject == stored.Subject && question.Topic == stored.Topic) {
            Records.Update(ValuesOf(question));
            return;
        }
        // The old record must go before the survey, so that the place is counted without it. When
        // question 1 moves to a group at 3 to 5, the group shifts to 2 to 4 and the place is 5.
        Records.Delete();
        position = Survey(question.Subject, question.Topic).Place;
        InsertAt(position, question);
    });
    return position;
}

TQuestionRun TQuestionBank::FindRun(const QString& subject, const QString& topic)
{
    std::vector<Bookmark> found = Records.FindAll({{Field::Subject, subject}, {Field::Topic, topic}});
    const std::optional<int> start = found.empty() ? std::nullopt : PositionOf(found.front());
    if (!start)
        return {};
    // The run ends at the first gap, after which every match lies further on than its number says.
    const auto end = std::partition_point(found.begin(), found.end(), [&](const Bookmark& record) {
        // The distance from the start of the vector is the match's index. With matches at 4, 5 and
        // 7, the third should stand at 6, so the run ends before it.
        return PositionOf(record) == *start + (&record - found.data());
    });
    found.erase(end, found.end());
    return {*start, std::move(found)};
}

TQuestionBank::TSurvey TQuestionBank::Survey(const QString& subject, const QString& topic)
{
    TFirstRun ofSubject;
    TFirstRun ofTopic;
    int position = 0;
    int highestID = 0;
    Records.Scan({Field::Subject, Field::Topic, Field::ID}, [&](const TRow& row) {
        // The topic is tested just within the subject's first run, so a topic of the same name
        // under another subject does not count.
        if (ofSubject.Take(position, row.Text(0) == subject))
            ofTopic.Take(position, row.Text(1) == topic);
        highestID = std::max(highestID, row.Integer(2));
        ++position;
    });
    // A known topic gives the end of its run, a new topic the end of its subject, and a new
    // subject the end of the table.
    return {ofTopic.End.value_or(ofSubject.End.value_or(position)), highestID};
}

void TQuestionBank::InsertAt(int position, const TQuestion& question)
{
    // A place equal to the record count has no record to insert before, so the question is
    // appended.
    if (Records.GoTo(position))
        Records.Insert(ValuesOf(question));
    else
        Records.Append(ValuesOf(question));
}
