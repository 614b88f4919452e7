// "Kavnor.ini": the player's own settings.
#pragma once

#include "storage/SettingsFile.h"

namespace player {

struct TNumberSetting
{
    TSettingKey Key;
    int Default;
};

namespace Setting {
inline constexpr TNumberSetting WindowState{{"Last use", "State"}, 0}; // 0 normal, 1 maximized, 2 minimized
inline constexpr TNumberSetting Reopen{{"Last use", "Open"}, 0};
inline constexpr TNumberSetting Toolbar{{"Last use", "Panel"}, 1};
inline constexpr TNumberSetting AutoAdvance{{"Last use", "Auto"}, 0};
inline constexpr TSettingKey Directory{"Last use", "Dir"};
inline constexpr TSettingKey ReturnPath{"Last use", "Bilet"};
inline constexpr TNumberSetting QuestionNumber{{"Last use", "ID"}, 0}; // counted from 1
inline constexpr TNumberSetting Picture{{"Last use", "Graph"}, 1};
inline constexpr TNumberSetting Media{{"Last use", "Mult"}, 0};
inline constexpr TNumberSetting NotKnow{{"Last use", "NotKnow"}, 0};
inline constexpr TNumberSetting FontSize{{"Font", "Size"}, 10};
inline constexpr TNumberSetting FontStyle{{"Font", "Style"}, 0}; // 0 regular, 1 bold, 2 italic
inline constexpr TSettingKey FontName{"Font", "Name"};
} // namespace Setting

class TPlayerSettings
{
public:
    // Writes every missing key with its default. Returns false when an existing file had no font name; a file
    // that is not there yet is made whole, with the desktop's font, as an installation would make it.
    bool Complete();

    int Number(const TNumberSetting& setting) const { return File.ReadInteger(setting.Key, setting.Default); }
    void SetNumber(const TNumberSetting& setting, int value) { File.WriteInteger(setting.Key, value); }
    bool IsOn(const TNumberSetting& setting) const { return Number(setting) != 0; }
    void Switch(const TNumberSetting& setting, bool on) { SetNumber(setting, on ? 1 : 0); }
    QString Text(TSettingKey key) const { return File.ReadText(key); }
    void SetText(TSettingKey key, const QString& value) { File.WriteText(key, value); }

private:
    TSettingsFile File{u"Kavnor.ini"_s};
};

} // namespace player
