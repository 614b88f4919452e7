// Choosing a directory within a window: a drop-down list of the drives, and a list to walk the folders.
#pragma once

#include <QComboBox>
#include <QListWidget>

// The mounted volumes, with the root and the home directory, in alphabetical order.
QStringList MountedVolumes();

// Those volumes, read anew whenever the list drops down.
class TDriveComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    // Shows the drive that holds the directory, and sends no signal.
    void ShowDriveOf(const QString& directory);

    void showPopup() override;

private:
    QString Directory;
};

// The way down to the open directory, then its subdirectories. A double click or Enter opens one.
class TDirectoryListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    const QString& Directory() const { return Opened; }
    // Reads the directory, again if it is the open one, and sends no signal.
    void SetDirectory(const QString& directory);

Q_SIGNALS:
    void DirectoryOpened();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddFolder(const QString& name, const QString& path, int depth, bool open);
    void OpenCurrent();

    QString Opened;
};
