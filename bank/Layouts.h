// The record layouts of every table and template, and the names of their files.
#pragma once

#include "storage/Field.h"

#include <array>

// Shared by the tables that repeat a name, so that a subject's name fits a question's Subject
// field as well as its own record.
inline constexpr int NameWidth = 255;
inline constexpr int PathWidth = 4096;
// For ReturnFields::Answer, which is a text field and so needs a fixed width, unlike the memo in
// StudentFields.
inline constexpr int AnswerWidth = 32767;
inline constexpr int DateWidth = 32;

// In the database directory.
namespace BankFiles {
// TBank::PathOf joins these names to the database directory.
inline constexpr QStringView Questions = u"BILETS.DB";
inline constexpr QStringView Subjects = u"PREDMETS.DB";
inline constexpr QStringView Faculties = u"FACULTET.DB";
inline constexpr QStringView Students = u"STUD.DB";
inline constexpr QStringView SavedSets = u"CHLIST.DB";
inline constexpr QStringView DefaultPool = u"tempbase.db";
inline constexpr QStringView TopicTemplate = u"tems.db";
inline constexpr QStringView QuestionTemplate = u"choice.db";
inline constexpr QStringView ReturnTemplate = u"return.db";
} // namespace BankFiles

// The bank, a question pool (SetFile) and a student's question file (DataFile).
namespace QuestionFields {
inline constexpr TField Subject{u"Предмет", FieldType::Text, NameWidth};
inline constexpr TField Course{u"Курс", FieldType::Integer};
inline constexpr TField Topic{u"Тема", FieldType::Text, NameWidth};
// "23" is knowledge 2 and skill 3, and "0" is a learning frame. Two characters are enough for
// levels up to 4.
inline constexpr TField Difficulty{u"Сложность", FieldType::Text, 2};
inline constexpr TField Seconds{u"Время решения", FieldType::Integer};
inline constexpr TField Text{u"Вопрос", FieldType::Memo};
inline constexpr TField Picture{u"Рисунок", FieldType::Graphic};
// For choice and matching questions these are lines for AnswerKeyLine, such as "0,2.", with
// positions counted from 0.
inline constexpr TField Correct{u"Правильные ответы", FieldType::Memo};
// For choice and matching questions this and Feedback hold the lists that the key's positions
// point into.
inline constexpr TField Wrong{u"Неправильные ответы", FieldType::Memo};
inline constexpr TField Feedback{u"Отзыв", FieldType::Memo};
// The number of a QuestionKind, from 0 for Open to 5 for Matching. The enum's order is therefore
// part of the stored data; check a value read from here with IsKnownKind.
inline constexpr TField Kind{u"Метка", FieldType::Integer};
inline constexpr TField ID{u"ID", FieldType::Integer};
inline constexpr TField Media{u"Media", FieldType::Text, PathWidth};
// The ID of the linked question, or NoLink.
inline constexpr TField IDNext{u"IDNext", FieldType::Integer};
// The bank, the default pool and the question template share this layout, so a change here reaches
// all three installed files.
inline constexpr std::array Layout{Subject, Course, Topic,    Difficulty, Seconds, Text,  Picture,
                                   Correct, Wrong,  Feedback, Kind,       ID,      Media, IDNext};
} // namespace QuestionFields

namespace SubjectFields {
inline constexpr TField Name{u"Предмет", FieldType::Text, NameWidth, true};
// Only 8 wide, so it cannot hold a path; TSubjects::TopicTablePath gives the path for a record.
inline constexpr TField TopicFile{u"Имя файла", FieldType::Text, 8};
inline constexpr TField TopicCount{u"Количество тем", FieldType::Integer};
// This and Dominants name other subjects, so deleting a subject also concerns the records of those
// related to it.
inline constexpr TField Dependents{u"Зависимые предметы", FieldType::Memo};
inline constexpr TField Dominants{u"Доминирующие предметы", FieldType::Memo};
inline constexpr std::array Layout{Name, TopicFile, TopicCount, Dependents, Dominants};
} // namespace SubjectFields

// A subject's TopicTable.
namespace TopicFields {
// Numbers close up after a deletion: without topic 2, topics 3 and 4 become 2 and 3. Questions
// refer to a topic by its name, so their Topic field does not depend on the number.
inline constexpr TField Number{u"Номер темы", FieldType::Integer, 0, true};
inline constexpr TField Name{u"Тема", FieldType::Text, NameWidth};
inline constexpr TField Description{u"Описание", FieldType::Memo};
inline constexpr std::array Layout{Number, Name, Description};
} // namespace TopicFields

