/*
 * Asks where and how one student's files are to be written, and makes their tables. Ask fills the
 * window and runs it modally; Repeat makes the next student's tables from the choices that the
 * widgets still hold, so an Ask has to come first. A change of directory, mode or file goes
 * through ShowDirectory or MeasureChosenFile, which bring the names and the space on show up to
 * date. Confirm and Repeat both end in MakeTables, which gathers the choices into Chosen before it
 * copies the return file and then sees to the question file.
 */
#include "composer/Ctrlpath.h"

#include "bank/ReturnFile.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "storage/Files.h"

#include <QDir>
#include <QEvent>

namespace composer {
namespace {

// Has to differ from QDialog's Rejected (0) and Accepted (1), because Ask tells the three results
// apart.
constexpr int Stopped = 3; // the result of "&Отмена"

// A text that reads as a label but, however long, never widens the window.
QLineEdit* Readout(const char* name)
{
    auto* readout = Named<QLineEdit>(name);
    readout->setReadOnly(true);
    readout->setFrame(false);
    // Keeps the readout out of the Tab order, while a click still lets its text be selected and
    // copied.
    readout->setFocusPolicy(Qt::ClickFocus);
    QPalette colors = readout->palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, Colors::Navy);
    readout->setPalette(colors);
    return readout;
}

// The stretch pushes the value to the right edge. Both halves carry the hint, so it shows over
// either of them.
QLayout* Fact(const char* name, const QString& caption, QLabel* value, const QString& hint)
{
    return Row({Hinted(Label(name, caption), hint), Stretch, Hinted(value, hint)});
}

QFrame* Framed(const char* name, QLayout* content)
{
    auto* frame = Named<QFrame>(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setLayout(content);
    return frame;
}

} // namespace

TFormPath::TFormPath(TLibraryContext& context, QWidget* parent)
    : TForm(context, parent, u"Укажите путь"_s, {614, 374}), Student(Bold(Label("Panel1"))),
      Drives(Named<TDriveComboBox>("DriveComboBox1")), Directories(Named<TDirectoryListBox>("DirectoryListBox1")),
      Files(Named<QListWidget>("FileListBox1")), Path(Readout("Label8")), Free(Colored(Label("Label10"), Colors::Navy)),
      Required(Label("Label12")), ReturnName(Colored(Label("Label3"), Colors::Navy)),
      FileMode(Named<QGroupBox>("GrpFldata", u"Файл данных"_s)), NewFile(Named<QRadioButton>("rNew", u" Новый"_s)),
      OldFile(Named<QRadioButton>("rOld", u" Старый"_s)), DataName(Readout("DataSt")),
      CopyMedia(Named<QCheckBox>("CheckBox1", u"Копировать медиа файлы"_s)),
      ControlMode(Bold(Named<QRadioButton>("rControl", u" Контроль"_s))),
      WriteButton(Bold(Button("OKBtn", u"&Записать"_s, u"Записать файл"_s)))
{
    Student->setAlignment(Qt::AlignCenter);
    Student->setWordWrap(true);
    // The defaults are set before any signal is connected, so ticking CopyMedia does not run
    // ShowSpace on a window that has no layout yet.
    NewFile->setChecked(true);
    CopyMedia->setChecked(true);
    ControlMode->setChecked(true);
    Files->setEnabled(false);
    Directories->SetDirectory(QDir::currentPath());

    const QString pathHint = u"Путь для записи файлов"_s;
    setLayout(Column({
        Student,
        Grow(Row({Grow(BuildLists()), BuildFacts()})),
        Row({Hinted(Label("Label6", u"Путь :"_s), pathHint), Grow(Hinted(Path, pathHint))}),
        BuildButtons(),
    }));
    WriteButton->setDefault(true);

    // Qt emits textActivated only for a choice by the user, so ShowDirectory can set the drive on
    // show without coming back here.
    On(Drives, &QComboBox::textActivated, [this](const QString& drive) {
        Directories->SetDirectory(drive);
        ShowDirectory();
    });
    On(Directories, &TDirectoryListBox::DirectoryOpened, &TFormPath::ShowDirectory);
    On(Files, &QListWidget::itemSelectionChanged, &TFormPath::MeasureChosenFile);
    // A switch toggles both buttons of the pair. Listening to one of them runs ChooseFileMode once
    // per switch, not twice.
    On(OldFile, &QRadioButton::toggled, &TFormPath::ChooseFileMode);
    On(CopyMedia, &QCheckBox::toggled, &TFormPath::ShowSpace);
}

QLayout* TFormPath::BuildLists()
{
    // With Ignored, long folder or file names have no say in the width of the window; the lists
    // share what the layout gives them.
    for (QListWidget* list : {static_cast<QListWidget*>(Directories), Files})
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // An Ignored width has no lower bound of its own, so this one leaves room for one and a half
    // ordinary file names.
    Files->setMinimumWidth(fontMetrics().horizontalAdvance(u"Data0000.db"_s) * 3 / 2);
    return Row({Grow(Column({Label("Label4", u"Диски :"_s), Drives, Label("Label5", u"Папки :"_s), Directories}), 3),
                Grow(Column({Label("Label7", u"Файлы :"_s), Files}), 2)});
}

QWidget* TFormPath::BuildFacts()
{
    // Reserves room for a twelve-digit size, so the panel keeps its width when a drive with more
    // free space is chosen.
    Free->setMinimumWidth(fontMetrics().horizontalAdvance(SizeText(999'999'999'999)));
    Free->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Qt makes radio buttons exclude one another within the same parent. This pair gets the group
    // box and the ControlMode pair gets the frame "Bevel6", so a choice in one leaves the other
    // alone.
    FileMode->setLayout(Row({NewFile, OldFile}));
    auto* learnMode = Bold(Named<QRadioButton>("rLearn", u" Обучение"_s));
    return Framed("Panel2",
                  Column({
                      Fact("Label9", u"Свободно на диске :"_s, Free, u"Свободное место на текущем диске"_s),
                      Fact("Label11", u"Необходимо :"_s, Required, u"Приблизительно необходимое место на диске"_s),
                      Fact("Label2", u"Файл возврата :"_s, ReturnName, u"Файл с данными студента"_s),
                      FileMode,
                      DataName,
                      Stretch,
                      CopyMedia,
                      Framed("Bevel6", Row({ControlMode, learnMode})),
                  }));
}

QLayout* TFormPath::BuildButtons()
{
    QPushButton* all = Bold(Button("AllBtn", u"&Да для всех"_s, u"Записать все файлы"_s));
    QPushButton* skip = Bold(Button("CancelBtn", u"&Пропустить"_s, u"Отменить запись текущего файла"_s));
    QPushButton* stop = Bold(Button("NoBtn", u"&Отмена"_s, u"Отменить дальнейшие записи"_s));
    On(WriteButton, &QPushButton::clicked, &TFormPath::Confirm);
    On(all, &QPushButton::clicked, [this] {
        WriteAll = true;
        Confirm();
    });
    On(skip, &QPushButton::clicked, [this] { reject(); });
    On(stop, &QPushButton::clicked, [this] { done(Stopped); });
    return Row({WriteButton, all, skip, stop});
}

// The estimates are stored before setChecked, because a change of mode runs ChooseFileMode at once
// and that already shows the space. The widgets are not reset otherwise, which is how directory
// and options carry over.
TFormPath::Outcome TFormPath::Ask(const TStudent& student, const std::optional<TSpaceEstimate>& newFile)
{
    Student->setText(
        u"%1  %2  %3  гр. %4"_s.arg(student.Surname, student.GivenName, student.Patronymic, student.Group));
    NewFileEstimate = newFile.value_or(TSpaceEstimate());
    // A file that is reused again is in place already.
    OldFileEstimate.RequiredBytes = 0;
    (newFile ? NewFile : OldFile)->setChecked(true);
    FileMode->setEnabled(newFile.has_value());
    WriteAll = false;
    Directories->SetDirectory(Directories->Directory());
    // The last student's tables may lie here by now, so the file list and the free number are
    // looked up afresh. setChecked above leads here only when the mode really changes.
    ShowDirectory();
    WriteButton->setFocus();

    const int result = ShowModal();
    if (result == Accepted)
        return WriteAll ? Outcome::WriteAll : Outcome::Write;
    // Whatever is neither Accepted nor Stopped comes out as Skip.
    return result == Stopped ? Outcome::Stop : Outcome::Skip;
}

bool TFormPath::Repeat()
{
    Renumber();
    if (MakeTables())
        return true;
    // Number is tested first: without a free number MakeTables returns before it sets Chosen,
    // which then still names the files of the student before.
    if (Number && HasOnlyBlankReturnFile(Bank, Chosen))
        RemoveNewFiles(Chosen);
    return false;
}

// Combines the number of questions found with the size of the set's table, then adds the media. If
// the size cannot be read, the estimate goes on with UnknownTableBytes, so the caller gets a
// result in either case.
TSpaceEstimate TFormPath::MeasurePool(const TQuestionSet& set)
{
    const qint64 bytes = MeasureTable(set.SetFileName(), u"Ошибка определения размера файла \rКод WEXA982"_s);
    TSpaceEstimate estimate{RequiredBytes(set.TotalFound(), bytes)};
    MeasureMedia(estimate, set.SetFileName());
    return estimate;
}

// The teacher may have made room on the drive meanwhile.
void TFormPath::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // ActivationChange also comes when the window loses the focus; isActiveWindow leaves only the
    // return to it. Qt calls this handler directly and no exception may escape into its event
    // loop, hence the Guard.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guard.Run([this] { ShowSpace(); });
}

// A chosen question file stays chosen only while the directory is the same.
void TFormPath::ShowDirectory()
{
    const QString& directory = Directories->Directory();
    // Path still holds the directory listed last, so the comparison must come before setText, and
    // the chosen name must be taken before SetItems refills the list.
    const QString chosenFile = directory == Path->text() ? SelectedItem(Files) : QString();
    Path->setText(directory);
    Drives->ShowDriveOf(directory);
    const QStringList files = QuestionFilesIn(directory);
    SetItems(Files, files);
    // A name that is empty or no longer in the directory gives index -1, which selects nothing.
    SelectItem(Files, static_cast<int>(files.indexOf(chosenFile)));
    if (SelectedPosition(Files) < 0)
        OldFileEstimate = {};
    // Comes after the selection is settled, because ShowNames reads it for DataName.
    Renumber();
    ShowSpace();
}

void TFormPath::Renumber()
{
    Number = FreePairNumber(Directories->Directory());
    ShowNames();
}

void TFormPath::ChooseFileMode()
{
    Files->setEnabled(OldFile->isChecked());
    // With the selection gone, ShowDirectory has no file to keep: old mode starts without a
    // choice, and in new mode Chosen gets an empty file name.
    SelectItem(Files, -1);
    if (NewFile->isChecked())
        WriteAll = false;
    ShowDirectory();
}

void TFormPath::MeasureChosenFile()
{
    // Comes first so that the name follows the selection even if the measuring below ends early.
    ShowNames();
    const QString name = SelectedItem(Files);
    const QString table = JoinPath(Directories->Directory(), name);
    // A file that has vanished since it was listed counts as no choice.
    if (name.isEmpty() || !FindFile(table)) {
        OldFileEstimate = {};
        return ShowSpace();
    }
    const qint64 bytes = MeasureTable(table, u"Ошибка определения размера файла\rКод WEXA982p"_s);
    try {
        // Replaces the whole estimate, so the media of the file chosen before are not counted in.
        OldFileEstimate = {RequiredBytes(TQuestionTable(table, OpenMode::ReadOnly).Count(), bytes)};
    } catch (const TTableError&) {
        return Dialogs.ShowError(u"Неверный формат файла "_s + name);
    }
    MeasureMedia(OldFileEstimate, table);
    ShowSpace();
}

qint64 TFormPath::MeasureTable(const QString& table, const QString& complaint)
{
    const auto bytes = TableBytes(table);
    if (!bytes)
        Dialogs.ShowError(complaint);
    return bytes.value_or(UnknownTableBytes);
}

// An error is reported and goes no further, so the room for the table itself can still be shown.
void TFormPath::MeasureMedia(TSpaceEstimate& estimate, const QString& table)
{
    try {
        AddMediaBytes(estimate, table);
    } catch (const TTableError&) {
        Dialogs.ShowError(u"Ошибка подсчета размеров медиа файлов\rКод WEXA1005"_s);
    }
}

void TFormPath::ShowNames()
{
    const auto name = [this](auto fileName) { return Number ? fileName(*Number) + u".db"_s : u"нет номера"_s; };
    ReturnName->setText(name(ReturnFileName));
    // A new file is named by the same number as the return file. A reused one keeps its own name,
    // and the pattern stands in until one is selected.
    DataName->setText(NewFile->isChecked() ? name(DataFileName) : SelectedItems(Files).value(0, u"Data*.db"_s));
}

void TFormPath::ShowSpace()
{
    const TSpaceEstimate& estimate = NewFile->isChecked() ? NewFileEstimate : OldFileEstimate;
    const qint64 free = FreeBytes(Directories->Directory());
    Free->setText(SizeText(free));
    // Media count only while they are to be copied: 2 MB of tables and 30 MB of media show as 32
    // MB with the box ticked and as 2 MB without.
    Required->setText(SizeText(estimate.RequiredBytes + (CopyMedia->isChecked() ? estimate.MediaTotal : 0)));
    Colored(Required, estimate.RequiredBytes > free ? Colors::Red : Colors::Green);
}

// The dialog closes only once the tables are made. After a failure it stays open for another
// directory or another try.
void TFormPath::Confirm()
{
    // The number on show may have been taken since, or the memory stick changed; a failed attempt keeps its own.
    if (!Number || !HasOnlyBlankReturnFile(Bank, {Directories->Directory(), *Number}))
        Renumber();
    if (MakeTables())
        accept();
}

bool TFormPath::MakeTables()
{
    const TCursorScope hourglass;
    if (!Number) {
        Dialogs.ShowError(u"В этой папке заняты все 10000 номеров файлов"_s);
        return false;
    }
    // The copying below works from this snapshot, and Target hands it out afterwards.
    Chosen = {Directories->Directory(), *Number, SelectedItem(Files), ControlMode->isChecked(), CopyMedia->isChecked()};
    try {
        CopyReturnTemplate(Bank, Chosen);
    } catch (const TCopyError& error) {
        if (error.Started)
            Dialogs.ShowError(u"Ошибка записи"_s);
        Dialogs.ShowError(u"Ошибка записи. Код 82"_s);
        return false;
    }
    // From here on a blank return file exists. If the question file fails, Confirm keeps the
    // number for the next try, whereas Repeat removes the file.
    return MakeQuestionFile();
}

bool TFormPath::MakeQuestionFile()
{
    if (OldFile->isChecked()) {
        // The chosen file may have gone since it was listed, so its presence is checked again at
        // the last moment.
        const bool exists = Chosen.IsReused() && FindFile(Chosen.DataPath());
        if (!exists)
            Dialogs.ShowError(u"Необходимо указать файл данных"_s);
        // Nothing is copied for a reused file. Guard turns an exception from the check into a
        // reported failure and false.
        return exists && Guard.Run([&] { CheckReusable(Bank, Chosen); });
    }
    try {
        CopyQuestionTemplate(Bank, Chosen);
    } catch (const TCopyError& error) {
        Dialogs.ShowError(error.Started ? u"Ошибка записи"_s : u"Ошибка записи. Код 91"_s);
        return false;
    }
    return true;
}

} // namespace composer
