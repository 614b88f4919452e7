// The browser's three deletions as the teacher meets them: the questions before, and the report of a failure.
#pragma once

#include "desktop/Context.h"

namespace editor {

// Each returns whether the teacher agreed. The tables must then be read again, for the deletion may have failed.
class TFormDelete
{
public:
    explicit TFormDelete(TLibraryContext& context) : Context(context) {}

    bool Question(Bookmark question);
    bool Topic(const QString& subject, const QString& topic);
    bool Subject(const QString& subject);

private:
    bool ConfirmTwice(const QString& question, const QString& warning);
    void WhatToDelete(const std::function<void()>& deletion);

    TLibraryContext& Context;
};

} // namespace editor
