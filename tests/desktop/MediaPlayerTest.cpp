/*
 * Drives the player through its buttons and methods with small media files made on the spot, and
 * judges it by the colour on the display, the sound heard and the messages shown. The shared
 * fixture puts a display and the player into one visible window and supplies the waits, since
 * playing advances while the event loop runs. One derived fixture starts a sound sink before its
 * tests; the other goes without it and runs its bodies in child processes. The last test stands
 * apart and checks where a separate video window is placed.
 */
#include "desktop/MediaPlayer.h"

#include "desktop/Layout.h"
#include "desktop/Pictures.h"
#include "storage/Files.h"
#include "support/Fixtures.h"
#include "support/Gui.h"
#include "support/Media.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class TPlayerTest : public TFolderTest
{
protected:
    TPlayerTest()
    {
        Display->setMinimumSize(100, 80);
        Window.setLayout(Column({Grow(Display), &Player}));
        Window.show();
        Player.SetDisplay(Display);
    }

    bool Open(const QString& name, const QByteArray& content)
    {
        WriteFile(PathOf(name), content);
        return Player.Open(PathOf(name));
    }

    // Whether the middle of the widget comes to have that colour.
    static bool Shows(QWidget& widget, QColor wanted)
    {
        // Retries while events are processed, because a frame arrives some time after the call
        // that asks for it. Green is not compared, and red and blue may each be off by up to 39,
        // so a decoded (230, 10, 20) still passes for red.
        return QTest::qWaitFor([&] {
            const QColor shown = widget.grab().toImage().pixelColor(widget.rect().center());
            return std::abs(shown.red() - wanted.red()) < 40 && std::abs(shown.blue() - wanted.blue()) < 40;
        });
    }

    bool ComesToRest()
    {
        // True at once if nothing is playing, so a test that must prove that playing began has to
        // check that first.
        return QTest::qWaitFor([&] { return !Player.IsPlaying(); }, 20000);
    }
    bool StandsAt(qint64 position)
    {
        // The stop is checked once and must hold already, while the position gets time to settle.
        // For 900, anything from 881 to 919 will do.
        return !Player.IsPlaying() && QTest::qWaitFor([&] { return std::abs(Player.Position() - position) < 20; });
    }

    TGuard Guard{Dialogs};
    QWidget Window;
    QWidget* Display = new QWidget;
    // Declared after Guard, which it is built from, and after Window, so that it is destroyed
    // before the window that became its parent and is not deleted as a child of it.
    TMediaPlayer Player{Guard};
};

class MediaPlayer : public TPlayerTest
{
protected:
    void SetUp() override { ASSERT_TRUE(media::StartSoundSink()); }
};

TEST_F(MediaPlayer, PlaysEverySoundFormatAloudToItsEndAndAgain)
{
    // The space, the # and the Cyrillic letters of the first name would break a path put unescaped
    // into a URL.
    for (const auto& [name, content] : {std::pair{u"тон #1.wav"_s, media::Wav(600ms)},
                                        {u"tone.mid"_s, media::Mid(600ms)},
                                        {u"tone.rmi"_s, media::Rmi(600ms)},
                                        {u"tone.avi"_s, media::Avi(600ms, media::WithSound::Yes)}}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Open(name, content));
        EXPECT_EQ(Player.FileName(), PathOf(name));
        EXPECT_FALSE(Player.IsPlaying());
        EXPECT_NEAR(Player.Length(), 600, 50);
        EXPECT_TRUE(media::IsHeard([&] { Click(Window, "btPlay"); }));
        EXPECT_TRUE(ComesToRest());
        // A gap, so that the tail of one playing is not taken for the sound of the next.
        QTest::qWait(300);
        EXPECT_TRUE(media::IsHeard([&] { Player.Play(0, Player.Length()); }));
        EXPECT_TRUE(ComesToRest());
        QTest::qWait(300);
    }
}

TEST_F(MediaPlayer, SoundGoesOnAfterAPauseOrAStep)
{
    for (const auto& [name, content] :
         {std::pair{u"tone.wav"_s, media::Wav(30s)}, {u"tone.avi"_s, media::Avi(30s, media::WithSound::Yes)}}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Open(name, content));
        // From the second round on, the file is still playing when the button is pressed, so
        // btPause pauses it here rather than resuming it.
        for (const char* button : {"btStep", "btPause", "btStep", "btStop", "btBack", "btPause"}) {
            Click(Window, button);
            QTest::qWait(300);
            const qint64 position = Player.Position();
            EXPECT_TRUE(media::IsHeard([&] { Click(Window, "btPlay"); })) << button;
            QTest::qWait(200);
            // Tells going on from starting over: from 3000, the player must be past 2900
            // afterwards. The 100 ms allow for a small slip back.
            EXPECT_GT(Player.Position(), position - 100) << button;
        }
    }
}

