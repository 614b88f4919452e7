#include "bank/Question.h"

namespace {

QStringList WithoutBlankEnd(QStringList lines)
{
    while (!lines.isEmpty() && IsBlank(lines.last()))
        lines.removeLast();
    return lines;
}

// False when a line is no region. A blank line, which the teacher does not see, is skipped as an empty one is.
bool AddRegions(const QStringList& lines, int list, std::vector<TRegionLine>& regions)
{
    for (int line = 0; line < lines.size() && line < MaxHotSpots; ++line) {
        if (IsBlank(lines[line]))
            continue;
        const auto region = PictureRegion::Parse(lines[line]);
        if (!region)
            return false;
        if (std::ssize(regions) < MaxHotSpots)
            regions.push_back({*region, list, line});
    }
    return true;
}

} // namespace

bool IsBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

TSolution::TSolution(const TQuestion& question)
    : Steps(WithoutBlankEnd(question.CorrectLines)), Hints(WithoutBlankEnd(question.FeedbackLines))
{}

std::optional<std::vector<TRegionLine>> PictureAnswers(const TQuestion& question)
{
    std::vector<TRegionLine> regions;
    const auto takes = [&](const QStringList& first, const QStringList& second) {
        return AddRegions(first, 0, regions) && AddRegions(second, 1, regions);
    };
    bool allRegions = false;
    if (question.Kind == QuestionKind::Closed)
        allRegions = takes(question.CorrectLines, question.WrongLines);
    else if (question.Kind == QuestionKind::Choice)
        allRegions = takes(question.WrongLines, {});
    else if (question.Kind == QuestionKind::Matching)
        allRegions = takes(question.WrongLines, question.FeedbackLines);
    // Without a region, the answer is given in the lists, whatever they hold.
    if (!allRegions || regions.empty())
        return std::nullopt;
    return regions;
}
