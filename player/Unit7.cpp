#include "player/Unit7.h"

#include "desktop/InputFilter.h"
#include "desktop/Widgets.h"
#include "player/Aboutdl1.h"
#include "player/HandIn.h"
#include "player/Look.h"
#include "player/TextFont.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDialog>
#include <QScopedValueRollback>

using namespace std::chrono_literals;

namespace player {
namespace {

enum WindowState { Normal, Maximized, Minimized };

void RegisterTablePassword()
{
    constexpr const char* variable = "KAVNOR_TABLE_PASSWORD";
    if (const QString tablePassword = qEnvironmentVariable(variable); !tablePassword.isEmpty())
        AddSessionPassword(tablePassword);
}

void ShowAbout(QWidget* parent)
{
    TAboutBoxDlg{.ProductName = u"Kavnor"_s,
                 .Version = u"Версия " KAVNOR_VERSION ""_s,
                 .Makers = u"© Разработчики Kavnor"_s,
                 .Comments = u"Программа для выполнения тестовых заданий."_s}
        .Execute(parent);
}

} // namespace

// While it lives, the question on display is charged no time: the seconds kept are those left when the student asked.
// Its countdown runs on afterwards only if the student is still on it.
class TForm1::THeldClock
{
public:
    explicit THeldClock(TForm1& form) : Form(form), Holds(form.Attempt() && form.Attempt()->HoldTime())
    {
        if (Holds)
            Form.Timer1->stop();
    }
    ~THeldClock()
    {
        if (Holds && Form.Attempt()) {
            Form.Attempt()->ResumeTime();
            Form.ScheduleTick();
        }
    }
    Q_DISABLE_COPY_MOVE(THeldClock)

private:
    TForm1& Form;
    const bool Holds;
};

TForm1::TForm1(TContext& context)
    : Context(context), Dialogs(context.Dialogs), Guard(context.Guard), Commands(*this),
      Page(new TQuestionPage(context, Commands)), FormGrid(new TFormGrid(this)), Help(new THelpWindow(this)),
      Timer1(Named<QTimer>("Timer1", this))
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Kavnor"_s);
    UseLightPalette(this);
    setCentralWidget(Page);
    resize(StartSize);
    CenterOnScreen(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Commands.ShowToolbar->setChecked(true);
    ConnectCommands();
    Guard.Run([this] { FormCreate(); });
    OfferCommands();
}

void TForm1::showEvent(QShowEvent*)
{
    if (!std::exchange(Started, true))
        QTimer::singleShot(0, this, [this] { Guard.Run([this] { FormActivate(); }); });
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && Started) {
        const WindowState state = isMinimized() ? Minimized : isMaximized() ? Maximized : Normal;
        Guard.Run([&] { Settings.SetNumber(Setting::WindowState, state); });
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Page->Media().MainWindowActivated();
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!FormClose())
        event->ignore();
}

