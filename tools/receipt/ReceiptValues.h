#pragma once

#include "uReportRenderer.h"

#include <QHash>
#include <QString>

// Values for a layout from a plain text file, to look at layouts without a database. One entry a line:
//   NAME=value            the variable NAME (case-blind) in every band
//   NAME#ROW=value        the variable in row ROW (0-based) of a master band
//   rows:BAND=N           the master band BAND prints N rows (0 hides it)
//   picture:OBJECT=PATH   the picture object gets the image file (relative paths from the file's folder)
//   text:OBJECT=value     the text object shows value as it stands
// "\n" in a value is a line break; lines starting with "#" and empty lines are skipped.
class TReceiptValues
{
public:
    bool Load(const QString &path, QString *error);
    // Sets the rows, pictures and texts on the layout (bands and objects the layout lacks are skipped); false with
    // a message for an image that cannot be read.
    bool Apply(TReportLayout &layout, QString *error) const;
    QVariant Value(const QString &name, const TReportBand &band, int row) const;
    TReportValueFunc Func() const
    {
        return [this](const QString &name, const TReportBand &band, int row) { return Value(name, band, row); };
    }

private:
    QHash<QString, QString> m_values;
    QHash<QString, int> m_rows;
    QHash<QString, QString> m_pictures;
    QHash<QString, QString> m_texts;
};
