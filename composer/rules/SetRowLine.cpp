/*
 * Writes a set row as one line of text and reads it back. SetRowLine joins groups of numbers in a
 * fixed order, and ParseSetRowLine takes them in that same order through TLineReader, which moves
 * forward over the line and never back. A change to the order or number of groups must therefore
 * be made on both sides. Input that does not fit ends in a TError from RefuseLine.
 */
#include "composer/rules/SetRowLine.h"

#include <algorithm>

namespace composer {
namespace {

// An empty list gives a bare ";", which the reader turns into a single -1.
QString Group(const QList<int>& numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts << QString::number(number);
    return texts.join(u',') + u';';
}

[[noreturn]] void RefuseLine()
{
    throw TError(u"Неверная строка набора"_s);
}

class TLineReader
{
public:
    // Only a view is held, so the text must outlive the reader.
    explicit TLineReader(QStringView line) : Rest(line) {}

    // The number up to the next "," or ";". No digits at all read as -1.
    int NextRowNumber()
    {
        const auto* separator = std::ranges::find_if(Rest, [](QChar c) { return c == u',' || c == u';'; });
        if (separator == Rest.end())
            RefuseLine();
        const QStringView digits(Rest.begin(), separator);
        // Tells NextList whether another number follows: "0,4;" sets it to true after 0 and to
        // false after 4.
        ListGoesOn = *separator == u',';
        // Steps over the separator as well. One was found above, so the slice stays within the
        // line.
        Rest = Rest.sliced(digits.size() + 1);

        bool isNumber = true;
        const int number = digits.isEmpty() ? -1 : digits.toInt(&isNumber);
        if (!isNumber)
            RefuseLine();
        return number;
    }

    QList<int> NextList()
    {
        QList<int> numbers;
        do
            numbers << NextRowNumber();
        while (ListGoesOn);
        return numbers;
    }

    // A list of subjects ends at its first -1.
    QList<int> NextSubjects()
    {
        const QList<int> numbers = NextList();
        // Without a -1, indexOf gives -1, and mid with that length returns the whole list. An
        // empty group reads as {-1}, is cut at position 0 and so becomes an empty list.
        return numbers.mid(0, numbers.indexOf(-1));
    }

private:
    QStringView Rest;
    bool ListGoesOn = false;
};

} // namespace

QString SetRowLine(const TSetRow& row)
{
    const TRowFilter& filter = row.Filter;
    QList<int> kinds;
    for (int kind = 0; kind < QuestionKindCount; ++kind) {
        if (filter.Kinds[kind])
            kinds << kind;
    }
    QString line = Group({row.Source.Subject}) + Group({row.Source.Topic}) + Group(kinds) +
                   Group({filter.DifficultyLow.Value, filter.DifficultyHigh.Value, filter.Frame ? 1 : 0}) +
                   Group({filter.CourseLow, filter.CourseHigh}) + Group({filter.TimeLow, filter.TimeHigh}) +
                   Group({filter.MaxCount}) + Group({static_cast<int>(filter.Links)});
    // With other link modes the two lists are not written, and a row read back has them empty.
    if (filter.Links == LinksMode::Subjects)
        line += Group(filter.DominantList) + Group(filter.DependentList);
    return line + u'.';
}

TSetRow ParseSetRowLine(QStringView line)
{
    TLineReader reader(line);
    // Names, Run and Found stay empty; the line carries none of them.
    TSetRow row{.FilterIsLoaded = true};
    row.Source.Subject = reader.NextRowNumber();
    row.Source.Topic = reader.NextRowNumber();

    TRowFilter& filter = row.Filter;
    const QList<int> kinds = reader.NextList();
    // Each flag is set anew, so the defaults of a new row do not show through. An empty group,
    // read as {-1}, clears them all.
    for (int kind = 0; kind < QuestionKindCount; ++kind)
        filter.Kinds[kind] = kinds.contains(kind);
    filter.DifficultyLow = {reader.NextRowNumber()};
    filter.DifficultyHigh = {reader.NextRowNumber()};
    filter.Frame = reader.NextRowNumber() == 1;
    for (int* number : {&filter.CourseLow, &filter.CourseHigh, &filter.TimeLow, &filter.TimeHigh, &filter.MaxCount})
        *number = reader.NextRowNumber();

    filter.Links = static_cast<LinksMode>(reader.NextRowNumber());
    // The cast accepts any number, so the range is checked here; an empty field, read as -1, is
    // refused too.
    if (filter.Links < LinksMode::None || filter.Links > LinksMode::Topics)
        RefuseLine();
    if (filter.Links == LinksMode::Subjects) {
        filter.DominantList = reader.NextSubjects();
        filter.DependentList = reader.NextSubjects();
    }
    // The closing "." is not read.
    return row;
}

} // namespace composer
