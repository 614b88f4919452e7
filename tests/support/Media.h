// Tiny media files, made on the spot, and a sound output to play them to. Without that output a test has no sound
// device.
#pragma once

#include <QByteArray>
#include <QSize>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace media {

using namespace std::chrono_literals;

// A video has ten frames a second: red ones in its first half, blue ones in its second.
inline constexpr QSize VideoSize(64, 48);
enum class WithSound : bool { No, Yes };

// The bytes of a file; all sound is one steady tone.
QByteArray Wav(std::chrono::milliseconds length = 1s);
QByteArray Mid(std::chrono::milliseconds length = 1s);
QByteArray Rmi(std::chrono::milliseconds length = 1s);
QByteArray Avi(std::chrono::milliseconds length = 1s, WithSound sound = WithSound::No);
QByteArray Mov(std::chrono::milliseconds length = 1s);

// Starts a private PulseAudio server, or PipeWire's in its place, with a null sink, for the rest of the process. Call
// it before any file is opened. Where no such server or no recorder is installed, it fails and names what is missing.
[[nodiscard]] testing::AssertionResult StartSoundSink();
// Runs `start`, then lets events through until something other than silence reaches the sink, or for five seconds.
bool IsHeard(const std::function<void()>& start);
// Runs `start`, then records the sink for `listen` and returns for how long something other than silence reached it.
std::chrono::milliseconds HeardFor(const std::function<void()>& start, std::chrono::milliseconds listen);

} // namespace media
