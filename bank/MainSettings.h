// "Mainini.ini": the settings that the two libraries and the launcher share.
#pragma once

#include "storage/SettingsFile.h"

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
    int CurrentQuestion() const { return File.ReadInteger(QuestionKey, 0); }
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
