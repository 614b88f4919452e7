#include "controls/PictureWindow.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr QSize Border(4, 4);
constexpr QMargins RoomForDecorations(8, 40, 8, 8);

} // namespace

TPictureScroller::TPictureScroller(TPictureBox* image) : Image(image)
{
    Image->setObjectName(u"Image1"_s);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setWidget(Image);
}

void TPictureScroller::SetPicture(const QImage& picture)
{
    Image->SetPicture(picture);
    Image->setFixedSize(picture.size());
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TPictureScroller::FitWindow(QWidget* window, QSize size) const
{
    const QWidget* parent = window->parentWidget();
    const QRect room = (parent ? parent : window)->screen()->availableGeometry() - RoomForDecorations;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (size.isEmpty())
        size = Image->Picture().size() + Border;
    size += QSize(size.height() > room.height() ? scrollBar : 0, size.width() > room.width() ? scrollBar : 0);
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size.boundedTo(room.size()), room));
}

TPictureWindow::TPictureWindow(QWidget* parent, TPictureBox* image)
    : QDialog(parent), Scroller(new TPictureScroller(image))
{
    setObjectName(u"FormBigPicture"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setLayout(Column({Scroller}));
    layout()->setContentsMargins({});
}

void TPictureWindow::SetPicture(const QImage& picture, QSize size)
{
    Scroller->SetPicture(picture);
    setWindowTitle(u"%1x%2"_s.arg(picture.width()).arg(picture.height()));
    Scroller->FitWindow(this, size);
}

void TPictureWindow::ShowPicture(const QImage& picture)
{
    SetPicture(picture);
    show();
    raise();
}
