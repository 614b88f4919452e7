/*
 * Composes small sound and video files in memory from nested chunks or atoms, and runs a private
 * sound server whose null sink can be recorded. Builders work from the inside out, because each
 * container states the size of its finished body. StartSoundSink must have succeeded before
 * IsHeard or HeardFor can record anything: it starts the server and points this process, and the
 * recorders it starts, to the server's socket. The waiting is done in an event loop, so that
 * playback in this process can go on meanwhile.
 */
#include "support/Media.h"

#include "storage/Text.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <csignal>
#include <list>
#include <sys/prctl.h>

using std::chrono::milliseconds;

namespace media {
namespace {

constexpr int SampleRate = 8000; // one byte a sample
constexpr int FrameRate = 10;
constexpr int Width = VideoSize.width();
constexpr int Height = VideoSize.height();
// 9216 bytes. A row has 192, a multiple of four, so the rows need none of the padding that AVI
// asks for; another width might.
constexpr int FrameBytes = Width * Height * 3;

// Appends the values one after the other in the byte order that `ordered` gives. They are cut to
// the width of Number, so -1 becomes all one bits.
template <class Number>
QByteArray Numbers(std::initializer_list<qint64> values, Number (*ordered)(Number))
{
    QByteArray bytes;
    for (const qint64 value : values) {
        const Number number = ordered(static_cast<Number>(value));
        bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    return bytes;
}

QByteArray Little16(std::initializer_list<qint64> values)
{
    return Numbers<quint16>(values, qToLittleEndian);
}
QByteArray Little32(std::initializer_list<qint64> values)
{
    return Numbers<quint32>(values, qToLittleEndian);
}
QByteArray Big16(std::initializer_list<qint64> values)
{
    return Numbers<quint16>(values, qToBigEndian);
}
QByteArray Big32(std::initializer_list<qint64> values)
{
    return Numbers<quint32>(values, qToBigEndian);
}
QByteArray Zeros(qsizetype count)
{
    return {count, '\0'};
}

// A RIFF chunk is padded to an even length, but its size field leaves out both the padding and the
// 8 bytes of name and size: a body of 3 bytes states 3 and takes 12.
QByteArray Chunk(const char* name, const QByteArray& body)
{
    return name + Little32({body.size()}) + body + Zeros(body.size() % 2);
}

// Unlike a RIFF chunk, an atom counts its own 8 bytes in its size, which comes before the name,
// and it has no padding.
QByteArray Atom(const char* name, const QByteArray& body)
{
    return Big32({body.size() + 8}) + name + body;
}

// Uncompressed sound in one channel of 8 bits. Sample rate and bytes a second are equal because a
// sample is one byte.
QByteArray SoundFormat()
{
    return Little16({1, 1}) + Little32({SampleRate, SampleRate}) + Little16({1, 8});
}

// A square wave with a period of 20 samples, 400 Hz, swinging evenly about 0x80, the silence of
// 8-bit sound. Only whole periods are written: 1000 ms gives 400 of them, 8000 bytes.
QByteArray Tone(milliseconds length)
{
    return (QByteArray(10, '\x40') + QByteArray(10, '\xC0')).repeated(length.count() * SampleRate / 1000 / 20);
}

// Rounds down: 1000 ms gives 10 frames, and less than 100 ms gives none.
qint64 FrameCount(milliseconds length)
{
    return length.count() * FrameRate / 1000;
}

enum class PixelOrder { Rgb, Bgr };

QByteArray Frame(qint64 index, qint64 count, PixelOrder order)
{
    // Of an odd count the blue half gets the extra frame: 5 frames are 2 red and 3 blue.
    const bool red = index < count / 2;
    // Red in RGB and blue in BGR are the same bytes, so the two conditions are compared with each
    // other: a red BGR frame gives true == false and takes the second string.
    return QByteArray::fromHex(red == (order == PixelOrder::Rgb) ? "ff0000" : "0000ff").repeated(Width * Height);
}

// The child ends with the tests, even if they crash.
void StartChild(QProcess& process, const QString& program, const QStringList& arguments)
{
    // Runs in the child between fork and exec, and the setting outlasts the exec. Linux ties it to
    // the thread that forked, so that thread must live as long as the child is needed.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw std::runtime_error("Cannot start " + program.toStdString());
}

void StopChild(QProcess& process)
{
    process.kill();
    process.waitForFinished();
}

// As the program's own event loop does: the media system answers slowly to one that sleeps between its rounds.
void RunEventsUntil(const std::function<bool()>& condition, milliseconds timeout)
{
    QEventLoop loop;
    QTimer poll;
    // The condition is looked at on each tick of the timer, not before the first one. The caller
    // is not told whether it or the timeout ended the loop.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(5ms);
    // With the loop as its context, a shot still pending when the loop is destroyed is dropped.
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
}

bool IsInstalled(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Where PipeWire serves sound in place of PulseAudio, these three together serve the same protocol.
const QStringList PipeWire = {u"pipewire"_s, u"pipewire-pulse"_s, u"wireplumber"_s};

// The server runs with a null sink on a socket in a folder of its own, and reads none of the user's settings.
class TSoundServer
{
public:
    // Returns only when the server's socket exists. If it throws, the destructor does not run, but
    // the QProcess members still kill their children as they are destroyed.
    TSoundServer()
    {
        const QString socket = Home.filePath(u"socket"_s);
        Environment = QProcessEnvironment::systemEnvironment();
        for (const QString& variable : {u"HOME"_s, u"PULSE_RUNTIME_PATH"_s, u"PULSE_STATE_PATH"_s, u"XDG_CONFIG_HOME"_s,
                                        u"XDG_STATE_HOME"_s, u"XDG_RUNTIME_DIR"_s, u"PIPEWIRE_RUNTIME_DIR"_s})
            Environment.insert(variable, Home.path());
        for (const QString& variable : {u"DBUS_SESSION_BUS_ADDRESS"_s, u"PIPEWIRE_REMOTE"_s})
            Environment.remove(variable);
        if (IsInstalled(u"pulseaudio"_s))
            StartPulseAudio(socket);
        else
            StartPipeWire(socket);
        if (!QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000))
            throw std::runtime_error("No sound server: " + Servers.back().readAllStandardError().toStdString());
        // Set in this process, so that clients here and the recorders, which inherit the
        // environment, connect to this server.
        qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
    }
    ~TSoundServer()
    {
        for (QProcess& server : Servers)
            StopChild(server);
    }
    Q_DISABLE_COPY_MOVE(TSoundServer)

private:
    void StartPulseAudio(const QString& socket)
    {
        // Without rewinds the sink works in short blocks, so sound starts at once.
        Start(u"pulseaudio"_s, {u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"--disable-shm"_s,
                                u"--load=module-null-sink norewinds=1"_s,
                                u"--load=module-native-protocol-unix auth-anonymous=1 socket="_s + socket});
    }

    // The distribution's settings, with a null sink added and the session manager looking for no devices.
    void StartPipeWire(const QString& socket)
    {
        // The node's name matters: the recorders listen to its monitor as null.monitor.
        Write(u"pipewire/pipewire.conf.d/null.conf"_s,
              u"context.objects = [ { factory = adapter args = { factory.name = support.null-audio-sink "
              "node.name = \"null\" media.class = Audio/Sink audio.position = [ FL FR ] } } ]\n"_s);
        Write(u"pipewire/pipewire-pulse.conf.d/socket.conf"_s,
              u"pulse.properties = { server.address = [ \"unix:%1\" ] }\n"_s.arg(socket));
        Write(u"wireplumber/main.lua.d/90-enable-all.lua"_s,
              u"default_access.properties[\"enable-flatpak-portal\"] = false\nload_module(\"metadata\")\n"
              "default_access.enable()\ndevice_defaults.enable()\nstream_defaults.enable()\n"_s);
        Write(u"wireplumber/bluetooth.lua.d/90-enable-all.lua"_s, {});
        Start(PipeWire[0], {});
        // The other two connect to this socket, so they are started only once it is there.
        if (!QTest::qWaitFor([&] { return QFile::exists(Home.filePath(u"pipewire-0"_s)); }, 20000))
            throw std::runtime_error("No sound server: " + Servers.front().readAllStandardError().toStdString());
        // The session manager goes first and pipewire-pulse last, since it is the latter's socket
        // that the constructor waits for.
        Start(PipeWire[2], {});
        Start(PipeWire[1], {});
    }

    void Start(const QString& program, const QStringList& arguments)
    {
        QProcess& server = Servers.emplace_back();
        server.setProcessEnvironment(Environment);
        StartChild(server, program, arguments);
    }

    void Write(const QString& name, const QString& text) const
    {
        const QString path = Home.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Empty text writes 0 bytes, which is no error, and so leaves an empty file.
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            throw std::runtime_error("Cannot write " + path.toStdString());
    }

    // Declared before the servers and therefore destroyed after them, so the folder outlives the
    // processes that use it.
    QTemporaryDir Home;
    QProcessEnvironment Environment;
    // A list, because a QProcess can be neither copied nor moved, and elements of a list stay
    // where they are.
    std::list<QProcess> Servers;
};

} // namespace

QByteArray Wav(milliseconds length)
{
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", SoundFormat()) + Chunk("data", Tone(length)));
}

QByteArray Mid(milliseconds length)
{
    // At 500 ticks to a quarter note and the default tempo, a tick is a millisecond.
    const QByteArray wait = Big16({0x8000 | (length.count() / 128) << 8 | length.count() % 128});
    const QByteArray track = QByteArray::fromHex("00c013 0090457f") + wait + QByteArray::fromHex("804500 00ff2f00");
    return "MThd" + Big32({6}) + Big16({0, 1, 500}) + "MTrk" + Big32({track.size()}) + track;
}

QByteArray Rmi(milliseconds length)
{
    return Chunk("RIFF", "RMID" + Chunk("data", Mid(length)));
}

QByteArray Avi(milliseconds length, WithSound sound)
{
    const qint64 frames = FrameCount(length);
    // The count is in units of the rate, over a scale of 1: 10 frames at 10 a second, or 8000
    // samples at 8000 a second, both last one second.
    const auto stream = [](const char* type, qint64 rate, qint64 count, qint64 sampleSize, const QByteArray& format) {
        const QByteArray header = type + Little32({0, 0, 0, 0, 1, rate, 0, count, 0, -1, sampleSize, 0, 0});
        return Chunk("LIST", "strl" + Chunk("strh", header) + Chunk("strf", format));
    };
    const qint64 streamCount = sound == WithSound::Yes ? 2 : 1;
    QByteArray headers = Chunk(
        "avih", Little32({1000000 / FrameRate, 0, 0, 0x10, frames, 0, streamCount, 0, Width, Height}) + Zeros(16));
    headers += stream("vids", FrameRate, frames, 0,
                      Little32({40, Width, Height}) + Little16({1, 24}) + Little32({0, FrameBytes}) + Zeros(16));
    if (sound == WithSound::Yes)
        headers += stream("auds", SampleRate, Tone(length).size(), 1, SoundFormat());

    QByteArray movie = "movi";
    QByteArray index;
    const auto add = [&](const char* name, const QByteArray& data) {
        // The offset is taken before the data is appended and counts from the word "movi", so the
        // first frame stands at 4 and, without sound, the second at 4 + 8 + 9216 = 9228.
        index += name + Little32({0x10, movie.size(), data.size()});
        movie += Chunk(name, data);
    };
    for (qint64 i = 0; i < frames; ++i) {
        add("00db", Frame(i, frames, PixelOrder::Bgr));
        // Each frame is followed by its own 100 ms of sound, 800 bytes. For lengths in whole
        // tenths of a second the pieces add up to the size stated in the header.
        if (sound == WithSound::Yes)
            add("01wb", Tone(milliseconds(1000 / FrameRate)));
    }
    return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + headers) + Chunk("LIST", movie) + Chunk("idx1", index));
}

