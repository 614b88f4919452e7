/*
 * Measures files and volumes and adds up what a student's files need. Sizes that cannot be had
 * come back as an empty optional or as -1, except for media files, where a missing one adds
 * nothing.
 */
#include "composer/rules/SpaceEstimate.h"

#include "bank/Layouts.h"
#include "storage/Files.h"
#include "storage/Table.h"
#include "storage/TableFiles.h"

#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace composer {
namespace {

constexpr qint64 BytesPerQuestion = 1050;
constexpr qint64 BytesPerStudent = 5444;

std::optional<qint64> FileBytes(const QString& path)
{
    const auto file = FindFile(path);
    return file ? std::optional(QFileInfo(*file).size()) : std::nullopt;
}

} // namespace

// Empty when either file is missing, so that half a table never passes for its full size.
std::optional<qint64> TableBytes(const QString& path)
{
    const auto records = FileBytes(path);
    const auto memos = FileBytes(MemoPathOf(path));
    return records && memos ? std::optional(*records + *memos) : std::nullopt;
}

// 30 questions and a table of 6800 bytes give 31500 + 5444 + 6800 = 43744. The constants are
// qint64, so the product is 64 bits wide.
qint64 RequiredBytes(int questions, qint64 tableBytes)
{
    return questions * BytesPerQuestion + BytesPerStudent + tableBytes;
}

void AddMediaBytes(TSpaceEstimate& estimate, const QString& table)
{
    const auto add = [&](const TRow& row) { estimate.MediaTotal += FileBytes(row.Text(0)).value_or(0); };
    TTable(table, QuestionFields::Layout, OpenMode::ReadOnly).Scan({QuestionFields::Media}, add);
}

qint64 FreeBytes(const QString& directory)
{
    const QStorageInfo volume(directory);
    return volume.isValid() && volume.isReady() ? volume.bytesAvailable() : -1;
}

QString SizeText(qint64 bytes)
{
    // The English locale groups digits with commas, which are then turned into dots.
    return QLocale(QLocale::English).toString(bytes).replace(u',', u'.') + u" Байт"_s;
}

} // namespace composer
