/*
 * Runs handlers so that their errors end as a message, and counts how deep they are nested.
 */
#include "desktop/Guard.h"

#include "storage/Error.h"

#include <QScopedValueRollback>

bool TGuard::Run(const std::function<void()>& work)
{
    // Goes back only when Run returns, so a handler that runs under the error message is still
    // counted as nested.
    const QScopedValueRollback depth(Running, Running + 1);
    QString message;
    try {
        work();
        return true;
    } catch (const TError& error) {
        message = error.Message();
    } catch (const std::bad_alloc&) {
        message = u"Недостаточно памяти"_s;
    } catch (const std::exception& error) {
        message = u"Внутренняя ошибка программы\r"_s + QString::fromUtf8(error.what());
    }
    Dialogs.ShowError(message);
    return false;
}

bool TGuard::RunUnasked(const std::function<void()>& work)
{
    const auto unasked = Dialogs.Unasked();
    return Run(work);
}
