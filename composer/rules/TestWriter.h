// Writes the tests of one writing run: for each student a question file, a return file and a note of the sending.
#pragma once

#include "composer/rules/MediaCopier.h"
#include "composer/rules/QuestionSet.h"
#include "composer/rules/Target.h"
#include "storage/Clock.h"

namespace composer {

class TTestWriter
{
public:
    TTestWriter(TBank& bank, const TQuestionSet& set, const TClock& clock, QRandomGenerator& random,
                TAskAboutMedia askAboutMedia);

    // Fills the target's tables, whose templates must have been copied. A failure throws a TError that ends with the
    // code of its stage. If the tables could be opened and the sending is not on record, the new files are removed.
    //
    // Wherever the process is stopped, a return file names its question file only once that is whole and, in control
    // mode, without keys; and the student's record names the return file only once that is whole.
    void WriteStudentFiles(const TStudentRecord& student, const TTarget& target);

private:
    struct TFiles;

    void Open(TFiles& files, const TTarget& target);
    void Send(TFiles& files, const TStudentRecord& listed, const TTarget& target);
    QList<int> DrawInto(TQuestionTable& file, bool control);

    TBank& Bank;
    const TQuestionSet& Set;
    const TClock& Clock;
    QRandomGenerator& Random;
    TMediaCopier Media;
    std::optional<TQuestionTable> Pool; // opened for the first student who needs it
};

} // namespace composer
