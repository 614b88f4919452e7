/*
 * Builds a frameless tool window with an 8 by 8 table of character buttons. The constructor makes
 * the buttons from SymbolTable, and a click on one emits SymbolPicked, so the window itself
 * changes no text. Whether the table is open is recorded only in the visibility of Symbols:
 * SetRolledDown sets it together with the arrow, the hint and the height, and IsRolledDown reads
 * it back.
 */
#include "editor/Unmath.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

namespace editor {
namespace {

constexpr int Columns = 8;
constexpr int ButtonSide = 25;
// One less than ButtonSide, so neighbouring buttons overlap by a pixel and share an edge. Eight of
// them take 7 * 24 + 25 = 193 pixels, which leaves a margin of (201 - 193) / 2 = 4 on each side.
constexpr int ButtonStep = 24;
constexpr int TableSide = (Columns - 1) * ButtonStep + ButtonSide;
constexpr int WindowWidth = 201;
constexpr int Margin = (WindowWidth - TableSide) / 2;
constexpr int CaptionHeight = 27;

// The codes 127 to 191 of code page 1251, without 184, the letter "ё".
QString SymbolTable()
{
    QByteArray codes;
    // From 127 to 191 there are 65 codes; without the skipped one, 64 fill eight whole rows.
    for (int code = 127; code <= 191; ++code) {
        if (code != 184)
            codes += static_cast<char>(code);
    }
    return FromCp1251(codes);
}

QToolButton* CaptionButton(const char* name)
{
    auto* button = Named<QToolButton>(name);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TFormMath::TFormMath(TGuard& guard, const QFont& memoFont, QWidget* owner)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      RollButton(CaptionButton("RollBtn")), Symbols(new QWidget(this))
{
    setObjectName("FormMath");
    setWindowTitle(u"Выберите символ"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_WindowPropagation);
    setFrameShape(QFrame::Box);

    auto* closeButton = Hinted(CaptionButton("CloseBtn"), u"Закрыть"_s);
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    QWidget* caption = ::Panel(Row({Grow(Clipped(Bold(Label(windowTitle())))), RollButton, closeButton}));
    caption->layout()->setSpacing(0);
    caption->setParent(this);
    caption->setGeometry(Margin, 0, TableSide, CaptionHeight);
    guard.Connect(RollButton, &QToolButton::clicked, this, [this] { SetRolledDown(!IsRolledDown()); });
    guard.Connect(closeButton, &QToolButton::clicked, this, [this] { close(); });

    Symbols->setGeometry(Margin, CaptionHeight - 1, TableSide, TableSide);
    Symbols->setFont(memoFont);
    const QString table = SymbolTable();
    for (int i = 0; i < table.size(); ++i) {
        auto* button = new QToolButton(Symbols);
        button->setObjectName(u"SpeedButton%1"_s.arg(i + 1));
        button->setText(table[i]);
        // Index 10 gives column 2 and row 1, so that button stands at 48, 24.
        button->setGeometry(i % Columns * ButtonStep, i / Columns * ButtonStep, ButtonSide, ButtonSide);
        guard.Connect(button, &QToolButton::clicked, this, [this, symbol = table[i]] { Q_EMIT SymbolPicked(symbol); });
    }
    SetRolledDown(true);
}

void TFormMath::Show()
{
    // PlaceBesideOwner calls move(), which sets WA_Moved, so the window is placed for the teacher
    // only once.
    if (!testAttribute(Qt::WA_Moved))
        PlaceBesideOwner();
    show();
    raise();
}

void TFormMath::SetRolledDown(bool down)
{
    Symbols->setVisible(down);
    RollButton->setToolTip(down ? u"Свернуть"_s : u"Развернуть"_s);
    RollButton->setArrowType(down ? Qt::UpArrow : Qt::DownArrow);
    setFixedSize(WindowWidth, down ? CaptionHeight + TableSide : CaptionHeight);
}

void TFormMath::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        windowHandle()->startSystemMove();
}

// In the middle it would cover the text, and every message too.
void TFormMath::PlaceBesideOwner()
{
    const QRect owner = parentWidget()->window()->frameGeometry();
    const QRect desk = parentWidget()->screen()->availableGeometry();
    // right() is the last column inside a rectangle, hence the + 1. With the owner ending at 639
    // and the desktop at 799, min(639, 598) + 1 = 599, and the window fills 599 to 799. On a wide
    // enough desktop it would start at 640.
    move(std::min(owner.right(), desk.right() - WindowWidth) + 1, owner.top());
}

} // namespace editor
