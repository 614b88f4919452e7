/*
 * Splits, joins, cuts, decodes and orders texts, keeping no state between calls. CompareNames
 * carries the ordering: NameLess turns it into a predicate, and SortedNames sorts with that.
 * SameListText is a looser equality, which FindListText uses for its search. The two must not be
 * mixed up: "SQL" and "Sql" are one list item but two different names.
 */
#include "storage/Text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace {

// Doubling the code leaves room for "ё" between "е" and "ж"; Unicode has it after "я".
int AlphabeticWeight(QChar letter)
{
    const char16_t lower = letter.toLower().unicode();
    // So "е" weighs 2154, "ё" 2155 and "ж" 2156.
    return lower == u'ё' ? 2 * u'е' + 1 : 2 * lower;
}

QChar FoldLatin(QChar letter)
{
    return letter >= u'a' && letter <= u'z' ? letter.toUpper() : letter;
}

} // namespace

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.sliced(start, i - start).toString();
        // The LF of a CR LF pair would otherwise end an empty line of its own.
        if (text.sliced(i).startsWith(u"\r\n"))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.sliced(start).toString();
    return lines;
}

QString JoinLines(const QStringList& lines)
{
    const QString text = lines.join(u"\r\n");
    // A last empty line needs its own break: {"a", ""} joins to "a" and one break, which
    // SplitLines would read back as {"a"} alone.
    return !lines.isEmpty() && lines.last().isEmpty() ? text + u"\r\n"_s : text;
}

QString CutToWidth(const QString& text, int width)
{
    if (text.size() <= width)
        return text;
    qsizetype end = 0;
    for (int kept = 0; kept < width && end < text.size(); ++kept)
        end += text[end].isHighSurrogate() ? 2 : 1;
    return text.left(end);
}

QString UpperFirst(const QString& text)
{
    if (text.isEmpty() || (text.front() > u'z' && text.front().script() != QChar::Script_Cyrillic))
        return text;
    return text.front().toUpper() + text.sliced(1);
}

QString FromCp1251(QByteArrayView bytes)
{
    return QStringDecoder("windows-1251").decode(bytes);
}

QByteArray ToCp1251(const QString& text)
{
    return QStringEncoder("windows-1251").encode(text);
}

QString DecodeText(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of input to be continued.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? FromCp1251(bytes) : text;
}

int CompareNames(QStringView left, QStringView right)
{
    for (qsizetype i = 0; i < std::min(left.size(), right.size()); ++i) {
        if (const int difference = AlphabeticWeight(left[i]) - AlphabeticWeight(right[i]))
            return difference;
    }
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    // Names that differ only in case, or not at all, get here; the code units decide.
    return left.compare(right);
}

bool NameLess(const QString& left, const QString& right)
{
    return CompareNames(left, right) < 0;
}

QStringList SortedNames(QStringList names)
{
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

bool SameListText(QStringView left, QStringView right)
{
    // With both ends given, texts of different length are unequal.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](QChar a, QChar b) { return FoldLatin(a) == FoldLatin(b); });
}

int FindListText(const QStringList& items, QStringView text)
{
    for (int i = 0; i < items.size(); ++i) {
        if (SameListText(items[i], text))
            return i;
    }
    return -1;
}
