#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Asks the user where to save a file: a save dialog with the title, the proposed file name and the suffix added when
// the user types none (the chosen folder must exist). The chosen path, or empty when cancelled.
QString ChooseSaveFileName(const QString &title, const QString &fileName, const QString &defaultSuffix);
// The same with file types to choose from ("Csv file (*.csv)"): a name typed without an extension gets the extension
// of the type chosen in the dialog, so the file is written in that type; a typed extension stays as it is. It asks
// before an existing file is replaced.
QString ChooseSaveFileName(QWidget *parent, const QString &title, const QStringList &nameFilters,
                           const QString &fileName = QString());
// The extension a file type offers first, without the dot: "csv" of "Csv file (*.csv)"; empty for "*" or none.
QString FilterSuffix(const QString &nameFilter);
