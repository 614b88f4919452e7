// Deleting from the bank, with everything that depends on what goes.
#pragma once

#include "bank/Bank.h"

// Each is one transaction, and throws if what it names is not there. The settings' current question stays the same
// question, and becomes -1 if that is deleted.

void DeleteQuestion(TBank& bank, TMainSettings& settings, Bookmark question);

// With its questions. The later topics move up by one number.
void DeleteTopic(TBank& bank, TMainSettings& settings, const QString& subject, const QString& topic);

// With its questions, its place in other subjects' relations and, after the commit, the files of its topics.
// Throws TTopicsMissing, and deletes nothing, if there is no file of its topic table; if it is there but cannot be
// opened, its error.
void DeleteSubject(TBank& bank, TMainSettings& settings, const QString& subject);

class TTopicsMissing : public TError
{
public:
    using TError::TError;
};
