#pragma once

#include "uAncestorForMDIChild.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>

class QAction;
class QListView;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QWidget;
class TCustomElement;
class TFormAncestorForAttribute;
class TGridView;

// The editor of one element: on Data the header panel (name, type, active) and one editor panel per attribute value;
// on Files and Pictures (shown when the element type has such attributes) the attached files and pictures. As an MDI
// child it saves and deletes from its bar and closes after either; as a dialog (add and show from an attribute
// combo) OK saves and closes, Cancel closes. Everything goes through the element manager.
class TFormElement : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    // Chooses an existing file to attach: (parent, title, Qt filter) -> path, empty when cancelled.
    using TOpenFileChooser = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;
    // The chooser of every editor; QFileDialog unless a test sets one (an empty chooser brings the dialog back).
    static TOpenFileChooser OpenFileChooser;

    // An MDI child for the element (0: a new one of the element type; type 0: the user chooses it).
    static TFormElement *Create(QWidget *owner, int elementId, int elementTypeId);
    // The dialog variant, shown with ShowModal.
    static TFormElement *CreateDialog(QWidget *owner, int elementId, int elementTypeId);
    // Runs the dialog; true after OK, with savedId the element it saved.
    static bool ExecuteDialog(int elementId, int elementTypeId, int &savedId);
    // The open MDI editor of the element; null when there is none (new elements are never found).
    static TFormElement *FindOpen(int elementId);
    // Brings the open MDI editor of the element to the front; false when there is none.
    static bool RaiseOpen(int elementId);

    ~TFormElement() override;

    int GetElementId() const;
    bool IsMdiWindow() const { return m_isMdiWindow; }
    TCustomElement *Element() const { return m_element; }
    // The panels of the Data tab in order, the header panel first.
    QList<TFormAncestorForAttribute *> Panels() const;
    // Nothing to reload: an editor reads its element itself.
    void RefreshData(const QString &) override {}

    QTabWidget *pageMain;
    QWidget *tabData;
    QWidget *tabFiles;
    QWidget *tabPictures;
    QScrollArea *scrollBoxData;
    TGridView *gridFiles;
    QListView *gridPictures;
    QWidget *pnlBottom;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QToolBar *bmbElement;
    QAction *actClose;
    QAction *actElemRefresh;
    QAction *actElemDel;
    QAction *actElemSave;
    QAction *actFileAdd;
    QAction *actFileDel;
    QAction *actFileOpen;
    QAction *actFileSave;
    QAction *actPictureAdd;
    QAction *actPictureDel;
    QAction *actPictureOpen;
    QAction *actPictureSave;
    QAction *actOk;
    QAction *actCancel;

public slots:
    void actCloseExecute();
    void actElemRefreshExecute();
    void actElemDelExecute();
    void actElemSaveExecute();
    void actFileAddExecute();
    void actFileDelExecute();
    void actFileOpenExecute();
    void actFileSaveExecute();
    void actPictureAddExecute();
    void actPictureDelExecute();
    void actPictureOpenExecute();
    void actPictureSaveExecute();
    void actOkExecute();
    void actCancelExecute();
    void pageMainChange();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFormElement(QWidget *owner, int elementId, int elementTypeId, bool mdi);
    void BuildWindow();
    void ClearPanels(bool keepHeader);
    void BuildAttributePanels();
    void ElementTypeChanged();
    void EditorKeyDown(QObject *sender, int &key);
    // The grids' cells, then the control of the active page takes the focus, which ends a pending edit.
    void CommitEdits() override;
    // Saves; on success the lists are told. Shows the failure.
    bool SaveFromWindow();
    void NotifyElementsChanged();
    void AddAttachment(bool picture);
    void ApplyChangeRights();
    QList<QAction *> ChangingActions() const;

    bool m_isMdiWindow;
    bool m_loadFailed = false;
    bool m_shownOnce = false;
    TCustomElement *m_element;
    QList<QPointer<TFormAncestorForAttribute>> m_panels;
    QList<QPair<int, QString>> m_fileTypes;
    QList<QPair<int, QString>> m_pictureTypes;
    // The bar's place of each action's button.
    QHash<QAction *, QAction *> m_barButtons;
};
