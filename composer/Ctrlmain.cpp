/*
 * Runs the main window around one question set, which the commands change and the grid displays.
 * Command buttons, moved rows and double clicks go through RunCommand, which admits one command at
 * a time and redraws the window afterwards. The usual path is to add rows with a subject and
 * topic, narrow them with filters, select questions and write files for the chosen students. Most
 * commands on a row take it from the grid's current row. The dialogs are members, so what they
 * remember lasts as long as the window.
 */
#include "composer/Ctrlmain.h"

#include "composer/rules/Groups.h"
#include "composer/rules/SavedSets.h"
#include "desktop/Layout.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>

namespace composer {
namespace {

constexpr QSize WindowFrame(16, 48);
constexpr int AroundColumns = 64; // the window's margins, the row numbers and a scroll bar
constexpr int StartHeight = 620;
// The caption's name of a set that has not been saved or loaded.
constexpr QStringView Unnamed = u"безимени";

} // namespace

void RunControl(TLibraryContext& context, const QString& presetGroup, const QString& presetStudents)
{
    // The window is a temporary that lives until ShowModal returns, and the question set goes with
    // it.
    TFormControl(context, presetGroup, presetStudents).ShowModal();
}

TFormControl::TFormControl(TLibraryContext& context, const QString& presetGroup, const QString& presetStudents)
    : TForm(context, nullptr, {}, {}), PresetGroup(presetGroup), PresetStudents(presetStudents),
      Students(new TStudentLists(context)), Grid(new TSetGrid)
{
    const QString writeHint = u"Записать файлы для выбранных студентов"_s;
    WriteNewButton = CommandButton("BtnGo", u"&Записать как"_s, writeHint, [this] { WriteFiles(QuestionFiles::New); });
    auto* writeOld =
        CommandButton("BtnGoOld", u"&Записать"_s, writeHint, [this] { WriteFiles(QuestionFiles::Reused); });
    auto* exit = Button("CancelBtn", u"В&ыход"_s, u"Выход"_s);
    auto* add = CommandButton("BtnAdd", u"&Добавить"_s, u"Добавить новую строку"_s, [this] { AddRow(); });
    auto* remove = CommandButton("BtnDel", u"&Удалить"_s, u"Удалить текущую строку"_s, [this] { DeleteRow(); });
    auto* filter =
        CommandButton("BtnFilter", u"&Фильтр.."_s, u"Задать параметры для текущей строки"_s, [this] { FilterRow(); });
    auto* select =
        CommandButton("BtnChoice", u"&Выбрать"_s, u"Выбрать подходящие вопросы"_s, [this] { SelectQuestions(); });
    auto* load =
        CommandButton("BtnLoad", u"З&агрузить"_s, u"Загрузить существующий набор вопросов"_s, [this] { LoadSet(); });
    auto* save = CommandButton("BtnSave", u"&Сохранить"_s, u"Сохранить текущий набор"_s, [this] { SaveSet(); });
    // ShowSet disables these while the set is empty, so their commands can count on a row being
    // there.
    RowButtons = {remove, filter, select, save};

    QWidget* top = Panel(Row({Grow(Students), Column({Stretch, WriteNewButton, writeOld, exit})}));
    QWidget* bottom = Panel(Row({add, remove, filter, select, Stretch, load, save}));
    top->setObjectName("Panel1");
    bottom->setObjectName("Panel2");
    setLayout(Column({Grow(top, 2), Grow(Grid, 3), bottom}));
    add->setDefault(true);

    const QSize room = screen()->availableSize() - WindowFrame;
    // An available area of 1024 by 600 leaves room for 1008 by 552, so the columns are fitted into
    // 944 and the height is 552 instead of 620.
    resize(Grid->FitColumnsInto(room.width() - AroundColumns) + AroundColumns, std::min(StartHeight, room.height()));
    ShowSetName(Unnamed.toString());
    ShowSet();

    On(exit, &QPushButton::clicked, [this] { reject(); });
    On(Grid, &TSetGrid::RowMoved, [this](int from, int to) { RunCommand([&] { MoveRow(from, to); }); });
    On(Grid, &QTableWidget::cellDoubleClicked,
       [this](int row, int column) { RunCommand([&] { OpenCell(row, column); }); });
    OpenCellsWithF2(Grid);
}

void TFormControl::reject()
{
    // Qt sends the title bar's close button through here too. A command under way still uses the
    // set and the window, so both must outlast it.
    if (!Busy)
        TForm::reject();
}

// An Esc that was meant for one of its dialogs and comes late must not drop the set.
void TFormControl::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Cancel))
        TForm::keyPressEvent(event);
}

void TFormControl::FormShow()
{
    // The subjects are read only once a row is added; a missing table is told at once. A save of a set that a crash
    // cut short is finished or undone before anything reads the sets.
    Guard.Run([this] {
        Bank.Subjects();
        TSavedSets::SettleInterruptedSave(Bank);
    });
    Students->Fill(PresetGroup, ParsePositions(PresetStudents));
}

QPushButton* TFormControl::CommandButton(const char* name, const QString& caption, const QString& hint,
                                         const std::function<void()>& command)
{
    QPushButton* button = Button(name, caption, hint);
    // The command is captured by value, because the reference passed in ends with the
    // constructor's statement while the button goes on calling it.
    On(button, &QPushButton::clicked, [this, command] { RunCommand(command); });
    return button;
}