// A student reads the question before playing its sound, or pauses it for a while: all of it is heard still.
TEST_F(MediaPlayer, APlayAfterAWaitIsHeardWhole)
{
    using std::chrono::milliseconds;
    // The button is a std::string so that the == below compares text; two char pointers would
    // compare addresses.
    const std::tuple<QString, QByteArray, std::string> cases[] = {
        {u"a.wav"_s, media::Wav(1s), "btPrev"},
        {u"a.mid"_s, media::Mid(1s), "btPrev"},
        {u"a.avi"_s, media::Avi(1s, media::WithSound::Yes), "btPrev"},
        {u"a.wav"_s, media::Wav(1s), "btStep"},
        {u"a.avi"_s, media::Avi(1s, media::WithSound::Yes), "btStep"},
        {u"a.wav"_s, media::Wav(1s), "btPause"},
        {u"a.avi"_s, media::Avi(1s, media::WithSound::Yes), "btPause"},
        {u"a.mid"_s, media::Mid(1s), "btPause"},
    };
    for (const auto& [name, content, button] : cases) {
        SCOPED_TRACE(name.toStdString() + " " + button);
        ASSERT_TRUE(Open(name, content));
        milliseconds heard;
        if (button == "btPause") {
            // One recording spans the pause, so that sound a slow start pushes past it is counted too.
            heard = media::HeardFor(
                [&] {
                    Click(Window, "btPlay");
                    // The sound runs for 500 ms, rests for 1500 ms and plays its other half,
                    // ending near 2500 ms, well inside the recording of 4000 ms.
                    QTimer::singleShot(500ms, &Window, [&] { Click(Window, "btPause"); });
                    QTimer::singleShot(2000ms, &Window, [&] { Click(Window, "btPlay"); });
                },
                4000ms);
        } else {
            Click(Window, button.c_str());
            QTest::qWait(1500);
            heard = media::HeardFor([&] { Click(Window, "btPlay"); }, 2000ms);
        }
        // A step skips a tenth of the length, 100 of 1000 ms, so 900 ms remain to be heard.
        EXPECT_NEAR(heard.count(), button == "btStep" ? 900 : 1000, 120);
        EXPECT_TRUE(ComesToRest());
    }
}

TEST_F(MediaPlayer, ShowsTheFirstFramePlaysToTheLastAndReturns)
{
    for (const auto& [name, content] : {std::pair{u"a.avi"_s, media::Avi()}, {u"a.mov"_s, media::Mov()}}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Open(name, content));
        EXPECT_EQ(Player.VideoSize(), media::VideoSize);
        EXPECT_EQ(Window.findChild<TPictureBox*>(), nullptr);
        Player.ShowFirstFrame();
        EXPECT_TRUE(Shows(*Display, Qt::red));
        for (int round = 0; round < 2; ++round) {
            Click(Window, "btPlay");
            // In the second round the display still holds the blue last frame, so red proves that
            // playing started over.
            EXPECT_TRUE(Shows(*Display, Qt::red));
            EXPECT_TRUE(ComesToRest());
            EXPECT_TRUE(Shows(*Display, Qt::blue));
        }
        Click(Window, "btBack");
        EXPECT_TRUE(StandsAt(900));
        Player.ShowFirstFrame();
        EXPECT_TRUE(Shows(*Display, Qt::red));
        EXPECT_TRUE(StandsAt(0));
    }
    Player.Close();
    EXPECT_EQ(Window.findChild<TPictureBox*>(), nullptr);
    EXPECT_FALSE(Find(Window, "btPlay").isEnabled());
}

