/*
 * Checks the bank lock across real processes: a child takes a TBankLock, says a word and pauses,
 * while this process tries to get in. The parent must Listen for that word before it acts, or it
 * could run ahead of the lock.
 */
#include "bank/BankLock.h"
#include "desktop/Application.h"
#include "support/Fixtures.h"
#include "support/Gui.h"
#include "support/OtherProcess.h"

#include <QMessageBox>
#include <sys/stat.h>
#include <unistd.h>

using testing::AllOf;

namespace {

using EntryPoint = TBankTest;

TEST_F(EntryPoint, WaitsForNoProcessThatHoldsTheBankAndNoneThatDied)
{
    const QString directory = Bank.Directory();
    TOtherProcess other([&](const auto& say) {
        const TBankLock lock(directory);
        say(u"locked"_s);
        ::pause();
    });
    ASSERT_EQ(other.Listen(), u"locked"_s);
    int calls = 0;
    QString message;
    InModal([&] { RunEntryPoint([&](TLibraryContext&) { ++calls; }); },
            [&](QWidget& box) { message = static_cast<QMessageBox&>(box).text(); });
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(message, AllOf(Mentions(u"открыта в другой программе"_s), Mentions(directory)));

    // The child dies inside pause without unwinding its lock, so the next start must get past
    // whatever that leaves behind.
    other.Kill();
    RunEntryPoint([&](TLibraryContext&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(BankLock, AProtectedBankIsSharedByThoseWhoMayNotWriteIt)
{
    const QTemporaryDir bank;
    ::chmod(qUtf8Printable(bank.path()), 0555);
    // Permissions do not bind root.
    const auto reader = [&](const auto& say) {
        // Only the child changes user, so the parent can still chmod the directory below.
        if (::getuid() == 0 && ::setuid(65534) != 0)
            throw std::runtime_error("setuid failed");
        const TBankLock lock(bank.path());
        say(u"reading"_s);
        ::pause();
    };
    TOtherProcess first(reader);
    TOtherProcess second(reader);
    EXPECT_EQ(first.Listen(), u"reading"_s);
    EXPECT_EQ(second.Listen(), u"reading"_s);
    ::chmod(qUtf8Printable(bank.path()), 0755);
    // Both readers are still paused with their locks held, so a process that may write is refused.
    EXPECT_THROW(TBankLock{bank.path()}, TFileError);
}

} // namespace
