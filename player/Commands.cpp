/*
 * Builds the main window's menu and toolbar around one set of actions, so that a menu item and its
 * toolbar button share their enabled state, icon and hint. The menu has to be built first, because
 * the toolbar reuses the actions made there. The pointers are kept for the window to connect and
 * for Offer to adjust as a test opens or auto-advance changes. Qt parents own the objects behind
 * them, so nothing is deleted here and the pointers must not be used after the window is gone.
 */
#include "player/Commands.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "player/Icons.h"

#include <QActionGroup>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace player {
namespace {

// A template, because QMenuBar and QMenu each have their own addMenu and no common base that
// declares it. The new menu belongs to its parent, which keeps the returned reference valid. Qt
// menus show no tooltips unless told to, and the hints of the items would go unseen.
template <class Parent>
QMenu& AddMenu(Parent& parent, const char* name, const QString& caption)
{
    QMenu* menu = parent.addMenu(caption);
    menu->setObjectName(QLatin1StringView(name));
    menu->setToolTipsVisible(true);
    return *menu;
}

// With an empty hint Qt falls back to the item's caption, without its ampersand, as the tooltip.
QAction* AddItem(QMenu& menu, const char* name, const QString& caption, const QString& hint = {})
{
    QAction* item = menu.addAction(caption);
    item->setObjectName(QLatin1StringView(name));
    item->setToolTip(hint);
    return item;
}

QAction* AddSwitch(QMenu& menu, const char* name, const QString& caption, const QString& hint = {})
{
    QAction* item = AddItem(menu, name, caption, hint);
    item->setCheckable(true);
    return item;
}

// Hands back the same item, so that it can be wrapped around AddItem in an assignment.
QAction* WithCtrl(Qt::Key key, QAction* item)
{
    item->setShortcut(Qt::CTRL | key);
    return item;
}

// The command may already be a menu item, and then its icon and hint change there too. The toolbar
// makes the button while adding the action, so widgetForAction can find it only afterwards.
QAction* AddButton(QToolBar& toolbar, const char* name, QAction* command, const QString& hint, const QIcon& icon)
{
    command->setIcon(icon);
    command->setToolTip(hint);
    toolbar.addAction(command);
    toolbar.widgetForAction(command)->setObjectName(QLatin1StringView(name));
    return command;
}

// The box and the menu item are one switch.
QCheckBox* AddBox(QToolBar& toolbar, const char* name, QAction* item, const QString& caption)
{
    auto* box = Named<QCheckBox>(name, caption);
    // A click on the box must not take the keyboard focus from where the user is working.
    box->setFocusPolicy(Qt::NoFocus);
    toolbar.addWidget(box);
    // The two connections cannot chase each other, since setChecked with the present state emits
    // nothing: a click checks the box, the box checks the item, and the item's call back to the
    // box changes nothing. Only changes are passed on, so both have to start in the same state,
    // here unchecked.
    QObject::connect(box, &QCheckBox::toggled, item, &QAction::setChecked);
    QObject::connect(item, &QAction::toggled, box, &QCheckBox::setChecked);
    return box;
}

} // namespace

TCommands::TCommands(QMainWindow& window) : Toolbar(Named<QToolBar>("Panel1"))
{
    BuildMenu(*window.menuBar());
    BuildToolbar();
    window.addToolBar(Toolbar);
    // Otherwise QMainWindow offers a context menu of its own that can hide the toolbar without
    // going through ShowToolbar.
    window.setContextMenuPolicy(Qt::NoContextMenu);
}

// With a test open and auto-advance on, Next stays enabled in the menu while First, Prior and Last
// are disabled. The navigator disappears as a whole, its own "next" button included.
void TCommands::Offer(bool testIsOpen, bool autoAdvance) const
{
    for (QAction* command : {Next, Information, Media})
        command->setEnabled(testIsOpen);
    // AddBox ties only the checked states together, so the box has to be disabled apart from its
    // menu item.
    MediaBox->setEnabled(testIsOpen);
    for (QAction* command : {First, Prior, Last})
        command->setEnabled(testIsOpen && !autoAdvance);
    Navigator->setVisible(testIsOpen && !autoAdvance);
    // If this changes the state, toggled is emitted and its slots run before Offer returns. A slot
    // that calls Offer with the same value causes no further signal.
    AutoAdvance->setChecked(autoAdvance);
}

