// A one-column list whose items have three-state check boxes and may be disabled.
#pragma once

#include "controls/CheckListStrings.h"

#include <QAbstractScrollArea>
#include <optional>

// Which mouse action toggles an item.
enum TCheckMode : int { cmCheckboxClick, cmDoubleClick, cmBoth };
// The cycle of states on a toggle.
enum TCheckOrder : int { coCheckUncheck, coCheckUncheckGray, coCheckGrayUncheck };
// A tick or, with csWin31, a cross.
enum TCheckStyle : int { csAutoDetect, csNew, csWin31 };
enum TBorderStyle : int { bsNone, bsSingle };

// Font, hints, menus, dragging, and the focus, key and mouse events are those of any Qt widget.
class TCheckListBox : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool CheckCtl3D READ CheckCtl3D WRITE SetCheckCtl3D)
    Q_PROPERTY(TCheckMode CheckMode MEMBER CheckMode)
    Q_PROPERTY(TCheckOrder CheckOrder MEMBER CheckOrder)
    Q_PROPERTY(TCheckStyle CheckStyle READ CheckStyle WRITE SetCheckStyle)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(bool GrayCheckMark READ GrayCheckMark WRITE SetGrayCheckMark)
    Q_PROPERTY(bool IntegralHeight READ IntegralHeight WRITE SetIntegralHeight)
    Q_PROPERTY(QStringList Items READ Texts WRITE SetItems)
    Q_PROPERTY(int ItemHeight READ ItemHeight)
    Q_PROPERTY(bool SelectDisabled MEMBER SelectDisabled)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE SetShowFocusRect)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)

public:
    explicit TCheckListBox(QWidget* parent = nullptr);

    TCheckListStrings& Items() { return Strings; }
    QStringList Texts() const { return Strings.Texts(); }
    // A text with "|" in it is read as an item string.
    void SetItems(const QStringList& texts);
    // For texts that a user wrote: each becomes an unchecked, enabled item, and a "|" shows as a character that looks
    // the same. Find such items by position, not by text.
    void SetPlainItems(QStringList texts);

    TCheckState ItemState(int index) const { return Strings.GetItemState(index); }
    // Sends no signal.
    void SetItemState(int index, TCheckState state) { Strings.SetItemState(index, state); }
    bool ItemEnabled(int index) const { return Strings.GetItemEnabled(index); }
    // Ascending; a grayed item does not count.
    QList<int> CheckedPositions() const;
    // The highlighted item, or -1.
    int CurrentItem() const { return Highlighted; }
    // In the viewport.
    QRect ItemRect(int index) const;
    int ItemHeight() const { return RowHeight; }

    TBorderStyle BorderStyle() const { return Border; }
    void SetBorderStyle(TBorderStyle style);
    bool Ctl3D() const { return SunkenBorder; }
    void SetCtl3D(bool on);
    QColor Color() const;
    void SetColor(const QColor& color);
    bool CheckCtl3D() const { return SunkenBoxes; }
    void SetCheckCtl3D(bool on) { SetLook(SunkenBoxes, on); }
    TCheckStyle CheckStyle() const { return MarkStyle; }
    void SetCheckStyle(TCheckStyle style) { SetLook(MarkStyle, style); }
    bool GrayCheckMark() const { return GrayMark; }
    void SetGrayCheckMark(bool on) { SetLook(GrayMark, on); }
    bool ShowFocusRect() const { return FocusShown; }
    void SetShowFocusRect(bool on) { SetLook(FocusShown, on); }
    bool IntegralHeight() const { return WholeRows; }
    void SetIntegralHeight(bool on);
    bool Sorted() const { return Strings.Sorted(); }
    void SetSorted(bool on) { Strings.SetSorted(on); }

    QSize sizeHint() const override;

    TCheckMode CheckMode = cmBoth;
    TCheckOrder CheckOrder = coCheckUncheck;
    bool SelectDisabled = true; // a disabled item can be highlighted

Q_SIGNALS:
    void OnClick();
    void OnDblClick();
    // Before and after the user toggles an item. The first one's handler may change the new state.
    void OnStateChange(int index, TCheckState& newState);
    void OnStateChanged(int index, TCheckState state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // An item whose text is cut shows it whole as a tip.
    bool viewportEvent(QEvent* event) override;

private:
    template <class Value>
    void SetLook(Value& setting, Value value)
    {
        setting = value;
        viewport()->update();
    }

    void UpdateFrame();
    void UpdateItemHeight();
    void AdjustIntegralHeight();
    void UpdateScrollRange();
    void SyncRowCount();
    int VisibleRows() const;
    void ScrollTo(int row);
    bool MoveGridRow(int key);
    void SetGridRow(int row);
    int KeyTarget(int key) const;
    int FirstSelectable(int from, int end, int fallback) const;
    void SetCurrentItem(int index);
    void ToggleItemState(int index);
    void DrawCell(QPainter& painter, int row);

    TCheckListStrings Strings;
    int RowHeight = 0;
    int Highlighted = -1;
    int GridRow = 0; // what the mouse acts on and the page keys move; unlike the highlight it never skips an item

    TBorderStyle Border = bsSingle;
    TCheckStyle MarkStyle = csAutoDetect;
    std::optional<QColor> Background;
    bool SunkenBorder = true;
    bool SunkenBoxes = true;
    bool GrayMark = false;
    bool FocusShown = true;
    bool WholeRows = true;
};
