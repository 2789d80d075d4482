#pragma once

#include "uColorSchemes.h"
#include "uMainFormInterface.h"

#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class TFormAncestorForScale;
class TItemDates;
class TItemObject;
class TRibbon;
class TRibbonGroup;
class TRibbonPage;
class TRibbonForm;
class TFormAppClosing;
class TTimer;

// A scale as its ribbon button needs it.
struct TScaleButtonInfo
{
    int Id = 0;
    QString Name;
    QString Description;
    // The scale weighs automatically: its window is the automatic weighing station.
    bool AutomatWeighing = false;
    // The scale's window opens by itself one second after the start step.
    bool AutoStart = false;
};

// Frees every manager in the fixed order, the database connection first, so that nothing reaches the database
// afterwards; each one that was never created is skipped. The main window's destructor runs it, and the program
// block runs it on every end, also when the start was cut short before the main window existed.
void FreeManagers();

// The program's main window: an MDI frame with the ribbon, the status bar and its windows bar. Its actions open the
// list, configuration and report windows, each guarded by the logged-in user's rights; it arranges its child windows,
// limits their size, shows the active child's own toolbars as a ribbon tab, and relays refresh notices between them.
//
// What later parts of the program provide comes in through the public functions below (the sources and openers);
// an action whose opener is not set stays disabled, and nothing opens in its stead.
//
// Its members are implemented in three units, one job each: frmMainQuarvel.cpp the window and its life cycle,
// frmMainQuarvelRibbon.cpp the actions, the ribbon, the rights and the scale, element and report buttons,
// frmMainQuarvelMdiArea.cpp the MDI area, its arrangement and the merging of the children's toolbars.
class TFormMainQuarvel : public QMainWindow, public TMainFormInterface
{
    Q_OBJECT
public:
    // How a report template runs.
    enum TReportOutput
    {
        ReportPreview,
        ReportExcel,
    };

    // The closing window's wait and the delay of the scale windows marked to open at start.
    static constexpr int ClosingWaitDefaultMs = 1000;
    static constexpr int ShowScalesDefaultMs = 1000;

    explicit TFormMainQuarvel(QWidget *parent = nullptr);
    // Frees the managers in their fixed order, the database connection first (FreeManagers).
    ~TFormMainQuarvel() override;

    // Passes the settings manager's file path, the one it already has and every later one, on to the managers whose
    // keys live in that file, in their fixed order (the scales manager before the terminal manager). Lives as long as
    // the context object.
    static void ConnectSettingsFileUsers(QObject *context);

    // ---- Sources and openers that the program sets -------------------------------------------------------------
    // The logged-in user's name (surname, a blank, first name); empty when nobody is logged in.
    std::function<QString()> CurrentUserName;
    // The active scales in list order, and one scale by id (false when there is none); the constructor sets both
    // from the scales manager.
    std::function<QList<TScaleButtonInfo>()> ActiveScales;
    std::function<bool(int scaleId, TScaleButtonInfo &scale)> FindScale;
    // Creates the window of a scale (the automatic weighing station when automatic is set); the frame shows it.
    std::function<TFormAncestorForScale *(int scaleId, const QString &caption, bool automatic)> ScaleWindowFactory;
    // The active element types as (id, name) in list order: one button each.
    std::function<QList<QPair<int, QString>>()> ElementTypes;
    // Closes an open element list window and opens it for the element type (0 all element types).
    std::function<void(int elementTypeId)> ElementListOpener;
    // Shows the settings dialog modally; true when it saved the scales (the scale buttons are then rebuilt).
    std::function<bool()> SettingsDialog;
    // Shows the report date dialog modally and gives its result (1 OK); TFormDatesItem::Execute by default.
    std::function<int(QWidget *owner, TItemDates *dates)> DatesDialog;
    // Shows the report wizard modally with a proposed period; the report wizard window by default.
    std::function<void(QWidget *owner, const QDateTime &start, const QDateTime &stop)> ReportCreatorDialog;
    // Shows the report templates window modally; it sets the marker's Tag when the templates may have changed. The
    // report templates window by default.
    std::function<void(QWidget *owner, TItemObject *changeMarker)> ReportTemplatesDialog;
    // Sets what an action of the table opens (users, dictionaries, access rights, types, series, terminals,
    // weighings, report wizard, templates); the action is enabled by the next ApplyAccessRights.
    void SetOpener(QAction *action, std::function<void()> opener);
    // The login window of a mode (TFormLogin::TMode); true when a user logged in. TFormLogin::Execute by default:
    // over this window at start-up and before closing, as a window of its own after minimising (this one is
    // minimised then).
    std::function<bool(int mode)> LoginDialog;

