// Layouts written as nested rows and columns, so that the code has the shape of the screen:
//
//     setLayout(Column({Row({label, Grow(edit)}), Grow(list), Row({Stretch, ok, cancel})}));
#pragma once

#include <QBoxLayout>

// A widget, a nested layout, or empty space.
struct TLayoutItem
{
    TLayoutItem() = default;
    TLayoutItem(QWidget* widget) : Widget(widget) {}
    TLayoutItem(QLayout* layout) : Layout(layout) {}

    QWidget* Widget = nullptr;
    QLayout* Layout = nullptr;
    int Share = 0;
};

// The item takes this share of the spare room.
TLayoutItem Grow(TLayoutItem item, int share = 1);
// Empty space that takes the spare room.
inline const TLayoutItem Stretch = Grow({});

QHBoxLayout* Row(std::initializer_list<TLayoutItem> items);
QVBoxLayout* Column(std::initializer_list<TLayoutItem> items);

// A widget that holds the layout: a notebook's page, with the style's margins, or a panel without any.
QWidget* Page(QLayout* layout);
QWidget* Panel(QLayout* layout);
