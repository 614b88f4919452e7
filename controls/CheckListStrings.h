// The items of a check list. Each is stored as "state|text|enabled|tag", so its attributes travel with its text.
#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>

enum TCheckState : int { csUnchecked, csChecked, csGrayed };

// Field `number`, counted from 1, or the fallback when it is absent or empty.
QString CheckItemField(const QString& item, int number, const QString& fallback);
QString SetCheckItemField(const QString& item, const QString& value, int number);
// With `encode`, the item string for a text; a text with "|" in it is taken for an item string. Else an item's text.
QString EncodeCheckItem(const QString& text, bool encode);

// A list as it is saved.
struct TStoredCheckItems
{
    QStringList Strings;
    QStringList State; // the names of TCheckState values
    QList<bool> Enabled;
    QList<qint32> Tag;

    bool operator==(const TStoredCheckItems&) const = default;
};

// An index outside the list throws TError, except where an attribute is read: that gives its default.
class TCheckListStrings
{
public:
    int Count() const { return static_cast<int>(Entries.size()); }
    // The visible texts.
    QString Get(int index) const;
    QStringList Texts() const;
    int IndexOf(const QString& text) const;
    QVariant GetObject(int index) const;

    // A plain text makes the item unchecked and enabled, with the tag 0.
    void Put(int index, const QString& text);
    int Add(const QString& text) { return AddObject(text, {}); }
    int AddObject(const QString& text, const QVariant& object);
    void Insert(int index, const QString& text);
    void Delete(int index);
    void Exchange(int first, int second);
    void Clear();
    void Assign(const QStringList& texts);

    TCheckState GetItemState(int index) const;
    void SetItemState(int index, TCheckState state);
    bool GetItemEnabled(int index) const;
    void SetItemEnabled(int index, bool value);
    qint32 GetItemTag(int index) const;
    void SetItemTag(int index, qint32 value);
    // The whole stored string, without encoding.
    QString GetItemString(int index) const;
    void PutItemString(int index, const QString& item);

    // Switching it on sorts once: later items stay where they are put, and Sort does nothing while it is on.
    bool Sorted() const { return IsSorted; }
    void SetSorted(bool value);
    void Sort();

    TStoredCheckItems Save() const;
    // Surplus attributes are dropped, and an item without them is a plain one.
    void Load(const TStoredCheckItems& stored);

    std::function<void()> OnChanging;             // before any change
    std::function<void()> OnChanged;              // after any change
    std::function<void()> OnItemsChanged;         // after an item was added, inserted or deleted
    std::function<void(int index)> OnItemChanged; // after Put, and with -1 after a sort

private:
    struct TEntry
    {
        QString Item;
        QVariant Object;
    };

    void CheckIndex(int index) const;
    void InsertEntry(int index, const QString& text, const QVariant& object);
    int NumberField(int index, int field, int fallback) const;
    void SetNumberField(int index, int field, int value);
    void Change(const std::function<void()>& work);

    QList<TEntry> Entries;
    bool IsSorted = false;
};
