/*
 * Arranges the answer field, the list and the label for the kind of question, and works out the
 * height they need. Present decides what is visible and which items the label may have to show;
 * FitHeight then measures those items, so it belongs after Present and after a change of fonts.
 * ShowHovered fills the label, and a timer empties it.
 */
#include "player/AnswerArea.h"

#include "bank/Layouts.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "player/Look.h"

using namespace std::chrono_literals;

namespace player {
namespace {

constexpr int MinHeight = 126;
// FitHoverFont shrinks no further than this.
constexpr int LeastPoints = 7;

} // namespace

// Members are initialised in the order of their declaration, and two rely on it: Bar's row takes
// Edit1, and ListFont copies the label's font.
TAnswerArea::TAnswerArea(QWidget* status)
    : Edit1(Bold(Named<QLineEdit>("Edit1"))), List(new TAnswerList("StringGrid1", TAnswerList::Highlight::Current)),
      Bar(Page(Row({Bold(Label("Label2", u"Ответ:"_s)), Edit1}))), Margin(Named<QWidget>("Panel19")),
      HoverLabel(Label("Label6")), ListFont(HoverLabel->font())
{
    setObjectName(u"Panel7"_s);
    Bar->setObjectName(u"Panel2"_s);
    Bar->layout()->setContentsMargins(6, 2, 6, 2);
    Edit1->setMaxLength(AnswerWidth);
    KeepOnOneLine(Edit1, u" "_s);
    Edit1->installEventFilter(this);
    SetBackground(Edit1, Qt::yellow);
    Margin->setFixedWidth(12);
    SetBackground(Margin, Lime);
    List->setFrameShape(QFrame::NoFrame);
    HoverLabel->setWordWrap(true);
    HoverLabel->setAlignment(Qt::AlignTop);
    // The label takes the room it is given, so a long text can't push the layout wider or higher.
    HoverLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    setLayout(Column(
        {Bar, Grow(Row({Grow(Panel(Row({Margin, Grow(List), Grow(HoverLabel), {}}))), Column({Stretch, status})}))}));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
    List->parentWidget()->layout()->setSpacing(0);

    Timer2.setSingleShot(true);
    Timer2.setInterval(1500ms);
    connect(&Timer2, &QTimer::timeout, HoverLabel, &QLabel::clear);
}

void TAnswerArea::Present(QuestionKind kind, bool onPicture, const QStringList& answers, const QStringList& items)
{
    // Without items FitHeight asks for no more than the least height.
    HoverItems = onPicture ? QStringList() : items;
    const bool withLog = kind == QuestionKind::Feedback;
    const bool withList = withLog || (kind == QuestionKind::Closed && !onPicture);
    Bar->setVisible(kind != QuestionKind::Slide && !onPicture);
    // AddFeedback inserts above the last row, so a log has to start with the empty one.
    List->SetRows(withLog ? QStringList{QString()} : answers);
    List->setVisible(withList);
    // The strip keeps its width and merely loses its colour when there is no list beside it.
    Margin->setAutoFillBackground(withList);
    Margin->update();
    HoverLabel->clear();
    HoverLabel->setVisible(HasKeyLines(kind));
}

// The log always ends with an empty row, which is the current one.
void TAnswerArea::AddFeedback(const QStringList& lines)
{
    List->insertItems(List->count() - 1, lines);
    SelectItem(List, List->count() - 1);
    List->scrollToBottom();
}

void TAnswerArea::ShowHovered(const QString& text)
{
    // The text stays for 1.5 seconds. Moving to another row within that time stops the timer, so
    // the label doesn't go blank in between.
    if (text.isEmpty())
        return Timer2.start();
    Timer2.stop();
    HoverLabel->setText(text);
}

void TAnswerArea::SetFonts(const QFont& listFont, const QFont& fieldFont)
{
    List->setFont(listFont);
    HoverLabel->setFont(listFont);
    // Kept at full size, because FitHoverFont shrinks the label's own font and must start afresh
    // each time.
    ListFont = listFont;
    QFont font = fieldFont;
    // The field takes the family and style it is given, but keeps its size.
    font.setPointSizeF(Edit1->font().pointSizeF());
    font.setStyleName({}); // the font dialog names a style, which would outweigh the weight
    font.setBold(true);
    Edit1->setFont(font);
}

// The label grows sooner than cut a row, up to half of the window.
void TAnswerArea::FitHeight(bool tall, int windowHeight)
{
    // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
    // window isn't shown yet.
    const int bar = Bar->isHidden() ? 0 : Bar->sizeHint().height();
    // Tall, with a 16-pixel font: 57 + 128 = 185, kept in a window of 600 but cut to 160 in one of
    // 480. Otherwise, with a window of 600 and a bar of 40, the label may use 260; items that need
    // 150 give 190.
    const int wanted = tall                   ? std::min(57 + 8 * List->FontHeight(), windowHeight / 3)
                       : HoverItems.isEmpty() ? 0
                                              : bar + FitHoverFont(std::max(windowHeight / 2, MinHeight) - bar);
    // The least heights outweigh the shares of the window: a third of 300 is 100, which becomes
    // 126.
    setFixedHeight(std::max({wanted, MinHeight, layout()->minimumSize().height()}));
}

// Measures the items wrapped to the label's width, one point smaller each turn, until the highest
// fits. It also stops at the least size, where the result may exceed `height`, and at once for a
// label without width.
int TAnswerArea::FitHoverFont(int height)
{
    const int width = HoverLabel->width();
    QFont font = ListFont;
    for (;;) {
        const QFontMetrics metrics(font);
        int needed = 0;
        for (const QString& item : HoverItems)
            needed = std::max(needed, metrics.boundingRect(0, 0, width, 1 << 20, Qt::TextWordWrap, item).height());
        if (needed <= height || font.pointSize() <= LeastPoints || width <= 0) {
            HoverLabel->setFont(font);
            return needed;
        }
        font.setPointSize(font.pointSize() - 1);
    }
}

bool TAnswerArea::eventFilter(QObject*, QEvent* event)
{
    const bool entered = event->type() == QEvent::MouseButtonDblClick || IsEnter(event);
    if (entered)
        Q_EMIT Entered();
    // True swallows the event, so Enter and the double click do nothing else in the field.
    return entered;
}

} // namespace player
