#pragma once

#include <QString>
#include <QVariant>

// The outcome of a manager or service operation; operations fill it instead of raising.
struct TResultRec
{
    // A stored procedure's STATUS, the index of the entry that failed, a new id or a count, as each operation
    // states.
    int Code = 0;
    // Error text, shown to the user when the operation did not succeed.
    QString Message;
    bool Ok = false;
    // Text to show although the operation succeeded (the deactivation notice, for example).
    QString Notice;
    // A value handed back by the operation; an invalid variant (Null) when there is none.
    QVariant Value;
};

// A parsed series-number text.
struct TFormatNumRec
{
    int Number = 0;
    // The format's prefix that was found in the text.
    QString Prefix;
    // True when the text matched the format and the rest was an integer.
    bool IsValid = false;
};

// An id, name and tag triple handed to a window and read back after it closed; a window sets the tag to say
// that something changed.
class TItemObject
{
public:
    int Id = 0;
    QString Name;
    int Tag = 0;
};

// Attribute data-type codes of the entries the lookup window offers.
inline constexpr int SearcherDataTypeDictionaryItem = 16;
inline constexpr int SearcherDataTypeElement = 21;

// What the lookup window lists: dictionary items (16) or elements (21) of one dictionary or element type.
struct TSearcherInput
{
    // 16 dictionary item, 21 element; any other code gives an empty list.
    int DataType = 0;
    // The dictionary id (16) or the element type id (21).
    int Kind = 0;
    // True: only active entries; false: all entries.
    bool OnlyActive = false;
};
