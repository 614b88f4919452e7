/*
 * Measures the browser's peak memory by running this same program again as a child process, once
 * for each bank. The child walks through the subjects and prints its peak in bytes to standard
 * output, where the parent reads it. The bank reaches the child through the settings, so it is
 * installed before the child starts.
 */
#include "PeakMemory.h"

#include "desktop/Application.h"
#include "editor/UnView.h"
#include "shell/Installation.h"
#include "storage/Files.h"

namespace {

constexpr double LimitMegabytes = 40;

double PeakMegabytesOn(const QString& bank)
{
    shell::Install(bank);
    QProcess browser;
    browser.start(QFile::symLinkTarget(u"/proc/self/exe"_s), {QString::fromLatin1(BrowserArgument.data())});
    // A child that fails to start, runs out of time or prints no number leaves 0, which is
    // reported as an error with what it wrote to standard error.
    const qint64 bytes = browser.waitForFinished() ? browser.readAll().toLongLong() : 0;
    if (bytes == 0)
        throw TError(u"The browser did not run: "_s + QString::fromUtf8(browser.readAllStandardError()));
    return static_cast<double>(bytes) / 1e6;
}

} // namespace

int BrowseAndPrintPeak()
{
    // Qt reads this when the application object is created, so it has to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    RunEntryPoint([](TLibraryContext& context) {
        editor::TFormView browser(context, nullptr);
        // Fires once the event loop of ShowModal is running, when the window is already up.
        QTimer::singleShot(0, &browser, [&] {
            auto* subjects = browser.findChild<QComboBox*>(u"ComboBox1"_s);
            auto* pages = browser.findChild<QTabWidget*>(u"TabbedNotebook1"_s);
            for (int subject = 0; subject < subjects->count(); ++subject) {
                // Leaving the second page makes the return to it a real change of page for each
                // subject; Qt does not signal a change to the same index.
                pages->setCurrentIndex(0);
                subjects->setCurrentIndex(subject);
                pages->setCurrentIndex(1);
                // Lets the page handle its pending events, painting included, before the next
                // subject replaces it.
                QCoreApplication::processEvents();
            }
            browser.close();
        });
        browser.ShowModal();
    });
    // getrusage would count the peak of the process that started this one.
    const QString status = QString::fromLatin1(ReadFile(u"/proc/self/status"_s));
    // The kernel gives VmHWM in units of 1024 bytes.
    std::printf("%lld", QRegularExpression(uR"(VmHWM:\s*(\d+))"_s).match(status).captured(1).toLongLong() * 1024);
    return EXIT_SUCCESS;
}

bool ComparePeaks(const QString& fullBank, const QString& emptyBank)
{
    const double full = PeakMegabytesOn(fullBank);
    const double empty = PeakMegabytesOn(emptyBank);
    const bool within = full - empty <= LimitMegabytes;
    std::printf("%-50s %7.1f MB %7.1f MB %+6.1f %+6.0f%s\n", "peak memory of the browser, against an empty bank", full,
                empty, full - empty, LimitMegabytes, within ? "" : "  OVER");
    return within;
}
