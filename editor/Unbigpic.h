// The question editor's picture window, on which the teacher marks a region with two clicks.
#pragma once

#include "bank/Codes.h"
#include "controls/PictureWindow.h"

namespace editor {

// A picture with dotted rectangles on it. The widget's coordinates are the picture's pixels.
class TMarkedPicture : public TPictureBox
{
    Q_OBJECT

public:
    TMarkedPicture();

    const QList<PictureRegion>& Drawn() const { return Rectangles; }
    void Toggle(const PictureRegion& region);
    // Takes all rectangles away, and drops a marking that is half done.
    void Reset();

Q_SIGNALS:
    void Marked(const PictureRegion& region);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint PixelUnder(const QMouseEvent& event) const;
    void Replace(const PictureRegion& region);

    QList<PictureRegion> Rectangles;
    std::optional<PictureRegion> LastMarked;
    bool Marking = false;
};

// `parent` is the editor: the window stays above it and activates it again after each marking.
class TFormBigPicture : public TPictureWindow
{
    Q_OBJECT

public:
    explicit TFormBigPicture(QWidget* parent);

    // Shows the picture without waiting, free of rectangles. The null picture hides the window.
    void ShowForMarking(const QImage& picture);
    // Draws the region's rectangle, or removes it if it is drawn, whether or not the window is visible.
    void ToggleRegion(const PictureRegion& region) { Canvas->Toggle(region); }

Q_SIGNALS:
    void RegionMarked(const PictureRegion& region);

private:
    TFormBigPicture(QWidget* parent, TMarkedPicture* canvas);

    TMarkedPicture* Canvas;
};

} // namespace editor
