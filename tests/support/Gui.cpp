/*
 * Drives widgets as a user would, with mouse clicks and keys, and reads back what they show. The
 * helpers look a widget up by name within one window and report it if it is hidden or disabled
 * before they act on it. Clicking an item and typing also run the calls that handlers have queued,
 * and InModal wraps such steps around code that blocks in a modal dialog.
 */
#include "support/Gui.h"

#include <QtWidgets>
#include <gtest/gtest.h>

namespace {

bool CheckUsable(const QWidget& widget)
{
    const bool usable = widget.isVisible() && widget.isEnabled();
    EXPECT_TRUE(usable) << widget.objectName().toStdString() << " is hidden or disabled";
    return usable;
}

// What a handler has queued runs before a user's next move.
void Settle()
{
    // Delivers queued slot calls alone; posted events of other kinds wait for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QWidget* WindowOf(QObject* object)
{
    // Objects such as actions are not widgets, so the search climbs to the nearest parent that is
    // one. It relies on there being such a parent.
    while (!object->isWidgetType())
        object = object->parent();
    auto* widget = static_cast<QWidget*>(object);
    // A menu is a window to Qt, but belongs to the window that opens it.
    return qobject_cast<QMenu*>(widget) && widget->parent() ? WindowOf(widget->parent()) : widget->window();
}

QPoint CentreOfItem(QAbstractItemView& list, int position)
{
    const QModelIndex index = list.model()->index(position, 0);
    EXPECT_TRUE(index.isValid()) << list.objectName().toStdString() << " has no item " << position;
    list.scrollTo(index);
    // An item may be larger than the view, so the click goes to the centre of its visible part.
    return list.visualRect(index).intersected(list.viewport()->rect()).center();
}

void ChooseTab(QTabBar& tabs, const QString& text)
{
    for (int i = 0; i < tabs.count(); ++i) {
        if (tabs.tabText(i) == text)
            return QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(i).center());
    }
    ADD_FAILURE() << "No tab " << text.toStdString();
}

} // namespace

QObject& FindObject(QWidget& window, const char* name, const QMetaObject& type)
{
    // A dialog that is a child of the window may hold an object of the same name, so the type and
    // the window have to match too.
    for (QObject* child : window.findChildren<QObject*>(QString::fromLatin1(name))) {
        if (type.cast(child) && WindowOf(child) == window.window())
            return *child;
    }
    throw std::runtime_error(std::string("No ") + type.className() + " named " + name);
}

void InModal(const std::function<void()>& open, const std::function<void(QWidget& window)>& use)
{
    // In nested use a modal window is already open. Remembering it keeps the timer from taking it
    // for the new one.
    const QWidget* outer = QApplication::activeModalWidget();
    bool used = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The steps may close and delete the window, which the guarded pointer then shows as null.
        const QPointer<QWidget> window = QApplication::activeModalWidget();
        if (!window || window == outer)
            return;
        // Stopped before the steps run, as they may turn the event loop themselves and would
        // otherwise start this handler again.
        watch.stop();
        used = true;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_NO_THROW(use(*window));
        if (window && window->isVisible())
            window->close();
        // A question that stays open when closed is left as a program would leave it.
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    });
    watch.start(0);
    // Blocks until the dialog closes, so the steps can run only from the timer set going just
    // before.
    open();
    EXPECT_TRUE(used) << "No modal window was shown";
    // Gives the outer dialog its focus back and waits for it, so that key presses after this reach
    // it.
    if (QWidget* back = QApplication::activeModalWidget()) {
        back->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(back));
    }
}

void Click(QWidget& window, const char* name, Qt::KeyboardModifiers keys, Qt::MouseButton button)
{
    QWidget& widget = Find(window, name);
    // A check box or radio button answers only near its mark and caption.
    const bool hasMark = qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget);
    // With a mark the click goes 6 pixels from the left edge at half height: a box 20 high is hit
    // at (6, 10).
    if (CheckUsable(widget))
        QTest::mouseClick(&widget, button, keys, hasMark ? QPoint(6, widget.height() / 2) : widget.rect().center());
}

void ClickItem(QWidget& window, const char* list, int position, Qt::KeyboardModifiers keys)
{
    auto& view = Find<QAbstractItemView>(window, list);
    if (CheckUsable(view))
        QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, CentreOfItem(view, position));
    Settle();
}

void DoubleClickItem(QWidget& window, const char* list, int position)
{
    ClickItem(window, list, position);
    // Looked up anew, since handlers of the first click may have changed the window.
    auto& view = Find<QAbstractItemView>(window, list);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, CentreOfItem(view, position));
}

void Choose(QWidget& window, const char* name, const QString& text)
{
    QWidget& widget = Find(window, name);
    if (!CheckUsable(widget))
        return;
    if (auto* notebook = qobject_cast<QTabWidget*>(&widget))
        return ChooseTab(*notebook->tabBar(), text);
    if (auto* tabs = qobject_cast<QTabBar*>(&widget))
        return ChooseTab(*tabs, text);

    auto& list = Find<QComboBox>(window, name);
    const int position = list.findText(text);
    ASSERT_GE(position, 0) << "No item " << text.toStdString();
    list.setFocus();
    list.setCurrentIndex(position);
    // Setting the index from code does not send the signals that a user's choice sends, so both
    // are sent by hand.
    Q_EMIT list.activated(position);
    Q_EMIT list.textActivated(text);
}

void Type(QWidget& widget, const QString& text)
{
    if (!CheckUsable(widget))
        return;
    widget.setFocus();
    for (const QChar letter : text) {
        // A line break is pressed as Return. Other letters send the capital's code as the key and
        // the letter itself as text: "a" goes out as Key_A with the text "a".
        if (letter == u'\n')
            QTest::keyClick(&widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key(letter.toUpper().unicode()), QString(letter), {});
        // Handlers get to react to each letter before the next one arrives, as they would with a
        // person typing.
        Settle();
    }
}

void Retype(QWidget& window, const char* name, const QString& text)
{
    QWidget& widget = Find(window, name);
    if (!CheckUsable(widget))
        return;
    widget.setFocus();
    // Selects and deletes the old text with keys, so the widget's own handlers see it go before
    // the new text is typed.
    QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Delete);
    Type(widget, text);
}

QString TextOf(QWidget& window, const char* name)
{
    QWidget& widget = Find(window, name);
    // A widget without one of these properties returns an invalid value, so the first one it has
    // gives the text; an empty text still counts.
    for (const char* property : {"plainText", "currentText", "text"}) {
        if (const QVariant value = widget.property(property); value.isValid())
            return value.toString();
    }
    throw std::runtime_error(std::string(name) + " has no text");
}

QStringList ItemsOf(QWidget& window, const char* list)
{
    // A drop-down list is not an item view itself, so it is handled before the lookup below, which
    // would throw for it.
    if (const auto* dropDown = qobject_cast<QComboBox*>(&Find(window, list)))
        return Items(dropDown);
    const QAbstractItemModel* model = Find<QAbstractItemView>(window, list).model();
    QStringList items;
    for (int row = 0; row < model->rowCount(); ++row)
        items << model->index(row, 0).data().toString();
    return items;
}
