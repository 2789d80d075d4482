#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

// The kinds of file the program's file dialogs ask for; each kind has a folder of its own.
enum class TFileKind
{
    ListExport,        // weighings and series lists (TXT, CSV, XLS)
    ChartPicture,      // charts saved as pictures
    ReportExport,      // reports exported to spreadsheets, HTML and RTF
    ReportPdf,         // previews saved as PDF
    ElementFile,       // files attached to elements, added and saved again
    ElementPicture,    // pictures attached to elements, added and saved again
    ScaleLogo,         // logos of the receipts
    ReceiptLayout,     // custom receipt layouts
    DatabaseStructure, // the database structure exported
    CameraPictures,    // the folder of camera pictures
};

// Where the file dialogs open: in the folder last chosen for the kind of file while it exists, else in the user's
// documents folder (the home folder when there is none), never in the program's working folder. The folder chosen is
// kept per kind in the workstation's settings file (FILE_FOLDERS/<kind>), so that it is there after a restart; without
// a settings file, or when it cannot be written, it is kept for this run.
class TFileFolders
{
public:
    static QString StartFolder(TFileKind kind);
    // Keeps the folder of a chosen file for its kind, or the chosen folder itself; nothing for an empty path.
    static void Remember(TFileKind kind, const QString &chosen, bool isFolder = false);

    // The open dialogs: a file, or a folder (starting in current while it exists), of a kind, chosen in the kind's
    // folder and remembered for it. Empty when cancelled.
    static QString ChooseOpenFile(QWidget *parent, TFileKind kind, const QString &title, const QString &filter,
                                  QFileDialog::Options options = {});
    static QString ChooseFolder(QWidget *parent, TFileKind kind, const QString &title,
                                const QString &current = QString());
};