    // ---- Life cycle ----------------------------------------------------------------------------------------------
    // Set by the program block: the first show posts the start step once. A window made without it (tests,
    // previews) starts nothing by itself.
    bool PostStartStepOnShow = false;
    // The closing window's wait in ms.
    int ClosingWaitMs = ClosingWaitDefaultMs;
    // The start step, posted by the first show: with a database connection the start-up login (anything but a
    // login ends the program: ProgramEnds without the closing steps) and the user's rights; without one the data
    // bars are disabled and nobody logs in. Then the scale buttons, the status bar and TimerShowScales.
    void WMStartUp();
    // One shot: opens the window of every scale marked to open at start, in the order of the scale buttons.
    void TimerShowScalesTimer();
    // Whether the start step has run.
    bool StartStepDone() const { return m_startStepDone; }
    // Whether the closing steps have begun; close requests from then on are ignored.
    bool IsClosing() const { return m_closing; }
    // The closing steps without asking, for an end the user did not ask for here (the session ends): no password,
    // no closing window; the colour scheme written, every child closed without asking to save, the window hidden.
    // Runs after the event loop has ended. Nothing when the window has closed already or the start-up login was
    // cancelled.
    void CloseWithoutAsking();

    // ---- The frame's operations --------------------------------------------------------------------------------
    void RebuildScaleButtons();
    void RebuildElementButtons() override;
    void RebuildReportButtons() override;
    // Enables each action of the table exactly when the logged-in user's level of its right is 8 or more (and its
    // opener is set); right 44 also switches the default report buttons, right 45 the element buttons.
    void ApplyAccessRights();
    // Without a database connection: every button of the data bars is disabled (also those rebuilt later); settings,
    // colours, windows, help and close stay usable.
    void DisableAllBars();
    // Panel 0: the database kind and connection; panel 1: the logged-in user or "Not logged".
    void UpdateStatusBar();
    // Brings the open window of the scale to the front, or creates it through ScaleWindowFactory and shows it.
    void OpenScaleWindow(int scaleId, const QString &caption, bool automatic);
    // The report wizard over today, from 00:00:00.001 to 23:59:59 (the default clock's day).
    void ReportCreatorExecute();
    // The report templates window; the defined reports bar is rebuilt when it reports a change.
    void ReportTemplatesExecute();
    // Runs a saved report template (template id > 0) as a preview or an Excel export.
    void RunCustomReport(int templateId, TReportOutput output);
    // The colour scheme by its stored name ("Black", "Silver", anything else Blue), through its action.
    void ApplyColorSchema(const QString &name);
    // Closes every child from the last; children of the MDI child base without asking to save when withoutQuery.
    // True when no child is left.
    bool CloseChildren(bool withoutQuery = false);
    // The children, active first, then by stacking order.
    QList<QMdiSubWindow *> WindowOrder() const;
    // Whether a sub-window refuses sizes that ChildCanResize does not allow (off while arranging).
    bool HasResizeCheck(const QMdiSubWindow *window) const;

    // ---- TMainFormInterface ------------------------------------------------------------------------------------
    QToolBar *GetWindowsBar() const override;
    bool ChildCanResize(const QSize &newSize) const override;
    void NotifyChildren(const QString &className) override;
    void CloseFromSettings() override;
    void AddMDIChild(QWidget *child) override;
    QList<QWidget *> MDIChildren() const override;
    void ShowMDIChild(QWidget *child) override;

    // ---- Handlers ------------------------------------------------------------------------------------------------
    void ScaleButtonClick(int scaleId);
    void ElementButtonClick(int elementTypeId);
    // With a button: runs its template; without (the menu action): the template of the last opened drop-down.
    void ReportButtonClick(QToolButton *button);
    void RunCustomReportExcel(QToolButton *button);
    // A template button's drop-down opens.
    void pmReportPopup(QToolButton *button);

    // ---- Components ----------------------------------------------------------------------------------------------
    TRibbon *Ribbon;
    QMdiArea *MDIClient;
    TTimer *TimerShowScales;
    QStatusBar *ribbonStatusBar;
    QLabel *StatusPanelDatabase;
    QLabel *StatusPanelUser;
    QToolBar *bmbWindows;
    QLabel *StatusPanelEmpty;

    TRibbonPage *rtScales;
    TRibbonPage *rtElements;
    TRibbonPage *rtReport;
    TRibbonPage *rtSettings;
    TRibbonPage *rtWindows;
    TRibbonPage *rtHelp;
    TRibbonGroup *bmbScales;
    TRibbonGroup *bmbWeightings;
    TRibbonGroup *bmbElements;
    TRibbonGroup *bmbReports;
    TRibbonGroup *bmbReportsCustom;
    TRibbonGroup *bmbManaging;
    TRibbonGroup *bmbSettings;
    TRibbonGroup *bmbWindowsMDI;
    TRibbonGroup *bmbHelp;
    QToolButton *rgiViewStyle;
    QActionGroup *ViewStyles;