// Long commands let events through, so that the windows repaint; no other command may start meanwhile.
void TFormControl::RunCommand(const std::function<void()>& command)
{
    if (Busy)
        return;
    // The order of these two matters: locals are destroyed in reverse, so ShowSet runs while Busy
    // is still set, and only then is Busy restored. Both happen even if the command throws.
    const QScopedValueRollback busy(Busy, true);
    const auto showOutcome = qScopeGuard([this] { ShowSet(); });
    command();
}

void TFormControl::ShowSet()
{
    Grid->ShowRows(Set.Rows());
    for (QPushButton* button : RowButtons)
        button->setEnabled(Set.RowCount() > 0);
    // An empty set turns this button off, but rows alone don't turn it on; that takes a selection
    // that found questions.
    if (Set.RowCount() == 0)
        WriteNewButton->setEnabled(false);
}

void TFormControl::ShowSetName(const QString& name)
{
    setWindowTitle(u"Контроль : Набор вопросов - "_s + name);
}

void TFormControl::AddRow()
{
    if (Set.RowCount() >= MaxSetRows)
        return Dialogs.ShowError(u"Слишком много строк"_s);
    const auto source = FormChPredTem.Choose(Students->SingleGroup());
    if (!source)
        return;
    Set.Add(*source);
    // RunCommand would redraw only after the command, but the new row must be in the grid before
    // it can become current. The third row, for example, is at index 2.
    ShowSet();
    Grid->setCurrentCell(Set.RowCount() - 1, TSetGrid::Subject, QItemSelectionModel::ClearAndSelect);
}

void TFormControl::DeleteRow()
{
    const int row = Grid->currentRow();
    if (Dialogs.Confirm(u"Удалить строку номер %1 ?"_s.arg(row + 1)))
        Set.Remove(row);
}

void TFormControl::MoveRow(int from, int to)
{
    Set.Move(from, to);
    // The grid still shows the old order here, but the number of rows is unchanged, so the target
    // is a valid cell. The selection thus stays with the row that was moved.
    Grid->setCurrentCell(to, Grid->currentColumn(), QItemSelectionModel::ClearAndSelect);
}

void TFormControl::FilterRow()
{
    const int row = Grid->currentRow();
    if (const auto filter = FormFilter.Edit(Set.Rows().at(row)))
        Set.SetFilter(row, *filter);
}

void TFormControl::OpenCell(int row, int column)
{
    // The cell's column decides the action, which relies on the order of the grid's columns: up to
    // Topic it is the source, before Found the filter, and from Found on the questions. In an
    // empty set only the source columns respond, by adding a row.
    if (Set.RowCount() == 0) {
        if (column <= TSetGrid::Topic)
            AddRow();
    } else if (column <= TSetGrid::Topic) {
        if (const auto source = FormChPredTem.Change(Set.Rows().at(row).Source))
            Set.SetSource(row, *source);
    } else if (column < TSetGrid::Found) {
        FilterRow();
    } else {
        if (Set.CanBrowse())
            FormViewChoice.Browse(Set.SetFileName());
        // The counts are taken again whether or not the questions could be browsed.
        Set.Recount();
    }
}

void TFormControl::SelectQuestions()
{
    // Row indexes start at 0 and the messages count from 1, so index 2 is reported as row 3.
    if (const auto row = Set.FirstIncompleteRow())
        return Dialogs.ShowError(u"Ошибка в строке номер - %1"_s.arg(*row + 1));
    Set.ForgetRuns();
    // Without this redraw the grid would show the former results during the selection, as
    // RunCommand refreshes it only at the end.
    ShowSet();
    if (FormProgres.Select(Set) && Set.TotalFound() > 0)
        WriteNewButton->setEnabled(true);
}

void TFormControl::LoadSet()
{
    // The name must be taken before the dialog opens, because the set can be removed there;
    // ForgetRemovedSet compares it with the name afterwards.
    const QString pool = Set.SetFileName();
    if (const auto saved = FormSaveLoad.ChooseToLoad()) {
        Set.Load(saved->RowLines, saved->PoolFile);
        ShowSetName(saved->Name);
    } else {
        ForgetRemovedSet(pool);
    }
}

void TFormControl::SaveSet()
{
    const QString pool = Set.SetFileName();
    if (const auto name = FormSaveLoad.Save())
        ShowSetName(*name);
    else
        ForgetRemovedSet(pool);
}

// The current set, removed in the list, has left its rows on the default pool, which has no name.
void TFormControl::ForgetRemovedSet(const QString& poolBefore)
{
    if (Set.SetFileName() != poolBefore)
        ShowSetName(Unnamed.toString());
}

void TFormControl::WriteFiles(QuestionFiles files)
{
    const auto students = Students->Recipients();
    if (!students)
        return;
    // Only new files need questions to draw from, so the other mode passes without this check. The
    // button alone is no guarantee, since it can stay enabled after the rows have changed.
    if (files == QuestionFiles::New && !Set.CanDraw())
        return Dialogs.Warn(u"Вопросы для набора не выбраны.\rНажмите \"Выбрать\""_s);
    WriteTests(Context, FormPath, Set, *students, files);
}

} // namespace composer
