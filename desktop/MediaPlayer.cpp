#include "desktop/MediaPlayer.h"

#include "desktop/Layout.h"
#include "desktop/Pictures.h"
#include "desktop/Widgets.h"
#include "storage/Files.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <dlfcn.h>

using namespace std::chrono_literals;

namespace {

constexpr auto LoadTimeout = 20s; // the first start of the media system on a computer scans all its plug-ins
constexpr int StepsPerFile = 10;
constexpr std::chrono::milliseconds StallTime = 1s;

const QString Unplayable = u"Не удалось воспроизвести медиа-файл"_s;

enum class MediaType { Other, Sound, Video };

// Only these formats reach the media system: given a playlist under any name, it would go out to the network.
MediaType TypeOf(const QString& path)
{
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(12) : QByteArray();
    const QByteArray riffForm = head.startsWith("RIFF") ? head.mid(8) : QByteArray();
    if (riffForm == "WAVE" || riffForm == "RMID" || head.startsWith("MThd"))
        return MediaType::Sound;
    const QByteArrayList movieAtoms{"ftyp", "moov", "mdat", "wide", "free", "skip", "pnot"};
    return riffForm == "AVI " || movieAtoms.contains(head.mid(4, 4)) ? MediaType::Video : MediaType::Other;
}

// The engine takes these pieces of the media system for granted, and without them it crashes as it is made.
bool HasMediaSystem()
{
    static const bool has = [] {
        void* library = dlopen("libgstreamer-1.0.so.0", RTLD_LAZY);
        const auto symbol = [&](const char* name) { return library ? dlsym(library, name) : nullptr; };
        const auto init = reinterpret_cast<int (*)(int*, char***, void**)>(symbol("gst_init_check"));
        const auto find = reinterpret_cast<void* (*)(const char*)>(symbol("gst_element_factory_find"));
        const auto release = reinterpret_cast<void (*)(void*)>(symbol("gst_object_unref"));
        if (!init || !find || !release || !init(nullptr, nullptr, nullptr))
            return false;
        for (const char* element :
             {"uridecodebin", "decodebin", "videoconvert", "videoscale", "audioconvert", "audioresample", "volume"}) {
            void* factory = find(element);
            if (!factory)
                return false;
            release(factory);
        }
        return true;
    }();
    return has;
}

// Lets events through, but for the user's input, until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(5ms);
    QTimer::singleShot(LoadTimeout, &loop, &QEventLoop::quit);
    if (!condition())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return condition();
}

} // namespace

void FitVideoWindow(QWidget* window, QSize video, const QWidget* buttons)
{
    const QRect area = window->screen()->availableGeometry();
    const QSize room = area.size() / 2;
    if (video.width() > room.width() || video.height() > room.height())
        video.scale(room, Qt::KeepAspectRatio);
    window->resize(video);
    if (!buttons)
        return;
    QRect half = area;
    half.setHeight(room.height());
    if (buttons->mapToGlobal(buttons->rect().center()).y() < area.center().y())
        half.moveBottom(area.bottom());
    QRect frame({}, video);
    frame.moveCenter(half.center());
    window->move(frame.topLeft());
}

TMediaPlayer::TMediaPlayer(TGuard& guard, QWidget* parent) : QWidget(parent), Guard(guard)
{
    setToolTip(u"Управление мультимедиа"_s);
    setLayout(Row({
        AddButton("btPlay", QStyle::SP_MediaPlay,
                  [this] {
                      RangeEnd.reset();
                      Resume();
                  }),
        AddButton("btPause", QStyle::SP_MediaPause,
                  [this] {
                      if (Paused)
                          return Resume();
                      Paused = IsPlaying();
                      Halt();
                  }),
        AddButton("btStop", QStyle::SP_MediaStop, [this] { Stand(); }),
        AddButton("btNext", QStyle::SP_MediaSkipForward, [this] { StandAt(Length()); }),
        AddButton("btPrev", QStyle::SP_MediaSkipBackward, [this] { StandAt(0); }),
        AddButton("btStep", QStyle::SP_MediaSeekForward, [this] { StandAt(Position() + Length() / StepsPerFile); }),
        AddButton("btBack", QStyle::SP_MediaSeekBackward, [this] { StandAt(Position() - Length() / StepsPerFile); }),
    }));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
    UpdateButtons();
}

TMediaPlayer::~TMediaPlayer()
{
    Close();
}

QToolButton* TMediaPlayer::AddButton(const char* name, int icon, std::function<void()> action)
{
    auto* button = Named<QToolButton>(name);
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Guard.Connect(button, &QToolButton::clicked, this, std::move(action));
    Buttons << button;
    return button;
}

