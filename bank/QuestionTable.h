// A table of questions: the bank, a pool or a student's question file. Positions count from 0.
#pragma once

#include "bank/Question.h"
#include "storage/Table.h"

enum class WithPicture : bool { No, Yes };

class TQuestionTable
{
public:
    explicit TQuestionTable(const QString& path, OpenMode mode = OpenMode::ReadWrite);

    // For transactions and for rules that scan or copy many records.
    TTable& Table() { return Records; }

    int Count() { return Records.RecordCount(); }
    bool Has(int position) { return position >= 0 && position < Count(); }
    // The position of the first question with this ID.
    std::optional<int> FindID(int id);
    // Nothing when the question has been deleted.
    std::optional<int> PositionOf(Bookmark record);

    // These throw when there is no such question.
    Bookmark BookmarkAt(int position);
    TQuestion Read(int position, WithPicture picture = WithPicture::Yes);
    TQuestion Read(Bookmark record, WithPicture picture = WithPicture::Yes);

    void Append(const TQuestion& question);

    // Whether this is a control-mode file. Mark it in the transaction that removes the keys.
    bool KeysRemoved() { return Records.Mark() == 1; }
    void MarkKeysRemoved() { Records.SetMark(1); }

protected:
    static TFieldValues ValuesOf(const TQuestion& question);

    TTable Records;

private:
    TQuestion ReadCurrent(WithPicture picture);
};
