#pragma once

#include "uObjectList.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QToolBar;
class QTreeWidgetItem;
class QVBoxLayout;
class TCamera;
class TFormOneCameraSettings;
class TFormOneScaleSettings;
class TFormOneLicenceSettings;
class TItemInputForm;
class TLicence;
class TScale;

namespace Ui {
class TFormSettings;
}

// What the dialog asks of the machine. Each empty member falls back to the real thing; tests put in their own.
struct TSettingsDialogEnvironment
{
    // The one-line input dialog for the service code (TFormInputText::Execute); returns its modal result.
    std::function<int(QWidget *, TItemInputForm *)> InputText;
    // (parent, title, filter) -> the chosen file for the structure export, empty when cancelled.
    std::function<QString(QWidget *, const QString &, const QString &)> SaveFileName;
    // The folder that holds the archiving tool's folder; the program folder.
    QString ProgramFolder;
    // Starts a program detached: (program, arguments, working folder) -> started.
    std::function<bool(const QString &, const QStringList &, const QString &)> StartDetached;
    // The SQL console library; empty: the one in the program folder.
    QString ConsoleLibrary;
};

// The workstation's settings dialog: general options, the database location and login, one page per scale, one
// frame per licensee record, one page per camera and the series options, all edited in the managers' edit copies.
// OK saves scales, licensee records, cameras and then settings.kdx, stopping at the first failure; Cancel drops
// the copies. Without a database connection only the database page can be reached; below full access to settings
// the dialog is view-only. It also offers the connection test, the next weighing number, the SQL console and
// structure export, and the archiving tool, which act at once.
class TFormSettings : public QDialog
{
    Q_OBJECT
public:
    // Tree nodes carry the image index of their page.
    enum TPageImage
    {
        ImageDatabase = 0,
        ImageScales = 1,
        ImageGeneral = 2,
        ImageLicence = 4,
        ImageCameras = 5,
        ImageSeries = 6,
    };

    // The dialog, created on first use; it frees itself when it closes.
    static TFormSettings *Instance();
    // Shows the dialog modally; true when it ended with OK. scalesSaved (when given) tells whether a save of the
    // scales succeeded meanwhile, even when a later step failed.
    static bool Execute(bool *scalesSaved = nullptr);
    // Replaces the machine access of dialogs created afterwards; an empty environment restores the real one.
    static void SetEnvironment(const TSettingsDialogEnvironment &environment);

    ~TFormSettings() override;

    // Only the database page stays reachable; the scales bar is disabled.
    void RestrictToDatabasePage();
    // Shows the page of the image index; other indexes do nothing.
    void ShowPage(int imageIndex);
    bool ScalesSaved() const { return m_scalesSaved; }
    bool IsReadOnly() const { return m_readOnly; }

    QAction *actOk;
    QAction *actCancel;
    QAction *actDbTestConnection;
    QAction *actScalesAdd;
    QAction *actScalesDel;
    QAction *actLicenceAdd;
    QAction *actSqlConsole;
    QAction *actBolmira;
    QAction *actWeightNbrRefresh;
    QAction *actWeightNbrUpdate;
    QToolBar *barScales;
    QToolBar *bmbLicence;

public slots:
    void actOkExecute();
    void actCancelExecute();
    void actDbTestConnectionExecute();
    void actScalesAddExecute();
    void actScalesDelExecute();
    void actLicenceAddExecute();
    void actSqlConsoleExecute();
    void actBolmiraExecute();
    void actWeightNbrRefreshExecute();
    void actWeightNbrUpdateExecute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TFormSettings(QWidget *parent = nullptr);

    void BuildTree();
    void BindSettings();
    void BuildScalePages();
    void AddScalePage(TScale *scale, const QString &caption, const QString &hint);
    void BuildCameraPages();
    // Frees every licensee frame, then makes one per record of the edit list, titled and coloured by its state.
    void BuildLicenceFrames();
    void ApplyDatabaseMode();
    void TreeSelectionChanged(QTreeWidgetItem *item);
    void CameraWindowSizeActivated(int index);
    void SetReadOnly();
    void Bind(QWidget *control, const char *property);
    // Shows the page that holds the scale at this index of the edit list, when it still has one.
    void ShowScaleAt(int index);
    // The language code the archiving tool takes.
    static QString LanguageCode(int languageId);

    std::unique_ptr<Ui::TFormSettings> ui;
    TSettingsDialogEnvironment m_environment;
    TObjectList<TScale> *m_scales = nullptr;
    TObjectList<TCamera> *m_cameras = nullptr;
    TObjectList<TLicence> *m_licences = nullptr;
    // Each scale page belongs to its scale; a deleted scale's page is gone, the scale stays in the list.
    QHash<TScale *, TFormOneScaleSettings *> m_scalePages;
    QList<TFormOneCameraSettings *> m_cameraPages;
    QList<TFormOneLicenceSettings *> m_licenceFrames;
    QList<QWidget *> m_bound;
    bool m_readOnly = false;
    bool m_connected = false;
    bool m_scalesSaved = false;
    bool *m_scalesSavedOut = nullptr;
};
