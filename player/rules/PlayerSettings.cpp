/*
 * Fills in the settings file by reading each value with its default and writing it back, so
 * existing values survive.
 */
#include "player/rules/PlayerSettings.h"

namespace player {

bool TPlayerSettings::Complete()
{
    using namespace Setting;
    // Asked before the first write, after which the file would no longer count as new.
    const bool isNew = !File.Exists();
    const auto complete = [this](std::initializer_list<TNumberSetting> settings) {
        for (const TNumberSetting& setting : settings)
            SetNumber(setting, Number(setting));
    };
    complete({WindowState, Reopen, Toolbar, AutoAdvance});
    for (const TSettingKey key : {Directory, ReturnPath})
        SetText(key, Text(key));
    complete({QuestionNumber, Picture, Media, NotKnow, FontSize, FontStyle});

    const QString noName = u"0"_s;
    if (File.ReadText(FontName, noName) != noName)
        return true;
    SetText(FontName, u"System"_s);
    return isNew;
}

} // namespace player
