/*
 * Paints the icons in code, one function for each, on a common grid of 16 units. DrawIcon picks
 * the function by the value of the enumerator and runs it at three scales into one QIcon. Each run
 * gets a new painter with an Ink pen, so a drawing may change pen and brush without restoring
 * them.
 */
#include "player/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace player {
namespace {

// Every icon is drawn on a grid of 16 by 16.
constexpr int Grid = 16;
constexpr QColor Ink(50, 50, 60);
constexpr QColor Steel(170, 180, 195);
constexpr QColor Sky(50, 110, 200);
constexpr QColor Amber(255, 205, 60);

// The outline is one unit wide and centred on the edge, so edges at halves fill whole pixels: a
// left edge at 1.5 covers 1 to 2.
void Box(QPainter& painter, QColor fill, qreal x, qreal y, qreal width, qreal height)
{
    painter.setBrush(fill);
    painter.drawRect(QRectF(x, y, width, height));
}

void Disc(QPainter& painter, const QBrush& fill, QPointF centre, qreal radius)
{
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
}

void Sheet(QPainter& painter, qreal x, qreal y)
{
    Box(painter, Qt::white, x, y, 8, 9);
    for (const qreal line : {y + 3, y + 6})
        painter.drawLine(QLineF(x + 2, line, x + 6, line));
}

void Stroke(QPainter& painter, const QPainterPath& path)
{
    painter.strokePath(path, QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
}

void Program(QPainter& painter)
{
    Box(painter, Sky, 1.5, 1.5, 13, 13);
    QPainterPath tick({4.5, 8.5});
    tick.lineTo(7, 11.5);
    tick.lineTo(11.5, 4.5);
    Stroke(painter, tick);
}

void Print(QPainter& painter)
{
    Box(painter, Qt::white, 4.5, 1.5, 7, 4);
    Box(painter, Steel, 1.5, 5.5, 13, 6);
    Box(painter, Qt::white, 4.5, 9.5, 7, 5);
}

void Cut(QPainter& painter)
{
    painter.setPen(QPen(Ink, 1.3));
    painter.drawLines({QLineF(4, 1, 10, 10.5), QLineF(12, 1, 6, 10.5)});
    painter.setPen(QPen(Sky, 1.3));
    // Without a brush the discs are rings, and the blades show through.
    Disc(painter, Qt::NoBrush, {4.5, 12.5}, 2.3);
    Disc(painter, Qt::NoBrush, {11.5, 12.5}, 2.3);
}

void Copy(QPainter& painter)
{
    Sheet(painter, 1.5, 1.5);
    Sheet(painter, 6.5, 5.5);
}

void Paste(QPainter& painter)
{
    Box(painter, Amber.darker(130), 1.5, 2.5, 10, 11);
    Box(painter, Steel, 4.5, 1.5, 4, 2);
    Sheet(painter, 6.5, 5.5);
}

void Calculator(QPainter& painter)
{
    Box(painter, Steel, 2.5, 0.5, 11, 15);
    Box(painter, Qt::white, 4.5, 2.5, 7, 3);
    // The keys are numbered row by row: key 5 is in column 2 of row 1, at x = 4 + 6 = 10 and y = 7
    // + 3 = 10.
    for (int key = 0; key < 9; ++key)
        painter.fillRect(QRect(4 + key % 3 * 3, 7 + key / 3 * 3, 2, 2), Ink);
}

void Hint(QPainter& painter)
{
    Box(painter, Steel, 6, 10, 4, 4.5);
    Disc(painter, Amber, {8, 6}, 5);
}

void Help(QPainter& painter)
{
    Disc(painter, Sky, {8, 8}, 7);
    QPainterPath mark({5.5, 6});
    mark.cubicTo({5.5, 2.8}, {10.5, 2.8}, {10.5, 6});
    mark.cubicTo({10.5, 7.5}, {8, 7.5}, {8, 9.3});
    mark.moveTo(8, 12);
    // So short a line is all round cap, which makes it the dot of the question mark.
    mark.lineTo(8, 12.1);
    Stroke(painter, mark);
}

void Clock(QPainter& painter)
{
    Disc(painter, Amber, {8, 8}, 6.5);
    painter.drawPolyline(QPolygonF({{8, 3.5}, {8, 8}, {11, 10}}));
}

} // namespace

QIcon DrawIcon(Icon icon)
{
    // The order must be that of the enumerators in Icon, as the value is the index: Copy is 3 and
    // finds the fourth function.
    static constexpr std::array drawings{Program, Print, Cut, Copy, Paste, Calculator, Hint, Help, Clock};
    QIcon drawn;
    // These give pixmaps of 16, 32 and 64 pixels, so larger sizes are drawn sharply rather than
    // enlarged.
    for (const int scale : {1, 2, 4}) {
        QPixmap pixmap(Grid * scale, Grid * scale);
        // A new pixmap has undefined contents until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.setPen(Ink);
        drawings.at(static_cast<size_t>(icon))(painter);
        // Painting has to end before the icon takes its copy of the pixmap.
        painter.end();
        drawn.addPixmap(pixmap);
    }
    return drawn;
}

} // namespace player
