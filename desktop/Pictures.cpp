/*
 * Turns stored BMP bytes into images and back, and paints an image in a widget. A small file can
 * claim a huge picture, so the size in its header is held against the limits before any pixels are
 * decoded. LoadPictureFile uses DecodePicture as its test but returns the bytes as they were read,
 * while EncodePicture makes new bytes under the same limits.
 */
#include "desktop/Pictures.h"

#include "storage/Files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QtEndian>

namespace {

constexpr int MaxSide = 16384;
constexpr qint64 MaxPixels = 25'000'000;
constexpr qint64 MaxFileSize = MaxPixels * 4 + 4096;

const QString TooLarge = u"Рисунок слишком велик"_s;

bool IsTooLarge(QSize size)
{
    // Both limits count: 16384 x 1525 passes with 24,985,600 pixels, 16384 x 1526 does not.
    return size.width() > MaxSide || size.height() > MaxSide || qint64{size.width()} * size.height() > MaxPixels;
}

// As its header tells it; empty when there is no such header.
QSize SizeOf(const QByteArray& bmp)
{
    QBuffer file;
    file.setData(bmp);
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

// Qt takes a file that breaks off for a whole one, and leaves the missing rows as the memory happened to be.
bool HasAllRows(const QByteArray& bmp, QSize size)
{
    const auto number = [&](int offset, auto zero) -> qint64 {
        using Number = decltype(zero);
        // A field that lies past the end of the bytes reads as zero.
        return offset + qsizetype{sizeof(Number)} <= bmp.size() ? qFromLittleEndian<Number>(bmp.data() + offset) : zero;
    };
    const bool shortHeader = number(14, quint32{}) == 12;
    const qint64 bitsPerPixel = number(shortHeader ? 24 : 28, quint16{});
    const qint64 compression = shortHeader ? 0 : number(30, quint32{});
    const bool runLengths = compression == 1 || compression == 2;
    // Rows are padded to whole groups of 32 bits: 10 pixels of 24 bits are 240 bits, which take 8
    // groups or 32 bytes.
    const qint64 rowBytes = (size.width() * bitsPerPixel + 31) / 32 * 4;
    return number(10, quint32{}) + (runLengths ? number(34, quint32{}) : rowBytes * size.height()) <= bmp.size();
}

} // namespace

QImage DecodePicture(const QByteArray& bmp)
{
    if (bmp.isEmpty())
        return {};
    const QSize size = SizeOf(bmp);
    return size.isEmpty() || IsTooLarge(size) || !HasAllRows(bmp, size) ? QImage() : QImage::fromData(bmp, "bmp");
}

QByteArray EncodePicture(const QImage& image)
{
    if (image.isNull())
        return {};
    if (IsTooLarge(image.size()))
        throw TError(TooLarge);
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The painter is a temporary, so painting has ended before the image is saved.
    QPainter(&opaque).drawImage(opaque.rect(), image);
    QBuffer file;
    if (!opaque.save(&file, "bmp"))
        throw TError(TooLarge);
    return file.data();
}

QByteArray LoadPictureFile(const QString& path)
{
    // The size is checked before the file is read into memory. A missing file counts as 0 bytes
    // and is left to ReadFile.
    if (QFileInfo(FindFile(path).value_or(path)).size() > MaxFileSize)
        throw TFileError(TooLarge, path);
    QByteArray bmp = ReadFile(path);
    // DecodePicture would refuse this too, but its null image does not tell which message to give.
    if (IsTooLarge(SizeOf(bmp)))
        throw TFileError(TooLarge, path);
    if (DecodePicture(bmp).isNull())
        throw TFileError(u"Файл повреждён или не является рисунком BMP"_s, path);
    return bmp;
}

void TPictureBox::SetPicture(const QImage& picture)
{
    Shown = picture;
    update();
}

void TPictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRect room = contentsRect();
    const bool fits = Shown.width() <= room.width() && Shown.height() <= room.height();
    // A picture of 800 x 600 in a room of 400 x 400 is drawn as 400 x 300.
    const QSize size = fits ? Shown.size() : Shown.size().scaled(room.size(), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !fits);
    painter.drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room), Shown);
}

void TPictureBox::mousePressEvent(QMouseEvent* event)
{
    Pressed = event->button() == Qt::LeftButton;
}

void TPictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(Pressed, false) && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
}

void TPictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Pressed stays false here, so the release that follows emits no second Clicked.
    if (event->button() == Qt::LeftButton)
        Q_EMIT DoubleClicked();
}
