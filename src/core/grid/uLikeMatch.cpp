/*
 * Turns typed filter text into a LIKE pattern, replaces patterns too long for a column, and
 * matches text against a pattern in memory.
 */
#include "uLikeMatch.h"

QString WrapFilterText(const QString &typed, TFilterWrap wrap)
{
    if (typed.isEmpty() || typed.startsWith(QLatin1Char('%')) || wrap == TFilterWrap::AsTyped)
        return typed;
    if (wrap == TFilterWrap::Front)
        return QLatin1Char('%') + typed;
    return QLatin1Char('%') + typed + QLatin1Char('%');
}

bool LikeMatches(const QString &text, const QString &pattern)
{
    const QString t = text.toCaseFolded();
    const QString p = pattern.toCaseFolded() + QLatin1Char('%');
    // Greedy walk with one return point: the last "%" seen and the text position it has swallowed up to.
    qsizetype ti = 0;
    qsizetype pi = 0;
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (ti < t.size()) {
        // The wildcard test comes first, so a "%" in the pattern is not taken for a literal "%" in
        // the text.
        if (pi < p.size() && p.at(pi) == QLatin1Char('%')) {
            starPattern = pi++;
            starText = ti;
        } else if (pi < p.size() && (p.at(pi) == QLatin1Char('_') || p.at(pi) == t.at(ti))) {
            ++pi;
            ++ti;
        } else if (starPattern >= 0) {
            // With "aab" and "%ab" the second "a" fails against "b"; the "%" then swallows one
            // character more and matching resumes at text position 1, which succeeds.
            pi = starPattern + 1;
            ti = ++starText;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p.at(pi) == QLatin1Char('%'))
        ++pi;
    return pi == p.size();
}

QString PatternWithinLength(const QString &pattern, int length)
{
    // With length 3, "%abcd%" needs 4 characters and becomes "____", while "%abc%" needs 3 and
    // stays.
    if (length <= 0 || pattern.size() - pattern.count(QLatin1Char('%')) <= length)
        return pattern;
    return QString(length + 1, QLatin1Char('_'));
}
