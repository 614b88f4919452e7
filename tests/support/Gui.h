// Working a real window from a test, with key and mouse events.
#pragma once

#include "desktop/Widgets.h"

#include <QDialog>
#include <QTest>
#include <functional>

// The widget or action of that object name in the window itself, not in a window that it owns. Throws if there is none.
QObject& FindObject(QWidget& window, const char* name, const QMetaObject& type);

template <class Widget = QWidget>
Widget& Find(QWidget& window, const char* name)
{
    return static_cast<Widget&>(FindObject(window, name, Widget::staticMetaObject));
}

// Runs `open`, which must show a modal window, and `use` on that window while it is open. If `use` leaves the window
// open, it is closed as by its close box. Calls nest: `use` may open a further window in the same way.
void InModal(const std::function<void()>& open, const std::function<void(QWidget& window)>& use);

// These fail the test if a user could not do the same, the widget being hidden or disabled.
void Click(QWidget& window, const char* name, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton);
void ClickItem(QWidget& window, const char* list, int position, Qt::KeyboardModifiers keys = {});
void DoubleClickItem(QWidget& window, const char* list, int position);
// Picks the item of a drop-down list, or the page of a notebook or tab bar, that has this text.
void Choose(QWidget& window, const char* name, const QString& text);
// Types at the caret, any letters; '\n' is Enter.
void Type(QWidget& widget, const QString& text);
// Replaces the content of an edit box, a memo or a spin box by typing.
void Retype(QWidget& window, const char* name, const QString& text);

// The text of a label, button, edit box, memo or drop-down list.
QString TextOf(QWidget& window, const char* name);
QStringList ItemsOf(QWidget& window, const char* list);
