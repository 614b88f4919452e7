#include "desktop/Dialogs.h"

#include "desktop/FileDialogs.h"
#include "desktop/InputFilter.h"
#include "desktop/Widgets.h"
#include "storage/Files.h"
#include "storage/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <array>

namespace {

QWidget* FrontWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

int Execute(QDialog& dialog)
{
    std::optional<TCursorScope> arrow;
    if (QApplication::overrideCursor())
        arrow.emplace(Qt::ArrowCursor);
    return dialog.exec();
}

// The first is the default, and the last is the one that closing the dialog gives.
std::vector<Reply> RepliesOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo:
        return {Reply::Yes, Reply::No};
    case Buttons::OkCancel:
        return {Reply::Ok, Reply::Cancel};
    case Buttons::YesAbortIgnore:
        return {Reply::Yes, Reply::Abort, Reply::Ignore};
    case Buttons::AbortRetryIgnore:
        return {Reply::Retry, Reply::Abort, Reply::Ignore};
    case Buttons::Ok:
        break;
    }
    return {Reply::Ok};
}

QMessageBox::StandardButton ButtonOf(Reply reply)
{
    static constexpr std::array buttons{QMessageBox::Ok,    QMessageBox::Cancel, QMessageBox::Yes,   QMessageBox::No,
                                        QMessageBox::Abort, QMessageBox::Retry,  QMessageBox::Ignore};
    return buttons.at(static_cast<size_t>(reply));
}

// Its buttons have letters, and where it may come while the user types for something else, no key moves between them.
void PrepareMessage(QMessageBox& box, bool unasked)
{
    GiveLetters(box);
    if (unasked)
        TInputFilter::ComesUnasked(box);
}

QStringList NameFilters(const QString& filter)
{
    QStringList filters;
    QStringList pieces = filter.split(u'|');
    for (int i = 0; i + 1 < pieces.size(); i += 2) {
        // Qt reads a pattern made of Latin letters, digits and a few signs only, separates patterns by blanks and ends
        // the list at a bracket, so within a name any other character must match loosely.
        static const QRegularExpression unread(u"[^a-zA-Z0-9_.,*?;#@{}/!<>$%&=^~:-]"_s);
        QString patterns = pieces[i + 1].replace(unread, u"?"_s).replace(u';', u' ');
        filters << u"%1 (%2)"_s.arg(pieces[i], patterns);
    }
    return filters;
}

// A name typed into a file dialog, read one way whether or not it holds a double quote. A name of the folder shown is
// taken as it stands; otherwise a whole name in double quotes, as file managers copy a path, is the name inside them,
// and a leading `~` is the home folder. A final slash names a folder.
struct TTypedName
{
    QString Path;
    bool NamesFolder = false;
};

TTypedName ReadTypedName(QString typed, const QDir& shown)
{
    const auto exists = [&](const QString& name) { return QFileInfo::exists(shown.absoluteFilePath(name)); };
    if (typed.size() >= 2 && typed.startsWith(u'"') && typed.endsWith(u'"') && !exists(typed))
        typed = typed.sliced(1, typed.size() - 2);
    if ((typed == u"~" || typed.startsWith(u"~/")) && !exists(typed))
        typed = QDir::homePath() + typed.sliced(1);
    return {QDir::cleanPath(shown.absoluteFilePath(typed)), typed.endsWith(u'/')};
}

// Qt's own dialog reads a typed name that holds a double quote as a list of quoted names, so that
// `…/Папка "с" кавычками/Ret0001.db` would come back as the file "с" in the folder shown, and it takes a file to save
// in a folder that does not exist. Each dialog here chooses one file: every typed name is read by ReadTypedName and
// meets Qt's checks, in Qt's words, and the folder of a file to save must exist.
class TFileDialog : public QFileDialog
{
public:
    TFileDialog(const TFileRequest& request, AcceptMode mode, bool messagesUnasked)
        : QFileDialog(FrontWindow(), request.Title, request.Directory), Proposed(request.FileName),
          MessagesUnasked(messagesUnasked)
    {
        // Qt's own dialog matches patterns in any letter case, and speaks Russian on every desktop.
        setOption(DontUseNativeDialog);
        setAcceptMode(mode);
        setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
        // Each name is checked when it is taken, and a refusal says why, so the button is offered for any name.
        if (QLineEdit* name = NameField()) {
            connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
                if (QPushButton* button = AcceptButton(); button && !text.isEmpty())
                    button->setEnabled(true);
            });
        }
    }

    QString Chosen() const { return Taken.isEmpty() ? selectedFiles().value(0) : Taken; }

