// A question, as the bank, a pool and a student's question file all hold it.
#pragma once

#include "bank/Codes.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

struct TQuestion
{
    QString Subject;
    int Course = 1;
    QString Topic;
    DifficultyCode Difficulty;
    int Seconds = 0; // 0 is no limit; in a student's file, the seconds that are left
    QString Text;
    QByteArray Picture;        // a BMP file
    QStringList CorrectLines;  // accepted answers, or AnswerKeyLines
    QStringList WrongLines;    // wrong answers, the options, or the first list to match
    QStringList FeedbackLines; // hints, or the second list to match
    QuestionKind Kind = QuestionKind::Open;
    int ID = 0;
    QString Media; // the path of a sound or video file
    int IDNext = NoLink;

    bool operator==(const TQuestion&) const = default;
};

// Which of the three lists a kind has.
inline bool UsesCorrectLines(QuestionKind kind)
{
    return IsKnownKind(kind) && kind != QuestionKind::Slide;
}

inline bool UsesWrongLines(QuestionKind kind)
{
    return kind == QuestionKind::Closed || HasKeyLines(kind);
}

inline bool UsesFeedbackLines(QuestionKind kind)
{
    return kind == QuestionKind::Feedback || kind == QuestionKind::Matching;
}

// A blank line answers nothing, and at the end of a list the teacher does not see it.
bool IsBlank(const QString& line);

// The key of a question with feedback as the teacher sees it: blank lines at the end are no steps and no hints.
struct TSolution
{
    explicit TSolution(const TQuestion& question);

    // A hint for each step: the first is the general one, and each later one follows the step before it.
    bool HasFinalAnswer() const { return !Hints.isEmpty() && Steps.size() == Hints.size(); }

    QStringList Steps; // the last is the final answer
    QStringList Hints;
};

inline constexpr int MaxHotSpots = 25;

// A listed answer that is a region of the picture. List 0 holds a closed question's correct answers, or the options or
// the first list to match; list 1 its wrong answers, or the second list to match.
struct TRegionLine
{
    PictureRegion Region;
    int List = 0;
    int Line = 0;
};

// The regions that a question offers on its picture, in the order of its lists; nothing when one of its answers is no
// region, or none is one. Only the first 25 lines of a list count, and the first 25 regions in all.
std::optional<std::vector<TRegionLine>> PictureAnswers(const TQuestion& question);
