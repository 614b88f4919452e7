// "Mainini.ini": the settings that the two libraries and the launcher share.
#pragma once

#include "storage/SettingsFile.h"

#include <algorithm>
#include <climits>

// What the teacher asked the browser to add; the launcher opens it.
enum class WhatToDo : int { Nothing, Subject, Topic, Question, FilledQuestion };

struct TBounds
{
    int Min;
    int Max;
};

class TMainSettings
{
public:
    // The database directory.
    QString BasePath() const { return File.ReadText(BasePathKey, u"C:\\DB"_s); }
    bool HasBasePath() const { return !File.ReadText(BasePathKey).isEmpty(); }
    void SetBasePath(const QString& directory) { File.WriteText(BasePathKey, directory); }

    // The font of questions and answers. The editor and the composer have different defaults.
    QString FontName(const QString& fallback) const { return File.ReadText(FontKey, fallback); }
    void SetFontName(const QString& name) { File.WriteText(FontKey, name); }

    // What the composer's row filter offers.
    TBounds CourseBounds() const
    {
        return {File.ReadInteger({"Settings", "CourseMin"}, 1), File.ReadInteger({"Settings", "CourseMax"}, 10)};
    }
    TBounds TimeBounds() const
    {
        return {File.ReadInteger({"Settings", "TimeMin"}, 0), File.ReadInteger({"Settings", "TimeMax"}, 3600)};
    }

    // Positions, counted from 0. Any of them may be stale or negative.
    int LastSubject(int fallback = 0) const { return File.ReadInteger(SubjectKey, fallback); }
    void SetLastSubject(int position) { File.WriteInteger(SubjectKey, position); }
    int LastTopic() const { return File.ReadInteger(TopicKey, 0); }
    void SetLastTopic(int position) { File.WriteInteger(TopicKey, position); }
    // A position too large for an integer names no question, rather than the first.
    int CurrentQuestion() const { return SaturatedInteger(File.ReadText(QuestionKey)); }
    void SetCurrentQuestion(int position) { File.WriteInteger(QuestionKey, position); }

    // The last question ID that was handed out.
    int LastID(int fallback) const { return File.ReadInteger(IDKey, fallback); }
    void SetLastID(int id) { File.WriteInteger(IDKey, id); }

    // Between the bank browser, the editors that open it, and the launcher.
    WhatToDo Request() const { return static_cast<WhatToDo>(File.ReadInteger(RequestKey, 0)); }
    void SetRequest(WhatToDo request) { File.WriteInteger(RequestKey, static_cast<int>(request)); }
    bool DisableAdd() const { return File.ReadInteger(DisableAddKey, 1) != 0; }
    void SetDisableAdd(bool disabled) { File.WriteInteger(DisableAddKey, disabled ? 1 : 0); }
    bool ShowBilet() const { return File.ReadInteger(ShowBiletKey, 0) != 0; }
    void SetShowBilet(bool show) { File.WriteInteger(ShowBiletKey, show ? 1 : 0); }

private:
    // A whole number beyond the range of int gives the nearest end of it; any other text that is no number gives 0.
    static int SaturatedInteger(const QString& text)
    {
        bool fits = false;
        const int value = text.toInt(&fits);
        if (fits)
            return value;
        const QString number = text.trimmed();
        const qsizetype sign = number.startsWith(u'-') || number.startsWith(u'+') ? 1 : 0;
        const bool isWhole = number.size() > sign && std::all_of(number.begin() + sign, number.end(),
                                                                 [](QChar c) { return c >= u'0' && c <= u'9'; });
        return !isWhole ? 0 : number.startsWith(u'-') ? INT_MIN : INT_MAX;
    }

    static constexpr TSettingKey BasePathKey{"Settings", "BasePath"};
    static constexpr TSettingKey FontKey{"Font", "Font"};
    static constexpr TSettingKey SubjectKey{"Last use", "Predmet"};
    static constexpr TSettingKey TopicKey{"Last use", "Tema"};
    static constexpr TSettingKey QuestionKey{"Last use", "Bilet"};
    static constexpr TSettingKey IDKey{"Last param", "ID"};
    static constexpr TSettingKey RequestKey{"Run-time", "WhatToDo"};
    static constexpr TSettingKey DisableAddKey{"Run-time", "DisableAdd"};
    static constexpr TSettingKey ShowBiletKey{"Run-time", "ShowBilet"};

    TSettingsFile File{u"Mainini.ini"_s};
};
