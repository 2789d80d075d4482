/*
 * Finds the start folder for file dialogs and records the one the user picks. The Choose methods
 * run a dialog from StartFolder to Remember. Folders go to the settings file when it can be
 * written, else to a table in memory, and the two are kept so that the table holds an entry only
 * where the file is behind. StartFolder therefore looks in the table first.
 */
#include "uFileFolders.h"

#include "cManagerSettings.h"
#include "uIniXml.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

QString Key(TFileKind kind)
{
    // Without a default branch, a compiler that checks enum switches can report a new kind that
    // has no key. The keys are stored in users' settings files: renaming one loses the folder
    // remembered under it.
    switch (kind) {
    case TFileKind::ListExport:
        return QStringLiteral("FILE_FOLDERS/LIST_EXPORT");
    case TFileKind::ChartPicture:
        return QStringLiteral("FILE_FOLDERS/CHART_PICTURE");
    case TFileKind::ReportExport:
        return QStringLiteral("FILE_FOLDERS/REPORT_EXPORT");
    case TFileKind::ReportPdf:
        return QStringLiteral("FILE_FOLDERS/REPORT_PDF");
    case TFileKind::ElementFile:
        return QStringLiteral("FILE_FOLDERS/ELEMENT_FILE");
    case TFileKind::ElementPicture:
        return QStringLiteral("FILE_FOLDERS/ELEMENT_PICTURE");
    case TFileKind::ScaleLogo:
        return QStringLiteral("FILE_FOLDERS/SCALE_LOGO");
    case TFileKind::ReceiptLayout:
        return QStringLiteral("FILE_FOLDERS/RECEIPT_LAYOUT");
    case TFileKind::DatabaseStructure:
        return QStringLiteral("FILE_FOLDERS/DATABASE_STRUCTURE");
    case TFileKind::CameraPictures:
        return QStringLiteral("FILE_FOLDERS/CAMERA_PICTURES");
    }
    return {};
}

// Folders chosen in this run that the settings file does not hold.
QHash<int, QString> &KeptForThisRun()
{
    static QHash<int, QString> folders;
    return folders;
}

// Empty unless the file already exists, so remembering a folder doesn't create a settings file.
QString SettingsFile()
{
    const QString file = TManagerSettings::Instance()->FileName();
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

QString DefaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

QString TFileFolders::StartFolder(TFileKind kind)
{
    // An entry here is newer than the file's value, since it is made only when the file could not
    // take the folder.
    QString folder = KeptForThisRun().value(int(kind));
    if (folder.isEmpty()) {
        if (const QString file = SettingsFile(); !file.isEmpty())
            folder = TIniXml(file, TIniXml::ReadOnly).ReadString(Key(kind));
    }
    // A folder that has since gone, such as one on an unplugged drive, is passed over but not
    // erased: it is offered again once it is back.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : DefaultFolder();
}

void TFileFolders::Remember(TFileKind kind, const QString &chosen, bool isFolder)
{
    if (chosen.isEmpty())
        return;
    // For a file /data/out/list.csv this keeps /data/out. For a chosen folder /data/out the path
    // itself is kept; without isFolder it would be cut to /data.
    const QString folder = isFolder ? QFileInfo(chosen).absoluteFilePath() : QFileInfo(chosen).absolutePath();
    if (const QString file = SettingsFile(); !file.isEmpty()) {
        TIniXml settings(file);
        if (settings.WriteString(Key(kind), folder) && settings.Save()) {
            // An entry left from an earlier failed write would hide the folder just saved, as
            // StartFolder prefers the table.
            KeptForThisRun().remove(int(kind));
            return;
        }
    }
    KeptForThisRun().insert(int(kind), folder);
}

QString TFileFolders::ChooseOpenFile(QWidget *parent, TFileKind kind, const QString &title, const QString &filter,
                                     QFileDialog::Options options)
{
    const QString path = QFileDialog::getOpenFileName(parent, title, StartFolder(kind), filter, nullptr, options);
    // A cancelled dialog gives an empty path, which Remember ignores, so the earlier folder stays.
    Remember(kind, path);
    return path;
}

QString TFileFolders::ChooseFolder(QWidget *parent, TFileKind kind, const QString &title, const QString &current)
{
    // A current folder that exists wins over the remembered one; an empty or vanished one falls
    // back to StartFolder.
    const QString start = !current.isEmpty() && QFileInfo(current).isDir() ? current : StartFolder(kind);
    const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
    Remember(kind, folder, true);
    return folder;
}
