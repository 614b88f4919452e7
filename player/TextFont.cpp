#include "player/TextFont.h"

#include "desktop/Widgets.h"

#include <QFontInfo>

namespace player {
namespace {

enum FontStyle { Regular, Bold, Italic };
constexpr int MaxPoints = 200;

} // namespace

QFont LoadTextFont(const TPlayerSettings& settings)
{
    QFont font = FontNamed(settings.Text(Setting::FontName));
    const int size = settings.Number(Setting::FontSize);
    font.setPointSize(size > 0 ? std::min(size, MaxPoints) : Setting::FontSize.Default);
    const int style = settings.Number(Setting::FontStyle);
    font.setBold(style != Regular && style != Italic);
    font.setItalic(style == Italic);
    return font;
}

void SaveTextFont(TPlayerSettings& settings, const QFont& font)
{
    // A name such as "Ravmono" stays for as long as the font that stands in for it does.
    if (QFontInfo(font).family() != QFontInfo(LoadTextFont(settings)).family())
        settings.SetText(Setting::FontName, font.family());
    settings.SetNumber(Setting::FontSize, font.pointSize());
    settings.SetNumber(Setting::FontStyle, font.bold() ? Bold : font.italic() ? Italic : Regular);
}

} // namespace player
