#include "desktop/FileDialogs.h"

#include "desktop/DirectoryLists.h"
#include "desktop/Widgets.h"
#include "storage/Files.h"
#include "storage/Text.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString FreeFolderName(const QDir& place)
{
    QString name = u"Новая папка"_s;
    for (int number = 2; QFileInfo::exists(place.filePath(name)); ++number)
        name = u"Новая папка %1"_s.arg(number);
    return name;
}

// Makes the folder durably, or says why it could not be made.
std::optional<QString> MakeFolder(const QDir& place, const QString& name)
{
    if (name.isEmpty())
        return u"Введите имя папки"_s;
    if (name.contains(u'/'))
        return u"В имени папки не может быть «/»"_s;
    const QString path = place.absoluteFilePath(name);
    if (IsTooLong(QFileInfo(path)))
        return u"Слишком длинное имя папки"_s;
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
        return (errno == EEXIST ? u"«%1» уже существует"_s : u"Не удалось создать папку «%1»"_s).arg(name);
    // A file saved into the folder next is made durable there, and the folder where it was made.
    if (!SyncDirectory(place.absolutePath()))
        return u"Не удалось создать папку «%1»"_s.arg(name);
    return std::nullopt;
}

// The name is asked in a prompt of its own, so that the dialog's list stays read-only all the while; the folder made
// is entered. A name that cannot be made is said and offered again.
void MakeNewFolder(QFileDialog& dialog)
{
    const QDir place = dialog.directory();
    QInputDialog prompt(&dialog);
    prompt.setWindowTitle(u"Новая папка"_s);
    prompt.setLabelText(u"Имя папки:"_s);
    prompt.setTextValue(FreeFolderName(place));
    // Room for a long name, and for the title beside the frame's buttons.
    if (auto* field = prompt.findChild<QLineEdit*>())
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 50);
    while (prompt.exec() == QDialog::Accepted) {
        const QString name = prompt.textValue().trimmed();
        const std::optional<QString> refusal = MakeFolder(place, name);
        if (!refusal) {
            dialog.setDirectory(place.absoluteFilePath(name));
            return;
        }
        QMessageBox box(QMessageBox::Warning, prompt.windowTitle(), *refusal, QMessageBox::Ok, &dialog);
        box.setTextFormat(Qt::PlainText);
        GiveLetters(box);
        box.exec();
    }
}

// Qt's own way names the folder in the list, which is writable for as long as the name's editor lives.
void OfferNewFolder(QFileDialog& dialog)
{
    static constexpr const char* Offered = "offersNewFolder";
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (dialog.acceptMode() != QFileDialog::AcceptSave || !buttons || dialog.property(Offered).isValid())
        return;
    dialog.setProperty(Offered, true);
    QPushButton* button = buttons->addButton(u"&Новая папка"_s, QDialogButtonBox::ActionRole);
    // As Qt's own button of the kind, a click leaves the focus where it was, and Enter then saves.
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog] { MakeNewFolder(dialog); });
}

} // namespace

void ChooseOnly(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::ReadOnly);
    OfferNewFolder(dialog);
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        view->setDragDropMode(QAbstractItemView::NoDragDrop);
    QList<QUrl> volumes;
    for (const QString& volume : MountedVolumes())
        volumes << QUrl::fromLocalFile(volume);
    dialog.setSidebarUrls(volumes);
}

bool IsTooLong(const QFileInfo& file)
{
    const long limit = ::pathconf(QFile::encodeName(file.absolutePath()).constData(), _PC_NAME_MAX);
    return limit >= 0 && QFile::encodeName(file.fileName()).size() > limit;
}