void TForm1::ConnectCommands()
{
    const auto on = [this](const QAction* command, auto handler) {
        Guard.Connect(command, &QAction::triggered, this, handler);
    };
    on(Commands.Open, &TForm1::ChooseOther);
    on(Commands.SaveAs, &TForm1::SaveAs);
    on(Commands.ChooseFont, &TForm1::ChooseFont);
    on(Commands.Print, &TForm1::Print);
    on(Commands.ChoosePrinter, [this] { Printout.ChoosePrinter(); });
    on(Commands.Exit, [this] { close(); });
    on(Commands.Find, [this] { Dialogs.Inform(u"Поиск реализован\rв следующих версиях"_s); });
    on(Commands.AutoAdvance, &TForm1::SwitchAutoAdvance);
    on(Commands.Reopen, [this](bool checked) { Settings.Switch(Setting::Reopen, checked); });
    on(Commands.Results, &TForm1::ShowResults);
    on(Commands.Help, [this] { Help->ShowIndex(); });
    on(Commands.About, [this] { ShowAbout(this); });
    on(Commands.Calculator, [] { StartCalculator(); });
    Guard.Connect(Commands.Media, &QAction::toggled, this, &TForm1::LoadMedia);
    connect(Commands.ShowToolbar, &QAction::toggled, Commands.Toolbar, &QWidget::setVisible);

    // These are disabled while no test is open.
    on(Commands.First, [this] { ShowQuestion(0); });
    on(Commands.Next, [this] { ShowQuestion(Test->Position() + 1); });
    on(Commands.Prior, [this] { ShowQuestion(Test->Position() - 1); });
    on(Commands.Last, [this] { ShowQuestion(Test->Count() - 1); });
    on(Commands.Information, [this] { Dialogs.Inform(Test->Information()); });
    Guard.Connect(&Page->Status(), &TStatusArea::PositionChosen, this, &TForm1::ShowQuestion);
    Guard.Connect(&Page->Status(), &TStatusArea::IndicatorClicked, this, &TForm1::ShowResults);

    Guard.Connect(Page, &TQuestionPage::Answered, this, &TForm1::MoveOn);
    Guard.Connect(Page, &TQuestionPage::Skipped, this, [this] {
        if (Test)
            ShowQuestion(Test->NextPosition());
    });
    connect(Page, &TQuestionPage::AnswerChanged, FormGrid, &TFormGrid::Refresh);
    Guard.Connect(FormGrid, &TFormGrid::Picked, this, &TForm1::JumpTo);
    Guard.Connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::FormCreate()
{
    RegisterTablePassword();
    Guard.Run([this] {
        if (!Settings.Complete())
            Dialogs.ShowError(u"Нет имени шрифта в ини-файле.\rПросмотр формул будет недоступен!"_s);
    });
    Page->SetFonts(LoadTextFont(Settings), FontNamed(Settings.Text(Setting::FontName)));
    Commands.ShowToolbar->setChecked(Settings.IsOn(Setting::Toolbar));
    Commands.Reopen->setChecked(Settings.IsOn(Setting::Reopen));
    AutoAdvance.Switch(Settings.IsOn(Setting::AutoAdvance));
    if (const int state = Settings.Number(Setting::WindowState); state == Maximized || state == Minimized)
        setWindowState(state == Maximized ? Qt::WindowMaximized : Qt::WindowMinimized);
}

void TForm1::FormActivate()
{
    const QString directory = Settings.Text(Setting::Directory);
    const auto lastFile = FindFile(Settings.Text(Setting::ReturnPath));
    if (!directory.isEmpty() && !QFileInfo(directory).isDir()) {
        Dialogs.Warn(u"Не могу найти директорию "_s + directory);
    } else if (Commands.Reopen->isChecked() && lastFile) {
        OpenTest(*lastFile, std::max(Settings.Number(Setting::QuestionNumber), 1) - 1);
        return;
    }
    ChooseTest(OnCancel::Exit);
}

// A step that fails does not cost the later ones. Only a copy that has failed keeps the window open, so that the
// student can still hand the work in.
bool TForm1::FormClose()
{
    const THeldClock held(*this);
    Page->SaveDraft();
    bool copied = true;
    Guard.Run([&] { copied = IsClose(); });
    if (!copied)
        return false;
    if (Test)
        Guard.Run([this] { Test->SaveTime(); });
    Guard.Run([this] { SaveSettings(); });
    CloseTest();
    Help->close();
    return true;
}

void TForm1::SaveSettings()
{
    // These are read only as a test opens; without one, the switches say nothing of the student's choice.
    if (Test) {
        Settings.Switch(Setting::Media, Commands.Media->isChecked());
        Settings.Switch(Setting::NotKnow, Commands.NotKnow->isChecked());
        Settings.Switch(Setting::Picture, Commands.Picture->isChecked());
        Settings.SetNumber(Setting::QuestionNumber, Test->Position() + 1);
    }
    Settings.Switch(Setting::AutoAdvance, AutoAdvance.IsOn());
    Settings.Switch(Setting::Toolbar, Commands.ShowToolbar->isChecked());
}

bool TForm1::ChooseTest(OnCancel onCancel)
{
    const auto chosen = Dialogs.ChooseFileToOpen({.Title = u"Открыть базу ret*.*"_s,
                                                  .Filter = u"Билет|ret*.db"_s,
                                                  .Directory = Settings.Text(Setting::Directory)});
    if (chosen && FindFile(*chosen))
        return OpenTest(*chosen, 0);
    if (chosen)
        Dialogs.Warn(u"Не могу найти файл "_s + *chosen);
    else if (onCancel == OnCancel::Exit)
        Quit();
    return false;
}

// The work of the test that is open is offered before another can take its place: an answer with feedback, typed and
// not left, may have finished it.
void TForm1::ChooseOther()
{
    Page->SaveDraft();
    if (!Test || IsAnswer())
        ChooseTest(OnCancel::Stay);
}

bool TForm1::OpenTest(const QString& path, int position)
{
    // The file to open may be the one that is open now, so its time must be on disk first.
    if (Test)
        Guard.Run([this] { Test->SaveTime(); });
    std::unique_ptr<TOpenTest> opened;
    try {
        opened = std::make_unique<TOpenTest>(path, Context.Clock, TimesLeft);
    } catch (const TMissingQuestionFile& missing) {
        Dialogs.Warn(missing.Message());
        // The test that is still open may be done: closing offers it.
        close();
        return false;
    } catch (const TTableError& damage) {
        Dialogs.ShowError(damage.Message());
        return false;
    }

    CloseTest();
    Test = std::move(opened);
    setWindowTitle(u"Kavnor - %1 - %2"_s.arg(FileNameOf(Test->Path()), Test->Header().Student.FullName()));
    Page->Status().ShowPosition(0, Test->Count());
    Guard.Run([this] {
        AutoAdvance.Follow(false);
        for (const auto& [command, setting] : {std::pair(Commands.Media, Setting::Media),
                                               {Commands.Picture, Setting::Picture},
                                               {Commands.NotKnow, Setting::NotKnow}})
            command->setChecked(command->isChecked() || Settings.IsOn(setting));
        Settings.SetText(Setting::Directory, DirectoryOf(Test->Path()));
        Settings.SetText(Setting::ReturnPath, Test->Path());
    });
    OfferCommands();

    // No question is on display yet, so these cost the student no time and give none.
    Dialogs.Inform(Test->Information());
    if (Test->ResultCount() < Test->Count())
        Dialogs.Warn(u"В файле есть место только для %1 ответов из %2"_s.arg(Test->ResultCount()).arg(Test->Count()));
    ShowQuestion(position);
    IsAnswer();
    return true;
}

bool TForm1::IsAnswer()
{
    if (!Test || !Test->WorkDone() || SaveOffered)
        return Test != nullptr;
    const THeldClock held(*this);
    return OfferToHandIn();
}

bool TForm1::OfferToHandIn()
{
    Reply reply = Reply::Ignore;
    {
        // It comes on its own, perhaps while the student is typing.
        const auto unasked = Dialogs.Unasked();
        reply = OfferCopy(Dialogs, *Test, Buttons::YesAbortIgnore);
    }
    if (reply == Reply::Abort) {
        Quit();
        return false;
    }
    if (reply == Reply::Yes && !SaveCopy(Dialogs, *Test))
        return true;
    SaveOffered = true;
    const bool replaced = reply == Reply::Yes && ChooseTest(OnCancel::Exit);
    return Test && !replaced;
}

// Offered whenever the work is done: the finishing question may not have come, as the last answer needed no commit, or
// its copy failed.
bool TForm1::IsClose()
{
    if (Test && Test->WorkDone() && !Quitting && OfferCopy(Dialogs, *Test, Buttons::YesNo) == Reply::Yes)
        return SaveCopy(Dialogs, *Test);
    return true;
}

void TForm1::SaveAs()
{
    SaveOffered = true;
    if (Test && Test->WorkDone()) {
        const THeldClock held(*this);
        IsClose();
    } else
        Dialogs.Warn(u"Работа в текущем сеансе не завершена"_s);
}

// Ends the program without another offer to save.
void TForm1::Quit()
{
    const QScopedValueRollback quitting(Quitting, true);
    close();
}

void TForm1::CloseTest()
{
    Timer1->stop();
    FormGrid->Clear();
    Page->Clear();
    Page->Media().Close();
    Test.reset();
    SaveOffered = false;
    OfferCommands();
}

void TForm1::ShowQuestion(int position)
{
    // The change that is under way may let events through; it is seen to its end.
    if (ChangingQuestion)
        return Page->Status().ShowPosition(Test->Position(), Test->Count());
    // Leaving a question counts as committing what stands in its field, for the finishing test too: an answer with
    // feedback has no other commit.
    if (Attempt()) {
        Page->SaveDraft();
        if (!IsAnswer())
            return;
    }
    if (ChangeQuestion(position))
        IsAnswer();
}

bool TForm1::ChangeQuestion(int position)
{
    const QScopedValueRollback changing(ChangingQuestion, true);
    // What the change has to say comes unasked: the time of a question may run out while the student types.
    const auto unasked = Dialogs.Unasked();
    Timer1->stop();
    Page->Clear();
    Guard.Run([this] { Test->Leave(); });
    Guard.Run([&] { Test->GoTo(position); });
    Page->Status().ShowPosition(Test->Position(), Test->Count());
    // Opening the media may take a while, or ask for the file, so it comes before the question and its countdown.
    LoadMedia();
    if (!Attempt())
        return false;
    Guard.Run([this] { Attempt()->Begin(); });
    Page->Present(*Attempt());
    ScheduleTick();

    bool switchedOn = false;
    Guard.Run([&] { switchedOn = AutoAdvance.Follow(Attempt()->Question().IDNext != NoLink); });
    OfferCommands();
    return switchedOn;
}

void TForm1::MoveOn()
{
    ShowQuestion(Test->NextPosition());
}

void TForm1::Timer1Timer()
{
    ScheduleTick();
    if (!Attempt())
        return;
    // Under another handler the clock runs on and locks the question; the first tick after it catches up.
    if (Guard.Depth() > 1)
        Attempt()->CheckTime();
    else if (Attempt()->Countdown().RanOut())
        LeaveExpired();
    else
        Page->Refresh();
}

void TForm1::LeaveExpired()
{
    Timer1->stop();
    Guard.RunUnasked([this] { Test->SaveTime(); });
    // The keys that were pressed in time and are still waiting count, and may themselves end the question.
    TInputFilter::EndTyping(Attempt()->Countdown().Overdue());
    QCoreApplication::processEvents();
    if (!Attempt() || !Attempt()->Countdown().RanOut())
        return;
    Attempt()->CheckTime();
    Page->SaveDraft();
    Page->Refresh();
    MoveOn();
}

void TForm1::ScheduleTick()
{
    if (Attempt() && Attempt()->Countdown().IsRunning())
        Timer1->start(1s - Attempt()->Countdown().Fraction());
}

void TForm1::SwitchAutoAdvance(bool on)
{
    AutoAdvance.Switch(on);
    OfferCommands();
    if (on)
        IsAnswer();
}

void TForm1::OfferCommands()
{
    Commands.Offer(Test != nullptr, AutoAdvance.IsOn());
    Commands.AutoAdvance->setEnabled(!AutoAdvance.IsForced());
    Page->Status().Offer(Test != nullptr, AutoAdvance.IsOn());
}

void TForm1::LoadMedia()
{
    if (Attempt())
        Page->Media().Load(Attempt()->Question(), DirectoryOf(Test->Path()));
}

void TForm1::ShowResults()
{
    if (Test)
        FormGrid->Present(*Test, Page->TextFont());
}

void TForm1::JumpTo(int position)
{
    activateWindow();
    if (!AutoAdvance.IsOn())
        ShowQuestion(position);
}

void TForm1::ChooseFont()
{
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, Page->TextFont(), this, {}, QFontDialog::DontUseNativeDialog);
    Page->SetFonts(font, font);
    SaveTextFont(Settings, font);
}

void TForm1::Print()
{
    if (!Attempt() || Attempt()->Countdown().RemainingTime() != 0)
        return;
    Printout.Print(*Test, Page->TextFont(), [this](int position, const TQuestion& question) {
        return position == Test->Position() ? Page->ListedAnswers()
                                            : ShuffledAnswers(question, Commands.NotKnow->isChecked(), Context.Random);
    });
}

} // namespace player
