/*
 * Asks the teacher for consent, then runs the deletion through WhatToDelete, which shows the
 * hourglass and turns a TError into a message. A question takes one confirmation; a topic or
 * subject takes two, since more is deleted with it.
 */
#include "editor/Undelete.h"

#include "bank/Deletion.h"
#include "desktop/Widgets.h"

namespace editor {
namespace {

const QString Failure = u"Ошибка обращения к базе данных"_s;

} // namespace

bool TFormDelete::Question(Bookmark question)
{
    if (!Context.Dialogs.Confirm(u"Удалить вопрос?"_s))
        return false;
    WhatToDelete([&] { DeleteQuestion(Context.Bank, Context.Settings, question); });
    return true;
}

bool TFormDelete::Topic(const QString& subject, const QString& topic)
{
    if (!ConfirmTwice(u"Удалить тему?"_s, u"Будут удалены все\rсвязанные вопросы"_s))
        return false;
    WhatToDelete([&] { DeleteTopic(Context.Bank, Context.Settings, subject, topic); });
    return true;
}

bool TFormDelete::Subject(const QString& subject)
{
    if (!ConfirmTwice(u"Удалить предмет?"_s, u"Будут удалены все\rсвязанные темы и вопросы"_s))
        return false;
    WhatToDelete([&] {
        try {
            DeleteSubject(Context.Bank, Context.Settings, subject);
        } catch (const TTopicsMissing&) {
            // Otherwise the teacher could never be rid of it. Its questions stay in the bank.
            Context.Dialogs.ShowError(Failure);
            // Still runs inside WhatToDelete, so a TError from this step is reported there.
            Context.Bank.Subjects().DeleteSubjectRecord(subject);
        }
    });
    return true;
}

bool TFormDelete::ConfirmTwice(const QString& question, const QString& warning)
{
    // A refusal of the first question skips the second.
    return Context.Dialogs.Confirm(question) && Context.Dialogs.Confirm(warning, MessageKind::Warning);
}

void TFormDelete::WhatToDelete(const std::function<void()>& deletion)
{
    try {
        // Lives inside the try block, so it is destroyed before the handler shows its message.
        // Exceptions other than TError go on to the caller.
        const TCursorScope hourglass;
        deletion();
    } catch (const TError&) {
        Context.Dialogs.ShowError(Failure);
    }
}

} // namespace editor
