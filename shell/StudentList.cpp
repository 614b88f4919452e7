/*
 * Reads students from separated text and adds to the bank those that it lacks. SplitRecords cuts
 * the text into cells, and ParseStudent checks one record and names its line in any error.
 * LoadStudents parses the whole list before it takes the lock or changes anything, so a bad line
 * leaves the bank as it was.
 */
#include "shell/StudentList.h"

#include "bank/BankLock.h"
#include "bank/Layouts.h"
#include "storage/Files.h"
#include "storage/Text.h"

namespace shell {
namespace {

constexpr int MaxCourse = 10;

// One record of the list, as a spreadsheet saves it: cells separated by ";", and a cell in double quotes may hold ";",
// a line break or a doubled quote.
struct TListRecord
{
    int Number; // of the line where it starts, from 1
    QStringList Cells;
};

std::vector<TListRecord> SplitRecords(QStringView text)
{
    std::vector<TListRecord> records;
    TListRecord record{1, {}};
    QString cell;
    int line = 1;
    bool quoted = false;
    const auto endCell = [&] { record.Cells << std::exchange(cell, {}); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Of the pair "\r\n" only the "\n" ends the line, while a "\r" on its own ends one too, so
        // each style counts one line per break.
        const bool lineEnd = c == u'\n' || (c == u'\r' && !text.sliced(i + 1).startsWith(u'\n'));
        if (lineEnd)
            ++line;
        if (quoted) {
            // Of a doubled quote one is kept and the index steps over the other: "a""b" in quotes
            // gives a"b.
            if (c != u'"')
                cell += c;
            else if (text.sliced(i + 1).startsWith(u'"'))
                cell += text[i++];
            else
                quoted = false;
        } else if (c == u'"' && cell.trimmed().isEmpty()) {
            // A quote opens a quoted cell only where nothing but blanks came before it, and those
            // are dropped. Further on, as in ab"c, it is an ordinary character.
            cell.clear();
            quoted = true;
        } else if (c == u';') {
            endCell();
        } else if (c == u'\r' || c == u'\n') {
            if (lineEnd) {
                endCell();
                // The counter has already been raised, so the next record gets the number of its
                // own first line, even after a cell with line breaks inside.
                records.push_back(std::exchange(record, {line, {}}));
            }
        } else {
            cell += c;
        }
    }
    if (quoted)
        throw TError(u"Ошибка в строке %1: не закрыта кавычка.\rНикто не загружен"_s.arg(record.Number));
    // The last line may lack its line end. Where the text does end with one, both are empty and no
    // extra record appears.
    if (!cell.isEmpty() || !record.Cells.isEmpty()) {
        endCell();
        records.push_back(record);
    }
    return records;
}

TStudent ParseStudent(QStringList parts, int number)
{
    const auto refuse = [number](const QString& reason) {
        return TError(u"Ошибка в строке %1: %2\rНикто не загружен"_s.arg(number).arg(reason));
    };
    // A sheet saves as many cells in each line as its widest line has.
    while (parts.size() > 5 && parts.last().trimmed().isEmpty())
        parts.removeLast();
    if (parts.size() != 5)
        throw refuse(u"нужно пять полей, Фамилия;Имя;Отчество;Группа;Курс."_s);
    for (QString& part : parts) {
        part = part.trimmed();
        if (part.contains(u'\r') || part.contains(u'\n'))
            throw refuse(u"в поле перенос строки."_s);
        // A field that is too long is refused, not shortened.
        if (CutToWidth(part, NameWidth) != part)
            throw refuse(u"поле длиннее %1 знаков."_s.arg(NameWidth));
    }

    // A course that is not a number, such as "2a" or an empty cell, becomes 0 and fails the range
    // check below.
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
    for (const TListRecord& record : SplitRecords(text)) {
        // This passes over empty lines and also lines of bare separators such as ";;;;".
        if (!std::ranges::all_of(record.Cells, [](const QString& cell) { return cell.trimmed().isEmpty(); }))
            students.push_back(ParseStudent(record.Cells, record.Number));
    }
    return students;
}

QString LoadStudents(TBank& bank, const QString& path)
{
    const std::vector<TStudent> listed = ParseStudentList(DecodeText(ReadFile(path)));
    const TBankLock lock(bank.Directory());
    const QStringList known = bank.Faculties().GroupNames();
    QStringList unknown;
    // A group that the bank lacks does not stop the loading; it is only named, once, in the
    // report.
    for (const TStudent& student : listed) {
        if (!known.contains(student.Group) && !unknown.contains(student.Group))
            unknown << student.Group;
    }
    const int added = bank.Students().AddMissing(listed);
    // Whoever was not added counts as already there: 30 listed and 28 added give 2.
    QString report = u"Добавлено студентов: %1, уже было в базе: %2"_s.arg(added).arg(std::ssize(listed) - added);
    if (!unknown.isEmpty())
        report += u"\rГруппы, которых нет в базе: "_s + unknown.join(u", ");
    return report;
}

} // namespace shell
