// Named questions, and the pair of files that carries them to a student.
#pragma once

#include "bank/Question.h"
#include "bank/ReturnFile.h"
#include "support/Fixtures.h"
#include "support/FullDisk.h"

void PrintTo(const TAnswer& answer, std::ostream* out);

namespace Ask {

TQuestion Open();   // "ньютон"
TQuestion Closed(); // "Скорость", not "Масса" or "Время"
TQuestion Steps();  // "F/m", "6/2", "3"
TQuestion Slide();
TQuestion Choice();   // options 0 and 2 of four
TQuestion Matching(); // 0 with 1, and 1 with 0
TQuestion Figure();   // closed, on a picture: the rightmost of three spots

TQuestion Timed(TQuestion question, int seconds);
TQuestion Linked(TQuestion question);
TQuestion Frame(TQuestion question);
// As the composer's control mode leaves it.
TQuestion Keyless(TQuestion question);

} // namespace Ask

class TPaperTest : public TFolderTest
{
protected:
    // Writes pair `number` into the directory "work" and returns the path of its return file. That has a row for each
    // question, unless `rows` says otherwise.
    QString WritePaper(const std::vector<TQuestion>& questions, int number = 0, std::optional<int> rows = {}) const;
    QString ReturnPath(int number = 0) const;
    QString DataPath(int number = 0) const;

    // What another program finds in the files now.
    std::vector<TAnswer> Stored(int number = 0) const;
    int SecondsLeft(int position, int number = 0) const;
};