QByteArray Mov(milliseconds length)
{
    // 1.0 as a fixed-point number with 16 bits after the point.
    constexpr qint64 One = 0x10000;
    const qint64 frames = FrameCount(length);
    QByteArray pictures;
    for (qint64 i = 0; i < frames; ++i)
        pictures += Frame(i, frames, PixelOrder::Rgb);

    // Built ahead of the rest because the sample table needs its size: the pictures start after
    // these 20 bytes and the 8 of the "mdat" header, at 28. Anything put between the two would
    // shift that offset.
    const QByteArray start = Atom("ftyp", "qt  " + Zeros(4) + "qt  ");
    const QByteArray format = Big32({0, 1}) + Zeros(16) + Big16({Width, Height}) + Big32({72 * One, 72 * One, 0}) +
                              Big16({1}) + Zeros(32) + Big16({24, -1});
    // All frames lie in a single chunk, have one size and last one tick each, so each table needs
    // just one entry. The time scale is the frame rate, which makes a tick a tenth of a second.
    const QByteArray samples = Atom("stsd", Big32({0, 1}) + Atom("raw ", format)) +
                               Atom("stts", Big32({0, 1, frames, 1})) + Atom("stsc", Big32({0, 1, 1, frames, 1})) +
                               Atom("stsz", Big32({0, FrameBytes, frames})) +
                               Atom("stco", Big32({0, 1, start.size() + 8}));
    const QByteArray video = Atom("mdhd", Big32({0, 0, 0, FrameRate, frames, 0})) +
                             Atom("hdlr", Zeros(4) + "mhlrvide" + Zeros(13)) +
                             Atom("minf", Atom("vmhd", Zeros(12)) + Atom("stbl", samples));
    // The identity matrix. Its last number has 30 bits after the point instead of 16, hence the
    // shift.
    const QByteArray matrix = Big32({One, 0, 0, 0, One, 0, 0, 0, One << 14});
    const QByteArray track =
        Atom("tkhd", Big32({3, 0, 0, 1, 0, frames}) + Zeros(16) + matrix + Big32({Width * One, Height * One})) +
        Atom("mdia", video);
    const QByteArray header =
        Atom("mvhd", Big32({0, 0, 0, FrameRate, frames, One}) + Zeros(12) + matrix + Zeros(24) + Big32({2}));
    return start + Atom("mdat", pictures) + Atom("moov", header + Atom("trak", track));
}

