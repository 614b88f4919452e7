/*
 * Builds a column of buttons from the EntryPoints table and passes the clicked entry to Launch, so
 * a new row in the table gets its button without a change here. The buttons for loading students
 * and for leaving stand apart below them.
 */
#include "shell/Launcher.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "shell/Libraries.h"
#include "shell/StudentList.h"

namespace shell {

TFormLauncher::TFormLauncher(TLibraryContext& context) : TForm(context, nullptr, u"Kavnor: преподаватель"_s, {340, 0})
{
    auto* buttons = Column({});
    setLayout(buttons);
    for (const TEntryPoint& entryPoint : EntryPoints) {
        auto* button = Button(entryPoint.Name, entryPoint.Caption.toString());
        // The captured reference outlives the loop, because it refers to an element of the
        // constant table.
        On(button, &QPushButton::clicked, [&entryPoint] { Launch(entryPoint); });
        buttons->addWidget(button);
    }

    auto* students =
        Button("StudentsBtn", u"Загрузить студентов..."_s, u"Строки файла: Фамилия;Имя;Отчество;Группа;Курс"_s);
    auto* exit = Button("ExitBtn", u"Выход"_s);
    On(students, &QPushButton::clicked, &TFormLauncher::LoadStudentList);
    On(exit, &QPushButton::clicked, &TFormLauncher::reject);
    buttons->addSpacing(12);
    buttons->addLayout(Row({Grow(students), exit}));
}

// A cancelled choice gives no path and ends here.
void TFormLauncher::LoadStudentList()
{
    const auto path = Dialogs.ChooseFileToOpen(
        {.Title = u"Укажите файл со списком студентов"_s, .Filter = u"Списки студентов|*.txt;*.csv|Все файлы|*"_s});
    if (path)
        Dialogs.Inform(LoadStudents(Bank, *path));
}

} // namespace shell