bool TMediaPlayer::Open(const QString& path, const QString& failureMessage)
{
    Close();
    bool opened = false;
    Guard.Run([&] {
        try {
            opened = Load(path);
        } catch (const TError&) {
            Close();
            if (!failureMessage.isEmpty())
                throw TError(failureMessage);
            throw;
        }
    });
    return opened;
}

// False when a timer's handler has closed the player, or given it another file, during the wait.
bool TMediaPlayer::Load(const QString& path)
{
    const std::optional<QString> found = FindFile(path);
    if (!found)
        throw TFileError(u"Медиа-файл не найден"_s, path);
    const MediaType type = TypeOf(*found);
    if (type == MediaType::Other)
        throw TFileError(Unplayable, path);

    const TCursorScope hourglass;
    if (!HasMediaSystem())
        throw TFileError(Unplayable, path);
    const bool audible = !QMediaDevices::audioOutputs().isEmpty();
    if (type == MediaType::Sound && !audible)
        throw TFileError(u"Нет звукового устройства, чтобы воспроизвести файл"_s, path);

    const QPointer engine = Engine = NewEngine(QUrl::fromLocalFile(QFileInfo(*found).absoluteFilePath()));

    const auto failed = [&] { return !engine || engine->error() != QMediaPlayer::NoError; };
    bool ready = WaitUntil([&] { return failed() || engine->mediaStatus() != QMediaPlayer::LoadingMedia; });
    if (ready && !failed()) {
        engine->pause();
        ready = WaitUntil([&] { return failed() || !engine->hasVideo() || !Frame.isNull(); });
    }
    if (!engine)
        return false;
    if (!ready || failed() || !(engine->hasVideo() || engine->hasAudio()))
        throw TFileError(Unplayable, path);

    File = path;
    FileLength = engine->duration();
    UpdateButtons();
    return true;
}

QMediaPlayer* TMediaPlayer::NewEngine(const QUrl& source)
{
    auto* engine = new QMediaPlayer(this);
    if (!QMediaDevices::audioOutputs().isEmpty())
        engine->setAudioOutput(new QAudioOutput(engine));
    engine->setVideoSink(new QVideoSink(engine));
    // The sink waits for this signal only a short while, then gives up on the file; the picture is made later, from
    // the newest frame, so that a busy computer drops frames instead.
    connect(engine->videoSink(), &QVideoSink::videoFrameChanged, engine, [this](const QVideoFrame& frame) {
        if (!frame.isValid() || Loading)
            return;
        if (!std::exchange(NewFrame, frame).isValid())
            QMetaObject::invokeMethod(this, &TMediaPlayer::ShowNewFrame, Qt::QueuedConnection);
    });
    engine->setSource(source);
    Follow(engine);
    WatchForTheEnd(engine);
    return engine;
}

void TMediaPlayer::ShowNewFrame()
{
    const QVideoFrame frame = std::exchange(NewFrame, {});
    if (!frame.isValid() || !Engine)
        return;
    Frame = frame.toImage();
    if (Screen)
        Screen->SetPicture(Frame);
}

void TMediaPlayer::Follow(QMediaPlayer* engine)
{
    // Queued, for the engine must not be moved or deleted from within its own signal.
    connect(
        engine, &QMediaPlayer::positionChanged, engine,
        [this] {
            if (RangeEnd && Position() >= *RangeEnd)
                Stand();
        },
        Qt::QueuedConnection);
    connect(
        engine, &QMediaPlayer::mediaStatusChanged, engine,
        [this] {
            if (Loading && Engine->mediaStatus() != QMediaPlayer::LoadingMedia)
                Start();
        },
        Qt::QueuedConnection);
    // While the file is being opened, its opening reports the failure.
    connect(engine, &QMediaPlayer::errorOccurred, this, [this, engine = QPointer(engine)] {
        QTimer::singleShot(0, this, [this, engine] {
            if (!engine || !IsOpen())
                return;
            const QString path = File;
            Close();
            Guard.RunUnasked([&] { throw TFileError(Unplayable, path); });
        });
    });
}

// Now and then the sound output plays a file out and never reports its end; the engine would count as playing for good.
void TMediaPlayer::WatchForTheEnd(QMediaPlayer* engine)
{
    auto* stall = new QTimer(engine);
    stall->setInterval(StallTime);
    connect(engine, &QMediaPlayer::playbackStateChanged, stall, qOverload<>(&QTimer::start));
    connect(engine, &QMediaPlayer::positionChanged, stall, [stall, last = qint64{0}](qint64 position) mutable {
        if (std::exchange(last, position) != position)
            stall->start();
    });
    connect(stall, &QTimer::timeout, engine, [this, stall] {
        stall->stop();
        if (!Loading && IsPlaying() && Position() > 0 && Length() - Position() < StallTime.count())
            StandAt(Length());
    });
}