testing::AssertionResult StartSoundSink()
{
    // The check's packages bring them, beside whichever of the two servers the computer has.
    if (!IsInstalled(u"pulseaudio"_s) && !std::ranges::all_of(PipeWire, IsInstalled))
        return testing::AssertionFailure()
               << "No sound sink: neither pulseaudio nor pipewire-pulse with wireplumber is installed";
    if (!IsInstalled(u"parec"_s))
        return testing::AssertionFailure() << "No sound sink: the recorder parec is not installed";
    // Started by the first call that gets here and stopped at exit; later calls share it. If the
    // start throws, the next call tries again.
    static const TSoundServer server;
    return testing::AssertionSuccess();
}

bool IsHeard(const std::function<void()>& start)
{
    QProcess recorder;
    StartChild(recorder, u"parec"_s, {u"--device=null.monitor"_s, u"--latency-msec=20"_s});
    // The monitor delivers silence too, so the first bytes show that recording is under way.
    // Without this wait a short sound could be over before the recorder listens.
    recorder.waitForReadyRead();
    start();
    bool heard = false;
    // Silence from the null sink is all zero bytes, so whatever is left after removing them is
    // sound.
    RunEventsUntil([&] { return heard = heard || !recorder.readAll().replace('\0', "").isEmpty(); }, 5s);
    StopChild(recorder);
    return heard;
}

