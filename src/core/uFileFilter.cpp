/*
 * Walks the "|"-separated list two parts at a time, caption then patterns, and makes one dialog
 * entry of each pair: "Images|*.jpg;*.png" becomes "Images (*.jpg *.JPG *.png *.PNG)".
 */
#include "uFileFilter.h"

#include <QStringList>

QString QtFileFilter(const QString &catalogueFilter)
{
    const QStringList parts = catalogueFilter.split(QLatin1Char('|'));
    QStringList filters;
    // A last caption without a patterns part is dropped, and an empty filter gives an empty
    // result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &part : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = part.trimmed();
            if (pattern.isEmpty())
                continue;
            if (!patterns.contains(pattern))
                patterns << pattern;
            const QString upper = pattern.toUpper();
            // A pattern that is its own upper-case form, such as "*.*", is listed once.
            if (!patterns.contains(upper))
                patterns << upper;
        }
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i).trimmed(), patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}