void TMediaPlayer::Close()
{
    delete Engine;
    RemoveScreen();
    File.clear();
    Frame = {};
    NewFrame = {};
    FileLength = 0;
    Loading.reset();
    RangeEnd.reset();
    Paused = false;
    UpdateButtons();
}

qint64 TMediaPlayer::Length() const
{
    return IsOpen() ? FileLength : 0;
}

qint64 TMediaPlayer::Position() const
{
    if (!IsOpen())
        return 0;
    return Loading ? Loading->Position : Engine->position();
}

bool TMediaPlayer::IsPlaying() const
{
    if (!IsOpen())
        return false;
    return Loading ? Loading->Play : Engine->playbackState() == QMediaPlayer::PlayingState;
}

void TMediaPlayer::SetDisplay(QWidget* display)
{
    if (display == ChosenDisplay)
        return;
    RemoveScreen();
    ChosenDisplay = display;
    if (IsPlaying())
        ShowScreen();
}

void TMediaPlayer::Play(qint64 from, qint64 to)
{
    StandAt(from);
    if (!IsOpen() || to <= from)
        return;
    if (to < Length())
        RangeEnd = to;
    Resume();
}

void TMediaPlayer::ShowFirstFrame()
{
    StandAt(0);
}

// At the very end there is no frame left to show.
qint64 TMediaPlayer::LastMoment() const
{
    return std::max<qint64>(0, Length() - 1);
}

// Every play gets an engine of its own, with a new sound stream. One that has stood paused, even since the opening,
// has a clock that ran on meanwhile: its sound would come that much too late and be dropped.
void TMediaPlayer::Resume()
{
    Paused = false;
    // A new engine could not go on where a file that cannot be moved in was paused; its own engine can, for a pause
    // in the middle of playing keeps the clock in step.
    if (!Engine->isSeekable() && Engine->playbackState() == QMediaPlayer::PausedState && Position() > 0 &&
        Position() < LastMoment()) {
        ShowScreen();
        Engine->play();
        emit Playing();
        return;
    }
    Loading = TStart{.Position = Position() < LastMoment() ? Position() : 0, .Play = true};
    const QUrl source = Engine->source();
    delete Engine;
    NewFrame = {};
    Engine = NewEngine(source);
    ShowScreen();
    emit Playing();
}

// A file that is still loading takes no position. Once loaded, it is moved and played at once: paused in between,
// it would lose the start of its sound.
void TMediaPlayer::Start()
{
    const TStart start = *std::exchange(Loading, std::nullopt);
    Engine->setPosition(start.Position);
    if (start.Play)
        Engine->play();
    else
        Engine->pause();
}

void TMediaPlayer::Halt()
{
    if (Loading)
        Loading->Play = false;
    else if (IsPlaying())
        Engine->pause();
}

void TMediaPlayer::Stand()
{
    RangeEnd.reset();
    Paused = false;
    Halt();
}

void TMediaPlayer::StandAt(qint64 position)
{
    if (!IsOpen())
        return;
    Stand();
    if (!Loading)
        Engine->pause();
    MoveTo(position);
    ShowScreen();
}

void TMediaPlayer::MoveTo(qint64 position)
{
    position = std::clamp<qint64>(position, 0, LastMoment());
    if (Loading)
        Loading->Position = position;
    else
        Engine->setPosition(position);
}

void TMediaPlayer::ShowScreen()
{
    if (Frame.isNull())
        return;
    if (!Screen) {
        Screen = Named<TPictureBox>("Video", ChosenDisplay ? ChosenDisplay.data() : this);
        Screen->setAutoFillBackground(true);
        Screen->SetPicture(Frame);
        if (ChosenDisplay) {
            Screen->setAttribute(Qt::WA_TransparentForMouseEvents);
            Screen->setGeometry(ChosenDisplay->rect());
            ChosenDisplay->installEventFilter(this);
        } else {
            Screen->setWindowFlags(Qt::Tool);
            Screen->setAttribute(Qt::WA_ShowWithoutActivating);
            Screen->setWindowTitle(FileNameOf(File));
            FitVideoWindow(Screen, Frame.size(), this);
            Screen->installEventFilter(this);
        }
    }
    Screen->show();
}

void TMediaPlayer::RemoveScreen()
{
    if (ChosenDisplay)
        ChosenDisplay->removeEventFilter(this);
    delete Screen;
}

bool TMediaPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == ChosenDisplay && Screen)
        Screen->setGeometry(ChosenDisplay->rect());
    else if (event->type() == QEvent::Close && watched == Screen)
        Stand();
    return false;
}

void TMediaPlayer::UpdateButtons()
{
    for (QToolButton* button : std::as_const(Buttons))
        button->setEnabled(IsOpen());
}
