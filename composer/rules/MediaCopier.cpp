/*
 * Brings the media files that a question table names into one directory and makes the questions
 * name the copies. CopyFor collects the paths, has Deliver settle them one by one, and stores the
 * changed ones together at the end. Deliver finds the source, PlaceFor picks a name for it and
 * CopyTo copies, asking the user when something fails. Stage starts anew with each table, while
 * Promised lasts as long as the copier.
 */
#include "composer/rules/MediaCopier.h"

#include "bank/Layouts.h"
#include "storage/Files.h"

namespace composer {
namespace {

constexpr int BeforeFirstCopy = 911;
constexpr int AfterCopy = 940;
constexpr int AfterFailedCopy = 943;

// "sound.wav", "sound_2.wav", "sound_3.wav" and so on.
QString NameVariant(const QString& name, int number)
{
    // For "sound.wav" the stem is "sound", so what follows its 5 characters is ".wav", and number
    // 2 gives "sound_2.wav".
    const QString stem = WithExtension(name, {});
    return number == 1 ? name : u"%1_%2%3"_s.arg(stem, QString::number(number), name.sliced(stem.size()));
}

void StorePaths(TTable& questions, const std::vector<std::pair<Bookmark, QString>>& paths)
{
    if (paths.empty())
        return;
    Transact({&questions}, [&] {
        for (const auto& [record, path] : paths) {
            questions.Seek(record);
            questions.Update({{QuestionFields::Media, path}});
        }
    });
}

} // namespace

void TMediaCopier::CopyFor(TQuestionTable& questions, const QString& directory)
{
    Stage = BeforeFirstCopy;
    // The paths are gathered first, so the scan is over before a dialog opens or a record is
    // updated.
    std::vector<std::pair<Bookmark, QString>> wanted;
    questions.Table().Scan({QuestionFields::Media}, [&](const TRow& row) {
        if (const QString media = row.Text(0); !media.isEmpty())
            wanted.emplace_back(row.GetBookmark(), media);
    });

    std::vector<std::pair<Bookmark, QString>> changed;
    try {
        for (const auto& [record, media] : wanted) {
            if (const QString path = Deliver(media, directory); path != media)
                changed.emplace_back(record, path);
        }
    } catch (const TCopyError&) {
        // The questions before the failed one already have their copies, so their new paths are
        // stored before the error goes on.
        StorePaths(questions.Table(), changed);
        throw;
    }
    StorePaths(questions.Table(), changed);
}

// Returns the path that the question is to name.
QString TMediaCopier::Deliver(const QString& media, const QString& directory)
{
    std::optional<QString> source;
    // Retry searches again, for a file put back in the meantime. Abort returns an empty path,
    // which differs from the old one and so is stored, clearing the question's media.
    while (!(source = FindFile(media))) {
        const MediaChoice choice = Ask(MediaProblem::Missing, media);
        if (choice != MediaChoice::Retry)
            return choice == MediaChoice::Ignore ? media : QString();
    }
    if (SameFile(DirectoryOf(*source), directory))
        return media;
    const QString target = PlaceFor(*source, directory);
    // An entry at the target means that PlaceFor found a file with the same content, and nothing
    // needs copying.
    return FindEntry(target) ? target : CopyTo(media, *source, target);
}

QString TMediaCopier::CopyTo(const QString& media, const QString& source, const QString& target)
{
    for (;;) {
        try {
            CopyFile(source, target, Placing::New);
            Stage = AfterCopy;
            return target;
        } catch (const TCopyError& error) {
            if (!error.Started)
                throw;
        }
        Stage = AfterFailedCopy;
        const MediaChoice choice = Ask(MediaProblem::CopyFailed, media);
        if (choice == MediaChoice::Abort)
            return {};
        if (choice == MediaChoice::Ignore) {
            // Reserves the name although no file has it: another source must not take it, or this
            // question would play the wrong file. The same source gets the name again, and its
            // copy is then tried anew.
            Promised.insert(target.toCaseFolded(), source);
            return target;
        }
    }
}

// The copy that the directory already has, or else a path that no entry has in any letter case. A link is no copy,
// wherever it leads: the directory may go where it leads nowhere.
QString TMediaCopier::PlaceFor(const QString& source, const QString& directory) const
{
    // If the directory has a different "sound.wav" and no "sound_2.wav", number 1 is rejected and
    // number 2 is returned, unless that name is promised to another source. A name that nobody was
    // promised yields the default, source itself, and so passes.
    for (int number = 1;; ++number) {
        const QString path = JoinPath(directory, NameVariant(FileNameOf(source), number));
        if (const auto existing = FindEntry(path)) {
            if (IsPlainFile(*existing) && SameContent(source, *existing))
                return *existing;
        } else if (Promised.value(path.toCaseFolded(), source) == source) {
            return path;
        }
    }
}

} // namespace composer
