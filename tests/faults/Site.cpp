/*
 * Builds the site that the fault tests work on and puts it back between rounds. The constructor
 * installs it in a child process and keeps a copy in a folder beside it; Restore replaces the site
 * by that copy, and KeepAsStart replaces the copy by the site. EntryWindows gives the windows one
 * calling form, so that a test can run them in a loop.
 */
#include "faults/Site.h"

#include "bank/Layouts.h"
#include "composer/Ctrlmain.h"
#include "composer/rules/Target.h"
#include "editor/Facspec.h"
#include "editor/Group.h"
#include "editor/Specpred.h"
#include "editor/UnView.h"
#include "editor/Unnewbil.h"
#include "editor/Unnewprd.h"
#include "editor/Unnewtem.h"
#include "player/Unit7.h"
#include "shell/Installation.h"
#include "shell/Sample.h"
#include "support/OtherProcess.h"

#include <filesystem>

namespace {

void RunPlayer(TContext& context)
{
    player::TForm1 form(context);
    form.setWindowModality(Qt::ApplicationModal); // so that it is found like the libraries' windows
    form.show();
    // Waiting for events keeps the loop from spinning while the window is idle.
    while (form.isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void CopyDirectory(const QString& from, const QString& to)
{
    // Removed first: files added in a round would stay otherwise, and the copy fails on a file
    // that is already there.
    std::filesystem::remove_all(to.toStdString());
    std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive);
}

} // namespace

bool IsLongRun()
{
    return qgetenv("KAVNOR_FAULTS") == "long";
}

void Count(const char* what, qint64 number)
{
    std::printf("Count: %lld %s in %s\n", number, what, testing::UnitTest::GetInstance()->current_test_info()->name());
}

const std::vector<TEntryWindow> EntryWindows = {
    {"Questions", editor::RunNewBilet},
    {"Subjects", editor::RunNewPred},
    {"Topics", editor::RunNewTem},
    {"Faculties", editor::RunFacSpec},
    {"Groups", editor::RunGroup},
    {"Curricula", editor::RunSpecPred},
    {"Browser", [](TLibraryContext& context) { editor::RunView(context); }},
    {"Composer", [](TLibraryContext& context) { composer::RunControl(context, u"101"_s, u"0,"_s); }},
    {"SetBrowser",
     [](TLibraryContext& context) {
         composer::TFormViewChoice(context, nullptr).Browse(QDir().absoluteFilePath(u"Data0000.db"_s));
     }},
    {"Player", RunPlayer},
};

// Without the variable the seed is 0, so the draws are the same in each run.
TSiteTest::TSiteTest() : Random(qEnvironmentVariableIntValue("KAVNOR_FAULT_SEED"))
{
    // Set before the child process starts, so that it inherits the folder.
    qputenv("KAVNOR_CONFIG_DIR", SitePath({}).toUtf8());
    // Drawing the sample's picture may start threads, after which this process could not fork safely.
    EXPECT_EQ(TOtherProcess([this](auto&) { Install(); }).Listen(), QString());
    KeepAsStart();
}

void TSiteTest::KeepAsStart()
{
    CopyDirectory(SitePath({}), PathOf(u"start"_s));
}

void TSiteTest::Restore()
{
    CopyDirectory(PathOf(u"start"_s), SitePath({}));
    // The folder that was current may have gone with the old site, and relative names such as
    // Data0000.db would then lead nowhere.
    QDir::setCurrent(Work);
}

void TSiteTest::Install()
{
    shell::Install(SitePath(u"bank"_s));
    TLibraryContext context(Dialogs, Clock, 1);
    TBank& bank = context.Bank;
    shell::AddSample(bank, context.Settings);
    QDir().mkpath(EmptyDirectory);
    QDir().mkpath(Work);

    composer::CopyReturnTemplate(bank, {Work});
    composer::CopyQuestionTemplate(bank, {Work});
    TTable& questions = bank.Questions().Table();
    TTable data(DataPath, QuestionFields::Layout);
    data.AppendFrom(questions, questions.FindAll({}));
    data.First();
    data.Update({{QuestionFields::Picture, shell::SamplePicture()}});
    // Comes after the questions are in the data file, as the IDs are read from there.
    ReturnFile(ReturnPath).Fill({.DataFile = DataFileName(0)}, composer::IDsIn(DataPath));

    player::TPlayerSettings settings;
    settings.Complete();
    settings.Switch(player::Setting::Reopen, true);
    settings.SetText(player::Setting::ReturnPath, ReturnPath);
}
