// An INI file. Nothing is cached: a read sees what any process wrote, and a write is on disk when it returns.
#pragma once

#include "storage/Error.h"

struct TSettingKey
{
    const char* Section;
    const char* Name;
};

// Sections and keys match without case; their order, unknown keys and comments survive a write. A text value reads
// back as it was written, blanks at its ends included.
class TSettingsFile
{
public:
    // A bare name lies in the ConfigDirectory. The file need not exist.
    explicit TSettingsFile(const QString& name);

    bool Exists() const;

    QString ReadText(TSettingKey key, const QString& fallback = {}) const;
    // A value that is no number gives the fallback too.
    int ReadInteger(TSettingKey key, int fallback) const;

    void WriteText(TSettingKey key, const QString& value);
    void WriteInteger(TSettingKey key, int value);

private:
    QString Path;
};
