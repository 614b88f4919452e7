// One row of a question set: a topic of the bank, a filter over its questions, and what the row took into the pool.
#pragma once

#include "bank/Codes.h"
#include "storage/Table.h"

#include <array>
#include <optional>
#include <vector>

namespace composer {

inline constexpr int MaxSetRows = 35;
inline constexpr int NoLimit = -1;

// A subject and one of its topics. Saved sets hold their positions, and questions their names.
struct TTopicChoice
{
    int Subject = 0;
    int Topic = 0;
    QString SubjectName;
    QString TopicName;

    bool operator==(const TTopicChoice&) const = default;
};

// No window offers linked topics, and they add nothing to a selection.
enum class LinksMode : int { None, Subjects, Topics };

// The defaults are those of a new row.
struct TRowFilter
{
    std::array<bool, QuestionKindCount> Kinds = {true, true, true, true, true, true};
    bool Frame = false; // whether learning frames are wanted too
    DifficultyCode DifficultyLow{11};
    DifficultyCode DifficultyHigh{44};
    int CourseLow = 1;
    int CourseHigh = 10;
    int TimeLow = 0;
    int TimeHigh = 360;
    LinksMode Links = LinksMode::None;
    QList<int> DominantList; // positions of subjects; both lists count only with LinksMode::Subjects
    QList<int> DependentList;
    int MaxCount = NoLimit; // the most questions that one student gets from the row

    bool HasKinds() const;
    bool HasLimit() const { return MaxCount >= 1; }
    bool operator==(const TRowFilter&) const = default;
};

// The records of the pool that one row draws from.
using TRun = std::vector<Bookmark>;

struct TSetRow
{
    TTopicChoice Source;
    TRowFilter Filter;
    bool FilterIsLoaded = false; // it is as a saved set gave it
    std::optional<TRun> Run;
    std::optional<int> Found; // the count that the teacher sees; saving the set keeps it, though not the run
};

// What selecting needs to know of a question.
struct TQuestionFacts
{
    Bookmark Record{};
    QString Subject;
    QString Topic;
    QuestionKind Kind = QuestionKind::Open;
    DifficultyCode Difficulty;
    int Course = 1;
    int Seconds = 0;
    int ID = 0;
    int IDNext = NoLink;
};

// Visits the questions of the bank or of a pool in order. It reads no memo and no picture.
void ScanFacts(TTable& questions, const std::function<void(TQuestionFacts)>& visit);

// Whether the question passes the filter, whatever its subject and topic.
bool QuestionMatches(const TQuestionFacts& question, const TRowFilter& filter);

} // namespace composer