milliseconds HeardFor(const std::function<void()>& start, milliseconds listen)
{
    constexpr int Rate = 8000;
    constexpr int BlockSamples = Rate / 100;
    QProcess recorder;
    StartChild(recorder, u"parec"_s,
               {u"--device=null.monitor"_s, u"--latency-msec=20"_s, u"--format=s16le"_s, u"--channels=1"_s,
                u"--rate="_s + QString::number(Rate)});
    recorder.waitForReadyRead();
    // Drops what was recorded before the start.
    recorder.readAll();
    start();
    // Never true, so the whole listening time passes.
    RunEventsUntil([] { return false; }, listen);
    const QByteArray recorded = recorder.readAll();
    StopChild(recorder);

    // A tone passes through zero, so it is counted in blocks of 10 ms, each of them heard when any of its samples is.
    const auto* samples = reinterpret_cast<const qint16*>(recorded.constData());
    const qsizetype count = recorded.size() / 2;
    qint64 sounding = 0;
    // Blocks of 80 samples; a shorter rest at the end is not counted.
    for (qsizetype block = 0; block + BlockSamples <= count; block += BlockSamples) {
        // Out of 32767, so faint noise passes for silence while the tone, at about half of full
        // scale, is well above it.
        const auto loud = [](qint16 sample) { return std::abs(qFromLittleEndian(sample)) > 1000; };
        sounding += std::any_of(samples + block, samples + block + BlockSamples, loud) ? 1 : 0;
    }
    // 37 sounding blocks give 370 ms, wherever in the recording they lie.
    return milliseconds(sounding * 1000 / 100);
}

} // namespace media
