/*
 * Finds functions of the shared libraries by name at the moment of the call and runs them. Launch
 * wraps such a call: it clears the request settings, makes the call, then reads which editor was
 * asked for meanwhile and calls that as well.
 */
#include "shell/Libraries.h"

#include "bank/MainSettings.h"
#include "desktop/Application.h"
#include "storage/Text.h"

#include <QLibrary>

namespace shell {
namespace {

QFunctionPointer Resolve(const char* libraryName, const char* symbol)
{
    // "Tolbek" becomes lib/libTolbek.so. The destructor of QLibrary does not unload the library,
    // so the returned pointer stays valid.
    QLibrary library(InstalledPath(u"lib/lib%1.so"_s.arg(QLatin1StringView(libraryName))));
    const QFunctionPointer function = library.resolve(symbol);
    if (!function)
        throw TError(u"Не удалось загрузить библиотеку\r"_s + library.errorString());
    return function;
}

QByteArray LengthPrefixed(const QString& text)
{
    // The length has to fit the single byte in front of the text. It is checked in encoded bytes
    // before the cast: "101" becomes a byte of value 3 and the three digits.
    constexpr int MaxLength = 255;
    const QByteArray bytes = ToCp1251(text);
    if (bytes.size() > MaxLength)
        throw TError(u"Аргумент длиннее %1 знаков"_s.arg(MaxLength));
    return static_cast<char>(bytes.size()) + bytes;
}

const TEntryPoint* EditorFor(WhatToDo request)
{
    switch (request) {
    case WhatToDo::Subject:
        return FindEntryPoint(u"RUNNEWPRED"_s);
    case WhatToDo::Topic:
        return FindEntryPoint(u"RUNNEWTEM"_s);
    case WhatToDo::Question:
    case WhatToDo::FilledQuestion:
        return FindEntryPoint(u"RUNNEWBILET"_s);
    default:
        return nullptr;
    }
}

} // namespace

const TEntryPoint* FindEntryPoint(const QString& name)
{
    const auto found =
        std::ranges::find_if(EntryPoints, [&](auto& entry) { return name == QLatin1String(entry.Name); });
    return found == EntryPoints.end() ? nullptr : &*found;
}

void CallLibrary(const TEntryPoint& entryPoint)
{
    Resolve(entryPoint.Library, entryPoint.Name)();
}

void CallControlWith(const QString& group, const QString& positions)
{
    const auto run = reinterpret_cast<void (*)(const char*, const char*)>(Resolve("Wexa", "RUNCONTROLWITH"));
    // Both arrays are temporaries that last only until the call returns.
    run(LengthPrefixed(group).constData(), LengthPrefixed(positions).constData());
}

void Launch(const TEntryPoint& entryPoint, const std::function<void(const TEntryPoint&)>& call)
{
    // A launcher that was killed may have left a request behind.
    TMainSettings settings;
    settings.SetRequest(WhatToDo::Nothing);
    settings.SetDisableAdd(false);
    settings.SetShowBilet(false);
    call(entryPoint);

    // The request stays set during the call: it tells the question editor to fill its fields.
    if (const TEntryPoint* editor = EditorFor(settings.Request()))
        call(*editor);
    settings.SetRequest(WhatToDo::Nothing);
}

} // namespace shell
