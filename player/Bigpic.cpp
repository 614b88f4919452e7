#include "player/Bigpic.h"

#include "desktop/Widgets.h"
#include "player/Look.h"

#include <QScreen>

namespace player {

TFormBigPicture::TFormBigPicture(QWidget* parent)
    : QStackedWidget(parent), Image1(Named<TPictureBox>("Image1")), Screen(new QWidget)
{
    setObjectName(u"FormBigPicture"_s);
    MakeFloating(this, {640, 480});
    addWidget(Image1);
    addWidget(Screen);
}

void TFormBigPicture::ShowPicture(const QImage& picture)
{
    Image1->SetPicture(picture);
    Present(Image1, u"%1x%2"_s.arg(picture.width()).arg(picture.height()), picture.size() + QSize(4, 4));
}

void TFormBigPicture::ShowVideo(const QString& caption, QSize size)
{
    Present(Screen, caption, size.isEmpty() ? QSize(240, 40) : size);
}

void TFormBigPicture::Present(QWidget* content, const QString& caption, QSize size)
{
    setCurrentWidget(content);
    setWindowTitle(caption);
    resize(size.boundedTo(screen()->availableSize()));
    if (isHidden())
        CenterOnScreen(this);
    setAttribute(Qt::WA_ShowWithoutActivating, content == Screen);
    showNormal();
}

} // namespace player
