/*
 * Lets the user type or pick the name of a weighing series and hands the host plain text, with no
 * attribute value bound. FillSeries reloads the list and settles the text; the constructor calls
 * it with the given series, the refresh action with 0. ResetValue goes through the same refresh
 * action and then keeps or empties the text. The new-series action just calls the host's hook.
 */
#include "frmAttributeSeriesID.h"

#include "cManagerSeries.h"
#include "uColumnLengths.h"
#include "uElidingComboBox.h"
#include "uHelpFunctions.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TFormAttributeSeriesID::TFormAttributeSeriesID(QWidget *parent, int seriesId, bool showNew, int displaySize)
    : TFormAncestorForAttribute(parent, displaySize)
    , lblAttrName(new QLabel(this))
    , comboBox(new TElidingComboBox(this))
    , btnRefresh(new QToolButton(this))
    , btnNew(new QToolButton(this))
    , actRefresh(new QAction(this))
    , actNew(new QAction(this))
{
    setObjectName(QStringLiteral("FormAttributeSeriesID"));
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    comboBox->setObjectName(QStringLiteral("comboBox"));
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnNew->setObjectName(QStringLiteral("btnNew"));
    actRefresh->setObjectName(QStringLiteral("actRefresh"));
    actNew->setObjectName(QStringLiteral("actNew"));

    lblAttrName->setText(tr("Identyfikator serii ważeń"));
    actRefresh->setText(tr("Odśwież"));
    actRefresh->setToolTip(tr("Odśwież"));
    actRefresh->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    actNew->setText(tr("Nowa seria"));
    actNew->setToolTip(tr("Nowa seria"));
    actNew->setIcon(QIcon::fromTheme(QStringLiteral("document-new")));
    connect(actRefresh, &QAction::triggered, this, &TFormAttributeSeriesID::actRefreshExecute);
    connect(actNew, &QAction::triggered, this, &TFormAttributeSeriesID::actNewExecute);

    comboBox->setEditable(true);
    // Pressing Enter on a typed name does not add it to the list, which holds just the loaded
    // series and the empty entry.
    comboBox->setInsertPolicy(QComboBox::NoInsert);
    // The line edit exists only once the combo is editable, so this must follow setEditable.
    comboBox->lineEdit()->setMaxLength(TColumnLength::SeriesName);
    btnRefresh->setDefaultAction(actRefresh);
    btnNew->setDefaultAction(actNew);
    btnNew->setVisible(showNew);
    // Disabled along with the hidden button, so the action cannot be triggered another way.
    actNew->setEnabled(showNew);

    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(2);
    rowLayout->addWidget(comboBox, 1, Qt::AlignTop);
    rowLayout->addWidget(btnRefresh, 0, Qt::AlignTop);
    rowLayout->addWidget(btnNew, 0, Qt::AlignTop);
    // The buttons stand 2 px taller than the combo; the form ends 3 px under the combo.
    QGridLayout *layout = PlaceEditor(lblAttrName, row, true);
    QMargins margins = layout->contentsMargins();
    margins.setBottom(1);
    layout->setContentsMargins(margins);

    StyleEditor(comboBox, lblAttrName);
    // Measured after StyleEditor, so that its effect on the combo's size is included.
    const int buttonHeight = comboBox->sizeHint().height() + 2;
    btnRefresh->setFixedHeight(buttonHeight);
    btnNew->setFixedHeight(buttonHeight);
    HookSingleLineEditor(comboBox);

    FillSeries(seriesId);
    // Comes last, when the margins and button heights that make up the size hint are settled.
    setFixedHeight(sizeHint().height());
}

TFormAttributeSeriesID::~TFormAttributeSeriesID() = default;

void TFormAttributeSeriesID::FillSeries(int seriesId)
{
    // Read before the list is cleared, since clearing an editable combo also empties its text.
    const QString text = comboBox->currentText();
    comboBox->clear();
    m_series.Clear();
    TManagerSeries::Instance()->LoadSeries(seriesId, true, m_series);
    QString remembered;
    // An empty first entry lets the user pick "no series" from the list.
    comboBox->addItem(QString());
    for (const TWeighingSeries *series : m_series) {
        comboBox->addItem(series->Name());
        // An id of 0 or less asks for no particular series, so no name is remembered.
        if (seriesId > 0 && series->Id() == seriesId)
            remembered = series->Name();
    }
    // Deselecting also empties the edit text, so the text has to be set afterwards. If the text
    // was "A" and the series asked for is listed as "B", "B" is shown; if it is not listed, or the
    // id is 0, "A" returns.
    comboBox->setCurrentIndex(-1);
    comboBox->setEditText(remembered.isEmpty() ? text : remembered);
}

bool TFormAttributeSeriesID::FocusEditor()
{
    THelpFunctions::SafeSetFocus(comboBox);
    return false;
}

void TFormAttributeSeriesID::ResetValue(bool clear)
{
    const QString text = comboBox->currentText();
    actRefresh->trigger();
    // The refresh keeps the typed text even if no listed series has that name; clearing overrides
    // it here.
    comboBox->setEditText(clear ? QString() : text);
}

QString TFormAttributeSeriesID::SeriesText() const
{
    return comboBox->currentText();
}

void TFormAttributeSeriesID::SetSeriesText(const QString &text)
{
    comboBox->setEditText(text);
}

void TFormAttributeSeriesID::actRefreshExecute()
{
    FillSeries(0);
}

void TFormAttributeSeriesID::actNewExecute()
{
    // Without a hook the action does nothing.
    if (OnNewSeries)
        OnNewSeries(this);
}
