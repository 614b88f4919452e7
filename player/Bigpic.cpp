#include "player/Bigpic.h"

#include "desktop/MediaPlayer.h"
#include "desktop/Widgets.h"
#include "player/Look.h"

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

void TFormBigPicture::ShowVideo(const QString& caption, QSize size, const QWidget* buttons)
{
    FitVideoWindow(this, size.isEmpty() ? QSize(240, 40) : size, isHidden() ? buttons : nullptr);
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
