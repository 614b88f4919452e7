#include "player/QuestionArea.h"

#include "desktop/Widgets.h"
#include "player/Look.h"

#include <QPainter>

namespace player {
namespace {

constexpr int SplitterWidth = 4;
constexpr int PictureMargins = 20;
constexpr int TextWidth = 230;        // the least that the layout leaves to the text
constexpr int DraggedTextWidth = 212; // the least that the student can leave to it

} // namespace

TQuestionArea::TQuestionArea()
    : DBMemo1(Named<QPlainTextEdit>("DBMemo1")), Picture(new TPictureArea), Choice(new TChoicePanel)
{
    DBMemo1->setReadOnly(true);
    DBMemo1->setMinimumWidth(DraggedTextWidth);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setContextMenuPolicy(Qt::NoContextMenu);
    DBMemo1->installEventFilter(this);
    SetBackground(DBMemo1, Aqua);

    setHandleWidth(SplitterWidth);
    setChildrenCollapsible(false);
    addWidget(DBMemo1);
    addWidget(Picture);
    addWidget(Choice);
    setStretchFactor(0, 1);
    handle(1)->setObjectName(u"Panel4"_s);
    handle(2)->setObjectName(u"Panel13"_s);
    for (const int index : {1, 2})
        handle(index)->installEventFilter(this);
    connect(this, &QSplitter::splitterMoved, this, [this] { ChoiceWidth = Choice->width(); });
}

void TQuestionArea::Present(const TQuestion& question)
{
    SetMemoLines(DBMemo1, SplitLines(question.Text));
    DBMemo1->setTextInteractionFlags(question.Seconds > 0 ? Qt::NoTextInteraction
                                                          : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Picture->Present(question);
    Choice->Present(question, Picture->PictMode());
    Choice->setVisible(HasKeyLines(question.Kind));
    Choice->layout()->activate();
    Arrange(UsualPictureWidth(), Choice->PreferredWidth(ExtraRoom(width())));
}

void TQuestionArea::SwitchPicture(bool on)
{
    PictureOn = on;
    Arrange(Picture->PictMode() ? WholePictureWidth() : width() * 2 / 5, ChoiceWidth);
}

void TQuestionArea::SetVideoWidth(int width)
{
    if (std::exchange(VideoWidth, width) != width)
        Arrange(UsualPictureWidth(), ChoiceWidth);
}

bool TQuestionArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBMemo1) {
        if (IsEnter(event))
            Q_EMIT EnterPressed();
        return IsEnter(event);
    }
    const QEvent::Type type = event->type();
    if (watched == handle(2) && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease))
        Q_EMIT ChoiceSplitterHeld(type == QEvent::MouseButtonPress);
    if (type != QEvent::Paint)
        return false;
    auto* splitter = static_cast<QWidget*>(watched);
    QPainter(splitter).fillRect(splitter->contentsRect(), Olive);
    return true;
}

// What the student did with the choice panel's splitter is kept.
void TQuestionArea::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    const int choiceWidth = ChoiceWidth + Choice->PreferredWidth(ExtraRoom(width())) -
                            Choice->PreferredWidth(ExtraRoom(event->oldSize().width()));
    Arrange(std::clamp(Picture->width(), UsualPictureWidth(), WholePictureWidth()), choiceWidth);
}

// The choice panel's share of the room that a window wider than the starting one has: the text and the picture get
// as much.
int TQuestionArea::ExtraRoom(int areaWidth) const
{
    const int parts = 2 + int{PictureOn && WholePictureWidth() > 0};
    return std::max(areaWidth - StartSize.width(), 0) / parts;
}

int TQuestionArea::WholePictureWidth() const
{
    const int content = std::max(Picture->Picture().width(), VideoWidth);
    return content > 0 ? content + PictureMargins : 0;
}

// A picture to answer on is never shrunk, so it may take more than half of the window.
int TQuestionArea::UsualPictureWidth() const
{
    return Picture->PictMode() ? WholePictureWidth() : std::min(WholePictureWidth(), width() / 2);
}

// The choice panel is narrower than it would be where the room is short, and gets it back with the room.
void TQuestionArea::Arrange(int pictWidth, int choiceWidth)
{
    ChoiceWidth = choiceWidth;
    Picture->setVisible(PictureOn && WholePictureWidth() > 0);
    const int shared = width() - SplitterWidth * (int{!Picture->isHidden()} + int{!Choice->isHidden()});
    const int room = std::max(shared - TextWidth, 0);
    choiceWidth = Choice->isHidden() ? 0 : std::max(std::min(choiceWidth, room), Choice->minimumSizeHint().width());
    pictWidth = Picture->isHidden() ? 0 : std::max(std::min(pictWidth, room - choiceWidth), Picture->minimumWidth());
    setSizes({shared - pictWidth - choiceWidth, pictWidth, choiceWidth});
}

} // namespace player
