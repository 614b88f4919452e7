/*
 * Builds field values in which an empty text or list of lines becomes Null.
 */
#include "storage/Field.h"

#include "storage/Text.h"

TValue MemoValue(const QStringList& lines)
{
    if (lines.isEmpty())
        return Null;
    return JoinLines(lines);
}

TValue TextOrNull(const QString& text)
{
    if (text.isEmpty())
        return Null;
    return text;
}
