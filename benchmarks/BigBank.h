// The data that is timed: a bank of 40 subjects with 20 topics each, a set over it, and students' tests.
#pragma once

#include "bank/Bank.h"
#include "composer/rules/QuestionSet.h"

inline constexpr int BigBankStudents = 100;
inline const QString BigBankGroup = u"101"_s;

// Installs a bank with that many questions, a 30 KB picture on every 20th and a link on every 10th, and points the
// settings at it.
void InstallBigBank(const QString& directory, int questions);

// 35 rows with linked subjects, which take a good third of the bank and give each student 50 questions.
void ComposeBigSet(TBank& bank, composer::TQuestionSet& set);

// Writes a test of that many open questions into the directory and returns its return file.
QString WriteOpenTest(const TBank& bank, const QString& directory, int questions);
