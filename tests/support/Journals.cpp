/*
 * Builds and reads SQLite rollback journals as raw bytes, and makes a real one by killing a
 * writer. A planted journal is one header sector followed by a record that names the
 * super-journal; the functions that read or replace that name find the record from the end of the
 * file, where its lengths are fixed.
 */
#include "support/Journals.h"

#include "storage/Files.h"
#include "storage/Sqlite.h"
#include "storage/TableFiles.h"
#include "support/OtherProcess.h"

#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QByteArray Magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
constexpr int SectorSize = 512;
constexpr int PageSize = 4096;
constexpr int RecordTail = 16; // the name's length, the sum of its bytes, the magic number

QByteArray Number(quint32 number)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(number, bytes.data());
    return bytes;
}

QByteArray SuperRecord(const QByteArray& superJournal)
{
    quint32 sum = 0;
    for (const char c : superJournal)
        sum += static_cast<quint32>(c);
    // The record takes 20 bytes besides the name, so a name of 20 bytes makes it 40 bytes long.
    return Number(0x40000000 / PageSize + 1) + superJournal + Number(superJournal.size()) + Number(sum) + Magic;
}

} // namespace

void PlantJournal(const QString& tableFile, const QByteArray& superJournal)
{
    // The header keeps the file at its size, so that the rollback cuts nothing off.
    const auto pages = static_cast<quint32>(QFileInfo(tableFile).size() / PageSize);
    // These fields fill 28 bytes; the padding below brings the header to a whole sector, so the
    // record starts at 512.
    QByteArray journal = Magic + Number(0) + Number(7) + Number(pages) + Number(SectorSize) + Number(PageSize);
    journal.resize(SectorSize, '\0');
    WriteFile(tableFile + u"-journal"_s, journal + SuperRecord(superJournal));
}

std::optional<QByteArray> SuperJournalOf(const QString& journal)
{
    const QByteArray bytes = ReadFile(journal);
    if (bytes.size() < RecordTail || !bytes.endsWith(Magic))
        return std::nullopt;
    // With a 20-byte name after one sector the file has 552 bytes: the length stands at 536 and
    // the name at 516.
    const quint32 length = qFromBigEndian<quint32>(bytes.constData() + bytes.size() - RecordTail);
    if (length == 0 || length > bytes.size() - RecordTail)
        return std::nullopt;
    return bytes.sliced(bytes.size() - RecordTail - length, length);
}

void SetSuperJournal(const QString& journal, const QByteArray& superJournal)
{
    const auto former = SuperJournalOf(journal);
    const QByteArray bytes = ReadFile(journal);
    // A former record is cut off together with the 4 bytes before its name, 552 - 16 - 20 - 4 =
    // 512 in that case; otherwise the new one is appended.
    const qsizetype start = former ? bytes.size() - RecordTail - former->size() - 4 : bytes.size();
    WriteFile(journal, bytes.left(start) + SuperRecord(superJournal));
}

void LeaveHalfChanged(const QString& table, const QString& change)
{
    TOtherProcess writer([&](const TOtherProcess::TSay& say) {
        TConnection connection(table);
        // A cache of a few pages spills the change into the files.
        connection.Execute(u"PRAGMA cache_size = 4"_s, table);
        if (FindFile(MemoPathOf(table))) {
            connection.Attach(MemoPathOf(table), u"memos"_s);
            connection.Execute(u"PRAGMA memos.cache_size = 4"_s, table);
        }
        connection.Execute(u"BEGIN; "_s + change, table);
        say(u"half made"_s);
        ::pause();
    });
    // Blocks until the change has been made, so the kill cannot come too early.
    ASSERT_EQ(writer.Listen(), u"half made"_s);
    writer.Kill();
    ASSERT_TRUE(QFileInfo::exists(table + u"-journal"_s));
}
