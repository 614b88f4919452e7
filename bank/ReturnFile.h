// A student's return file: who takes the test, and one row for the answer to each question of the question file.
#pragma once

#include "bank/Students.h"

#include <QDateTime>

// The names of the files of pair `number`, 0 to 9999, without their extension.
inline constexpr int FilePairCount = 10000;
QString ZeroPadNumber(int number);
QString ReturnFileName(int number);
QString DataFileName(int number);

QString SendingDateText(const QDateTime& moment);

// What the first row carries besides its answer.
struct TReturnHeader
{
    TStudent Student;
    QString DataFile; // the question file's name without its extension; it lies beside the return file
    QString SentDate;
    QString ReturnDate;

    bool operator==(const TReturnHeader&) const = default;
};

struct TAnswer
{
    QString Text;
    std::optional<int> Score; // no mark is not zero

    bool operator==(const TAnswer&) const = default;
};

class ReturnFile
{
public:
    explicit ReturnFile(const QString& path, OpenMode mode = OpenMode::ReadWrite);

    TTable& Table() { return Records; }

    // Replaces the content with an unanswered row for each question ID, in one transaction.
    void Fill(const TReturnHeader& header, const QList<int>& ids);

    // Throws when the file has no row.
    TReturnHeader Header();

    // Positions count from 0 and are those of the questions. A position without a row has no answer.
    std::vector<TAnswer> Answers();
    TAnswer Answer(int position);
    // Durable when it returns. Throws when there is no such row.
    void StoreAnswer(int position, const TAnswer& answer);

private:
    TTable Records;
};
