// The subjects, in alphabetical order: a subject's position is its place in every sorted list of them.
#pragma once

#include "storage/Table.h"

struct TSubject
{
    QString Name;
    QString TopicFile; // the name of its TopicTable, without directory and extension
    int TopicCount = 0;
    // Relations are symmetric: B is among A's dependents exactly when A is among B's dominants.
    QStringList Dependents;
    QStringList Dominants;

    bool operator==(const TSubject&) const = default;
};

// A subject cannot be made under this name. Nothing has been changed.
class TSubjectRefused : public TError
{
public:
    using TError::TError;
};

class TSubjects
{
public:
    explicit TSubjects(const QString& path);

    TTable& Table() { return Records; }

    QStringList Names();
    std::vector<TSubject> All();
    std::optional<TSubject> At(int position);
    std::optional<TSubject> Find(const QString& name);

    // Throws TTableError when the stored name would lead out of the database directory.
    QString TopicTablePath(const TSubject& subject) const;

    // Makes the subject, with an empty TopicTable, or gives an existing one these relations. Its partners follow in
    // the same transaction. It is never its own partner.
    void Save(const QString& name, QStringList dominants, QStringList dependents);

    void SetTopicCount(const QString& name, int count);

    // Deletes the record and strips its name from every relation. Its topics and questions are the caller's.
    void DeleteSubjectRecord(const QString& name);

private:
    void Seek(const QString& name);
    TSubject Current();
    QString FreeTopicFile(const QString& name);
    void Mirror(const QString& name, const QStringList& partners, const TField& partnersList);

    TTable Records;
};
