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

// The pattern that a column of at most length characters is filtered with (length 0: the pattern itself). A pattern
// that needs more characters than the column holds (every character but "%" stands for one of the value's) finds no
// value: it becomes length + 1 times "_", which finds none either and stays short enough for a query's parameter.
QString PatternWithinLength(const QString &pattern, int length);

// Whether the text matches a LIKE pattern: "%" stands for any run of characters, "_" for one character, every other
// character for itself in any case (Polish letters included). The pattern is matched from the start of the text as
// if it ended in "%", so "ab" finds "abc" and "%ab" finds "xabc". An empty pattern matches everything.
bool LikeMatches(const QString &text, const QString &pattern);
