/*
 * Fills a drop-down list with the mounted volumes, and a second list with the folders on the way
 * to one directory and those directly in it. Each folder row carries its full path and its depth
 * as item data: the delegate turns the depth into an indent, and the path is what a double click
 * or Enter opens. Opening rebuilds the whole list through SetDirectory, and only then is
 * DirectoryOpened sent, so a receiver already reads the new directory.
 */
#include "desktop/DirectoryLists.h"

#include "desktop/Widgets.h"
#include "storage/Files.h"

#include <QDir>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyledItemDelegate>

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentWidth = 10;

class TIndentingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        // Only the left edge moves: a row of depth 3 is drawn 30 pixels further right and ends
        // where it did.
        indented.rect.adjust(IndentOf(index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(IndentOf(index), 0);
    }

private:
    static int IndentOf(const QModelIndex& index) { return IndentWidth * index.data(DepthRole).toInt(); }
};

} // namespace

QStringList MountedVolumes()
{
    QStringList drives = {QDir::rootPath(), QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // A single file can be a mount point too.
        if (const QFileInfo root(volume.rootPath()); root.isDir() && root.isReadable())
            drives << volume.rootPath();
    }
    // The root, and a home directory on a volume of its own, can come twice.
    drives.removeDuplicates();
    return SortedNames(drives);
}

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
}

void TDriveComboBox::ShowDriveOf(const QString& directory)
{
    Directory = directory;
    const QStringList drives = MountedVolumes();
    SetItems(this, drives);
    // In alphabetical order a drive that is mounted within another comes after it.
    for (int i = 0; i < drives.size(); ++i) {
        // The search goes on after a match: for a directory under /home/ann both / and a home of
        // /home/ann fit, and the later one stays selected.
        if (JoinPath(directory, {}).startsWith(JoinPath(drives[i], {})))
            SelectItem(this, i);
    }
}

void TDriveComboBox::showPopup()
{
    ShowDriveOf(Directory);
    QComboBox::showPopup();
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    const int iconSide = style()->pixelMetric(QStyle::PM_SmallIconSize);
    setIconSize({iconSide, iconSide});
    setItemDelegate(new TIndentingDelegate(this));
    // Queued: the list must be done with the clicked item before that is deleted.
    connect(this, &QListWidget::doubleClicked, this, &TDirectoryListBox::OpenCurrent, Qt::QueuedConnection);
}

void TDirectoryListBox::SetDirectory(const QString& directory)
{
    Opened = QDir::cleanPath(QDir(directory).absolutePath());
    clear();
    QString path = QDir::rootPath();
    AddFolder(path, path, 0, true);
    for (const QString& name : Opened.split(u'/', Qt::SkipEmptyParts)) {
        path = JoinPath(path, name);
        // The count before adding is the depth: for /home/ann the root has 0, home 1 and ann 2,
        // then the subdirectories all get 3, and row 2 becomes current.
        AddFolder(name, path, count(), true);
    }
    const int depth = count();
    for (const QString& name : SortedNames(QDir(Opened).entryList(QDir::Dirs | QDir::NoDotAndDotDot)))
        AddFolder(name, JoinPath(Opened, name), depth, false);
    setCurrentRow(depth - 1);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    // On the open directory Enter is left to the window's default button.
    if (IsEnter(event) && currentItem() && currentItem()->data(PathRole) != Opened)
        OpenCurrent();
    else
        QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::AddFolder(const QString& name, const QString& path, int depth, bool open)
{
    auto* item = new QListWidgetItem(style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon), name);
    item->setData(PathRole, path);
    item->setData(DepthRole, depth);
    addItem(item);
}

void TDirectoryListBox::OpenCurrent()
{
    if (!currentItem())
        return;
    // The path is read out before SetDirectory clears the list, which deletes the item.
    SetDirectory(currentItem()->data(PathRole).toString());
    Q_EMIT DirectoryOpened();
}
