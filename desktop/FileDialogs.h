// What every file dialog of the application, Qt's own among them, is made to do.
#pragma once

class QFileDialog;
class QFileInfo;

// A file dialog only chooses: a slip of the mouse must not rename, delete or move a file, least of all a test's. Its
// places are the volumes, so that a memory stick is found, and a save dialog makes a folder for the file.
void ChooseOnly(QFileDialog& dialog);

// Whether the name is longer than the file system of its folder takes.
bool IsTooLong(const QFileInfo& file);
