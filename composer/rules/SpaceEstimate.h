// Roughly how much room one student's files take.
#pragma once

#include <QString>
#include <optional>

namespace composer {

struct TSpaceEstimate
{
    qint64 RequiredBytes = 0; // without the media files
    qint64 MediaTotal = 0;
};

// Stands in for the size of a table that cannot be measured.
inline constexpr qint64 UnknownTableBytes = 6800;

// The size of a question table's two files.
std::optional<qint64> TableBytes(const QString& path);
qint64 RequiredBytes(int questions, qint64 tableBytes);
// Adds the sizes of the table's media files that exist. If it throws, the estimate keeps what was counted.
void AddMediaBytes(TSpaceEstimate& estimate, const QString& table);

// -1 when it cannot be read.
qint64 FreeBytes(const QString& directory);

// "1.234.567 Байт"
QString SizeText(qint64 bytes);

} // namespace composer
