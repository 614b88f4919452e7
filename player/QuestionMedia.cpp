/*
 * Opens the sound or video of a question and shows it either in a separate picture window or
 * inside the question's picture area. Load opens the file and starts with the window; the two
 * placing methods then move the video by giving the player another display. Where it stands is not
 * stored but read from the player's current display. The learning-frame flag that Load sets
 * decides whether a verdict is given by playing.
 */
#include "player/QuestionMedia.h"

#include "storage/Files.h"

#include <QFile>

namespace player {
namespace {

// One byte is read because an empty file opens without an error, yet has nothing to play.
bool CanRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && !file.read(1).isEmpty();
}

} // namespace

TQuestionMedia::TQuestionMedia(TDialogs& dialogs, const TCommands& commands, TMediaPlayer& player, TQuestionArea& area,
                               QWidget* owner)
    : Dialogs(dialogs), Commands(commands), Player(player), Area(area), FormBigPicture(new TFormBigPicture(owner))
{
    // The student may have closed the window, or seen an enlarged picture in it, since.
    QObject::connect(&Player, &TMediaPlayer::Playing, FormBigPicture, [this] {
        if (IsInWindow() && CountsAsVideo())
            FormBigPicture->ShowVideo(Player.FileName(), Player.VideoSize(), &Player);
    });
}

void TQuestionMedia::Load(const TQuestion& question, const QString& directory)
{
    if (!Commands.Media->isChecked() || question.Media.isEmpty())
        return Close();
    LearnFrame = question.Difficulty.IsLearningFrame();
    Player.show();
    // A file that the next question shares stays open and is not loaded again.
    if (const auto path = Locate(question.Media, directory); path && *path != Player.FileName())
        Player.Open(*path);
    PlaceInWindow();
}

void TQuestionMedia::Suspend()
{
    FormBigPicture->close();
    Rewind();
}

void TQuestionMedia::Close()
{
    FormBigPicture->close();
    Player.Close();
    Player.hide();
    Area.SetVideoWidth(0);
}

void TQuestionMedia::PlaceInWindow()
{
    // setChecked does not emit triggered, so marking the command does not lead back into this
    // method.
    Commands.VideoInWindow->setChecked(true);
    Player.SetDisplay(FormBigPicture->VideoDisplay());
    Area.SetVideoWidth(0);
    if (!CountsAsVideo())
        return;
    FormBigPicture->ShowVideo(Player.FileName(), Player.VideoSize(), &Player);
    Player.ShowFirstFrame();
}

void TQuestionMedia::PlaceInPicture()
{
    FormBigPicture->close();
    Player.SetDisplay(Area.Picture->VideoDisplay());
    Area.SetVideoWidth(Player.VideoSize().width());
    if (CountsAsVideo())
        Player.ShowFirstFrame();
}

void TQuestionMedia::Enlarge(const QImage& picture)
{
    // Media of a learning frame keeps the window: a picture clicked meanwhile does not take its
    // place.
    if (!picture.isNull() && !(LearnFrame && Player.IsOpen() && IsInWindow()))
        FormBigPicture->ShowPicture(picture);
}

void TQuestionMedia::MainWindowActivated()
{
    if (LearnFrame && CountsAsVideo() && IsInWindow() && !Player.IsPlaying())
        Player.ShowFirstFrame();
}

bool TQuestionMedia::PlayVerdict(bool right)
{
    if (!LearnFrame || !Player.IsOpen())
        return false;
    // The student may have closed the window, so it is set up again before the verdict plays.
    if (IsInWindow() && FormBigPicture->isHidden())
        PlaceInWindow();
    Player.Play(0, right ? Player.Length() : 0);
    return true;
}

std::optional<QString> TQuestionMedia::Locate(const QString& media, const QString& directory)
{
    const QString name = FileNameOf(media);
    std::optional<QString> unreadable; // opened all the same, so that the player says why it does not play
    // With media /old/a.avi and directory /tests, /old/a.avi is tried first, then /tests/a.avi. A
    // readable file ends the search; of the unreadable ones the first found is kept.
    for (const QString& path : {media, JoinPath(directory, name)}) {
        const std::optional<QString> found = FindFile(path);
        if (found && CanRead(*found))
            return found;
        if (!unreadable)
            unreadable = found;
    }
    if (unreadable)
        return unreadable;
    return Dialogs.ChooseFileToOpen({.Title = u"Открыть файл мультимедиа"_s,
                                     .Filter = u"Файл мультимедиа|"_s + name,
                                     .Directory = directory,
                                     .FileName = name});
}

bool TQuestionMedia::CountsAsVideo() const
{
    return Player.IsOpen() && !Player.FileName().endsWith(u".wav") && !Player.FileName().endsWith(u".mid");
}

} // namespace player
