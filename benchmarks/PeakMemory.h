// The peak memory of the real browser window. Each figure comes from a process of its own.
#pragma once

#include <QString>
#include <string_view>

// With this argument the program runs BrowseAndPrintPeak alone.
inline constexpr std::string_view BrowserArgument = "--browse";
// Opens the browser on the bank of the settings, looks at a question of every subject, and prints the peak in bytes.
int BrowseAndPrintPeak();

// Prints the line of the table, and returns whether the difference is within its limit. It installs the empty bank.
bool ComparePeaks(const QString& fullBank, const QString& emptyBank);
