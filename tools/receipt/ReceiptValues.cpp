/*
 * Reads a text file of entries into four tables and hands them to a layout in two ways. Load fills
 * the tables. Apply writes row counts, pictures and texts into the layout, and so has to run
 * before the pages are prepared. Value is called while rendering and looks variables up by name,
 * first for the row and then in general.
 */
#include "ReceiptValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

// Stops at the first bad line and reports its number; entries read before it stay in the tables.
// error may be null.
bool TReceiptValues::Load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const QDir folder = QFileInfo(path).absoluteDir();
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Splits at the first "=", so "A=b=c" gives the value "b=c". A line that starts with "="
        // has no name and is refused.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            if (error)
                *error = QStringLiteral("%1:%2: NAME=value expected").arg(path).arg(lineNumber);
            return false;
        }
        const QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1);
        value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        if (key.startsWith(QLatin1String("rows:"))) {
            bool ok = false;
            const int rows = value.trimmed().toInt(&ok);
            if (!ok || rows < 0) {
                if (error)
                    *error = QStringLiteral("%1:%2: a row count of 0 or more expected").arg(path).arg(lineNumber);
                return false;
            }
            m_rows.insert(key.mid(5), rows);
        } else if (key.startsWith(QLatin1String("picture:"))) {
            // Resolved against the values file's folder, so the result does not depend on the
            // current directory.
            m_pictures.insert(key.mid(8), folder.absoluteFilePath(value.trimmed()));
        } else if (key.startsWith(QLatin1String("text:"))) {
            m_texts.insert(key.mid(5), value);
        } else {
            // Stored in upper case; Value converts the name it looks up in the same way.
            m_values.insert(key.toUpper(), value);
        }
    }
    return true;
}

bool TReceiptValues::Apply(TReportLayout &layout, QString *error) const
{
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        TReportBand *band = layout.FindBand(it.key());
        if (!band)
            continue;
        band->RowCount = it.value();
        // A count above 0 also shows a band the layout had hidden.
        band->Visible = it.value() > 0;
    }
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        TReportObject *object = layout.FindObject(it.key());
        if (!object)
            continue;
        QImageReader reader(it.value());
        QImage image;
        // Row counts are already applied when an image fails, so the layout should not be used
        // after false.
        if (!reader.read(&image)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(it.value(), reader.errorString());
            return false;
        }
        object->Picture = image;
    }
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        if (TReportObject *object = layout.FindObject(it.key()))
            object->SetText(it.value());
    }
    return true;
}

QVariant TReceiptValues::Value(const QString &name, const TReportBand &band, int row) const
{
    const QString key = name.toUpper();
    if (band.Kind == TReportBandKind::MasterData && row >= 0) {
        // Row 0 of "Net" looks for "NET#0" first, then falls back to "NET".
        const auto perRow = m_values.find(key + QLatin1Char('#') + QString::number(row));
        if (perRow != m_values.end())
            return *perRow;
    }
    const auto it = m_values.find(key);
    // An invalid QVariant marks an unknown name, unlike an entry with an empty value.
    return it == m_values.end() ? QVariant() : QVariant(*it);
}
