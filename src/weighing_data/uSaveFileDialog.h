#pragma once

#include "uFileFolders.h"

#include <QString>
#include <QStringList>

class QWidget;

// Asks the user where to save a file: a save dialog with the title, the proposed file name and the extension of the
// file's kind (the chosen folder must exist). The name gets the extension unless it ends in it already. The dialog
// opens in the folder of the kind of file (TFileFolders) and keeps the folder chosen for it. The chosen path, or
// empty when cancelled.
QString ChooseSaveFileName(TFileKind kind, const QString &title, const QString &fileName, const QString &defaultSuffix);
// The same with file types to choose from ("Csv file (*.csv)"). A name that ends in an extension of one of the types,
// or in one of knownSuffixes (the further extensions the caller writes, without dots), keeps it; any other name gets
// the chosen type's extension added, dots in the name ("Weighings 18.12.2026") or not. Choosing a type after the
// name was typed swaps an extension of one of the types for the chosen one and leaves any other name as typed. It
// asks before an existing file is replaced, naming the file that will be written.
QString ChooseSaveFileName(QWidget *parent, TFileKind kind, const QString &title, const QStringList &nameFilters,
                           const QString &fileName = QString(), const QStringList &knownSuffixes = QStringList());
// The extensions a file type offers, without dots: "html" and "htm" of "HTML files (*.html *.htm)"; empty for "*"
// or none.
QStringList FilterSuffixes(const QString &nameFilter);
// The file name written for a typed one: the name as typed when it ends in one of the chosen type's extensions or in
// one of the known ones (any letter case), else the name with the chosen type's first extension added. Nothing of
// the typed name is cut.
QString NameWithTypeExtension(const QString &name, const QStringList &chosenSuffixes,
                              const QStringList &knownSuffixes = QStringList());
