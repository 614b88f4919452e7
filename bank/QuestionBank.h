// The question bank. The questions of a subject stand together, and within it those of a topic.
#pragma once

#include "bank/MainSettings.h"
#include "bank/QuestionTable.h"

// The questions of one subject and topic.
struct TQuestionRun
{
    int Start = 0; // the position of the first in the bank
    std::vector<Bookmark> Records;

    int Count() const { return static_cast<int>(Records.size()); }
};

class TQuestionBank : public TQuestionTable
{
public:
    using TQuestionTable::TQuestionTable;

    // Stores the question at the end of its group, under a new ID and without the lists that its kind does not use.
    // The settings count the IDs handed out. Returns its position.
    int Add(TQuestion question, TMainSettings& settings);

    // Replaces the question at `position`, which keeps its ID, the lists that its new kind does not use and, as a
    // slide, its link. With another subject or topic it moves to the end of that group. Returns its position.
    // A link to the question itself is refused.
    int Rewrite(int position, TQuestion question);

    // Reads no memo. It is empty when the topic has no question.
    TQuestionRun FindRun(const QString& subject, const QString& topic);

private:
    struct TSurvey
    {
        int Place = 0; // where a new question of the subject and topic goes
        int HighestID = 0;
    };

    TSurvey Survey(const QString& subject, const QString& topic);
    void InsertAt(int position, const TQuestion& question);
};
