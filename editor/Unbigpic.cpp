/*
 * Draws rectangles over a picture and lets the user mark one with two presses. The first press
 * starts a region of one pixel, moving the mouse stretches it, and the second press fixes it and
 * sends Marked, which the window passes on as RegionMarked. LastMarked is the region being marked
 * or marked last, and it has a value whenever Marking is true. Regions drawn by Toggle share the
 * list but stay when a new marking replaces the old one.
 */
#include "editor/Unbigpic.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace editor {

TMarkedPicture::TMarkedPicture()
{
    // Between the two presses no button need be held, and without tracking Qt would then report no
    // moves.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void TMarkedPicture::Toggle(const PictureRegion& region)
{
    if (!Rectangles.removeOne(region))
        Rectangles << region;
    update();
}

void TMarkedPicture::Reset()
{
    Rectangles.clear();
    LastMarked.reset();
    Marking = false;
    update();
}

void TMarkedPicture::paintEvent(QPaintEvent* event)
{
    TPictureBox::paintEvent(event);
    QPainter painter(this);
    for (const PictureRegion& region : std::as_const(Rectangles)) {
        const QRect outline = region.Within(size());
        if (outline.isEmpty())
            continue;
        // Black dots over a white line show on both dark and light pictures.
        for (const QPen& pen : {QPen(Qt::white), QPen(Qt::black, 1, Qt::DotLine)}) {
            painter.setPen(pen);
            // With a pen one pixel wide drawRect covers one pixel more than the rectangle each
            // way; for 10 by 10 pixels it is given 9 by 9.
            painter.drawRect(outline.adjusted(0, 0, -1, -1));
        }
    }
}

void TMarkedPicture::mousePressEvent(QMouseEvent* event)
{
    const QPoint pixel = PixelUnder(*event);
    // Built before Replace overwrites LastMarked. Presses at (10, 10) and (30, 20) give first a
    // region with both corners at (10, 10), then one from (10, 10) to (30, 20).
    const PictureRegion region{Marking ? LastMarked->First : pixel, pixel};
    Replace(region);
    Marking = !Marking;
    if (!Marking)
        Q_EMIT Marked(region);
}

void TMarkedPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second of two quick presses, which would otherwise be
    // lost.
    mousePressEvent(event);
}

void TMarkedPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (Marking)
        Replace({LastMarked->First, PixelUnder(*event)});
}

// A drag reports places outside the widget too.
QPoint TMarkedPicture::PixelUnder(const QMouseEvent& event) const
{
    // In a widget 100 wide, 120 becomes 99 and -5 becomes 0. The outer max also gives 0 when the
    // width is 0 and the upper limit is -1.
    return {std::max(0, std::min(qFloor(event.position().x()), width() - 1)),
            std::max(0, std::min(qFloor(event.position().y()), height() - 1))};
}

void TMarkedPicture::Replace(const PictureRegion& region)
{
    // Takes out one equal entry at most, and does nothing if Toggle has already removed it.
    if (LastMarked)
        Rectangles.removeOne(*LastMarked);
    LastMarked = region;
    Rectangles << region;
    update();
}

TFormBigPicture::TFormBigPicture(QWidget* parent) : TFormBigPicture(parent, new TMarkedPicture) {}

// The base class needs the canvas when it is constructed, so the public constructor creates it
// first and passes it here.
TFormBigPicture::TFormBigPicture(QWidget* parent, TMarkedPicture* canvas)
    : TPictureWindow(parent, canvas), Canvas(canvas)
{
    connect(Canvas, &TMarkedPicture::Marked, this, [this](const PictureRegion& region) {
        if (parentWidget())
            parentWidget()->activateWindow();
        Q_EMIT RegionMarked(region);
    });
}

void TFormBigPicture::ShowForMarking(const QImage& picture)
{
    // Rectangles belong to the former picture's pixels, so they go before another is shown.
    Canvas->Reset();
    if (picture.isNull())
        hide();
    else
        ShowPicture(picture);
}

} // namespace editor
