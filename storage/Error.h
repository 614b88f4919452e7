// The exceptions of the suite. Their messages are Russian and fit to be shown as they are.
#pragma once

#include <QString>
#include <stdexcept>

using namespace Qt::StringLiterals;

class TError : public std::runtime_error
{
public:
    explicit TError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// A file could not be found, read or written. The message names it on a line of its own.
class TFileError : public TError
{
public:
    TFileError(const QString& problem, const QString& path) : TError(problem + u'\r' + path) {}
};

// A table could not be opened, read or changed.
class TTableError : public TFileError
{
public:
    using TFileError::TFileError;
};
