#include "desktop/Application.h"

#include "bank/BankLock.h"
#include "storage/Text.h"

#include <QDir>
#include <QLibraryInfo>
#include <QScopedValueRollback>
#include <clocale>
#include <cstdio>

namespace {

// Without one, making the application object aborts the process.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

TApplicationScope::TApplicationScope(const char* programName)
    : CallersLocale(std::setlocale(LC_ALL, nullptr)), ProgramName(programName)
{
    if (!QCoreApplication::instance()) {
        if (!HasDisplay())
            throw TError(u"Нет графического дисплея: не задан ни DISPLAY, ни WAYLAND_DISPLAY"_s);
        OwnApplication = std::make_unique<QApplication>(ArgumentCount, Arguments);
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw TError(u"Вызывающая программа запустила Qt без поддержки окон"_s);
    }
    InputFilter = std::make_unique<TInputFilter>();
    Russian = std::make_unique<QTranslator>();
    if (Russian->load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(Russian.get());
}

TApplicationScope::~TApplicationScope()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Russian.reset();
    InputFilter.reset();
    if (OwnApplication) {
        OwnApplication.reset();
        std::setlocale(LC_ALL, CallersLocale.constData());
    }
}

void RunEntryPoint(const std::function<void(TLibraryContext&)>& showWindows) noexcept
{
    static bool running = false;
    try {
        const TApplicationScope application("Kavnor");
        TDesktopDialogs dialogs;
        const TClock clock;
        TGuard(dialogs).Run([&] {
            if (running)
                throw TError(u"Окно этой библиотеки уже открыто"_s);
            const QScopedValueRollback busy(running, true);
            TLibraryContext context(dialogs, clock, QRandomGenerator::system()->generate());
            const TBankLock bankLock(context.Bank.Directory());
            showWindows(context);
        });
    } catch (const std::exception& error) {
        PrintError(QString::fromUtf8(error.what()));
    }
}

void PrintError(const QString& message)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(SplitLines(message).join(u' ')));
}

QString InstalledPath(const QString& relativePath)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../"_s + relativePath);
}
