// The topics of one subject. The topic at position k has the number k + 1, and the subject knows their count.
#pragma once

#include "bank/Subjects.h"

class TopicTable
{
public:
    // Throws TTableError when there is no such subject or its table cannot be opened.
    TopicTable(TSubjects& subjects, const QString& subject);

    TTable& Table() { return Records; }

    QStringList Names();
    // Empty when there is no topic at that position.
    QStringList Description(int position);

    // Stores the topic before the one that is now at `place`, or last when there is none. A topic that is the
    // SameListText is rewritten and moved there, and keeps its spelling, by which its questions name it.
    // Returns the topic's position.
    int Store(QString name, const QStringList& description, int place);

    // Deletes the topic of exactly this name, or throws. Its questions are the caller's.
    void DeleteTopicRecord(const QString& name);

private:
    void Renumber(int freePosition);

    TSubjects& Subjects;
    QString Subject;
    TTable Records;
};
