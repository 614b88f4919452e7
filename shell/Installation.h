// Puts in place what the libraries and the player expect: tables, templates and settings.
#pragma once

#include <QString>

namespace shell {

// In the user's data directory.
QString DefaultBankDirectory();

// Makes the tables and templates that the directory lacks and points the settings at it. It never replaces a table,
// nor a font that was chosen. It throws while another process works on the directory.
void Install(const QString& directory);

// Installs into the default directory unless the settings already name one.
void InstallOnFirstStart();

} // namespace shell
