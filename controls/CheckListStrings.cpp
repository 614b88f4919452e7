/*
 * Keeps an item's text and attributes inside one string, which is parsed anew whenever one of them
 * is read. Attribute setters rewrite one field and store the whole string with PutItemString. All
 * changes to the entries run inside Change, which raises OnChanging and OnChanged around them;
 * some methods then raise OnItemsChanged or OnItemChanged as well. Indexes are checked before
 * Change, so a rejected call raises nothing.
 */
#include "controls/CheckListStrings.h"

#include "storage/Error.h"
#include "storage/Text.h"

#include <algorithm>

namespace {

constexpr QChar Separator = u'|';
constexpr int ItemWidth = 255;
constexpr int StateField = 1;
constexpr int TextField = 2;
constexpr int EnabledField = 3;
constexpr int TagField = 4;

QStringList StateNames()
{
    return {u"csUnchecked"_s, u"csChecked"_s, u"csGrayed"_s};
}

bool IsState(int value)
{
    return value >= csUnchecked && value <= csGrayed;
}

template <class... Arguments>
void Notify(const std::function<void(Arguments...)>& handler, Arguments... arguments)
{
    if (handler)
        handler(arguments...);
}

} // namespace

QString CheckItemField(const QString& item, int number, const QString& fallback)
{
    // value() gives an empty string for a position outside the list, so an absent field and an
    // empty one both reach the fallback.
    const QString field = item.split(Separator).value(number - 1);
    return field.isEmpty() ? fallback : field;
}

// Missing fields in between are added empty and later read as defaults: field 4 of "0|Cat" set to
// "7" gives "0|Cat||7".
QString SetCheckItemField(const QString& item, const QString& value, int number)
{
    QStringList fields = item.split(Separator);
    const int index = std::max(number - 1, 0);
    if (fields.size() <= index)
        fields.resize(index + 1);
    fields[index] = value;
    return CutToWidth(fields.join(Separator), ItemWidth);
}

// "Cat" becomes "0|Cat|1|0" and "1|Cat" becomes "1|Cat|1|0"; decoding either gives "Cat" again.
QString EncodeCheckItem(const QString& text, bool encode)
{
    const bool isItem = text.contains(Separator);
    QString visible = isItem ? CheckItemField(text, TextField, {}) : text;
    if (!encode)
        return visible;
    // A plain text has no attributes: without this, the text "1" would be read as its own state
    // field and come out checked.
    const QString item = isItem ? text : QString();
    const QStringList fields{CheckItemField(item, StateField, u"0"_s), visible,
                             CheckItemField(item, EnabledField, u"1"_s), CheckItemField(item, TagField, u"0"_s)};
    return CutToWidth(fields.join(Separator), ItemWidth);
}

QString TCheckListStrings::Get(int index) const
{
    return EncodeCheckItem(GetItemString(index), false);
}

QStringList TCheckListStrings::Texts() const
{
    QStringList texts;
    for (int i = 0; i < Count(); ++i)
        texts << Get(i);
    return texts;
}

int TCheckListStrings::IndexOf(const QString& text) const
{
    return FindListText(Texts(), text);
}

QVariant TCheckListStrings::GetObject(int index) const
{
    CheckIndex(index);
    return Entries[index].Object;
}

// The item's object stays, but its attributes are replaced along with its text.
void TCheckListStrings::Put(int index, const QString& text)
{
    PutItemString(index, EncodeCheckItem(text, true));
    Notify(OnItemChanged, index);
}

int TCheckListStrings::AddObject(const QString& text, const QVariant& object)
{
    const int index = Count();
    InsertEntry(index, text, object);
    return index;
}

void TCheckListStrings::Insert(int index, const QString& text)
{
    // An index equal to Count appends, though CheckIndex would reject it.
    if (index != Count())
        CheckIndex(index);
    InsertEntry(index, text, {});
}

void TCheckListStrings::Delete(int index)
{
    CheckIndex(index);
    Change([&] { Entries.removeAt(index); });
    Notify(OnItemsChanged);
}

void TCheckListStrings::Exchange(int first, int second)
{
    CheckIndex(first);
    CheckIndex(second);
    Change([&] { Entries.swapItemsAt(first, second); });
}

