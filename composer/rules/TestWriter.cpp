/*
 * Fills a student's question file, then the return file, and then records the sending, so that a
 * stop between two steps leaves no reference to an unfinished table. Open puts both tables into a
 * TFiles, Send does the writing and calls DrawInto when new questions are needed, and media files
 * follow last. Database steps run through InStage, which turns a TError into one with the stage's
 * code. The pool stays open in the object and serves later students.
 */
#include "composer/rules/TestWriter.h"

#include "bank/Layouts.h"
#include "bank/ReturnFile.h"
#include "composer/rules/KeyStripping.h"
#include "storage/Files.h"

namespace composer {
namespace {

// The codes by which the messages name the stages.
enum TStage {
    OpeningReturnFile = 782,
    OpeningQuestionFile = 784,
    OpeningPool = 786,
    Drawing = 803,
    FillingReturnFile = 811,
    RecordingSending = 816,
    StrippingKeys = 854,
};

constexpr QStringView OpeningFailed = u"Ошибка открытия баз данных";
constexpr QStringView WritingFailed = u"Ошибка записи в базу данных";

TError StageError(QStringView problem, int stage)
{
    return TError(u"%1\rКод WEXA%2"_s.arg(problem).arg(stage));
}

// Hands back whatever the work returns, so a result can initialise a const. The caught error's own
// text is dropped; exceptions of other types pass unchanged.
template <class Work>
auto InStage(QStringView problem, TStage stage, const Work& work)
{
    try {
        return work();
    } catch (const TError&) {
        throw StageError(problem, stage);
    }
}

QList<int> QuestionIDs(TQuestionTable& file)
{
    QList<int> ids;
    file.Table().Scan({QuestionFields::ID}, [&](const TRow& row) { ids << row.Integer(0); });
    return ids;
}

} // namespace

// Optional members let Open create the tables one at a time and let the cleanup close them before
// the files are removed.
struct TTestWriter::TFiles
{
    std::optional<ReturnFile> Answers;
    std::optional<TQuestionTable> Questions;
};

TTestWriter::TTestWriter(TBank& bank, const TQuestionSet& set, const TClock& clock, QRandomGenerator& random,
                         TAskAboutMedia askAboutMedia)
    : Bank(bank), Set(set), Clock(clock), Random(random), Media(std::move(askAboutMedia))
{}

void TTestWriter::WriteStudentFiles(const TStudentRecord& student, const TTarget& target)
{
    TFiles files;
    // A failed Open removes nothing, since it stands outside the try block.
    Open(files, target);
    try {
        Send(files, student, target);
    } catch (...) {
        files.Answers.reset();
        files.Questions.reset();
        RemoveNewFiles(target);
        throw;
    }
    // The sending is on record by now, so a failed media copy must leave both tables in place.
    try {
        if (target.CopyMedia)
            Media.CopyFor(*files.Questions, target.Directory);
    } catch (const TError&) {
        throw StageError(WritingFailed, Media.StageCode());
    }
}

void TTestWriter::Open(TFiles& files, const TTarget& target)
{
    CheckReusable(Bank, target);
    constexpr OpenMode mode = OpenMode::Exclusive;
    InStage(OpeningFailed, OpeningReturnFile, [&] { files.Answers.emplace(target.ReturnPath(), mode); });
    InStage(OpeningFailed, OpeningQuestionFile, [&] { files.Questions.emplace(target.DataPath(), mode); });
    // A failed emplace leaves Pool empty, so the next student's call tries again.
    if (!target.IsReused() && !Pool)
        InStage(OpeningFailed, OpeningPool, [&] { Pool.emplace(Set.SetFileName(), OpenMode::ReadOnly); });
}

void TTestWriter::Send(TFiles& files, const TStudentRecord& listed, const TTarget& target)
{
    // A reused file draws nothing, so its early failures carry code 786 instead of 803.
    const TStage firstStage = target.IsReused() ? OpeningPool : Drawing;
    const auto student = InStage(WritingFailed, firstStage, [&] { return Bank.Students().Find(listed.Record); });
    if (!student)
        throw TError(u"Студента больше нет в списке\r"_s + listed.Student.FullName());

    TQuestionTable& questions = *files.Questions;
    const QList<int> ids = InStage(WritingFailed, firstStage, [&] {
        return target.IsReused() ? QuestionIDs(questions) : DrawInto(questions, target.Control);
    });
    // DrawInto has already stripped a new file's keys. A reused file must lose them before Fill
    // writes its name into the return file.
    if (target.IsReused() && target.Control)
        InStage(WritingFailed, StrippingKeys, [&] { StripKeys(questions, Random); });

    // One reading of the clock gives the return file and the student's record the same date.
    const TReturnHeader header{*student, WithExtension(target.DataName(), {}), SendingDateText(Clock.Now())};
    InStage(WritingFailed, FillingReturnFile, [&] { files.Answers->Fill(header, ids); });
    InStage(WritingFailed, RecordingSending,
            [&] { Bank.Students().RecordSending(listed.Record, target.ReturnName(), ids, header.SentDate); });
}

// Keys go in memory, so that neither the file nor its journal ever holds one.
QList<int> TTestWriter::DrawInto(TQuestionTable& file, bool control)
{
    QList<int> ids;
    const auto fill = [&] {
        file.Table().Empty();
        for (const Bookmark record : Set.Draw(Random)) {
            TQuestion question = Pool->Read(record);
            if (control)
                StripKey(question, Random);
            file.Append(question);
            ids << question.ID;
        }
        // The mark is set in the transaction that appends the stripped questions, so both are
        // committed together.
        if (control)
            file.MarkKeysRemoved();
    };
    // The outer transaction only reads: it locks the pool once, and not for each value.
    Transact({&Pool->Table()}, [&] { Transact({&file.Table()}, fill); });
    return ids;
}

} // namespace composer
