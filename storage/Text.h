// Rules for texts: memo lines, code page 1251, and the order and equality of names.
#pragma once

#include <QByteArray>
#include <QStringList>

using namespace Qt::StringLiterals;

// An empty text has no lines, and a final line break adds none. CR LF, CR and LF all end a line.
QStringList SplitLines(QStringView text);
// The inverse of SplitLines, with CR LF between the lines.
QString JoinLines(const QStringList& lines);

// The first `width` characters; a surrogate pair is one character.
QString CutToWidth(const QString& text, int width);
// Only a Cyrillic or plain Latin letter changes: "α-распад" stays as it is.
QString UpperFirst(const QString& text);

QString FromCp1251(QByteArrayView bytes);
// Characters outside the code page become '?'.
QByteArray ToCp1251(const QString& text);
// The text of a file that someone else wrote: UTF-8 where it is valid, else code page 1251.
QString DecodeText(QByteArrayView bytes);

// The one alphabetical order of sorted lists and keyed tables: Russian, without regard to case, the same in every
// locale. It is total: only identical names compare equal.
int CompareNames(QStringView left, QStringView right);
bool NameLess(const QString& left, const QString& right);
QStringList SortedNames(QStringList names);

// How a text is found among the items of a list: only the Latin letters match in either case.
bool SameListText(QStringView left, QStringView right);
// The first item that is the SameListText, or -1.
int FindListText(const QStringList& items, QStringView text);
