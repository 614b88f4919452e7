/*
 * Translates between the stored text of a question's codes and values that can be compared or
 * drawn. Key lines and regions are both written as comma-joined numbers. Text of a broken form
 * gives NoNumber, an empty optional or a key line that matches nothing.
 */
#include "bank/Codes.h"

#include "storage/Text.h"

#include <algorithm>

namespace {

QString JoinPositions(const QList<int>& positions)
{
    QStringList texts;
    for (const int position : positions)
        texts << QString::number(position);
    return texts.join(u',');
}

} // namespace

bool IsKnownKind(QuestionKind kind)
{
    return kind >= QuestionKind::Open && kind <= QuestionKind::Matching;
}

QString KindCaption(QuestionKind kind)
{
    static const QStringList captions = {u"Открытый"_s, u"Закрытый"_s, u"С отзывом"_s,
                                         u"Слайд"_s,    u"Выбор"_s,    u"Соответствие"_s};
    // The captions stand in the order of the enum; value() gives an empty string outside the list.
    return captions.value(static_cast<int>(kind));
}

bool HasKeyLines(QuestionKind kind)
{
    return kind == QuestionKind::Choice || kind == QuestionKind::Matching;
}

DifficultyCode DifficultyCode::FromText(QStringView text)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    // toInt gives 0 for bad text, which would pass for a learning frame.
    return {isNumber ? value : NoNumber};
}

QString AnswerKeyLine::ChoiceGroup(const QList<int>& options)
{
    return JoinPositions(options) + u'.';
}

QString AnswerKeyLine::MatchingGroup(const QList<int>& first, const QList<int>& second)
{
    return JoinPositions(first) + u';' + ChoiceGroup(second);
}

// "0;1.1;0." splits into "0;1", "1;0" and an empty Rest. Groups must be declared before Rest,
// which takes its last part.
AnswerKeyLine::AnswerKeyLine(QStringView line) : Groups(line.toString().split(u'.')), Rest(Groups.takeLast()) {}

bool AnswerKeyLine::Matches(const AnswerKeyLine& other) const
{
    // Groups compare as text: "2,0." does not match "0,2.".
    return !Groups.isEmpty() && Rest.isEmpty() && other.Rest.isEmpty() &&
           std::is_permutation(Groups.begin(), Groups.end(), other.Groups.begin(), other.Groups.end());
}

std::optional<PictureRegion> PictureRegion::Parse(QStringView line)
{
    QString text = line.toString().replace(u';', u',');
    // Otherwise split would give an empty fifth part, which is no number.
    if (text.endsWith(u','))
        text.chop(1);
    QList<int> numbers;
    for (const QString& part : text.split(u',')) {
        bool isNumber = false;
        numbers << part.toInt(&isNumber);
        if (!isNumber)
            return std::nullopt;
    }
    if (numbers.size() != 4)
        return std::nullopt;
    return PictureRegion{{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
}

QString PictureRegion::Text() const
{
    return JoinPositions({First.x(), First.y(), Second.x(), Second.y()}) + u';';
}

QRect PictureRegion::Within(QSize picture) const
{
    const QPoint topLeft(std::max(std::min(First.x(), Second.x()), 0), std::max(std::min(First.y(), Second.y()), 0));
    // In a 100 by 50 picture, corners (120,-5) and (10,30) give (10,0) to (99,30).
    const QPoint bottomRight(std::min(std::max(First.x(), Second.x()), picture.width() - 1),
                             std::min(std::max(First.y(), Second.y()), picture.height() - 1));
    const QRect part(topLeft, bottomRight);
    return part.isValid() ? part : QRect();
}
