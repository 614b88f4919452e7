// The codes that a question's fields hold: its kind, its difficulty, answer keys and picture regions.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

inline constexpr int NoLink = -1; // the IDNext of a question without a linked one
inline constexpr int MaxQuestionID = 32767;

// A damaged record may hold any other number.
enum class QuestionKind : int { Open, Closed, Feedback, Slide, Choice, Matching };
inline constexpr int QuestionKindCount = 6;

bool IsKnownKind(QuestionKind kind);
// Empty for an unknown kind.
QString KindCaption(QuestionKind kind);
// Choice and matching: the lists lie in the wrong answers and the feedback, and the correct answers are key lines.
bool HasKeyLines(QuestionKind kind);

// The levels of knowledge and skill, each 1 to 4, as two digits; 0 marks a learning frame.
struct DifficultyCode
{
    static constexpr int MaxLevel = 4;

    int Value = 11;

    static constexpr DifficultyCode LearningFrame() { return {0}; }
    static constexpr DifficultyCode FromLevels(int knowledge, int skill) { return {knowledge * 10 + skill}; }
    // A text that is no number, such as an empty one, gives NoNumber: neither a learning frame nor within any bounds.
    static constexpr int NoNumber = -1;
    static DifficultyCode FromText(QStringView text);

    constexpr bool IsLearningFrame() const { return Value == 0; }
    constexpr int Knowledge() const { return Value / 10; }
    constexpr int Skill() const { return Value % 10; }
    // Empty for NoNumber, as the code was stored.
    QString Text() const { return Value == NoNumber ? QString() : QString::number(Value); }
    bool operator==(const DifficultyCode&) const = default;
};

// One accepted answer to a choice or matching question, or a student's answer to it: groups, each ended by ".".
// "0,2." chooses options 0 and 2; "0;1.1;0." matches item 0 with item 1 and item 1 with item 0.
struct AnswerKeyLine
{
    // The longest answer that the player takes, and so the longest key that a student can give.
    static constexpr int MaxLength = 240;

    // The group for these 0-based positions, which must be ascending.
    static QString ChoiceGroup(const QList<int>& options);
    static QString MatchingGroup(const QList<int>& first, const QList<int>& second);

    explicit AnswerKeyLine(QStringView line);
    // Whether both have the same groups, in any order. A line without a group, or with a broken end, matches nothing.
    bool Matches(const AnswerKeyLine& other) const;

    QStringList Groups; // without their "."
    QString Rest;       // what follows the last "."
};

// A rectangle of a question's picture, in its pixels, written "x1,y1,x2,y2;". The corners stay as they were marked.
struct PictureRegion
{
    QPoint First;
    QPoint Second;

    // Exactly four integers, each ended by "," or ";"; the last separator may be missing.
    static std::optional<PictureRegion> Parse(QStringView line);

    QString Text() const;
    // The part within a picture of this size, both corners included, whichever way round they stand.
    QRect Within(QSize picture) const;
    bool operator==(const PictureRegion&) const = default;
};
