// Starting Qt, for a program or for the length of a library call.
#pragma once

#include "desktop/Context.h"
#include "desktop/InputFilter.h"

#include <QApplication>
#include <QTranslator>
#include <memory>

// Makes the application object if the process has none. While it lives, Qt's own texts speak Russian and input is
// filtered.
class TApplicationScope
{
public:
    // Throws TError when there is no display.
    explicit TApplicationScope(const char* programName);
    ~TApplicationScope();
    Q_DISABLE_COPY_MOVE(TApplicationScope)

private:
    QByteArray CallersLocale;
    QByteArray ProgramName;
    int ArgumentCount = 1;
    char* Arguments[2] = {ProgramName.data(), nullptr};
    std::unique_ptr<QApplication> OwnApplication;
    std::unique_ptr<QTranslator> Russian;
    std::unique_ptr<TInputFilter> InputFilter;
};

// The body of every entry point: it runs `showWindows` with a fresh context and lets no exception out.
// A call made while another is under way, or while another process works on the bank, is refused with a message.
void RunEntryPoint(const std::function<void(TLibraryContext&)>& showWindows) noexcept;

// One line on the standard error stream, for a failure that has no window to appear in.
void PrintError(const QString& message);

// The path of an installed file such as "lib/libTolbek.so", found from where the running program lies.
QString InstalledPath(const QString& relativePath);
