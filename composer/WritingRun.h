// The writing run: student after student, it asks where the files go and has them written.
#pragma once

#include "composer/Ctrlpath.h"

namespace composer {

enum class QuestionFiles { New, Reused };

// A student's failure is reported, and the run goes on. Once a question file has been reused, no new one is offered.
void WriteTests(TLibraryContext& context, TFormPath& formPath, const TQuestionSet& set,
                const std::vector<TStudentRecord>& students, QuestionFiles files);

} // namespace composer
