// Finds and places a question's sound or video, and shares the picture window between video and picture.
#pragma once

#include "bank/Question.h"
#include "desktop/MediaPlayer.h"
#include "player/Bigpic.h"
#include "player/Commands.h"
#include "player/QuestionArea.h"

namespace player {

class TQuestionMedia
{
public:
    TQuestionMedia(TDialogs& dialogs, const TCommands& commands, TMediaPlayer& player, TQuestionArea& area,
                   QWidget* owner);

    // Opens the question's file while "Медиа" is on. One that has moved is looked for in `directory`, then asked for.
    void Load(const TQuestion& question, const QString& directory);
    // For the time between two questions.
    void Suspend();
    void Close();

    void PlaceInWindow();
    void PlaceInPicture();
    void Enlarge(const QImage& picture);
    void MainWindowActivated();

    // A learning frame answers with its media in place of a message: it plays for a right answer and rewinds for a
    // wrong one. Returns false for any other question.
    bool PlayVerdict(bool right);
    void Rewind() { Player.Play(0, 0); }

private:
    std::optional<QString> Locate(const QString& media, const QString& directory);
    bool CountsAsVideo() const;
    bool IsInWindow() const { return Player.Display() == FormBigPicture->VideoDisplay(); }

    TDialogs& Dialogs;
    const TCommands& Commands;
    TMediaPlayer& Player;
    TQuestionArea& Area;
    TFormBigPicture* FormBigPicture;
    bool LearnFrame = false;
};

} // namespace player