namespace FacultyFields {
inline constexpr TField Faculty{u"Факультет", FieldType::Text, NameWidth};
// Empty in the record of a faculty alone, which is why changes by specialty refuse an empty name.
inline constexpr TField Specialty{u"Специальность", FieldType::Text, NameWidth};
inline constexpr TField Code{u"Код", FieldType::Text, 4};
// Null in a record without a group. Students and return files use this same definition, so a
// group's name fits all three.
inline constexpr TField Group{u"Группа", FieldType::Text, 4};
inline constexpr TField Subjects{u"Предметы", FieldType::Memo};
// Line by line with Subjects: the first level belongs to the first subject. Write both together,
// as SetSubjects does, or levels shift to other subjects.
inline constexpr TField Levels{u"Сложность", FieldType::Memo};
// TFaculties::Select reads the columns by their position in this list, 0 for Faculty to 5 for
// Levels; a new order must be repeated there.
inline constexpr std::array Layout{Faculty, Specialty, Code, Group, Subjects, Levels};
} // namespace FacultyFields

namespace StudentFields {
inline constexpr TField Surname{u"Фамилия", FieldType::Text, NameWidth};
inline constexpr TField GivenName{u"Имя", FieldType::Text, NameWidth};
inline constexpr TField Patronymic{u"Отчество", FieldType::Text, NameWidth};
// Students name their group by its stored text, so a group that changes specialty must keep its
// spelling.
inline constexpr TField Group = FacultyFields::Group;
inline constexpr TField Course{u"Курс", FieldType::Integer};
inline constexpr TField File{u"Файл", FieldType::Text, NameWidth};
// This and the fields below are memos in the one record of a student, while ReturnFields has a
// single ID, answer and score to a record.
inline constexpr TField IDs{u"ID", FieldType::Memo};
inline constexpr TField Answers{u"Ответ", FieldType::Memo};
inline constexpr TField Scores{u"Балл", FieldType::Memo};
inline constexpr TField SentDates{u"Дата отсылки", FieldType::Memo};
inline constexpr TField ReturnDates{u"Дата возврата", FieldType::Memo};
inline constexpr TField MeanScores{u"Средний балл", FieldType::Memo};
inline constexpr std::array Layout{Surname, GivenName, Patronymic, Group,     Course,      File,
                                   IDs,     Answers,   Scores,     SentDates, ReturnDates, MeanScores};
} // namespace StudentFields

// A student's ReturnFile. It has no memo field, so it is a single file.
namespace ReturnFields {
using StudentFields::Course;
using StudentFields::File;
using StudentFields::GivenName;
using StudentFields::Group;
using StudentFields::Patronymic;
using StudentFields::Surname;
// The same column name as StudentFields::SentDates but another type, so the two definitions cannot
// stand in for each other.
inline constexpr TField SentDate{u"Дата отсылки", FieldType::Text, DateWidth};
inline constexpr TField ReturnDate{u"Дата возврата", FieldType::Text, DateWidth};
inline constexpr TField ID{u"ID", FieldType::Integer};
inline constexpr TField Answer{u"Ответ", FieldType::Text, AnswerWidth};
inline constexpr TField Score{u"Балл", FieldType::Integer};
// Begins with the same six fields, in the same order, as StudentFields::Layout.
inline constexpr std::array Layout{Surname,  GivenName,  Patronymic, Group,  Course, File,
                                   SentDate, ReturnDate, ID,         Answer, Score};
} // namespace ReturnFields

namespace SavedSetFields {
inline constexpr TField Name{u"Название набора", FieldType::Text, NameWidth};
// As wide as a path, unlike SubjectFields::TopicFile, so a pool may lie outside the database
// directory.
inline constexpr TField PoolFile{u"Имя файла", FieldType::Text, PathWidth};
inline constexpr TField RowLines{u"Описание", FieldType::Memo};
inline constexpr std::array Layout{Name, PoolFile, RowLines};
} // namespace SavedSetFields

// Pairs a file name with the layout it is made with. InstalledTables states its size, so another
// entry means raising that number too.
struct TInstalledTable
{
    // Only a view: the text must outlive the entry, as the BankFiles literals do.
    QStringView File;
    TLayout Layout;
};

// What a database directory holds before its first subject is made.
inline constexpr std::array<TInstalledTable, 9> InstalledTables{{
    {BankFiles::Questions, QuestionFields::Layout},
    {BankFiles::Subjects, SubjectFields::Layout},
    {BankFiles::Faculties, FacultyFields::Layout},
    {BankFiles::Students, StudentFields::Layout},
    {BankFiles::SavedSets, SavedSetFields::Layout},
    {BankFiles::DefaultPool, QuestionFields::Layout},
    {BankFiles::TopicTemplate, TopicFields::Layout},
    {BankFiles::QuestionTemplate, QuestionFields::Layout},
    {BankFiles::ReturnTemplate, ReturnFields::Layout},
}};