void TCheckListStrings::Clear()
{
    Change([&] { Entries.clear(); });
}

// Each text is added singly and raises its own notifications; an empty list raises just those of
// Clear, without OnItemsChanged.
void TCheckListStrings::Assign(const QStringList& texts)
{
    Clear();
    for (const QString& text : texts)
        Add(text);
}

TCheckState TCheckListStrings::GetItemState(int index) const
{
    const int value = NumberField(index, StateField, csUnchecked);
    return IsState(value) ? static_cast<TCheckState>(value) : csUnchecked;
}

void TCheckListStrings::SetItemState(int index, TCheckState state)
{
    CheckIndex(index);
    if (IsState(state))
        SetNumberField(index, StateField, state);
}

bool TCheckListStrings::GetItemEnabled(int index) const
{
    // Only the low byte counts: a stored 256 reads as disabled and -1 as enabled.
    return static_cast<quint8>(NumberField(index, EnabledField, 1)) != 0;
}

void TCheckListStrings::SetItemEnabled(int index, bool value)
{
    SetNumberField(index, EnabledField, value ? 1 : 0);
}

qint32 TCheckListStrings::GetItemTag(int index) const
{
    return NumberField(index, TagField, 0);
}

void TCheckListStrings::SetItemTag(int index, qint32 value)
{
    SetNumberField(index, TagField, value);
}

QString TCheckListStrings::GetItemString(int index) const
{
    CheckIndex(index);
    return Entries[index].Item;
}

void TCheckListStrings::PutItemString(int index, const QString& item)
{
    CheckIndex(index);
    Change([&] { Entries[index].Item = CutToWidth(item, ItemWidth); });
}

void TCheckListStrings::SetSorted(bool value)
{
    // Sort does nothing once IsSorted is true, so it has to run before the flag is set.
    if (value)
        Sort();
    IsSorted = value;
}

void TCheckListStrings::Sort()
{
    if (IsSorted || Count() < 2)
        return;
    Change([&] {
        // Entries move whole, so objects and attributes follow their texts. std::sort may reorder
        // items that compare equal.
        std::sort(Entries.begin(), Entries.end(), [](const TEntry& left, const TEntry& right) {
            return NameLess(EncodeCheckItem(left.Item, false), EncodeCheckItem(right.Item, false));
        });
    });
    Notify(OnItemChanged, -1);
}

TStoredCheckItems TCheckListStrings::Save() const
{
    TStoredCheckItems stored;
    stored.Strings = Texts();
    for (int i = 0; i < Count(); ++i) {
        stored.State << StateNames().at(GetItemState(i));
        stored.Enabled << GetItemEnabled(i);
        stored.Tag << GetItemTag(i);
    }
    return stored;
}

void TCheckListStrings::Load(const TStoredCheckItems& stored)
{
    Assign(stored.Strings);
    for (int i = 0; i < Count(); ++i) {
        // A value that is no state is ignored by SetItemState, which leaves the state that Assign
        // gave.
        SetItemState(i, static_cast<TCheckState>(FindListText(StateNames(), stored.State.value(i))));
        SetItemEnabled(i, stored.Enabled.value(i, GetItemEnabled(i)));
        SetItemTag(i, stored.Tag.value(i, GetItemTag(i)));
    }
}

void TCheckListStrings::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw TError(u"В списке нет строки %1"_s.arg(index));
}

void TCheckListStrings::InsertEntry(int index, const QString& text, const QVariant& object)
{
    Change([&] { Entries.insert(index, TEntry{EncodeCheckItem(text, true), object}); });
    Notify(OnItemsChanged);
}

int TCheckListStrings::NumberField(int index, int field, int fallback) const
{
    bool isNumber = false;
    // Entries.value gives an empty entry for an index outside the list, so reading an attribute
    // there yields the fallback and does not throw.
    const int value = CheckItemField(Entries.value(index).Item, field, {}).toInt(&isNumber);
    return isNumber ? value : fallback;
}

void TCheckListStrings::SetNumberField(int index, int field, int value)
{
    PutItemString(index, SetCheckItemField(GetItemString(index), QString::number(value), field));
}

void TCheckListStrings::Change(const std::function<void()>& work)
{
    Notify(OnChanging);
    work();
    Notify(OnChanged);
}
