#pragma once

#include <QString>

// How a filter cell turns what the user typed into its pattern.
enum class TFilterWrap
{
    // Text not beginning with "%" becomes "%" + text + "%" (matches anywhere): the grids' filter rows.
    Both,
    // Text not beginning with "%" gets "%" in front only.
    Front,
    // The text as typed.
    AsTyped,
};

// The pattern of a filter cell for the typed text; empty text gives an empty pattern (no filter).
QString WrapFilterText(const QString &typed, TFilterWrap wrap = TFilterWrap::Both);

// The typed filter text with at most length characters besides its "%" wildcards (length 0: as typed). A longer
// text loses its end, so that it finds what the column can hold: what the text cut to the column's length finds.
QString LimitFilterText(const QString &typed, int length);

// Whether the text matches a LIKE pattern: "%" stands for any run of characters, "_" for one character, every other
// character for itself in any case (Polish letters included). The pattern is matched from the start of the text as
// if it ended in "%", so "ab" finds "abc" and "%ab" finds "xabc". An empty pattern matches everything.
bool LikeMatches(const QString &text, const QString &pattern);
