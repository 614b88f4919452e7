/*
 * Goes through the students in order, gets a target for each from the path form and hands both to
 * one test writer that serves the whole run. The last answer carries over from student to student
 * and decides whether the form asks again. Media problems met while writing come back through
 * AskAboutMedia as a dialog.
 */
#include "composer/WritingRun.h"

#include "composer/rules/TestWriter.h"
#include "desktop/Widgets.h"

#include <QCoreApplication>

namespace composer {
namespace {

MediaChoice AskAboutMedia(TDialogs& dialogs, MediaProblem problem, const QString& path)
{
    const bool missing = problem == MediaProblem::Missing;
    if (!missing)
        dialogs.ShowError(u"Ошибка записи"_s);
    const QString text = missing ? u"Не найден медиа файл\r"_s : u"Ошибка при копировании медиа файла\r"_s;
    switch (dialogs.Ask(MessageKind::Error, text + path, Buttons::AbortRetryIgnore)) {
    case Reply::Abort:
        return MediaChoice::Abort;
    case Reply::Retry:
        return MediaChoice::Retry;
    default:
        return MediaChoice::Ignore;
    }
}

} // namespace

void WriteTests(TLibraryContext& context, TFormPath& formPath, const TQuestionSet& set,
                const std::vector<TStudentRecord>& students, QuestionFiles files)
{
    using enum TFormPath::Outcome;
    std::optional<TSpaceEstimate> newFile;
    if (files == QuestionFiles::New)
        newFile = formPath.MeasurePool(set);
    TTestWriter writer(context.Bank, set, context.Clock, context.Random,
                       std::bind_front(AskAboutMedia, std::ref(context.Dialogs)));

    TFormPath::Outcome outcome = Write;
    for (const TStudentRecord& student : students) {
        // Starting from Write makes the form ask about the first student. After WriteAll it asks
        // no more: Repeat decides, and false passes over this student only.
        if (outcome != WriteAll)
            outcome = formPath.Ask(student.Student, newFile);
        else if (!formPath.Repeat())
            continue;
        if (outcome == Stop)
            return;
        if (outcome == Skip)
            continue;
        // From here on Ask gets no estimate, just as it does from the start when files is Reused.
        if (formPath.Target().IsReused())
            newFile.reset();

        const TCursorScope hourglass;
        // Lets pending events, such as repaints, through before the write occupies this thread.
        QCoreApplication::processEvents();
        context.Guard.Run([&] { writer.WriteStudentFiles(student, formPath.Target()); });
    }
}

} // namespace composer
