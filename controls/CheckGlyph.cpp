/*
 * Paints a 13 by 13 box in three layers: the border, the inside and, unless the state is
 * unchecked, a mark. Draw moves the painter's origin to the box's corner, so the helpers can use
 * fixed coordinates from 0 to 12. The sunken frame, the tick and the crosses are built from Line,
 * which fills single pixels.
 */
#include "controls/CheckGlyph.h"

namespace {

// Coordinates are the box's own; a right or bottom edge is the first pixel outside.
constexpr int End = TCheckGlyph::Size;
constexpr int MarkStart = 3;
constexpr int MarkEnd = End - 3;

int Sign(int value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

// Joins the points by level, upright or diagonal lines, and leaves the last point unpainted.
void Line(QPainter& painter, const QColor& color, std::initializer_list<QPoint> points)
{
    // The pen moves one pixel along each axis that still differs, painting before it steps. From
    // (0, 0) to (3, 0) it fills x 0, 1 and 2; a corner is painted as the start of the next
    // stretch.
    QPoint pen = *points.begin();
    for (const QPoint target : points) {
        for (; pen != target; pen += QPoint(Sign(target.x() - pen.x()), Sign(target.y() - pen.y())))
            painter.fillRect(QRect(pen, QSize(1, 1)), color);
    }
}

// The order matters: the lighter lines come last and take over the shared corner pixels, such as
// (0, 12) and (12, 0).
void DrawSunkenFrame(QPainter& painter, const QPalette& palette)
{
    Line(painter, palette.color(QPalette::Dark), {{0, End - 1}, {0, 0}, {End, 0}});
    Line(painter, Qt::black, {{1, End - 2}, {1, 1}, {End - 1, 1}});
    Line(painter, palette.color(QPalette::Button), {{End - 2, 1}, {End - 2, End - 2}, {0, End - 2}});
    Line(painter, palette.color(QPalette::Light), {{0, End - 1}, {End - 1, End - 1}, {End - 1, -1}});
}

void DrawTick(QPainter& painter, const QColor& color)
{
    constexpr int x = MarkStart;
    // This is (10 - 3) / 2 + 3 + 1 = 7. The strokes starting at y 7, 6 and 5 together make a tick
    // three pixels thick, within 3 to 9 both ways.
    constexpr int bottom = (MarkEnd - MarkStart) / 2 + MarkStart + 1;
    for (int y = bottom; y > bottom - 3; --y)
        Line(painter, color, {{x, y}, {x + 2, y + 2}, {x + 7, y - 3}});
}

void DrawThickCross(QPainter& painter, const QColor& color)
{
    constexpr int low = MarkStart;
    constexpr int high = MarkEnd;
    // Each diagonal gets a neighbour on either side, a pixel shorter so as to stay within 3 to 9.
    Line(painter, color, {{low, low}, {high, high}});
    Line(painter, color, {{low + 1, low}, {high, high - 1}});
    Line(painter, color, {{low, low + 1}, {high - 1, high}});
    Line(painter, color, {{low, high - 1}, {high, low - 1}});
    Line(painter, color, {{low, high - 2}, {high - 1, low - 1}});
    Line(painter, color, {{low + 1, high - 1}, {high, low}});
}

void DrawThinCross(QPainter& painter, const QColor& color)
{
    Line(painter, color, {{MarkStart - 1, MarkStart - 1}, {MarkEnd + 1, MarkEnd + 1}});
    Line(painter, color, {{MarkStart - 1, MarkEnd}, {MarkEnd + 1, MarkStart - 2}});
}

void DrawCheckerboard(QPainter& painter)
{
    // Both loops run from 2 to 10, the whole inside of the box; the corners have even sums and
    // stay clear.
    for (int x = MarkStart - 1; x <= MarkEnd; ++x) {
        for (int y = MarkStart - 1; y <= MarkEnd; ++y) {
            if ((x + y) % 2 == 1)
                painter.fillRect(x, y, 1, 1, Qt::black);
        }
    }
}

void DrawCheckMark(QPainter& painter, const TCheckGlyph& glyph, const QPalette& palette)
{
    const bool grayed = glyph.State == csGrayed;
    const QColor color = grayed && glyph.GrayMark ? palette.color(QPalette::Dark) : QColor(Qt::black);
    if (glyph.NewStyle)
        DrawTick(painter, color);
    else if (glyph.Sunken)
        DrawThickCross(painter, color);
    else if (grayed)
        DrawCheckerboard(painter);
    else
        DrawThinCross(painter, color);
}

} // namespace

void TCheckGlyph::Draw(QPainter& painter, QPoint topLeft, const QPalette& palette) const
{
    painter.save();
    painter.translate(topLeft);
    if (Sunken)
        DrawSunkenFrame(painter, palette);
    else
        painter.fillRect(1, 1, Size - 2, Size - 2, NewStyle ? palette.color(QPalette::Dark) : QColor(Qt::black));
    // A flat old-style box shows the grayed state by its checkerboard, so its inside keeps the
    // base colour.
    const bool shaded = State == csGrayed && (NewStyle || Sunken);
    painter.fillRect(2, 2, Size - 4, Size - 4, palette.color(shaded ? QPalette::Button : QPalette::Base));
    if (State != csUnchecked)
        DrawCheckMark(painter, *this, palette);
    painter.restore();
}
