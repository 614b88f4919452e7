// The fields of a table and the values that they hold.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <span>
#include <variant>
#include <vector>

enum class FieldType { Text, Integer, Memo, Graphic };

struct TField
{
    QStringView Name;
    FieldType Type;
    int Width = 0;      // of a text field, in characters
    bool IsKey = false; // the records stand in the order of this field, and no two share its value

    // Whether the values lie in the table's memo file.
    constexpr bool IsLarge() const { return Type == FieldType::Memo || Type == FieldType::Graphic; }
};

// The fields of a table, in order. Layouts are constants and outlive every table.
using TLayout = std::span<const TField>;

// The value of a field that has none. It is not the empty text.
inline constexpr std::monostate Null;

// A memo is a text; a picture is its bytes.
using TValue = std::variant<std::monostate, int, QString, QByteArray>;

// The memo of these lines; Null when there are none.
TValue MemoValue(const QStringList& lines);
TValue TextOrNull(const QString& text);

struct TFieldValue
{
    TField Field;
    TValue Value;
};
using TFieldValues = std::vector<TFieldValue>;
