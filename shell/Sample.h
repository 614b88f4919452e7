// A small bank for a first try, and for the tests.
#pragma once

#include "bank/Bank.h"

namespace shell {

// Adds three subjects with their topics and questions, and two groups with their students. A bank that already has a
// subject, a question or a faculty is left alone; returns whether the sample was added.
bool AddSample(TBank& bank, TMainSettings& settings);

// Writes into `directory` a test in learning mode for the first student of the sample, on the sample's mechanics, and
// sets the player to open it. Returns the path of its return file.
QString AddSampleTest(TBank& bank, const QString& directory);

// A BMP file of 320 by 160 pixels with a circle, a square and a triangle, from left to right.
QByteArray SamplePicture();

} // namespace shell
