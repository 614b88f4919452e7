#include "shell/StudentList.h"

#include "bank/Layouts.h"
#include "storage/Files.h"
#include "storage/Text.h"

namespace shell {
namespace {

constexpr int MaxCourse = 10;

TStudent ParseStudent(const QString& line, int number)
{
    const auto refuse = [number](const QString& reason) {
        return TError(u"Ошибка в строке %1: %2\rНикто не загружен"_s.arg(number).arg(reason));
    };
    QStringList parts = line.split(u';');
    if (parts.size() != 5)
        throw refuse(u"нужно пять полей, Фамилия;Имя;Отчество;Группа;Курс."_s);
    for (QString& part : parts) {
        part = part.trimmed();
        if (CutToWidth(part, NameWidth) != part)
            throw refuse(u"поле длиннее %1 знаков."_s.arg(NameWidth));
    }

    TStudent student{parts[0], parts[1], parts[2], parts[3], parts[4].toInt()};
    if (student.Surname.isEmpty() || student.GivenName.isEmpty())
        throw refuse(u"нет фамилии или имени."_s);
    if (student.Group.isEmpty() || student.Group.size() > StudentFields::Group.Width || student.Group.contains(u' '))
        throw refuse(
            u"в названии группы должно быть от 1 до %1 знаков без пробелов."_s.arg(StudentFields::Group.Width));
    if (student.Course < 1 || student.Course > MaxCourse)
        throw refuse(u"курс должен быть числом от 1 до %1."_s.arg(MaxCourse));
    return student;
}

} // namespace

std::vector<TStudent> ParseStudentList(const QString& text)
{
    std::vector<TStudent> students;
    int number = 0;
    for (const QString& line : SplitLines(text)) {
        ++number;
        if (!line.trimmed().isEmpty())
            students.push_back(ParseStudent(line, number));
    }
    return students;
}

QString LoadStudents(TStudents& students, const QString& path)
{
    const std::vector<TStudent> listed = ParseStudentList(DecodeText(ReadFile(path)));
    const int added = students.AddMissing(listed);
    return u"Добавлено студентов: %1, уже было в базе: %2"_s.arg(added).arg(std::ssize(listed) - added);
}

} // namespace shell
