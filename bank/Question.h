// A question, as the bank, a pool and a student's question file all hold it.
#pragma once

#include "bank/Codes.h"

#include <QByteArray>
#include <QStringList>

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
