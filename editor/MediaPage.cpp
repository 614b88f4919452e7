/*
 * The page keeps its own copy of a question's picture, as encoded bytes, and of the path of its
 * media file. Load fills the two, the buttons change them, and the question itself changes only
 * when Store writes them back. SetPicture and SetMedia are the places where they are set, so that
 * the display and the captions stay in step with them. Load does not open the media file; that
 * takes a call to OpenPlayer.
 */
#include "editor/MediaPage.h"

#include "desktop/Layout.h"
#include "desktop/MediaPlayer.h"
#include "desktop/Pictures.h"
#include "desktop/Widgets.h"
#include "storage/Files.h"

#include <QClipboard>
#include <QGuiApplication>

namespace editor {
namespace {

// The caption at the start, after clearing, and for a pasted picture, which has no file name.
const QString NoFile = u"Нет файла"_s;

QLabel* FileLabel(const char* name)
{
    return Clipped(Bold(Label(name, NoFile)));
}

} // namespace

TMediaPage::TMediaPage(TContext& context)
    : Dialogs(context.Dialogs), Image(Named<TPictureBox>("Image1")), PictureName(FileLabel("Label17")),
      MediaName(FileLabel("Label24")),
      Player(Hinted(Named<TMediaPlayer>("MediaPlayer1", context.Guard), u"Управление мультимедиа"_s))
{
    auto* openPicture = Bold(Button("Button1", u"Открыть..."_s, u"Открыть файл с рисунком"_s));
    auto* paste = Bold(Button("Button2", u"Вставить"_s, u"Вставка рисунка из буфера обмена"_s));
    auto* clearPicture = Bold(Button("Button6", u"Очистить"_s, u"Закрыть файл с рисунком"_s));
    auto* openMedia = Bold(Button("Button4", u"Открыть..."_s, u"Открыть медиа-файл"_s));
    auto* clearMedia = Bold(Button("Button7", u"Очистить"_s, u"Закрыть медиа-файл"_s));
    QWidget* bevel = Panel(Column({Image}));
    bevel->setObjectName("Bevel1");
    Image->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLayout(Row({Grow(bevel),
                   Column({Label("Label13", u"Файл с рисунком :"_s), PictureName, openPicture, paste, clearPicture,
                           Stretch, Label("Label18", u"Медиа-файл :"_s), MediaName, openMedia, clearMedia, Player})}));

    TGuard& guard = context.Guard;
    guard.Connect(openPicture, &QPushButton::clicked, this, &TMediaPage::ChoosePicture);
    guard.Connect(paste, &QPushButton::clicked, this, &TMediaPage::PastePicture);
    guard.Connect(clearPicture, &QPushButton::clicked, this, [this] { SetPicture({}, NoFile); });
    guard.Connect(openMedia, &QPushButton::clicked, this, &TMediaPage::ChooseMedia);
    guard.Connect(clearMedia, &QPushButton::clicked, this, [this] { SetMedia({}, NoFile); });
    guard.Connect(Image, &TPictureBox::DoubleClicked, this, [this] { Q_EMIT PictureDoubleClicked(Image->Picture()); });
}

void TMediaPage::Load(const TQuestion& question)
{
    // A question stores the bytes of its picture but not a file name, hence the fixed caption.
    SetPicture(question.Picture, u"Неизвестный файл"_s);
    SetMedia(question.Media, FileNameOf(question.Media));
}

// Overwrites both fields, so a picture or media file that was cleared here is cleared in the
// question too.
void TMediaPage::Store(TQuestion& question) const
{
    question.Picture = Picture;
    question.Media = MediaFileName;
}

void TMediaPage::OpenPlayer()
{
    // Without a media file the call does nothing.
    if (!MediaFileName.isEmpty())
        Player->Open(MediaFileName, u"Ошибка открытия Media-файла"_s);
}

void TMediaPage::ClosePlayer()
{
    Player->Close();
}

void TMediaPage::ChoosePicture()
{
    const auto path = Dialogs.ChooseFileToOpen(
        {.Title = u"Укажите файл с рисунком"_s, .Filter = u"Графические файлы|*.bmp"_s, .DefaultExtension = u"bmp"_s});
    // No path means that no file was chosen, and the present picture stays.
    if (path)
        SetPicture(LoadPictureFile(*path), FileNameOf(*path));
}

void TMediaPage::PastePicture()
{
    const QImage copied = QGuiApplication::clipboard()->image();
    // A clipboard without a picture gives a null image. Throwing here leaves the present picture
    // in place.
    if (copied.isNull())
        throw TError(u"В буфере обмена нет рисунка"_s);
    // The copied image is encoded first, because `Picture` holds bytes that DecodePicture can
    // read, as it does after loading a file.
    SetPicture(EncodePicture(copied), NoFile);
}

// Clearing comes here with empty bytes. PictureChanged is emitted on each call, so Load causes it
// as well as the buttons.
void TMediaPage::SetPicture(const QByteArray& bmp, const QString& caption)
{
    Picture = bmp;
    Image->SetPicture(DecodePicture(bmp));
    PictureName->setText(caption);
    Q_EMIT PictureChanged();
}

void TMediaPage::ChooseMedia()
{
    const auto path = Dialogs.ChooseFileToOpen({.Title = u"Укажите файл"_s,
                                                .Filter = u"Все файлы|*.avi;*.mov;*.wav;*.mid;*.rmi|"
                                                          "Файлы анимации|*.avi;*.mov|"
                                                          "Файлы звуков|*.wav;*.mid;*.rmi"_s,
                                                .DefaultExtension = u"avi"_s});
    if (!path)
        return;
    SetMedia(*path, FileNameOf(*path));
    // A file chosen by hand is opened at once. The path is stored before that, so it remains even
    // if opening fails.
    Player->Open(*path);
}

void TMediaPage::SetMedia(const QString& path, const QString& caption)
{
    // Closing comes first, so that the player does not go on with the former file once the path
    // and the caption name another or none.
    ClosePlayer();
    MediaFileName = path;
    MediaName->setText(caption);
}

} // namespace editor
