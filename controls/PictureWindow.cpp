#include "controls/PictureWindow.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace {

constexpr QSize Border(4, 4);
constexpr QMargins RoomForDecorations(8, 40, 8, 8);

} // namespace

TPictureWindow::TPictureWindow(QWidget* parent, TPictureBox* image) : QDialog(parent), Image(image)
{
    setObjectName(u"FormBigPicture"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Image->setObjectName(u"Image1"_s);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setAlignment(Qt::AlignCenter);
    area->setWidget(Image);
    setLayout(Column({area}));
    layout()->setContentsMargins({});
}

void TPictureWindow::SetPicture(const QImage& picture)
{
    Image->SetPicture(picture);
    Image->setFixedSize(picture.size());
    setWindowTitle(u"%1x%2"_s.arg(picture.width()).arg(picture.height()));

    const QRect room = (parentWidget() ? parentWidget() : this)->screen()->availableGeometry() - RoomForDecorations;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize size = picture.size() + Border;
    size += QSize(size.height() > room.height() ? scrollBar : 0, size.width() > room.width() ? scrollBar : 0);
    setWindowState(Qt::WindowNoState);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size.boundedTo(room.size()), room));
}

void TPictureWindow::ShowPicture(const QImage& picture)
{
    SetPicture(picture);
    show();
    raise();
}
