// Control mode: a student's questions lose whatever would tell the right answer.
#pragma once

#include "bank/QuestionTable.h"

#include <QRandomGenerator>

namespace composer {

// The player stores the answer to a question so stripped, and leaves its mark to the teacher.
void StripKey(TQuestion& question, QRandomGenerator& random);

// Strips a question file that exists, unless that was done before, and leaves no removed key in its bytes.
void StripKeys(TQuestionTable& file, QRandomGenerator& random);

} // namespace composer
