// kavnor-shell: installs the bank, loads students and opens the teacher's windows.
#include "bank/BankLock.h"
#include "desktop/Application.h"
#include "shell/Installation.h"
#include "shell/Launcher.h"
#include "shell/Libraries.h"
#include "shell/Sample.h"
#include "shell/StudentList.h"
#include "storage/Files.h"

#include <cstdio>

using namespace shell;

namespace {

// Differs from EXIT_FAILURE, so a script can tell a wrong command line from a failed run.
constexpr int UsageError = 2;

constexpr const char* Usage = R"(Использование:
  kavnor-shell                           открыть окно запуска
  kavnor-shell --install DIR [--sample]  создать в папке DIR недостающие таблицы и работать с ней;
                                         --sample добавляет в пустую базу пример и готовый
                                         тест в режиме обучения, который откроет плеер
  kavnor-shell --students FILE           загрузить студентов: строки Фамилия;Имя;Отчество;Группа;Курс
  kavnor-shell ENTRY                     открыть одно окно: RUNFACSPEC, RUNGROUP, RUNNEWPRED, RUNNEWTEM,
                                         RUNSPECPRED, RUNNEWBILET, RUNVIEW или RUNCONTROL
  kavnor-shell RUNCONTROLWITH GROUP POSITIONS
                                         составить тест для студентов группы GROUP; POSITIONS - их места
                                         в списке, считая от 0, каждое с запятой: 0,3,4,
  kavnor-shell --help                    показать эту справку
)";

void Print(const QString& line)
{
    std::puts(qUtf8Printable(line));
}

int InstallInto(const QString& directory, bool withSample)
{
    Install(directory);
    TMainSettings settings;
    // Install has just written this path, so the bank opened here is the one in the given
    // directory.
    TBank bank(settings.BasePath());
    const TBankLock lock(bank.Directory());
    // Without the option AddSample is not called at all. A bank that already has content only gets
    // a message, and the command still succeeds.
    const bool added = withSample && AddSample(bank, settings);
    if (withSample && !added)
        Print(u"База не пуста, пример не добавлен"_s);
    Print(u"База вопросов: "_s + bank.Directory());
    if (added)
        Print(u"Тест для плеера: "_s + AddSampleTest(bank, JoinPath(bank.Directory(), u"Пример теста"_s)));
    return EXIT_SUCCESS;
}

// Needs no windows: the report goes to the standard output, and errors pass on to main.
int LoadStudentFile(const QString& path)
{
    InstallOnFirstStart();
    TBank bank(TMainSettings().BasePath());
    Print(LoadStudents(bank, path));
    return EXIT_SUCCESS;
}

int WithWindows(const std::function<void(TDialogs&)>& work)
{
    // The application scope comes before the dialogs and, as locals are destroyed in reverse
    // order, also outlasts them.
    const TApplicationScope application("kavnor-shell");
    TDesktopDialogs dialogs;
    const bool succeeded = TGuard(dialogs).Run([&] {
        // Run under the guard as well, so that a failed first installation also ends with
        // EXIT_FAILURE.
        InstallOnFirstStart();
        work(dialogs);
    });
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

void ShowLauncher(TDialogs& dialogs)
{
    // The form uses the context, and both locals live until ShowModal returns.
    const TClock clock;
    TLibraryContext context(dialogs, clock, 0);
    TFormLauncher(context).ShowModal();
}

int Run(QStringList arguments)
{
    // A request for help wins wherever it stands, even next to a valid command.
    const bool asked = arguments.contains(u"--help") || arguments.contains(u"-h");
    // The option may stand before or after the directory. It is taken out so that the size checks
    // below see just the command and its arguments: "--sample --install D" becomes "--install D".
    // Without --install it stays in the list and leads to the usage text.
    const bool withSample = arguments.contains(u"--install") && arguments.removeOne(u"--sample"_s);
    // Read after the removal, which may shift the first argument. For an empty list value(0) gives
    // an empty text.
    const QString command = arguments.value(0);
    if (asked) {
        std::fputs(Usage, stdout);
        return EXIT_SUCCESS;
    }
    if (arguments.isEmpty())
        return WithWindows(ShowLauncher);
    // A folder whose name starts with "-" is given as "./-name", so that a misplaced option makes none.
    if (arguments.size() == 2 && command == u"--install" && !arguments[1].isEmpty() && !arguments[1].startsWith(u'-'))
        return InstallInto(arguments[1], withSample);
    if (arguments.size() == 2 && command == u"--students")
        return LoadStudentFile(arguments[1]);
    if (arguments.size() == 3 && command == u"RUNCONTROLWITH")
        return WithWindows([&](TDialogs&) { CallControlWith(arguments[1], arguments[2]); });
    // A name that is not in the table, or one followed by further arguments, falls through to the
    // usage text.
    if (const TEntryPoint* entryPoint = FindEntryPoint(command); entryPoint && arguments.size() == 1)
        return WithWindows([&](TDialogs&) { Launch(*entryPoint); });

    std::fputs(Usage, stderr);
    return UsageError;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromUtf8(argv[i]);
        return Run(arguments);
    } catch (const std::exception& error) {
        // TError keeps its message in UTF-8, hence the conversion back.
        PrintError(QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
}
