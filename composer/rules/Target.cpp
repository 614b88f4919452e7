/*
 * Names, creates, checks and removes the pair of files made for a student: a return file and a
 * data file that share a number. FreePairNumber finds a number, the two copy functions fill the
 * paths that a TTarget derives from it, and RemoveNewFiles takes them away again. A target may
 * instead reuse an existing data file, which CheckReusable vets and which removal leaves alone.
 */
#include "composer/rules/Target.h"

#include "bank/Layouts.h"
#include "bank/ReturnFile.h"
#include "composer/rules/SavedSets.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "storage/Text.h"

#include <QDir>
#include <QRegularExpression>
#include <bitset>
#include <filesystem>

namespace composer {

QString TTarget::ReturnName() const
{
    return ReturnFileName(Number);
}

QString TTarget::DataName() const
{
    return IsReused() ? ReusedFile : DataFileName(Number) + u".db"_s;
}

QString TTarget::ReturnPath() const
{
    return JoinPath(Directory, ReturnName() + u".db"_s);
}

QString TTarget::DataPath() const
{
    return JoinPath(Directory, DataName());
}

std::optional<int> FreePairNumber(const QString& directory)
{
    // "(?|" gives both alternatives the same group, so captured(1) is the number either way:
    // "Ret0003.db" and "data0003.MB" both mark 3. A leftover memo file thus blocks its number too.
    static const QRegularExpression numbered(uR"(^(?|Ret(\d{4})\.db|Data(\d{4})\.[dm]b)$)"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    std::bitset<FilePairCount> taken;
    // Only names matter here, of whatever kind of entry and whether it can be read or not.
    std::error_code unreadable;
    // On an error the iterator becomes the end one instead of throwing, so the loop just stops and
    // the probes below decide.
    for (std::filesystem::directory_iterator entry(QFile::encodeName(directory).constData(), unreadable), end;
         entry != end; entry.increment(unreadable)) {
        if (const auto match = numbered.match(QFile::decodeName(entry->path().filename().c_str())); match.hasMatch())
            taken.set(match.captured(1).toInt());
    }
    for (int number = 0; number < FilePairCount; ++number) {
        // A directory may let files be made and yet not be listed.
        const TTarget pair{directory, number};
        // The lowest number wins for which neither the listing nor a direct look finds a file.
        if (!taken[number] && !FindEntry(pair.ReturnPath()) && !FindEntry(pair.DataPath()))
            return number;
    }
    return std::nullopt;
}

void CopyReturnTemplate(const TBank& bank, const TTarget& target)
{
    CopyTable(bank.PathOf(BankFiles::ReturnTemplate), target.ReturnPath(), ReturnFields::Layout);
}

void CopyQuestionTemplate(const TBank& bank, const TTarget& target)
{
    CopyTable(bank.PathOf(BankFiles::QuestionTemplate), target.DataPath(), QuestionFields::Layout);
}

bool HasOnlyBlankReturnFile(const TBank& bank, const TTarget& target)
{
    const auto blank = FindFile(bank.PathOf(BankFiles::ReturnTemplate));
    // The target is rebuilt from directory and number alone, so DataPath gives the numbered file
    // even when the target reuses another. Without a template the answer is false.
    return blank && SameContent(*blank, target.ReturnPath()) &&
           !FindFile(TTarget{target.Directory, target.Number}.DataPath());
}

void CheckReusable(TBank& bank, const TTarget& target)
{
    // TSavedSets is built only for a reused file, as its constructor may settle an interrupted
    // save and throw.
    if (target.IsReused() && TSavedSets(bank).BelongsToBank(target.DataPath()))
        throw TFileError(u"Это таблица базы вопросов, а не файл данных студента"_s, target.DataPath());
}

void RemoveNewFiles(const TTarget& target)
{
    // The return file goes in either case; a reused data file was there before and stays.
    RemoveTable(target.ReturnPath());
    if (!target.IsReused())
        RemoveTable(target.DataPath());
}

QStringList QuestionFilesIn(const QString& directory)
{
    // The pattern is wider than the numbered names: "DataOld.db" is listed as well.
    return SortedNames(QDir(directory).entryList({u"Data*.db"_s}, QDir::Files));
}

} // namespace composer
