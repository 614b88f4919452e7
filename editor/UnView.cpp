/*
 * Holds a page of subjects and topics and a page of questions in one notebook, with shared buttons
 * to add and delete. The questions are loaded on entering their page and kept until another topic
 * is chosen or the window closes. If there are none to show, the notebook goes back to the first
 * page. FormShow takes the starting position from the settings, and FormClose writes the last one
 * back. A request to add is likewise left in the settings before the window closes.
 */
#include "editor/UnView.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/ViewQuestionsPage.h"
#include "editor/ViewSubjectsPage.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QTabWidget>

namespace editor {
namespace {

// Differs from QDialog's Rejected (0) and Accepted (1).
constexpr int ClosedByAdd = 4;

} // namespace

TFormView::TFormView(TLibraryContext& context, QWidget* parent)
    : TForm(context, parent, u"Просмотр"_s, {640, 461}), Notebook(Named<QTabWidget>("TabbedNotebook1")),
      Subjects(new TViewSubjectsPage(context)), Questions(new TViewQuestionsPage(context)),
      Add(Button("Button4", u"Добавить"_s, u"Добавить предмет, тему, вопрос"_s)),
      Delete(Button("Button3", u"Удалить"_s, u"Удалить предмет, тему, вопрос"_s))
{
    auto* exit = Bold(Button("OKBtn", u"Выход"_s));
    Notebook->addTab(Subjects, u"Предметы и темы"_s);
    Notebook->addTab(Questions, u"Вопросы"_s);
    setLayout(Column({Grow(Notebook), Row({Stretch, Add, Delete, exit})}));
    exit->setDefault(true);

    // EnterPage loads only when no questions are shown, so clearing them here is what makes it
    // read the new topic.
    On(Subjects, &TViewSubjectsPage::TopicChosen, [this] { Questions->Clear(); });
    On(Notebook, &QTabWidget::currentChanged, &TFormView::EnterPage);
    // Reached from the keyboard; eventFilter keeps mouse presses from the button, so they produce
    // no click.
    On(Add, &QPushButton::clicked, [this] { done(ClosedByAdd); });
    On(Delete, &QPushButton::clicked, &TFormView::DeleteChosen);
    On(exit, &QPushButton::clicked, [this] { accept(); });
    Add->installEventFilter(this);
}

void TFormView::FormShow()
{
    // Going back to the first page makes the switch at the end a real change, which sends
    // currentChanged and so loads the questions. That switch has to come after Load, because
    // EnterPage needs the selected topic.
    Notebook->setCurrentWidget(Subjects);
    Subjects->setFocus();
    Add->setVisible(!Settings.DisableAdd());
    Delete->setEnabled(true);
    Subjects->Load(Settings.LastSubject(), Settings.LastTopic());
    if (Settings.ShowBilet())
        Notebook->setCurrentWidget(Questions);
}

void TFormView::FormClose()
{
    // Clears the questions on every way out, even if a setting cannot be written, but after
    // BankPosition has been read.
    const auto clear = qScopeGuard([this] { Questions->Clear(); });
    Settings.SetLastSubject(Subjects->SubjectPosition());
    Settings.SetLastTopic(std::max(0, Subjects->TopicPosition()));
    // FormShow has already used this setting, so hiding the button lasts for one showing.
    Settings.SetDisableAdd(false);
    if (OnQuestionsPage())
        Settings.SetCurrentQuestion(Questions->BankPosition());
}

bool TFormView::OnQuestionsPage() const
{
    return Notebook->currentWidget() == Questions;
}

void TFormView::EnterPage()
{
    // Runs after the load, also when it throws, so the teacher is not left on an empty page. The
    // switch back calls EnterPage once more, which does nothing on the first page.
    const auto leave = qScopeGuard([this] { LeaveEmptyPage(); });
    if (OnQuestionsPage() && !Questions->QuestionsShown() && Subjects->TopicPosition() >= 0)
        Questions->SetTablePos(Subjects->SubjectName(), Subjects->TopicName());
}

void TFormView::LeaveEmptyPage()
{
    if (!Questions->QuestionsShown())
        Notebook->setCurrentWidget(Subjects);
}

// Only the mouse makes a request, since the keys that are held with it say which.
bool TFormView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Add || event->type() != QEvent::MouseButtonPress)
        return TForm::eventFilter(watched, event);
    if (const auto* press = static_cast<QMouseEvent*>(event); press->button() == Qt::LeftButton)
        Guard.Run([&] { RequestAddition(press->modifiers()); });
    // Swallows the press of any button, so that Add does not also send clicked and close the
    // window a second time.
    return true;
}

void TFormView::RequestAddition(Qt::KeyboardModifiers keys)
{
    // A held key outranks the page: Ctrl with a click asks for a filled question even on the page
    // of subjects.
    if (keys & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        Settings.SetRequest(WhatToDo::FilledQuestion);
    else if (OnQuestionsPage())
        Settings.SetRequest(WhatToDo::Question);
    else
        Settings.SetRequest(Subjects->TopicListLast() ? WhatToDo::Topic : WhatToDo::Subject);
    reject();
}

void TFormView::DeleteChosen()
{
    if (OnQuestionsPage()) {
        // Deleting the last question shown leads back to the first page.
        const auto leave = qScopeGuard([this] { LeaveEmptyPage(); });
        Questions->DeleteShown();
    } else {
        Subjects->DeleteSelected();
        // With no subjects left there is nothing to delete; FormShow enables the button again.
        Delete->setEnabled(Subjects->HasSubjects());
    }
}

void RunView(TLibraryContext& context, QWidget* parent)
{
    TFormView(context, parent).ShowModal();
}

} // namespace editor