    QAction *actSettings;
    QAction *actViewStyleBlue;
    QAction *actViewStyleBlack;
    QAction *actViewStyleSilver;
    QAction *actAppClose;
    QAction *actManagingUsers;
    QAction *actManagingDictionaries;
    QAction *actManagingAccess;
    QAction *actManagingElemTypes;
    QAction *actManagingWeightTypes;
    QAction *actManagingSeries;
    QAction *actTerminalList;
    QAction *actElements;
    QAction *actWeightings;
    QAction *actWeightingsSeries;
    QAction *actReportCreator;
    QAction *actReportTemplates;
    QAction *actReport;
    QAction *actReportExcel;
    QAction *actWindowTileHoriz;
    QAction *actWindowTileVert;
    QAction *actWindowCascade;
    QAction *actWindowMax;
    QAction *actWindowMin;
    QAction *actWindowCloseAll;
    QAction *actAppAbout;
    QAction *actAppHelp;
    QAction *actSupportOnline;

    // The template of the last opened drop-down menu; 0 when none.
    int PopupReportTemplateId = 0;

    TColorScheme ColorScheme() const { return m_scheme; }

signals:
    // The program is to end: the window has closed after its closing steps, or the start-up login was cancelled.
    void ProgramEnds();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The password before closing (when the settings ask for it and a user is logged in), then the closing steps:
    // the closing window and its wait, the colour scheme written when it changed, every child closed without
    // asking to save.
    void closeEvent(QCloseEvent *event) override;
    // Minimised while the settings ask for a password after minimising and a user is logged in: the login window;
    // without a login the window is restored.
    void changeEvent(QEvent *event) override;

private:
    void KeepInsideMDIArea(QMdiSubWindow *window);
    // One row of the action table: the right it tests (0 none), whether that right counts only while connected,
    // what it opens, and whether what it opens is there yet.
    struct TActionRow
    {
        QAction *Action = nullptr;
        int Right = 0;
        bool RightOnlyConnected = false;
        std::function<void()> Opener;
        std::function<bool()> Ready;
    };

    QAction *NewAction(const QString &name, const QString &caption, const QString &icon);
    void AddRow(QAction *action, int right, std::function<void()> opener, std::function<bool()> ready = {},
                bool rightOnlyConnected = false);
    TActionRow *Row(QAction *action);
    void BuildActions();
    void BuildRibbon();
    void BuildStatusBar();
    bool IsConnected() const;
    // The right check every handler runs: false, after the refusal message, below level 8.
    bool CheckRight(int right) const;
    bool RowAllowed(const TActionRow &row) const;
    bool RowReady(const TActionRow &row) const;
    void RunRow(QAction *action);
    // The data bars whose buttons DisableAllBars switches off.
    QList<TRibbonGroup *> DataBars() const;
    void SetScheme(TColorScheme scheme);

    void SettingsExecute();
    void HelpExecute();
    void SupportExecute();
    // Arranging: every child normal and without its resize check, then the arrangement, then the checks back.
    void Arrange(const std::function<void()> &arrangement);
    void TileRows();
    void TileColumns();
    void SetResizeCheck(QMdiSubWindow *window, bool on);

    // Shows the toolbars of the activated child as a ribbon tab and gives back those of the one before.
    void SubWindowActivated(QMdiSubWindow *window);
    void Merge(TRibbonForm *form);
    void Unmerge(bool formAlive);

    // Whether a password check of the settings applies now: only while a user is logged in.
    static bool UserLoggedIn();
    void AskAfterMinimize();
    void WaitClosing();

    QList<TActionRow> m_rows;
    bool m_startPosted = false;
    bool m_startStepDone = false;
    // The start-up login was cancelled: the window goes without its closing steps.
    bool m_endWithoutClosing = false;
    bool m_closing = false;
    bool m_closed = false;
    bool m_askingAfterMinimize = false;
    QPointer<TFormAppClosing> m_closingWindow;
    TColorScheme m_scheme = TColorScheme::Blue;
    bool m_barsDisabled = false;

    // The merged child, its tab and the bars hidden for it.
    QPointer<TRibbonForm> m_mergedForm;
    // A merge or unmerge is under way; a child was activated meanwhile.
    bool m_merging = false;
    bool m_activatedWhileMerging = false;
    TRibbonPage *m_mergedTab = nullptr;
    QPointer<TRibbonPage> m_tabBeforeMerge;
    QList<QPointer<QToolBar>> m_hiddenBars;
    // The widgets of the merged child's bars (date edits, combo boxes) lent to the ribbon: each bar with its actions
    // as they stood, so that the lent ones go back to their places.
    struct TLentBar
    {
        QPointer<QToolBar> Bar;
        QList<QPointer<QAction>> Actions;
        QList<QPointer<QAction>> Lent;
    };
    QList<TLentBar> m_lentBars;
    QList<QMetaObject::Connection> m_mergedFollow;
    QMetaObject::Connection m_mergedDestroyed;
    // The sub-window sizes last allowed in the normal state, for the resize check.
    bool m_restoringSize = false;
};
