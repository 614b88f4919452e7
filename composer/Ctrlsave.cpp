/*
 * Lists the saved question sets in one window that serves two jobs, saving and loading, with
 * SaveMode deciding what the buttons and a double click do. Listed holds the sets as stored, and
 * Edited lies over it as the one line being changed, so the grid is always drawn through LineAt.
 * Nothing typed reaches the storage before SaveSet. The list is read anew at each showing, which
 * also drops an unfinished edit.
 */
#include "composer/Ctrlsave.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "storage/Files.h"

#include <QHeaderView>

namespace composer {
namespace {

constexpr int ListedSets = 40;
constexpr int NameColumn = 0;

} // namespace

TFormSaveLoad::TFormSaveLoad(TLibraryContext& context, QWidget* parent, TQuestionSet& set)
    : TForm(context, parent, {}, {632, 453}), Set(set), Purpose(Label("Label2")),
      Grid(new TNumberedGrid("StringGrid1", Bold(this)->font(), {22, 26},
                             {{u"Название набора"_s, 400}, {u"Имя файла"_s, 159}})),
      OkButton(Button("OKBtn", {})), RemoveButton(Button("BitBtn1", u"Удалить"_s, u"Удалить текущую позицию"_s)),
      FormEdit(new TFormEdit(context, this))
{
    Grid->setToolTip(u"Существующие наборы вопросов"_s);
    Grid->setRowCount(ListedSets);
    Grid->setCurrentCell(0, NameColumn);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // A path that does not fit keeps its file name.
    Grid->setTextElideMode(Qt::ElideMiddle);
    QPushButton* exit = Button("CancelBtn", u"Выход"_s);
    auto* heading = Row({Label("Label1", u"Выберите позицию для "_s), Purpose, Stretch});
    heading->setSpacing(0);
    setLayout(Column({heading, Grow(Grid), Row({Stretch, OkButton, RemoveButton, exit})}));
    OkButton->setDefault(true);

    On(Grid, &QTableWidget::cellDoubleClicked,
       [this](int row, int column) { SaveMode ? EditCell(row, column) : TakeSet(); });
    OpenCellsWithF2(Grid);
    On(OkButton, &QPushButton::clicked, [this] { SaveMode ? SaveSet() : TakeSet(); });
    On(RemoveButton, &QPushButton::clicked, &TFormSaveLoad::RemoveSet);
    On(exit, &QPushButton::clicked, [this] { reject(); });
}

std::optional<QString> TFormSaveLoad::Save()
{
    return Run(true) ? std::optional(Edited.Name) : std::nullopt;
}

std::optional<TSavedSet> TFormSaveLoad::ChooseToLoad()
{
    // Lines are not edited in load mode, so a line that TakeSet has accepted is a stored one.
    return Run(false) ? StoredAt(Grid->currentRow()) : std::nullopt;
}

bool TFormSaveLoad::Run(bool saveMode)
{
    SaveMode = saveMode;
    setWindowTitle(saveMode ? u"Сохранение"_s : u"Загрузка"_s);
    Purpose->setText(saveMode ? u"сохранения"_s : u"загрузки"_s);
    OkButton->setText(saveMode ? u"Сохранить"_s : u"Загрузить"_s);
    Grid->setFocus();
    return ShowModal() == Accepted;
}

void TFormSaveLoad::FormShow()
{
    ListSets();
}

void TFormSaveLoad::ListSets()
{
    Edited = {};
    FileIsChosen = false;
    // Emptied before the reading, so that a failure leaves an empty list and not the old one.
    Listed.clear();
    Guard.Run([this] { Listed = TSavedSets(Bank).All(); });
    ShowLines();
}

void TFormSaveLoad::ShowLines()
{
    for (int row = 0; row < ListedSets; ++row)
        Grid->SetRowTexts(row, {LineAt(row).Name, LineAt(row).File});
    // With no set stored there is nothing to load or remove, and nothing to save until a line is
    // being edited.
    for (QPushButton* button : {OkButton, RemoveButton})
        button->setEnabled(!Listed.empty() || Edited.Row >= 0);
}

// Gives nothing for -1, which stands for no current line or no edited one, nor for the free lines
// below the sets.
std::optional<TSavedSet> TFormSaveLoad::StoredAt(int row) const
{
    return row >= 0 && row < std::ssize(Listed) ? std::optional(Listed[row]) : std::nullopt;
}

// The edited line hides the stored one in the same place. With two sets stored and no edit, rows 0
// and 1 come from Listed, and row 2 is blank but knows its number.
TFormSaveLoad::TLine TFormSaveLoad::LineAt(int row) const
{
    if (row == Edited.Row)
        return Edited;
    const auto stored = StoredAt(row);
    return stored ? TLine{row, stored->Name, stored->PoolFile} : TLine{row};
}

// Of the free lines, only the first can be edited.
void TFormSaveLoad::EditCell(int row, int column)
{
    // With three sets stored, rows 0 to 2 are sets and row 3 is the first free line; a double
    // click from row 4 on does nothing.
    if (row > std::ssize(Listed))
        return;
    if (row != Edited.Row) {
        const QString warning = u"Редактирование новой строки\rвызовет отмену предыдущего\rредактирования"_s;
        if (Edited.Row >= 0 && Dialogs.Ask(MessageKind::Warning, warning, Buttons::OkCancel) != Reply::Ok)
            return;
        // The edit starts from the stored name and file, so changing one of them keeps the other.
        Edited = LineAt(row);
        FileIsChosen = false;
        // Drawn before the question for a name or file, so that the line given up shows its stored
        // texts again meanwhile.
        ShowLines();
    }
    // Leaving the name dialog without an answer keeps the name as it was.
    if (column == NameColumn)
        Edited.Name = FormEdit->AskName().value_or(Edited.Name);
    else
        ChooseFile();
    ShowLines();
}

void TFormSaveLoad::ChooseFile()
{
    const auto path = Dialogs.ChooseFileToSave({.Title = u"Укажите имя файла"_s,
                                                .Filter = u"Базы данных|*.db"_s,
                                                .Directory = DirectoryOf(Edited.File),
                                                .DefaultExtension = u"db"_s});
    if (!path)
        return;
    // No result is read from the check, so it can stop the choice only by an exception. Coming
    // first, it then leaves Edited as it was.
    TSavedSets(Bank).CheckPoolFile(*path, StoredAt(Edited.Row));
    Edited.File = *path;
    FileIsChosen = true;
}

// Unless a file has been chosen, the set is saved over the current line, under that line's file.
void TFormSaveLoad::SaveSet()
{
    const TLine line = FileIsChosen ? Edited : LineAt(Grid->currentRow());
    if (line.File.isEmpty())
        return Dialogs.ShowError(u"Необходимо указать имя файла"_s);
    if (line.Name.trimmed().isEmpty())
        return Dialogs.ShowError(u"Необходимо указать название набора"_s);
    // The row of the line counts here, not the current row: a file chosen for row 2 is saved there
    // even if row 0 has been selected since.
    const auto replaced = StoredAt(line.Row);
    if (replaced && !Dialogs.Confirm(u"Перезаписать набор номер %1 ?"_s.arg(line.Row + 1)))
        return;
    try {
        const TCursorScope hourglass;
        TSavedSets(Bank).Save(Set, line.Name, line.File, replaced);
    } catch (const TCopyError& error) {
        return Dialogs.ShowError(error.Started ? u"Ошибка записи"_s : u"Ошибка ввода-вывода"_s);
    }
    // Save returns Edited.Name, but the line may be a stored one that was never edited.
    Edited = line;
    accept();
}

void TFormSaveLoad::TakeSet()
{
    // On a blank line the button and the double click do nothing, and the window stays open.
    if (const TLine line = LineAt(Grid->currentRow()); !line.Name.isEmpty() && !line.File.isEmpty())
        accept();
}

// A line that is not stored yet is only cleared: the file that it names is not the set's until then.
void TFormSaveLoad::RemoveSet()
{
    const int row = Grid->currentRow();
    const auto stored = StoredAt(row);
    if (!stored && row != Edited.Row)
        return;
    if (!Dialogs.Confirm(u"Удалить набор - %1 ?"_s.arg(stored ? stored->Name : Edited.Name)))
        return;
    if (stored)
        TSavedSets(Bank).Remove(*stored, Set);
    // What is being typed on another line stays, one line up if it lay below.
    const TLine edited = Edited;
    // ListSets clears both the edit and this flag, so they are copied first and put back once the
    // list has been read again.
    const bool fileIsChosen = FileIsChosen;
    ListSets();
    if (edited.Row >= 0 && edited.Row != row) {
        Edited = edited;
        // If row 1 is removed while row 4 is being edited, the sets below move up and the edit
        // goes on in row 3. An edit in row 0 stays where it is.
        Edited.Row -= edited.Row > row ? 1 : 0;
        FileIsChosen = fileIsChosen;
        ShowLines();
    }
}

} // namespace composer
