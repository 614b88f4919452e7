/*
 * Builds a filter for one question kind and reads back questions, IDs, file names and row counts,
 * so that tests can compare what was written with plain values.
 */
#include "composer/Fixtures.h"

#include "storage/Files.h"

#include <QDir>
#include <algorithm>

namespace composer {

TRowFilter OnlyKind(QuestionKind kind)
{
    // The empty braces clear the kinds, which are all on by default, before the wanted one is
    // switched on.
    TRowFilter filter{.Kinds = {}};
    filter.Kinds[static_cast<int>(kind)] = true;
    return filter;
}

std::vector<TQuestion> QuestionsIn(const QString& path)
{
    TQuestionTable table(path, OpenMode::ReadOnly);
    std::vector<TQuestion> questions;
    for (int position = 0; position < table.Count(); ++position)
        questions.push_back(table.Read(position));
    return questions;
}

QList<int> IDsIn(const QString& path)
{
    QList<int> ids;
    for (const TQuestion& question : QuestionsIn(path))
        ids << question.ID;
    return ids;
}

QStringList FilesIn(const QString& directory)
{
    // Hidden files are listed too, so a leftover under a hidden name shows up; the order by name
    // keeps comparisons stable.
    return QDir(directory).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

bool AnyFileHolds(const QString& directory, const QString& text)
{
    return std::ranges::any_of(FilesIn(directory), [&](const QString& name) {
        return ReadFile(JoinPath(directory, name)).contains(text.toUtf8());
    });
}

QList<int> Counts(const TQuestionSet& set)
{
    QList<int> counts;
    for (const TSetRow& row : set.Rows())
        counts << row.Found.value_or(-1);
    return counts;
}

} // namespace composer
