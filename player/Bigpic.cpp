#include "player/Bigpic.h"

#include "desktop/Widgets.h"
#include "player/Look.h"

#include <QScreen>

namespace player {

TFormBigPicture::TFormBigPicture(QWidget* parent)
    : QStackedWidget(parent), Scroller(new TPictureScroller), Screen(new QWidget)
{
    setObjectName(u"FormBigPicture"_s);
    MakeFloating(this, {640, 480});
    // A small video must not get the scroll bars' room.
    Scroller->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    addWidget(Scroller);
    addWidget(Screen);
}

// As the teacher sees it: at full size, scrolled where the screen is too small.
void TFormBigPicture::ShowPicture(const QImage& picture)
{
    Scroller->SetPicture(picture);
    Scroller->FitWindow(this);
    Present(Scroller, u"%1x%2"_s.arg(picture.width()).arg(picture.height()));
}

// The window stays on top, so it must leave the main window's answer field and media buttons in sight: a large
// video is shown smaller, in the upper half of the screen.
void TFormBigPicture::ShowVideo(const QString& caption, QSize size)
{
    const QRect screenArea = screen()->availableGeometry();
    const QSize room = screenArea.size() / 2;
    if (size.isEmpty())
        size = QSize(240, 40);
    else if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    resize(size);
    if (isHidden()) {
        CenterOnScreen(this);
        if (size.height() > room.height() / 2)
            move(x(), screenArea.top());
    }
    Present(Screen, caption);
}

void TFormBigPicture::Present(QWidget* content, const QString& caption)
{
    setCurrentWidget(content);
    setWindowTitle(caption);
    setAttribute(Qt::WA_ShowWithoutActivating, content == Screen);
    showNormal();
}

} // namespace player