TEST_F(MediaPlayer, ButtonsPauseStopAndMove)
{
    ASSERT_TRUE(Open(u"a.avi"_s, media::Avi(10s, media::WithSound::Yes)));
    // Each step is a tenth of the 10 s, and the ends are limits: btBack at 0 stays at 0.
    const std::pair<const char*, int> moves[] = {{"btStep", 1000},  {"btStep", 2000}, {"btBack", 1000},
                                                 {"btNext", 10000}, {"btBack", 9000}, {"btPrev", 0},
                                                 {"btBack", 0}};
    for (const auto& [button, position] : moves) {
        Click(Window, button);
        EXPECT_TRUE(StandsAt(position)) << button << " went to " << Player.Position();
        EXPECT_TRUE(Shows(*Display, position < 5000 ? Qt::red : Qt::blue)) << button;
    }
    // btPause toggles only once playing has begun. It does nothing before btPlay, then pauses,
    // then resumes, and after btStop it has nothing to resume.
    const std::pair<const char*, bool> presses[] = {{"btPause", false}, {"btPlay", true},  {"btPause", false},
                                                    {"btPause", true},  {"btStop", false}, {"btPause", false}};
    for (const auto& [button, playing] : presses) {
        Click(Window, button);
        EXPECT_EQ(Player.IsPlaying(), playing) << button;
    }
}

TEST_F(MediaPlayer, PlaysOnlyTheRange)
{
    ASSERT_TRUE(Open(u"a.avi"_s, media::Avi(10s)));
    // The range straddles the change of colour at 5000, so blue at the end shows that playing
    // really crossed it.
    Player.Play(4700, 5300);
    EXPECT_TRUE(Player.IsPlaying());
    EXPECT_TRUE(ComesToRest());
    EXPECT_THAT(Player.Position(), testing::AllOf(testing::Ge(5300), testing::Lt(8000)));
    EXPECT_TRUE(Shows(*Display, Qt::blue));
}

TEST_F(MediaPlayer, VideoMovesBetweenDisplaysAndOutlivesOne)
{
    ASSERT_TRUE(Open(u"a.avi"_s, media::Avi(10s)));
    Click(Window, "btPlay");
    auto other = std::make_unique<QWidget>();
    other->show();
    Player.SetDisplay(other.get());
    other->resize(300, 200);
    EXPECT_TRUE(Shows(*other, Qt::red));
    EXPECT_EQ(Display->findChild<TPictureBox*>(), nullptr);

    // The display dies while it is still the one set. The next play has to fall back on a
    // top-level window that belongs to the player, and closing that window ends the playing.
    other.reset();
    Click(Window, "btPlay");
    auto* own = Player.findChild<TPictureBox*>();
    ASSERT_TRUE(own && own->isWindow() && own->isVisible());
    own->close();
    EXPECT_FALSE(Player.IsPlaying());
}

TEST_F(MediaPlayer, SaysWhyAFileDoesNotOpenAndStaysUsable)
{
    const QByteArray unplayable[] = {"",
                                     "junk of no format",
                                     "#EXTM3U\n#EXTINF:1,\nhttp://localhost/a.ts\n",
                                     media::Avi().left(100),
                                     media::Wav().left(30),
                                     media::Mov().left(5000),
                                     media::Mid().left(16)};
    for (const QByteArray& content : unplayable) {
        SCOPED_TRACE(testing::PrintToString(content));
        // Opening a good file first proves that the failure before left the player usable. It also
        // gives the IsOpen check below its meaning: a failed opening does not keep the former file
        // open.
        ASSERT_TRUE(Open(u"good.wav"_s, media::Wav()));
        EXPECT_FALSE(Open(u"bad.avi"_s, content));
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Не удалось воспроизвести медиа-файл\r"_s + PathOf(u"bad.avi"_s)));
        EXPECT_FALSE(Player.IsOpen());
    }
    for (const QString& path : {PathOf(u"gone.wav"_s), Folder.path(), u"http://localhost/a.wav"_s}) {
        EXPECT_FALSE(Player.Open(path));
        EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Медиа-файл не найден\r"_s + path));
    }
    Player.ShowFirstFrame();
    Player.Play(0, 100);
    EXPECT_FALSE(Player.IsPlaying());
}

TEST_F(MediaPlayer, ATimerMayOpenAnotherFileDuringAnOpening)
{
    // Fires in the event loop that runs while Open waits, so the second opening nests inside the
    // first. The later one wins: the outer call returns false, and the empty video size shows that
    // nothing of the AVI is left.
    QTimer::singleShot(0, &Player, [&] { EXPECT_TRUE(Open(u"second.wav"_s, media::Wav())); });
    EXPECT_FALSE(Open(u"first.avi"_s, media::Avi()));
    EXPECT_EQ(Player.FileName(), PathOf(u"second.wav"_s));
    EXPECT_TRUE(Player.VideoSize().isEmpty());
}

