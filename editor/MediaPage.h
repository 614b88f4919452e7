// The question editor's page "Рисунок и Анимация": the question's picture and its sound or video file.
#pragma once

#include "bank/Question.h"
#include "desktop/Context.h"

#include <QWidget>

class QLabel;
class TMediaPlayer;
class TPictureBox;

namespace editor {

class TMediaPage : public QWidget
{
    Q_OBJECT

public:
    explicit TMediaPage(TContext& context);

    // The picture and the media file's name. Loading leaves the player closed.
    void Load(const TQuestion& question);
    void Store(TQuestion& question) const;

    // A file that does not open is reported, and stays the question's: it may play on the student's computer.
    void OpenPlayer();
    void ClosePlayer();

Q_SIGNALS:
    void PictureChanged();
    void PictureDoubleClicked(const QImage& picture);

private:
    void ChoosePicture();
    void PastePicture();
    void SetPicture(const QByteArray& bmp, const QString& caption);
    void ChooseMedia();
    void SetMedia(const QString& path, const QString& caption);

    TDialogs& Dialogs;
    TPictureBox* Image;
    QLabel* PictureName;
    QLabel* MediaName;
    TMediaPlayer* Player;
    QByteArray Picture;
    QString MediaFileName;
};

} // namespace editor
