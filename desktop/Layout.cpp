/*
 * Builds Qt box layouts from nested item lists, inner lists first, and can wrap the outermost in a
 * parentless widget, which then owns the layout and the widgets in it.
 */
#include "desktop/Layout.h"

#include <QWidget>

namespace {

template <class Box>
Box* Filled(std::initializer_list<TLayoutItem> items)
{
    auto* box = new Box;
    for (const TLayoutItem& item : items) {
        if (item.Widget)
            box->addWidget(item.Widget, item.Share);
        else if (item.Layout)
            box->addLayout(item.Layout, item.Share);
        else
            box->addStretch(item.Share);
    }
    return box;
}

} // namespace

TLayoutItem Grow(TLayoutItem item, int share)
{
    // Shares are relative: beside Grow(a, 2), Grow(b) gets one third of the spare room.
    item.Share = share;
    return item;
}

QHBoxLayout* Row(std::initializer_list<TLayoutItem> items)
{
    return Filled<QHBoxLayout>(items);
}

QVBoxLayout* Column(std::initializer_list<TLayoutItem> items)
{
    return Filled<QVBoxLayout>(items);
}

QWidget* Page(QLayout* layout)
{
    auto* page = new QWidget;
    page->setLayout(layout);
    return page;
}

QWidget* Panel(QLayout* layout)
{
    layout->setContentsMargins({});
    return Page(layout);
}
