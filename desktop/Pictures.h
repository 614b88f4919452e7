// Questions' pictures: between the stored bytes of a BMP file and an image, and a widget that shows one.
#pragma once

#include <QFrame>
#include <QImage>

// The null image when there are no bytes, or the picture is broken or too large to show.
QImage DecodePicture(const QByteArray& bmp);
// No bytes for the null image. What is transparent becomes white. Throws TError for a picture that is too large.
QByteArray EncodePicture(const QImage& image);
// The bytes of a file that DecodePicture accepts; throws TFileError for any other.
QByteArray LoadPictureFile(const QString& path);

// Shows a picture centred, one of its pixels to a logical pixel, or shrunk if it does not fit. It has no frame at
// first.
class TPictureBox : public QFrame
{
    Q_OBJECT

public:
    using QFrame::QFrame;

    const QImage& Picture() const { return Shown; }
    void SetPicture(const QImage& picture);

Q_SIGNALS:
    // By the left button.
    void Clicked();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage Shown;
    bool Pressed = false;
};
