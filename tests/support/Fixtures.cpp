/*
 * Builds the surroundings of the tests and turns Qt texts, bytes and thrown errors into something
 * a test can print or compare. The fixtures build on each other: a folder, an installed bank
 * inside it, then sample data in that bank.
 */
#include "support/Fixtures.h"

#include "shell/Installation.h"
#include "shell/Sample.h"

#include <QDir>

namespace {

std::unique_ptr<TLibraryContext> InstalledContext(const QString& directory, TDialogs& dialogs, const TClock& clock)
{
    shell::Install(directory);
    return std::make_unique<TLibraryContext>(dialogs, clock, 1);
}

} // namespace

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << QString(text).replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s).toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.size() << " bytes " << testing::PrintToString(bytes.left(200).toStdString());
}

QString ErrorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const TError& error) {
        return error.Message();
    }
    ADD_FAILURE() << "No error was raised";
    return {};
}

TFolderTest::TFolderTest()
{
    // Runs before the members of derived fixtures are made, so their installation already sees
    // this directory.
    qputenv("KAVNOR_CONFIG_DIR", Folder.path().toUtf8());
}

QString TFolderTest::MakeDirectory(const QString& name) const
{
    QDir().mkpath(PathOf(name));
    return PathOf(name);
}

// OwnContext is declared before the references, so it exists when they are bound to its parts.
TBankTest::TBankTest()
    : OwnContext(InstalledContext(PathOf(u"bank"_s), Dialogs, Clock)), Context(*OwnContext), Settings(Context.Settings),
      Bank(Context.Bank)
{}

TSampleTest::TSampleTest()
{
    shell::AddSample(Bank, Settings);
}
