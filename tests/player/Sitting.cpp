/*
 * Works the real main form through its widgets on behalf of the player's tests. Start creates
 * Form, so it has to run before any step that touches a widget, and replies to dialogs are queued
 * before the action that asks for them. Several steps run the event loop around their input, so
 * that the test then reads a settled form.
 */
#include "Sitting.h"

#include <QApplication>

TSitting::TSitting()
{
    Settings.SetText(player::Setting::FontName, u"System"_s);
}

void TSitting::Start()
{
    Form = std::make_unique<player::TForm1>(Context);
    Form->show();
    // One round opens the test, and the next lays it out.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void TSitting::Sit(const std::vector<TQuestion>& questions)
{
    // The path must be queued first, because the program asks for the paper during Start.
    Dialogs.WillChoose(WritePaper(questions));
    Start();
    EXPECT_THAT(Dialogs.Take(), testing::ElementsAre(Mentions(u"Соколова Анна"_s)));
}

void TSitting::Open(const std::optional<QString>& path)
{
    Dialogs.WillChoose(path);
    Menu("N2");
}

void TSitting::Menu(const char* item)
{
    auto& action = Find<QAction>(*Form, item);
    // A failed assertion leaves only this method: the disabled item is not triggered, but the
    // calling test goes on.
    ASSERT_TRUE(action.isEnabled()) << item;
    action.trigger();
    QCoreApplication::processEvents();
}

void TSitting::Push(const char* button)
{
    QCoreApplication::processEvents();
    Click(*Form, button);
    QCoreApplication::processEvents();
}

void TSitting::Press(std::initializer_list<Qt::Key> keys)
{
    for (const Qt::Key key : keys) {
        QTest::keyClick(Form->focusWidget(), key);
        QCoreApplication::processEvents();
    }
}

void TSitting::Write(const QString& text)
{
    for (const QChar letter : text)
        Type(*Form->focusWidget(), letter);
}

int TSitting::RowOf(const QString& answer)
{
    // Gives -1 for an answer that is not in the list.
    return static_cast<int>(ItemsOf(Part("Panel7"), "StringGrid1").indexOf(answer));
}

void TSitting::Mark(const char* list, int row)
{
    QCoreApplication::processEvents();
    ClickItem(Part("Panel9"), list, row);
}

bool TSitting::IsMarked(const char* list, int row)
{
    return Find<QListWidget>(Part("Panel9"), list).item(row)->data(Qt::UserRole).toBool();
}

void TSitting::ClickPicture(QPoint point)
{
    QCoreApplication::processEvents();
    QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, Part("Image1").mapTo(Form.get(), point));
}

void TSitting::Wait(std::chrono::milliseconds span)
{
    Clock.Advance(span);
    // The signal is sent by hand, once a call: a span of one minute still makes a single tick.
    if (auto& timer = Find<QTimer>(*Form, "Timer1"); timer.isActive())
        QMetaObject::invokeMethod(&timer, "timeout");
}

bool TSitting::IsGreen()
{
    return Part("Panel5").palette().color(QPalette::Button) == Colors::Green;
}

QWidget& TSitting::Window(const char* name)
{
    auto* window = Form->findChild<QWidget*>(QString::fromLatin1(name));
    if (!window)
        throw std::runtime_error(std::string("No window named ") + name);
    return *window;
}

QString TSitting::EndOfWork(int number) const
{
    return u"Работа в текущем сеансе завершена\r\n\r\nФайл %1 сохранить как ...?\r\n"_s.arg(ReturnPath(number));
}
