#include "support/Journals.h"

#include "storage/Files.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr char Magic[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
constexpr int SectorSize = 512;
constexpr int PageSize = 4096;

QByteArray Number(quint32 number)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(number, bytes.data());
    return bytes;
}

} // namespace

void PlantJournal(const QString& tableFile, const QByteArray& superJournal)
{
    const QByteArray magic(Magic, 8);
    // The header keeps the file at its size, so that the rollback cuts nothing off.
    const auto pages = static_cast<quint32>(QFileInfo(tableFile).size() / PageSize);
    QByteArray journal = magic + Number(0) + Number(7) + Number(pages) + Number(SectorSize) + Number(PageSize);
    journal.resize(SectorSize, '\0');
    quint32 sum = 0;
    for (const char c : superJournal)
        sum += static_cast<quint32>(c);
    journal += Number(0x40000000 / PageSize + 1) + superJournal + Number(superJournal.size()) + Number(sum) + magic;
    WriteFile(tableFile + u"-journal"_s, journal);
}
