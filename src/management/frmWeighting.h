#pragma once

#include "uAncestorForMDIChild.h"

#include <QList>
#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QSlider;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TCustomScale;
class TFormAncestorForAttribute;
class TFormAttributeSeriesID;
class TFormAttributeWeight;
class TGridView;
class TLookupDelegate;
class TPhotoCardDelegate;

// One stored weighing, shown modally: its weights, date, operator and alibi number, its weighing type (chosen here
// only when it has none), series identifier and attribute values to change and store again, its photos and the
// history of its changes. It stores through the station manager as an edited weighing (no scale check, no receipt).
class TFormWeighting : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    // Reads the weighing and shows it modally over parent; returns when the window closed (it frees itself). A
    // weighing that cannot be read shows why and opens no window; false then.
    static bool Execute(int weighingId, QWidget *parent = nullptr);
    // The window of a read weighing, not shown yet; null (after the message) when the weighing cannot be read.
    // Execute shows it; tests drive it directly.
    static TFormWeighting *Create(int weighingId);
    ~TFormWeighting() override;

    void RefreshData(const QString &className) override;

    int WeighingId() const { return m_weighingId; }
    TCustomScale *Scale() const { return m_scale.get(); }

    // Builds the weighing panel and the editors (done once, when the window is first shown).
    void CreateWeighingPanel();
    // "ZAPISZ WAŻENIE": stores the weighing; on success the notice and the window closes, otherwise it stays.
    void actSaveWeightingExecute();
    // Marks the weighing modified when the series text differs from its series name (any letter case aside), then
    // commits the editor being typed in.
    void CommitSeriesText();
    // The trimmed text of the series picker; empty without one.
    QString GetSeriesText() const;
    // Stores the weighing; whether it succeeded.
    bool SaveWeighing();
    // Writes the photo of the card into the private scratch folder and asks the desktop to open it; the path written,
    // empty when nothing was written (the reason shown).
    QString OpenPhoto(const QModelIndex &index);

    // The forms of the data tab, from the top: the weighing panel, the series picker, the attribute editors.
    QList<TFormAncestorForAttribute *> Forms() const;
    TFormAttributeWeight *WeighingPanel() const;
    TFormAttributeSeriesID *SeriesPicker() const;

    static QString PreviewFileName() { return QStringLiteral("ombrel_preview_tmp.jpg"); }

    QTabWidget *pcMain;
    QWidget *tsActual;
    QWidget *tsPhotos;
    QWidget *tsHistory;
    QLabel *lblValueGross;
    QLabel *lblValueTare;
    QLabel *lblValueNet;
    QLabel *lblDate;
    QLabel *lblUser;
    QLabel *lblAlibiCaption;
    QLabel *lblAlibiNbr;
    QScrollArea *scrollBoxData;
    QAction *actSaveWeighting;
    QPushButton *btnSaveWeighting;
    QSlider *trackBar;
    QSlider *trackWidth;
    QListView *gridPhotosView;
    TPhotoCardDelegate *PhotoDelegate;
    TGridView *gridHistoryTableView;
    TLookupDelegate *AuthorLookup;
    TLookupDelegate *AttributeLookup;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TFormWeighting(int weighingId);
    // Reads the weighing and fills the window; false when it cannot be read (the result holds why).
    bool LoadWeighing(QString &failure);
    void FillHistoryLookups();
    bool HasSeries() const;
    void BuildAttributeEditors();
    void FreeEditors(bool all);
    void WeighingTypeChanged();
    void RefreshEditors();
    void EditorKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers modifiers);
    void AddForm(TFormAncestorForAttribute *form);

    int m_weighingId;
    std::unique_ptr<TCustomScale> m_scale;
    QVBoxLayout *m_stackLayout = nullptr;
    QList<QPointer<TFormAncestorForAttribute>> m_forms;
    bool m_canSave = true;
    bool m_panelBuilt = false;
};
