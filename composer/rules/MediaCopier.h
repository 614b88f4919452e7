// Copies the media files of a student's questions beside the question file, and points the questions at the copies.
#pragma once

#include "bank/QuestionTable.h"

#include <QHash>

namespace composer {

enum class MediaProblem { Missing, CopyFailed };
// Abort takes the media off the question. Ignore keeps the path of a missing file, and that of a copy that failed.
enum class MediaChoice { Abort, Retry, Ignore };
using TAskAboutMedia = std::function<MediaChoice(MediaProblem problem, const QString& path)>;

// One copier serves all the students of a writing run.
class TMediaCopier
{
public:
    explicit TMediaCopier(TAskAboutMedia ask) : Ask(std::move(ask)) {}

    // A copy that cannot even start throws; the questions before it still get their copies.
    void CopyFor(TQuestionTable& questions, const QString& directory);

    // The code of the step that was last under way, for a message.
    int StageCode() const { return Stage; }

private:
    QString Deliver(const QString& media, const QString& directory);
    QString CopyTo(const QString& media, const QString& source, const QString& target);
    QString PlaceFor(const QString& source, const QString& directory) const;

    TAskAboutMedia Ask;
    int Stage = 0;
    QHash<QString, QString> Promised; // the source of each copy that failed but is named by a question
};

} // namespace composer
