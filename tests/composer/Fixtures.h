// A bank to compose from, and ways to look at what the composer wrote.
#pragma once

#include "bank/ReturnFile.h"
#include "composer/rules/QuestionSet.h"
#include "support/Fixtures.h"
#include "support/OtherClient.h"

namespace composer {

// Positions and names in the sample bank.
inline const TTopicChoice Numbers{0, 0, u"Информатика"_s, u"Системы счисления"_s};
inline const TTopicChoice Algebra{1, 0, u"Математика"_s, u"Алгебра"_s};
inline const TTopicChoice Geometry{1, 1, u"Математика"_s, u"Геометрия"_s};
inline const TTopicChoice Mechanics{2, 0, u"Физика"_s, u"Механика"_s};
inline const TTopicChoice Optics{2, 1, u"Физика"_s, u"Оптика"_s};

inline bool GoOn(TSelectionProgress)
{
    return true;
}

TRowFilter OnlyKind(QuestionKind kind);

std::vector<TQuestion> QuestionsIn(const QString& path);
QList<int> IDsIn(const QString& path);
QStringList FilesIn(const QString& directory);
// Whether any file of the directory holds the text.
bool AnyFileHolds(const QString& directory, const QString& text);
// Each row's count; -1 for none.
QList<int> Counts(const TQuestionSet& set);

} // namespace composer