// The media system starts once in a process, so these run in one where no other test has started it.
class MediaPlayerDeathTest : public TPlayerTest
{
protected:
    // In this style the child starts the test program afresh for the one test, instead of being
    // forked from a process with threads and libraries already in place.
    MediaPlayerDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    static bool IsMediaSystemLoaded()
    {
        QFile libraries(u"/proc/self/maps"_s);
        return libraries.open(QIODevice::ReadOnly) && libraries.readAll().contains("libgstreamer");
    }

    void PlayWithoutSoundDevice()
    {
        Player.ShowFirstFrame();
        Player.Close();
        EXPECT_FALSE(IsMediaSystemLoaded());

        // A sound file has nothing left to play without a device, so it fails with a message,
        // whereas a video with sound opens and plays without one.
        EXPECT_FALSE(Open(u"a.wav"_s, media::Wav()));
        EXPECT_THAT(Dialogs.Take(), ElementsAre(Mentions(u"Нет звукового устройства"_s)));
        ASSERT_TRUE(Open(u"a.avi"_s, media::Avi(1s, media::WithSound::Yes)));
        EXPECT_TRUE(IsMediaSystemLoaded());
        Click(Window, "btPlay");
        EXPECT_TRUE(Shows(*Display, Qt::blue));
        EXPECT_TRUE(ComesToRest());
        EXPECT_THAT(Dialogs.Take(), ElementsAre());
    }

    void OpenWithoutPlugIns()
    {
        const QTemporaryDir none;
        // GStreamer reads these variables when it starts, so they must be set before the first
        // opening. The fresh registry path keeps a cached list of plug-ins from being used.
        qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", none.path().toUtf8());
        qputenv("GST_PLUGIN_PATH_1_0", none.path().toUtf8());
        qputenv("GST_REGISTRY_1_0", none.filePath(u"registry"_s).toUtf8());
        for (const auto& [name, content] : {std::pair{u"a.avi"_s, media::Avi()}, {u"a.wav"_s, media::Wav()}}) {
            EXPECT_FALSE(Open(name, content));
            EXPECT_THAT(Dialogs.Take(), ElementsAre(u"Не удалось воспроизвести медиа-файл\r"_s + PathOf(name)));
        }
    }
};

TEST_F(MediaPlayerDeathTest, StartsAtTheFirstOpeningAndPlaysVideoWithoutASoundDevice)
{
    // Expectations that fail in the child are not counted in the parent, so HasFailure becomes the
    // exit code: 0 for none, 1 otherwise. _Exit leaves without running destructors or exit
    // handlers.
    EXPECT_EXIT((PlayWithoutSoundDevice(), std::_Exit(HasFailure())), testing::ExitedWithCode(0), "");
}

TEST_F(MediaPlayerDeathTest, WithoutThePlugInsOfTheMediaSystemAFileIsUnplayable)
{
    EXPECT_EXIT((OpenWithoutPlugIns(), std::_Exit(HasFailure())), testing::ExitedWithCode(0), "");
}

TEST(VideoWindow, LeavesTheMediaButtonsInSightAndKeepsTheVideosShape)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A video too big for half the screen is scaled into that half: with 1920x1040 available,
    // 1920x1080 becomes 924x520. Buttons near the bottom send the window to the upper half, and
    // buttons near the top to the lower one.
    const struct
    {
        int ButtonsAt;
        QSize Video;
        QSize Shown;
        bool InUpperHalf;
    } cases[] = {
        {screen.bottom() - 30, media::VideoSize, media::VideoSize, true},
        {screen.top() + 100, media::VideoSize, media::VideoSize, false},
        {screen.bottom() - 30, {1920, 1080}, QSize(1920, 1080).scaled(screen.size() / 2, Qt::KeepAspectRatio), true},
        {screen.top() + 100, {1920, 1080}, QSize(1920, 1080).scaled(screen.size() / 2, Qt::KeepAspectRatio), false}};
    for (const auto& c : cases) {
        QWidget buttons;
        buttons.setGeometry(0, c.ButtonsAt, 200, 30);
        QWidget window;
        FitVideoWindow(&window, c.Video, &buttons);
        EXPECT_EQ(window.size(), c.Shown);
        const QRect placed = window.geometry();
        EXPECT_TRUE(screen.contains(placed));
        EXPECT_FALSE(placed.intersects(buttons.geometry()));
        EXPECT_EQ(placed.center().y() < screen.center().y(), c.InUpperHalf);
    }
}

} // namespace
