// Calling the entry points of the editor and the composer, which are loaded when first needed.
#pragma once

#include <QStringList>
#include <array>
#include <functional>

namespace shell {

struct TEntryPoint
{
    const char* Name;
    const char* Library;
    QStringView Caption;
};

// Those without arguments, in the order in which a new bank needs them.
inline constexpr std::array<TEntryPoint, 8> EntryPoints{{
    {"RUNFACSPEC", "Tolbek", u"Факультеты и специальности"},
    {"RUNGROUP", "Tolbek", u"Группы"},
    {"RUNNEWPRED", "Tolbek", u"Предметы"},
    {"RUNNEWTEM", "Tolbek", u"Темы"},
    {"RUNSPECPRED", "Tolbek", u"Предметы специальностей"},
    {"RUNNEWBILET", "Tolbek", u"Вопросы"},
    {"RUNVIEW", "Tolbek", u"Просмотр базы"},
    {"RUNCONTROL", "Wexa", u"Составление тестов"},
}};

// Null when there is none of that name.
const TEntryPoint* FindEntryPoint(const QString& name);

void CallLibrary(const TEntryPoint& entryPoint);
void CallControlWith(const QString& group, const QString& positions);

// Calls an entry point and, after the browser, the editor that the teacher asked for there.
void Launch(const TEntryPoint& entryPoint, const std::function<void(const TEntryPoint&)>& call = CallLibrary);

} // namespace shell