protected:
    void accept() override
    {
        QLineEdit* name = NameField();
        if (!name) {
            QFileDialog::accept();
            return;
        }
        const QString typed = name->text();
        // Qt selects in the list what it reads in the name, which for a quoted name is not what was typed.
        const std::optional<QString> picked = typed.contains(u'"') ? std::nullopt : PickedInList();
        if (typed.isEmpty() && !picked)
            return;
        const TTypedName read = ReadTypedName(typed, directory());
        TTypedName chosen = picked ? TTypedName{*picked} : read;
        if (QFileInfo(chosen.Path).isDir()) {
            setDirectory(chosen.Path);
            // A typed folder is where the file goes, not its name: a save dialog offers the name it began with.
            if (acceptMode() == AcceptOpen)
                name->clear();
            else if (!typed.isEmpty() && read.Path == chosen.Path)
                name->setText(Proposed);
            // The list of names that the typing opened would take the next click only to close.
            if (QCompleter* completer = name->completer(); completer && completer->popup())
                completer->popup()->hide();
            return;
        }
        const QString folderNotFound =
            tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.");
        if (chosen.NamesFolder) {
            Warn(folderNotFound.arg(chosen.Path), QMessageBox::Ok);
            return;
        }
        if (!picked && !defaultSuffix().isEmpty() && !FileNameOf(chosen.Path).contains(u'.'))
            chosen.Path += u'.' + defaultSuffix();
        const QFileInfo file(chosen.Path);
        if (acceptMode() == AcceptOpen && !file.exists()) {
            Warn(tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(file.fileName()),
                 QMessageBox::Ok);
            return;
        }
        if (acceptMode() == AcceptSave && !QFileInfo(file.absolutePath()).isDir()) {
            Warn(folderNotFound.arg(file.absolutePath()), QMessageBox::Ok);
            return;
        }
        if (acceptMode() == AcceptSave && !file.exists() && IsTooLong(file)) {
            Warn(u"Слишком длинное имя файла"_s, QMessageBox::Ok);
            return;
        }
        if (acceptMode() == AcceptSave && file.exists() && !testOption(DontConfirmOverwrite) &&
            Warn(tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName()),
                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        Taken = chosen.Path;
        done(Accepted);
    }

private:
    QLineEdit* NameField() const { return findChild<QLineEdit*>(u"fileNameEdit"_s); }

    QPushButton* AcceptButton() const
    {
        const auto* buttons = findChild<QDialogButtonBox*>(u"buttonBox"_s);
        return buttons ? buttons->button(acceptMode() == AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save)
                       : nullptr;
    }

    // A folder or file clicked in the list, which Qt takes before the name shown beside it.
    std::optional<QString> PickedInList() const
    {
        const auto* list = findChild<QAbstractItemView*>(u"listView"_s);
        const QModelIndexList rows =
            list && list->selectionModel() ? list->selectionModel()->selectedRows() : QModelIndexList();
        if (rows.size() != 1)
            return std::nullopt;
        return rows.front().data(QFileSystemModel::FilePathRole).toString();
    }

    // Qt's own words, and the file name as plain text.
    int Warn(const QString& text, QMessageBox::StandardButtons buttons)
    {
        QMessageBox box(QMessageBox::Warning, windowTitle(), text, buttons, this);
        box.setTextFormat(Qt::PlainText);
        PrepareMessage(box, MessagesUnasked);
        box.setDefaultButton(buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
        return box.exec();
    }

    QString Proposed;
    bool MessagesUnasked;
    QString Taken;
};

std::optional<QString> ChooseFile(const TFileRequest& request, QFileDialog::AcceptMode mode, bool unasked,
                                  bool messagesUnasked)
{
    TFileDialog dialog(request, mode, messagesUnasked);
    if (unasked)
        TInputFilter::ComesUnasked(dialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.AskBeforeReplacing);
    dialog.setViewMode(QFileDialog::List);
    // Without a filter, Qt's own lists every file.
    if (!request.Filter.isEmpty())
        dialog.setNameFilters(NameFilters(request.Filter));
    dialog.setDefaultSuffix(request.DefaultExtension);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (Execute(dialog) != QDialog::Accepted || dialog.Chosen().isEmpty())
        return std::nullopt;
    return dialog.Chosen();
}

// A close meant for the window behind the box, pressed again or held, must not answer it: closing through the frame
// stands for a reply only where that is Cancel, or OK alone. A No, Ignore or Abort may lose work.
class TMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        const QList<QAbstractButton*> offered = buttons();
        if (button(QMessageBox::Cancel) || (offered.size() == 1 && button(QMessageBox::Ok)))
            QMessageBox::closeEvent(event);
        else
            event->ignore();
    }
};

// A short message makes a box too narrow for its title, which the window frame then cuts to a few letters.
void KeepTitleReadable(QMessageBox& box)
{
    constexpr int FrameButtons = 140; // the frame's icon and buttons beside the title
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + FrameButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

Reply TDesktopDialogs::Ask(MessageKind kind, const QString& text, Buttons buttons)
{
    static const QStringList titles = {u"Информация"_s, u"Предупреждение"_s, u"Ошибка"_s, u"Подтверждение"_s};
    static constexpr std::array icons{QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical,
                                      QMessageBox::Question};
    const auto index = static_cast<int>(kind);
    TMessageBox box(icons.at(index), titles[index], {}, QMessageBox::NoButton, FrontWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(SplitLines(text).join(u'\n'));

    const std::vector<Reply> replies = RepliesOf(buttons);
    for (const Reply reply : replies)
        box.addButton(ButtonOf(reply));
    box.setDefaultButton(ButtonOf(replies.front()));
    box.setEscapeButton(ButtonOf(replies.back()));
    PrepareMessage(box, UnaskedNow || MessagesUnasked);
    KeepTitleReadable(box);

    const int pressed = Execute(box);
    const auto reply = std::ranges::find(replies, pressed, [](Reply r) { return static_cast<int>(ButtonOf(r)); });
    return reply == replies.end() ? replies.back() : *reply;
}

std::optional<QString> TDesktopDialogs::ChooseFileToOpen(const TFileRequest& request)
{
    return ChooseFile(request, QFileDialog::AcceptOpen, UnaskedNow, MessagesUnasked);
}

std::optional<QString> TDesktopDialogs::ChooseFileToSave(const TFileRequest& request)
{
    return ChooseFile(request, QFileDialog::AcceptSave, UnaskedNow, MessagesUnasked);
}