void TCommands::BuildMenu(QMenuBar& bar)
{
    bar.setObjectName(u"MainMenu1"_s);

    QMenu& file = AddMenu(bar, "N1", u"&Файл"_s);
    Open = WithCtrl(Qt::Key_O, AddItem(file, "N2", u"&Открыть..."_s));
    SaveAs = AddItem(file, "N20", u"Сохранить &как..."_s);
    file.addSeparator();
    ChooseFont = AddItem(file, "N7", u"&Шрифт..."_s);
    Print = AddItem(file, "N3", u"&Печать..."_s);
    ChoosePrinter = AddItem(file, "N12", u"&Выбор принтера..."_s);
    file.addSeparator();
    Exit = AddItem(file, "N4", u"В&ыход"_s);

    QMenu& edit = AddMenu(bar, "Edit3", u"&Правка"_s);
    Cut = WithCtrl(Qt::Key_X, AddItem(edit, "Cut1", u"&Вырезать"_s));
    Copy = WithCtrl(Qt::Key_C, AddItem(edit, "Copy1", u"&Копировать"_s));
    Paste = WithCtrl(Qt::Key_V, AddItem(edit, "Paste1", u"Вст&авить"_s));
    edit.addSeparator();
    Find = WithCtrl(Qt::Key_F, AddItem(edit, "Find1", u"&Найти..."_s));

    QMenu& view = AddMenu(bar, "N24", u"&Вид"_s);
    Picture = AddSwitch(view, "N26", u"Р&исунок"_s);
    Media = AddSwitch(view, "N27", u"&Медиа"_s);
    AutoAdvance = AddSwitch(view, "N18", u"&Автопереход"_s, u"Переход на следующий вопрос после ответа"_s);
    ShowToolbar = AddSwitch(view, "N25", u"&Панель инструментов"_s);
    QMenu& placement = AddMenu(view, "N21", u"&Расположение медиа"_s);
    // An action group is exclusive by default, so checking one place unchecks the other. Without
    // the initial check below, neither would be chosen.
    auto* places = new QActionGroup(&placement);
    VideoInWindow = places->addAction(AddSwitch(placement, "N22", u"&Окно"_s));
    VideoInPicture = places->addAction(AddSwitch(placement, "N23", u"&Рисунок"_s));
    VideoInPicture->setChecked(true);
    Reopen = AddSwitch(view, "N28", u"П&оследнее задание"_s, u"При запуске открывать последнее показанное задание"_s);

    QMenu& question = AddMenu(bar, "N5", u"&Вопрос"_s);
    First = AddItem(question, "N6", u"&Первый"_s, u"Переход на первый вопрос"_s);
    Next = AddItem(question, "N15", u"&Следующий"_s, u"Переход на следующий вопрос"_s);
    Prior = AddItem(question, "N16", u"Пр&едыдущий"_s, u"Переход на предыдущий вопрос"_s);
    Last = AddItem(question, "N9", u"П&оследний"_s, u"Переход на последний вопрос"_s);
    question.addSeparator();
    Results = AddItem(question, "N19", u"&Результаты"_s);
    NotKnow = AddSwitch(question, "NotKnow", u"Ответ \"Не знаю\""_s);

    QMenu& help = AddMenu(bar, "Help1", u"&?"_s);
    Help = AddItem(help, "Index1", u"&Справка"_s);
    help.addSeparator();
    Information = AddItem(help, "N14", u"&Информация"_s);
    About = AddItem(help, "About1", u"&О программе"_s);
}

void TCommands::BuildToolbar()
{
    QToolBar& bar = *Toolbar;
    bar.setMovable(false);
    bar.setIconSize({16, 16});
    bar.setMinimumHeight(29);

    AddButton(bar, "ExplorerButton2", Open, u"Открыть"_s, bar.style()->standardIcon(QStyle::SP_DirOpenIcon));
    AddButton(bar, "ExplorerButton1", Print, u"Печать"_s, DrawIcon(Icon::Print));
    Navigator = KeepingItsPlace(BuildNavigator());
    // Qt shows and hides a widget added to a toolbar through its action, not through setVisible.
    // The outer panel is therefore what the toolbar holds, and Offer can hide the navigator inside
    // it.
    bar.addWidget(Panel(Row({Navigator})));
    bar.addSeparator();
    AddButton(bar, "ExplorerButton5", Cut, u"Вырезать"_s, DrawIcon(Icon::Cut));
    AddButton(bar, "ExplorerButton6", Copy, u"Копировать"_s, DrawIcon(Icon::Copy));
    AddButton(bar, "ExplorerButton7", Paste, u"Вставить"_s, DrawIcon(Icon::Paste));
    bar.addSeparator();
    // This command and the next have no menu item, so their actions are made here and belong to
    // the toolbar.
    Calculator = AddButton(bar, "ExplorerButton8", new QAction(&bar), u"Калькулятор"_s, DrawIcon(Icon::Calculator));
    Hints = AddButton(bar, "SpeedButton2", new QAction(&bar), u"Подсказка"_s, DrawIcon(Icon::Hint));
    Hints->setCheckable(true);
    bar.addSeparator();
    AddBox(bar, "CheckBox1", Picture, u"Рисунок"_s);
    MediaBox = AddBox(bar, "CheckBox2", Media, u"Медиа"_s);
    bar.addSeparator();
    AddButton(bar, "ExplorerButton3", Information, u"Информация"_s,
              bar.style()->standardIcon(QStyle::SP_MessageBoxInformation));
    AddButton(bar, "ExplorerButton4", Help, u"Справка"_s, DrawIcon(Icon::Help));
}

QWidget* TCommands::BuildNavigator() const
{
    // The buttons only pass clicks on. They do not follow the enabled state of their actions, but
    // Offer hides the navigator whenever it disables First, Prior and Last.
    const auto step = [this](const char* name, QAction* command, const QString& hint, QStyle::StandardPixmap icon) {
        auto* button = Hinted(Named<QToolButton>(name), hint);
        button->setIcon(Toolbar->style()->standardIcon(icon));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QToolButton::clicked, command, &QAction::trigger);
        return button;
    };
    QWidget* navigator = Panel(Row({step("nbFirst", First, u"Первый"_s, QStyle::SP_MediaSkipBackward),
                                    step("nbPrior", Prior, u"Предыдущий"_s, QStyle::SP_MediaSeekBackward),
                                    step("nbNext", Next, u"Следующий"_s, QStyle::SP_MediaSeekForward),
                                    step("nbLast", Last, u"Последний"_s, QStyle::SP_MediaSkipForward)}));
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->layout()->setSpacing(0);
    return navigator;
}

} // namespace player
