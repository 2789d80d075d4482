/*
 * Edits one scale on a tabbed page whose controls are mostly bound by name to the scale's
 * properties. The constructor builds the widgets, adds the port list if the machine has ports, and
 * then binds. After that the change handlers alter the scale and call Push, so that the page shows
 * what the scale holds. The printer, serial port, print mode, logo and own receipt have no
 * binding: they are filled once and written back by their own handlers. With a null scale the page
 * is built but stays unbound, and the handlers that need a scale return at once.
 */
#include "frmOneScaleSettings.h"

#include "cItemDictionaryItem.h"
#include "cItemScale.h"
#include "cManagerDictionaries.h"
#include "cManagerMeasurers.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "uExceptionLog.h"
#include "uFileFolders.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// One instance for all pages, created at the first call. An empty member means the real machine is
// used: each caller tests the function or folder it needs and falls back to the system's printers,
// ports, dialogs or program folder.
TOneScaleSettingsEnvironment &Environment()
{
    static TOneScaleSettingsEnvironment environment;
    return environment;
}

constexpr int DescriptionMaxLength = 500;
// Compared with "greater than" in actLogoAddExecute, so a file of exactly 500 KB is still taken.
// The caption lblLogoSize repeats the number as text and has to be changed together with this one.
constexpr int LogoMaxKB = 500;
// Serves both as the fixed size of the preview label and as the box a picture is scaled into, so a
// preview cannot outgrow its label. A picture of 400 x 100 is shown as 200 x 50.
const QSize LogoPreviewSize(200, 100);

// A plain-text memo that takes typed and pasted text only up to its limit. Text set in code (a longer stored
// description) stays whole; deleting from it is always possible.
class TLimitedPlainTextEdit : public QPlainTextEdit
{
public:
    // The limit counts QString units, line breaks included. It is enforced in the two overrides
    // below, where user input arrives, and not on setPlainText.
    TLimitedPlainTextEdit(int maxLength, QWidget *parent)
        : QPlainTextEdit(parent)
        , m_maxLength(maxLength)
    {
        // Tab moves on to the next control instead of entering a tab character. The key filter
        // would not count one, because a tab is not printable.
        setTabChangesFocus(true);
    }

protected:
    // Swallows a typed character when there is no room for it. Cursor keys, Delete, Backspace and
    // shortcuts go to the base class even at the limit; Ctrl+V gets through here as well and is
    // cut in insertFromMimeData.
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString text = event->text();
        // Return and Enter need their own test, because their text is a control character that
        // isPrint rejects although it lengthens the memo by one.
        const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool typing = !text.isEmpty() && (newLine || text.at(0).isPrint()) &&
                            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Selected text counts as room, since typing replaces it: with 500 characters and 3 of
        // them selected, Room is 3 and the key passes; with nothing selected it is 0 and the key
        // is dropped.
        if (typing && Room() < text.size()) {
            // Accepted although nothing is inserted, so that the key does not travel on to the
            // parent widget.
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    // Pasted and dropped text comes through here. It is taken as plain text and cut to the room
    // left: at 490 characters a paste of 20 inserts its first 10.
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source || !source->hasText())
            return;
        // Has to be tested before left() is called, because QString::left returns the whole string
        // for a negative length. Room is negative when a stored description is longer than the
        // limit.
        const int room = Room();
        if (room <= 0)
            return;
        // insertPlainText replaces the selection, which is why Room may count the selected
        // characters as free.
        insertPlainText(source->text().left(room));
    }

private:
    // Characters that can still be added once the selection is replaced. A stored text of 620
    // characters with nothing selected gives 500 - 620 = -120. Both lengths count a line break as
    // one unit, so they can be subtracted.
    int Room() const { return m_maxLength - int(toPlainText().size() - textCursor().selectedText().size()); }

    int m_maxLength;
};

// Rebuilds a choice list from names and ids. The combo keeps copies of both, so the items need to
// live only during the call. Callers fill a combo before they bind it, because filling drops the
// current choice.
void FillChoice(QComboBox *combo, const QList<TItemDBBase *> &items)
{
    // clear and addItem change the current index; without the blocker, listeners would take that
    // for a choice.
    const QSignalBlocker blocker(combo);
    combo->clear();
    // An entry with id 0 (the "none" of a list) carries no id, so that the binding shows it for the value 0.
    for (const TItemDBBase *item : items)
        combo->addItem(item->Name(), item->Id() != 0 ? QVariant(item->Id()) : QVariant());
    // A value without an entry shows empty instead of the first entry.
    combo->setCurrentIndex(-1);
}

// Turns a typed object list into the base pointers FillChoice expects. Nothing is copied or owned:
// the pointers are those of the source list and are valid only as long as its items are.
template <typename T> QList<TItemDBBase *> Entries(const TObjectList<T> &list)
{
    QList<TItemDBBase *> entries;
    for (T *item : list)
        entries << item;
    return entries;
}

// Makes a named spin box for values from 0 to the maximum with four decimals. The decimals are set
// before the range, because QDoubleSpinBox rounds its limits to the decimals it has at that
// moment.
QDoubleSpinBox *MakeDecimalSpin(const char *name, double maximum, QWidget *parent)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setDecimals(4);
    spin->setRange(0, maximum);
    return spin;
}

// QSpinBox pulls a value set from code into its range: setValue(10) on a range of 20 to 60 gives
// 20. A stored value outside these limits therefore cannot be shown as it is.
QSpinBox *MakeSpin(const char *name, int minimum, int maximum, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(minimum, maximum);
    return spin;
}

// Sets the object name and returns the same pointer with its own type, so that a widget or action
// can be created, named and assigned in one expression.
template <typename W> W *Named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Used by FillPrinters when the environment supplies no printer function.
QStringList RealPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

// Used by the constructor when the environment supplies no port function.
QStringList RealComPorts()
{
    QStringList ports;
    THelpFunctions::GetComPorts(&ports);
    return ports;
}

} // namespace

// Replaces the whole environment for every page. Ports are read in the constructor and printers
// while a scale is bound, so a page that is already open keeps its lists; the choosers and the
// program folder are looked up at each click.
void TFormOneScaleSettings::SetEnvironment(const TOneScaleSettingsEnvironment &environment)
{
    Environment() = environment;
}

// The order matters: BuildPage creates the widgets, the port combo must exist before BindScale
// selects the stored port in it, and the fixed states at the end come after the binding. The page
// does not delete the scale, it only unbinds from it.
TFormOneScaleSettings::TFormOneScaleSettings(TScale *scale, QWidget *parent)
    : QWidget(parent)
    , m_scale(scale)
{
    setObjectName(QStringLiteral("FormOneScaleSettings"));
    BuildPage();

    // The machine's serial ports take the place of the "No COM ports" label.
    const TOneScaleSettingsEnvironment &environment = Environment();
    // The list is read once, so a port plugged in later appears when the page is opened again.
    const QStringList ports = environment.ComPorts ? environment.ComPorts() : RealComPorts();
    // Without ports no combo is created and the label stays visible. Code that uses cmbComPort
    // therefore tests the pointer first.
    if (!ports.isEmpty()) {
        cmbComPort = Named(new QComboBox(tsCom), "cmbComPort");
        cmbComPort->addItems(ports);
        // addItems makes the first port current. Clearing the choice keeps the page from showing a
        // port the scale does not have; BindScale then selects the stored one if the machine has
        // it.
        cmbComPort->setCurrentIndex(-1);
        // The cast relies on BuildScaleTab giving tsCom a QGridLayout; another layout type there
        // needs a change here. The combo goes into cell 0,1, the one the label is in.
        auto *grid = static_cast<QGridLayout *>(tsCom->layout());
        grid->addWidget(cmbComPort, 0, 1);
        lblNoComPort->hide();
        // activated is sent for a choice made by the user, not for setCurrentIndex, so selecting
        // the stored port does not write it back.
        connect(cmbComPort, &QComboBox::activated, this, &TFormOneScaleSettings::ComPortChosen);
    }

    if (m_scale)
        BindScale();

    pcScaleSettings->setCurrentWidget(tsScale);
    pcReceipt->setCurrentWidget(tsReceiptBasic);
    // Set after BindScale, so that these states hold whatever the binding did to the controls.
    chbAutomatWeighing->setEnabled(false);
    chbAutomatWeighing->hide();
    chbIoActive->setEnabled(false);
    seIoOutputNbr->setEnabled(false);
}

// The scale can outlive the page, so it must not keep its pointers to the page's controls. The
// child widgets still exist at this point, because QWidget deletes them after this body has run.
TFormOneScaleSettings::~TFormOneScaleSettings()
{
    if (m_scale) {
        for (const QPointer<QWidget> &control : std::as_const(m_bound)) {
            // The guarded pointer is null for a control that was deleted earlier.
            if (control)
                m_scale->UnbindControl(control);
        }
    }
}

// Keeps the flag and disables the receipt creator action, and with it the button that has this
// action as its default. The other controls are not touched here.
void TFormOneScaleSettings::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    actReceiptCreator->setEnabled(!readOnly);
}

// ---------------------------------------------------------------------------------------------------------------
// Building

void TFormOneScaleSettings::BuildPage()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcScaleSettings = Named(new QTabWidget(this), "pcScaleSettings");
    layout->addWidget(pcScaleSettings);

    // The actions come before the tabs, because BuildReceiptTab and BuildCamerasTab put them on
    // buttons and inside line edits.
    actLogoAdd = Named(new QAction(tr("Load logo"), this), "actLogoAdd");
    actReceiptCreator = Named(new QAction(tr("Receipt creator"), this), "actReceiptCreator");
    actReceiptCustomNew = Named(new QAction(tr("Load receipt"), this), "actReceiptCustomNew");
    actReceiptCustomDelete =
        Named(new QAction(style()->standardIcon(QStyle::SP_DialogDiscardButton), tr("Delete receipt"), this),
              "actReceiptCustomDelete");
    actReceiptCustomDelete->setToolTip(tr("Delete receipt"));
    actCameraPhotoFolder = Named(new QAction(style()->standardIcon(QStyle::SP_DirOpenIcon), tr("Choose folder"), this),
                                 "actCameraPhotoFolder");
    connect(actLogoAdd, &QAction::triggered, this, &TFormOneScaleSettings::actLogoAddExecute);
    connect(actReceiptCreator, &QAction::triggered, this, &TFormOneScaleSettings::actReceiptCreatorExecute);
    connect(actReceiptCustomNew, &QAction::triggered, this, &TFormOneScaleSettings::actReceiptCustomNewExecute);
    connect(actReceiptCustomDelete, &QAction::triggered, this,
            &TFormOneScaleSettings::beReceiptCustomPropertiesButtonClick);
    connect(actCameraPhotoFolder, &QAction::triggered, this,
            &TFormOneScaleSettings::bedtCameraPhotoFolderPropertiesButtonClick);

    // The tab builders also fill the member pointers that BindScale uses later, so all four must
    // have run before binding. Each returns a page without a parent; addTab hands it to the tab
    // widget.
    tsScale = BuildScaleTab();
    tsWeighing = BuildWeighingTab();
    tsReceipt = BuildReceiptTab();
    tsCameras = BuildCamerasTab();
    pcScaleSettings->addTab(tsScale, tr("Scale"));
    pcScaleSettings->addTab(tsWeighing, tr("Weighing"));
    pcScaleSettings->addTab(tsReceipt, tr("Weighing receipt"));
    pcScaleSettings->addTab(tsCameras, tr("Cameras"));
}

// Lays the page out as two columns: scale above meter settings on the left, connection above
// recommended settings on the right. The choice lists stay empty until BindScale fills them.
QWidget *TFormOneScaleSettings::BuildScaleTab()
{
    auto *page = Named(new QWidget, "tsScale");
    auto *grid = new QGridLayout(page);

    auto *scaleBox = Named(new QGroupBox(tr("Scale"), page), "gbScale");
    auto *scaleForm = new QFormLayout(scaleBox);
    edtName = Named(new QLineEdit(scaleBox), "edtName");
    // QLineEdit cuts text set from code as well, unlike the memo below: a stored name of 60
    // characters would show its first 50.
    edtName->setMaxLength(50);
    reNote = Named(new TLimitedPlainTextEdit(DescriptionMaxLength, scaleBox), "reNote");
    reNote->setFixedHeight(54);
    chbActive = Named(new QCheckBox(tr("Active"), scaleBox), "chbActive");
    chBoxAutomaticStart =
        Named(new QCheckBox(tr("Open scale window after program start"), scaleBox), "chBoxAutomaticStart");
    scaleForm->addRow(tr("Name"), edtName);
    scaleForm->addRow(tr("Description"), reNote);
    scaleForm->addRow(QString(), chbActive);
    scaleForm->addRow(QString(), chBoxAutomaticStart);

    auto *meterBox = Named(new QGroupBox(tr("Meter configuration"), page), "gbMeter");
    auto *meterForm = new QFormLayout(meterBox);
    cmbMeasure = Named(new QComboBox(meterBox), "cmbMeasure");
    spPlotValue = MakeDecimalSpin("spPlotValue", 999999999, meterBox);
    spLoadValue = MakeDecimalSpin("spLoadValue", 999999999, meterBox);
    cmbUnit = Named(new QComboBox(meterBox), "cmbUnit");
    // No more than four decimals, as many as the decimal spin boxes can show.
    seAccuracy = MakeSpin("seAccuracy", 0, 4, meterBox);
    sePortNbr = MakeSpin("sePortNbr", 0, 99, meterBox);
    cmbMeasureConn = Named(new QComboBox(meterBox), "cmbMeasureConn");
    meterForm->addRow(tr("Meter type"), cmbMeasure);
    meterForm->addRow(tr("Division"), spPlotValue);
    meterForm->addRow(tr("Lift capacity"), spLoadValue);
    meterForm->addRow(tr("Unit"), cmbUnit);
    meterForm->addRow(tr("Number of decimals"), seAccuracy);
    meterForm->addRow(tr("Port nbr"), sePortNbr);
    meterForm->addRow(tr("Connection"), cmbMeasureConn);

    pcScaleConnection = Named(new QTabWidget(page), "pcScaleConnection");
    tsCom = Named(new QWidget, "tsCom");
    auto *comGrid = new QGridLayout(tsCom);
    // Holds the place of the port combo. The constructor hides it and puts the combo in the same
    // cell when the machine has serial ports.
    lblNoComPort = Named(new QLabel(tr("No COM ports"), tsCom), "lblNoComPort");
    QFont bold = lblNoComPort->font();
    bold.setBold(true);
    lblNoComPort->setFont(bold);
    comGrid->addWidget(new QLabel(tr("Port"), tsCom), 0, 0);
    comGrid->addWidget(lblNoComPort, 0, 1);
    cmbBautRate = Named(new QComboBox(tsCom), "cmbBautRate");
    cmbFlowControl = Named(new QComboBox(tsCom), "cmbFlowControl");
    cmbParity = Named(new QComboBox(tsCom), "cmbParity");
    cmbDataBits = Named(new QComboBox(tsCom), "cmbDataBits");
    cmbStopBits = Named(new QComboBox(tsCom), "cmbStopBits");
    // Keeps each caption next to its combo, so that adding a serial parameter takes one entry here
    // and one in the matching table of BindScale.
    const std::pair<QString, QComboBox *> serialRows[] = {
        {tr("Baud rate"), cmbBautRate}, {tr("Flow control"), cmbFlowControl}, {tr("Parity"), cmbParity},
        {tr("Data bits"), cmbDataBits}, {tr("Stop bits"), cmbStopBits},
    };
    // Starts at 1 because row 0 holds the port; the five parameters end up in rows 1 to 5.
    int row = 1;
    for (const auto &[caption, combo] : serialRows) {
        comGrid->addWidget(new QLabel(caption, tsCom), row, 0);
        comGrid->addWidget(combo, row, 1);
        ++row;
    }
    comGrid->setColumnStretch(1, 1);
    tsTcpIp = Named(new QWidget, "tsTcpIp");
    auto *tcpForm = new QFormLayout(tsTcpIp);
    edtTcpIp = Named(new QLineEdit(tsTcpIp), "edtTcpIp");
    edtTcpIp->setMaxLength(255);
    // 65535 is the highest port number TCP allows.
    spTcpIpPort = MakeSpin("spTcpIpPort", 0, 65535, tsTcpIp);
    tcpForm->addRow(tr("IP"), edtTcpIp);
    tcpForm->addRow(tr("Port number"), spTcpIpPort);
    // Has no controls of its own. It gives connection kind 3 a tab that
    // cmbMeasureConnPropertiesEditValueChanged can show.
    tsVirtual = Named(new QWidget, "tsVirtual");
    pcScaleConnection->addTab(tsCom, tr("COM"));
    pcScaleConnection->addTab(tsTcpIp, tr("TCP/IP"));
    pcScaleConnection->addTab(tsVirtual, tr("Virtual"));

    auto *helpBox = Named(new QGroupBox(tr("Recommended meter settings"), page), "gbMeterHelp");
    auto *helpLayout = new QVBoxLayout(helpBox);
    mScaleSettings = Named(new QPlainTextEdit(helpBox), "mScaleSettings");
    mScaleSettings->setReadOnly(true);
    mScaleSettings->setFixedHeight(54);
    QFont memoFont = mScaleSettings->font();
    memoFont.setBold(true);
    mScaleSettings->setFont(memoFont);
    // palette() returns the widget's palette as read-only, so a copy is changed and set back; the
    // font above is handled in the same way.
    QPalette memoPalette = mScaleSettings->palette();
    memoPalette.setColor(QPalette::Text, QColor(0, 128, 0));
    mScaleSettings->setPalette(memoPalette);
    // Two columns, setting and value, filled anew by cmbMeasurePropertiesEditValueChanged.
    // Selection and editing are off because the list is there to be read.
    lvScaleSettings = Named(new QTreeWidget(helpBox), "lvScaleSettings");
    lvScaleSettings->setColumnCount(2);
    lvScaleSettings->setHeaderLabels({strtxtFormOneScaleSettings019, strtxtFormOneScaleSettings020});
    lvScaleSettings->setRootIsDecorated(false);
    lvScaleSettings->setSelectionMode(QAbstractItemView::NoSelection);
    lvScaleSettings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvScaleSettings->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    helpLayout->addWidget(mScaleSettings);
    helpLayout->addWidget(lvScaleSettings);

    grid->addWidget(scaleBox, 0, 0);
    grid->addWidget(meterBox, 1, 0, Qt::AlignTop);
    grid->addWidget(pcScaleConnection, 0, 1, Qt::AlignTop);
    grid->addWidget(helpBox, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Row 1 takes the spare height. The help box has no top alignment, so its list grows with the
    // window while the meter box keeps its size.
    grid->setRowStretch(1, 1);
    return page;
}

// Builds the window and weighing options side by side. Which of them can be used depends on rules
// applied later, in BindScale and at the end of the constructor.
QWidget *TFormOneScaleSettings::BuildWeighingTab()
{
    auto *page = Named(new QWidget, "tsWeighing");
    auto *layout = new QHBoxLayout(page);

    auto *windowBox = Named(new QGroupBox(tr("Weighing window"), page), "gbWeighingWindow");
    auto *windowForm = new QFormLayout(windowBox);
    cmbBoxComponentSize = Named(new QComboBox(windowBox), "cmbBoxComponentSize");
    chBoxClearValues = Named(new QCheckBox(tr("Clear values after weighing"), windowBox), "chBoxClearValues");
    chBoxShowUnit = Named(new QCheckBox(tr("Show unit"), windowBox), "chBoxShowUnit");
    spFontHeightValue = MakeSpin("spFontHeightValue", 20, 60, windowBox);
    spFontHeightUnit = MakeSpin("spFontHeightUnit", 15, 45, windowBox);
    // The constructor disables and hides this box. It is still created and bound, because the
    // handlers of the other two modes push the AutomatWeighing value.
    chbAutomatWeighing = Named(new QCheckBox(tr("Automatic weighing"), windowBox), "chbAutomatWeighing");
    chbNormalWeighing = Named(new QCheckBox(tr("Normal weighing"), windowBox), "chbNormalWeighing");
    chbCountingWeighing = Named(new QCheckBox(tr("Counting weighing"), windowBox), "chbCountingWeighing");
    cmbCountingRound = Named(new QComboBox(windowBox), "cmbCountingRound");
    windowForm->addRow(tr("Component size"), cmbBoxComponentSize);
    windowForm->addRow(QString(), chBoxClearValues);
    windowForm->addRow(QString(), chBoxShowUnit);
    windowForm->addRow(tr("Font height of weight"), spFontHeightValue);
    windowForm->addRow(tr("Font height of unit"), spFontHeightUnit);
    windowForm->addRow(QString(), chbAutomatWeighing);
    windowForm->addRow(QString(), chbNormalWeighing);
    windowForm->addRow(QString(), chbCountingWeighing);
    windowForm->addRow(tr("Rounding of counted pieces"), cmbCountingRound);

    auto *weighingBox = Named(new QGroupBox(tr("Weighing"), page), "gbWeighing");
    auto *weighingGrid = new QGridLayout(weighingBox);
    chbAlibiEnabled = Named(new QCheckBox(tr("Alibi (DSD) enabled"), weighingBox), "chbAlibiEnabled");
    chbTareEnabled = Named(new QCheckBox(tr("Tare enabled"), weighingBox), "chbTareEnabled");
    chbZeroEnabled = Named(new QCheckBox(tr("Zeroing enabled"), weighingBox), "chbZeroEnabled");
    chbIsHandTareEnabled = Named(new QCheckBox(tr("Tare typed by hand"), weighingBox), "chbIsHandTareEnabled");
    // Switches the threshold value beside it and the automatic weighing below on and off, see
    // ThresholdRule.
    chbWeighingThreshold =
        Named(new QCheckBox(tr("Set the threshold of next measurement"), weighingBox), "chbWeighingThreshold");
    seWeighingThreshold = MakeDecimalSpin("seWeighingThreshold", 999999, weighingBox);
    chbAutoWeighingStable =
        Named(new QCheckBox(tr("Weigh automatically when the weight is stable"), weighingBox), "chbAutoWeighingStable");
    chbIoActive = Named(new QCheckBox(tr("After weighing activate output no."), weighingBox), "chbIoActive");
    seIoOutputNbr = MakeSpin("seIoOutputNbr", 0, 7, weighingBox);
    // Boxes without a number span both columns; rows 4 and 6 put a box in the first column and its
    // number in the second.
    weighingGrid->addWidget(chbAlibiEnabled, 0, 0, 1, 2);
    weighingGrid->addWidget(chbTareEnabled, 1, 0, 1, 2);
    weighingGrid->addWidget(chbZeroEnabled, 2, 0, 1, 2);
    weighingGrid->addWidget(chbIsHandTareEnabled, 3, 0, 1, 2);
    weighingGrid->addWidget(chbWeighingThreshold, 4, 0);
    weighingGrid->addWidget(seWeighingThreshold, 4, 1);
    weighingGrid->addWidget(chbAutoWeighingStable, 5, 0, 1, 2);
    weighingGrid->addWidget(chbIoActive, 6, 0);
    weighingGrid->addWidget(seIoOutputNbr, 6, 1);

    layout->addWidget(windowBox, 1, Qt::AlignTop);
    layout->addWidget(weighingBox, 1, Qt::AlignTop);
    return page;
}

// Builds two inner tabs, basic and additional. Needs the actions BuildPage has created, since the
// receipt and logo buttons take their caption, enabled state and click from them.
QWidget *TFormOneScaleSettings::BuildReceiptTab()
{
    auto *page = Named(new QWidget, "tsReceipt");
    auto *layout = new QVBoxLayout(page);
    pcReceipt = Named(new QTabWidget(page), "pcReceipt");
    layout->addWidget(pcReceipt);

    tsReceiptBasic = Named(new QWidget, "tsReceiptBasic");
    auto *basicLayout = new QHBoxLayout(tsReceiptBasic);
    auto *printBox = Named(new QGroupBox(tr("Printing"), tsReceiptBasic), "gbReceiptPrinting");
    auto *printForm = new QFormLayout(printBox);
    chBoxReceiptAutoPrint =
        Named(new QCheckBox(tr("Print the receipt after each weighing"), printBox), "chBoxReceiptAutoPrint");
    chBoxReceiptDefaultPrinter = Named(new QCheckBox(tr("Default printer"), printBox), "chBoxReceiptDefaultPrinter");
    cmbBoxReceiptPrinters = Named(new QComboBox(printBox), "cmbBoxReceiptPrinters");
    // At least one copy; printing without paper is not expressed by a zero here but by the
    // automatic printing box.
    seReceiptCopyNbr = MakeSpin("seReceiptCopyNbr", 1, 10, printBox);
    cmbBoxReceiptWeight = Named(new QComboBox(printBox), "cmbBoxReceiptWeight");
    chbReceiptAlibiInfo = Named(new QCheckBox(tr("Print alibi information"), printBox), "chbReceiptAlibiInfo");
    chbReceipt90 = Named(new QCheckBox(tr("Rotate the receipt by 90 degrees"), printBox), "chbReceipt90");
    printForm->addRow(QString(), chBoxReceiptAutoPrint);
    printForm->addRow(QString(), chBoxReceiptDefaultPrinter);
    printForm->addRow(tr("Printer"), cmbBoxReceiptPrinters);
    printForm->addRow(tr("Number of copies"), seReceiptCopyNbr);
    printForm->addRow(tr("Receipt size"), cmbBoxReceiptWeight);
    printForm->addRow(QString(), chbReceiptAlibiInfo);
    printForm->addRow(QString(), chbReceipt90);

    auto *customRow = new QHBoxLayout;
    // Shows the bare file name, while the scale holds the path. It is read-only because typed text
    // would not reach the scale: the field has no binding, and its text is set by the code that
    // loads or removes a receipt.
    beReceiptCustom = Named(new QLineEdit(printBox), "beReceiptCustom");
    beReceiptCustom->setReadOnly(true);
    beReceiptCustom->addAction(actReceiptCustomDelete, QLineEdit::TrailingPosition);
    customRow->addWidget(beReceiptCustom, 1);
    printForm->addRow(tr("Own receipt"), customRow);
    auto *buttons = new QHBoxLayout;
    for (QAction *action : {actReceiptCustomNew, actReceiptCreator}) {
        auto *button = new QToolButton(printBox);
        // The first three letters of the action's name are replaced: actReceiptCustomNew gives
        // btnReceiptCustomNew. An action added to this loop needs a name with a three-letter
        // prefix.
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
        // The button follows its default action, so disabling actReceiptCreator in SetReadOnly
        // greys the button too.
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    printForm->addRow(QString(), buttons);

    auto *footerBox = Named(new QGroupBox(tr("Receipt footer"), tsReceiptBasic), "gbReceiptFooter");
    auto *footerForm = new QFormLayout(footerBox);
    for (int i = 0; i < 4; ++i) {
        edtReceiptFooter[i] = new QLineEdit(footerBox);
        edtReceiptFooter[i]->setObjectName(QStringLiteral("edtReceiptFooter%1").arg(i + 1));
        edtReceiptFooter[i]->setMaxLength(100);
        footerForm->addRow(tr("Line %1").arg(i + 1), edtReceiptFooter[i]);
    }
    basicLayout->addWidget(printBox, 1, Qt::AlignTop);
    basicLayout->addWidget(footerBox, 1, Qt::AlignTop);

    tsReceiptAdditional = Named(new QWidget, "tsReceiptAdditional");
    auto *additionalLayout = new QHBoxLayout(tsReceiptAdditional);
    auto *modeBox = Named(new QGroupBox(tr("Print mode"), tsReceiptAdditional), "gbReceiptMode");
    auto *modeLayout = new QVBoxLayout(modeBox);
    // Both radio buttons have modeBox as parent, so Qt keeps them exclusive: checking one clears
    // the other. rbPrintGraphicClick relies on this and reads only this one.
    rbPrintGraphic = Named(new QRadioButton(tr("Print in graphics mode"), modeBox), "rbPrintGraphic");
    rbPrintText = Named(new QRadioButton(tr("Print in text mode"), modeBox), "rbPrintText");
    auto *textModeForm = new QFormLayout;
    cmbReceiptESC = Named(new QComboBox(modeBox), "cmbReceiptESC");
    chbReceiptOEM = Named(new QCheckBox(tr("OEM code page"), modeBox), "chbReceiptOEM");
    chbReceiptEOP = Named(new QCheckBox(tr("End of page after the receipt"), modeBox), "chbReceiptEOP");
    chbReceiptSymGraphic = Named(new QCheckBox(tr("Simulate graphics"), modeBox), "chbReceiptSymGraphic");
    textModeForm->addRow(tr("Printer commands"), cmbReceiptESC);
    textModeForm->addRow(QString(), chbReceiptOEM);
    textModeForm->addRow(QString(), chbReceiptEOP);
    textModeForm->addRow(QString(), chbReceiptSymGraphic);
    modeLayout->addWidget(rbPrintGraphic);
    modeLayout->addWidget(rbPrintText);
    modeLayout->addLayout(textModeForm);

    auto *logoBox = Named(new QGroupBox(tr("Logo and photo"), tsReceiptAdditional), "gbReceiptLogo");
    auto *logoLayout = new QVBoxLayout(logoBox);
    chBoxReceiptPrintLogo = Named(new QCheckBox(tr("Print logo"), logoBox), "chBoxReceiptPrintLogo");
    chBoxReceiptPrintPhoto = Named(new QCheckBox(tr("Print photo"), logoBox), "chBoxReceiptPrintPhoto");
    imgLogo = Named(new QLabel(logoBox), "imgLogo");
    // The fixed size keeps the layout still when a picture is loaded or cleared.
    imgLogo->setFixedSize(LogoPreviewSize);
    imgLogo->setFrameShape(QFrame::StyledPanel);
    imgLogo->setAlignment(Qt::AlignCenter);
    auto *logoButton = Named(new QToolButton(logoBox), "btnLogoAdd");
    logoButton->setDefaultAction(actLogoAdd);
    logoButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    logoLayout->addWidget(chBoxReceiptPrintLogo);
    logoLayout->addWidget(chBoxReceiptPrintPhoto);
    logoLayout->addWidget(imgLogo);
    logoLayout->addWidget(Named(new QLabel(tr("File size: max 500 KB"), logoBox), "lblLogoSize"));
    logoLayout->addWidget(logoButton, 0, Qt::AlignLeft);

    additionalLayout->addWidget(modeBox, 1, Qt::AlignTop);
    additionalLayout->addWidget(logoBox, 1, Qt::AlignTop);

    pcReceipt->addTab(tsReceiptBasic, tr("Basic settings"));
    pcReceipt->addTab(tsReceiptAdditional, tr("Additional settings"));
    return page;
}

// Builds the camera switches and the place where pictures go. The folder action must exist
// already, because it becomes the icon inside the folder line.
QWidget *TFormOneScaleSettings::BuildCamerasTab()
{
    auto *page = Named(new QWidget, "tsCameras");
    auto *layout = new QVBoxLayout(page);
    auto *box = Named(new QGroupBox(tr("Cameras"), page), "gbCameras");
    auto *boxLayout = new QVBoxLayout(box);
    chbCameraEnabled = Named(new QCheckBox(tr("Camera handling enabled"), box), "chbCameraEnabled");
    boxLayout->addWidget(chbCameraEnabled);
    auto *cameraRow = new QHBoxLayout;
    // Index 0 is camera 1: the object names and captions add one, as do the property names in
    // BindScale.
    for (int i = 0; i < 4; ++i) {
        chbCameraNbr[i] = new QCheckBox(tr("Camera %1").arg(i + 1), box);
        chbCameraNbr[i]->setObjectName(QStringLiteral("chbCameraNbr%1").arg(i + 1));
        cameraRow->addWidget(chbCameraNbr[i]);
    }
    cameraRow->addStretch(1);
    boxLayout->addLayout(cameraRow);
    chbCameraAutoStartPreview =
        Named(new QCheckBox(tr("Open the camera preview with the scale window"), box), "chbCameraAutoStartPreview");
    chbCameraSavePictures = Named(new QCheckBox(tr("Save pictures with each weighing"), box), "chbCameraSavePictures");
    boxLayout->addWidget(chbCameraAutoStartPreview);
    boxLayout->addWidget(chbCameraSavePictures);

    auto *whereBox = Named(new QGroupBox(tr("Where pictures are saved"), box), "gbCameraPictures");
    auto *whereGrid = new QGridLayout(whereBox);
    // File and database share whereBox as parent and so exclude each other.
    rbCameraPhotoFile = Named(new QRadioButton(tr("Files in the folder"), whereBox), "rbCameraPhotoFile");
    rbCameraPhotoDB = Named(new QRadioButton(tr("Database"), whereBox), "rbCameraPhotoDB");
    bedtCameraPhotoFolder = Named(new QLineEdit(whereBox), "bedtCameraPhotoFolder");
    bedtCameraPhotoFolder->setMaxLength(255);
    bedtCameraPhotoFolder->addAction(actCameraPhotoFolder, QLineEdit::TrailingPosition);
    whereGrid->addWidget(rbCameraPhotoFile, 0, 0);
    whereGrid->addWidget(bedtCameraPhotoFolder, 0, 1);
    whereGrid->addWidget(rbCameraPhotoDB, 1, 0);
    whereGrid->setColumnStretch(1, 1);
    boxLayout->addWidget(whereBox);
    layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

// ---------------------------------------------------------------------------------------------------------------
// Binding

void TFormOneScaleSettings::Bind(QWidget *control, const char *property)
{
    // Every binding of the page goes through here, so that the destructor can undo it; a control
    // bound directly to the scale would be missed there.
    m_scale->BindControl(control, QLatin1String(property));
    m_bound << control;
}

// Reads the property back from the scale and passes it to SetControlValue. The scale must
// therefore be changed before the call. Needed after code has set a property, or when a setter may
// have altered other properties with it.
void TFormOneScaleSettings::Push(const char *property)
{
    m_scale->SetControlValue(QLatin1String(property), m_scale->property(property));
}

// Lets a function box stay on only if the current indicator type supports the function. The
// property pointer is kept for later clicks, so it must outlive the page; the callers pass string
// literals.
void TFormOneScaleSettings::AddFunctionRule(QCheckBox *box, bool (TManagerMeasurers::*supports)(int),
                                            const char *property)
{
    // clicked comes from the user and not from setChecked, so unticking the box through Push does
    // not run the rule again.
    connect(box, &QCheckBox::clicked, this, [this, supports, property] {
        // The type is asked for at the time of the click, so a type chosen after the page was
        // opened counts.
        if (!m_scale || (TManagerMeasurers::Instance()->*supports)(m_scale->IdMeasurer()))
            return;
        // The scale is corrected first and the box second, because Push reads the value from the
        // scale.
        m_scale->setProperty(property, false);
        Push(property);
    });
}

// Connects the finished page to the scale. Lists are filled before their combos are bound, and
// each rule is run once by hand, since binding sends none of the clicked or activated signals the
// rules listen to. The modified flags are cleared last, because the rules may write to the scale.
void TFormOneScaleSettings::BindScale()
{
    // While this is set, a stored connection of kind 3 is shown as it is, without the warning and
    // the switch to kind 1.
    m_loading = true;

    // 1. The plain controls.
    const std::pair<QWidget *, const char *> plain[] = {
        {edtName, "Name"},
        {reNote, "Description"},
        {chbActive, "IsActive"},
        {chBoxAutomaticStart, "AutoStart"},
        {spPlotValue, "PlotValue"},
        {spLoadValue, "LoadValue"},
        {edtTcpIp, "TcpIp"},
        {spTcpIpPort, "TcpIpPort"},
        {chBoxShowUnit, "ShowUnit"},
        {spFontHeightValue, "FontValueHeight"},
        {spFontHeightUnit, "FontUnitHeight"},
        {chBoxReceiptAutoPrint, "ReceiptAutoPrint"},
        {chBoxReceiptDefaultPrinter, "ReceiptDefaultPrinter"},
        {seReceiptCopyNbr, "ReceiptCopyNbr"},
        {edtReceiptFooter[0], "ReceiptFooter1"},
        {edtReceiptFooter[1], "ReceiptFooter2"},
        {edtReceiptFooter[2], "ReceiptFooter3"},
        {edtReceiptFooter[3], "ReceiptFooter4"},
        {chbReceiptAlibiInfo, "ReceiptIsAlibiInfo"},
        {chbReceipt90, "Receipt90Degree"},
        {chbReceiptEOP, "ReceiptIsEndOfPage"},
        {chbReceiptOEM, "ReceiptIsOEM"},
        {chbReceiptSymGraphic, "ReceiptIsSymGraphic"},
    };
    for (const auto &[control, property] : plain)
        Bind(control, property);
    // The file name is cut from the path: "forms/own.fr3" shows as "own.fr3". An empty path gives
    // an empty text, and with that the delete action does nothing.
    beReceiptCustom->setText(QFileInfo(m_scale->ReceiptCustomPath()).fileName());
    Bind(seAccuracy, "Accuracy");
    Bind(chBoxReceiptPrintLogo, "LogoPrint");
    Bind(chBoxClearValues, "ClearValuesAfterWeight");

    // 2. The indicator functions, kept off for a type that lacks them.
    Bind(chbAlibiEnabled, "IsAlibiEnabled");
    Bind(chbTareEnabled, "IsTareEnabled");
    Bind(chbZeroEnabled, "IsZeroEnabled");
    // The member function decides about support and the string names the property to reset; both
    // must belong to the same function as the box.
    AddFunctionRule(chbAlibiEnabled, &TManagerMeasurers::SupportsAlibi, "IsAlibiEnabled");
    AddFunctionRule(chbTareEnabled, &TManagerMeasurers::SupportsTare, "IsTareEnabled");
    AddFunctionRule(chbZeroEnabled, &TManagerMeasurers::SupportsZero, "IsZeroEnabled");

    // 3. The weighing modes: the box writes at once, the page shows what the scale made of the other two.
    Bind(chbAutomatWeighing, "AutomatWeighing");
    Bind(chbNormalWeighing, "NormalWeighing");
    Bind(chbCountingWeighing, "CountingWeighing");
    // The handlers hang on clicked, so the values they push into the other two boxes do not call
    // the handlers of those boxes.
    connect(chbAutomatWeighing, &QCheckBox::clicked, this,
            &TFormOneScaleSettings::chbAutomatWeighingPropertiesEditValueChanged);
    connect(chbNormalWeighing, &QCheckBox::clicked, this,
            &TFormOneScaleSettings::chbNormalWeighingPropertiesEditValueChanged);
    connect(chbCountingWeighing, &QCheckBox::clicked, this,
            &TFormOneScaleSettings::chbCountingWeighingPropertiesEditValueChanged);
    Bind(sePortNbr, "MeasurePortNbr");
    Bind(chbIsHandTareEnabled, "IsHandTareEnabled");
    Bind(chBoxReceiptPrintPhoto, "PhotoPrint");

    // 4. The choice lists.
    TManagerMeasurers *measurers = TManagerMeasurers::Instance();
    // GetMeasurers returns typed items, hence the detour through Entries; the lists of the
    // settings manager below are already base pointers.
    FillChoice(cmbMeasure, Entries(measurers->GetMeasurers()));
    Bind(cmbMeasure, "IdMeasurer");
    connect(cmbMeasure, &QComboBox::activated, this, &TFormOneScaleSettings::cmbMeasurePropertiesEditValueChanged);
    // Run once for the stored type: fills the help and turns off functions the type lacks. It
    // takes the type and the connection from the scale, so it can run before cmbMeasureConn is
    // filled and bound.
    cmbMeasurePropertiesEditValueChanged();
    FillChoice(cmbMeasureConn, Entries(measurers->GetConnections()));
    Bind(cmbMeasureConn, "IdMeasurerConnection");
    connect(cmbMeasureConn, &QComboBox::activated, this,
            &TFormOneScaleSettings::cmbMeasureConnPropertiesEditValueChanged);
    // Shows the tab of the stored connection. m_loading is still set here, so no warning can
    // appear while the page opens.
    cmbMeasureConnPropertiesEditValueChanged();
    TManagerDictionaries::Instance()->GetDictionaryItems(m_units, 5);
    // m_units has to be filled first, since Entries only collects pointers into it.
    FillChoice(cmbUnit, Entries(m_units));
    Bind(cmbUnit, "IdUnit");
    TManagerSettings *settings = TManagerSettings::Instance();
    FillChoice(cmbBoxComponentSize, settings->ComponentSizes.Items());
    Bind(cmbBoxComponentSize, "IdComponentSize");
    FillChoice(cmbBoxReceiptWeight, settings->ReceiptFormats.Items());
    Bind(cmbBoxReceiptWeight, "IdReceiptWeight");
    FillChoice(cmbCountingRound, settings->CountingRoundings.Items());
    Bind(cmbCountingRound, "IdCountingRound");
    FillChoice(cmbReceiptESC, settings->EscPrinterTypes.Items());
    Bind(cmbReceiptESC, "IdReceiptESC");

    // 5. The serial port, only when the machine has ports.
    if (cmbComPort)
        cmbComPort->setCurrentIndex(
            cmbComPort->findText(m_scale->PortCom(), Qt::MatchExactly | Qt::MatchCaseSensitive));

    // 6. The printers.
    FillPrinters();
    // Connected after FillPrinters and on activated, so that selecting the stored printer is not
    // written back as a choice.
    connect(cmbBoxReceiptPrinters, &QComboBox::activated, this, &TFormOneScaleSettings::PrinterChosen);

    // 7. The logo and the print mode.
    if (!m_scale->LogoPath().isEmpty() && QFileInfo::exists(m_scale->LogoPath()))
        ShowLogo(m_scale->LogoPath());
    (m_scale->ReceiptPrintGraphic() ? rbPrintGraphic : rbPrintText)->setChecked(true);
    // Both buttons lead to one slot, which reads the state of rbPrintGraphic. Setting the stored
    // mode above sends no clicked signal.
    connect(rbPrintGraphic, &QRadioButton::clicked, this, &TFormOneScaleSettings::rbPrintGraphicClick);
    connect(rbPrintText, &QRadioButton::clicked, this, &TFormOneScaleSettings::rbPrintGraphicClick);

    // 8. Cameras, serial parameters and automatic weighing.
    Bind(chbCameraEnabled, "CameraHandlingEnabled");
    // Builds the names Camera1Enabled to Camera4Enabled for i from 0 to 3. The converted bytes are
    // a temporary that lasts until Bind returns.
    for (int i = 0; i < 4; ++i)
        Bind(chbCameraNbr[i], QStringLiteral("Camera%1Enabled").arg(i + 1).toLatin1().constData());
    Bind(chbCameraAutoStartPreview, "CameraAutoOpenWindow");
    Bind(chbCameraSavePictures, "CameraSavePictures");
    Bind(rbCameraPhotoFile, "CameraSavePictureToDisk");
    Bind(rbCameraPhotoDB, "CameraSavePictureToDB");
    Bind(bedtCameraPhotoFolder, "CameraPicturesPath");
    // The middle element is a reference, so the manager's lists are used in place and not copied.
    // Combo, list and property of one row belong together.
    const std::tuple<QComboBox *, const TObjectList<TItemDBBase> &, const char *> serial[] = {
        {cmbBautRate, measurers->BaudRates, "IdMeasurerBaudRate"},
        {cmbFlowControl, measurers->FlowControls, "IdMeasurerFlowControl"},
        {cmbParity, measurers->Parities, "IdMeasurerParity"},
        {cmbDataBits, measurers->DataBits, "IdMeasurerDataBits"},
        {cmbStopBits, measurers->StopBits, "IdMeasurerStopBits"},
    };
    // Fills before binding, like the lists above, so that the entry for the stored id is there
    // when the combo is bound.
    for (const auto &[combo, list, property] : serial) {
        FillChoice(combo, list.Items());
        Bind(combo, property);
    }
    Bind(chbAutoWeighingStable, "IsAutoStableWeighing");
    Bind(chbWeighingThreshold, "IsThresholdWeighing");
    Bind(seWeighingThreshold, "WeighingThresholdValue");
    connect(chbWeighingThreshold, &QCheckBox::clicked, this, &TFormOneScaleSettings::ThresholdRule);
    // Reads the check box, so it has to come after the box is bound. If the stored threshold is
    // off, it also turns automatic weighing off in the scale.
    ThresholdRule();

    connect(chBoxReceiptDefaultPrinter, &QCheckBox::clicked, this,
            &TFormOneScaleSettings::chBoxReceiptDefaultPrinterPropertiesEditValueChanged);
    connect(chbCameraSavePictures, &QCheckBox::clicked, this,
            &TFormOneScaleSettings::chbCameraSavePicturesPropertiesEditValueChanged);
    // Brings the printer list and the two picture radio buttons in line with the stored values,
    // for the same reason: binding causes no click.
    chBoxReceiptDefaultPrinterPropertiesEditValueChanged();
    chbCameraSavePicturesPropertiesEditValueChanged();

    // 9. Opening the page changes nothing.
    m_scale->SetIsModified(false);
    // Cleared after all rules have run, because they may have written to the scale, for example
    // IsTareEnabled = false for a type without taring. That must not look like an edit by the
    // user.
    m_scale->SetDatabaseChanged(false);
    m_scale->SetWorkstationChanged(false);
    // From here on, choosing connection kind 3 brings the warning.
    m_loading = false;
}

// Fills the printer list and selects the printer stored in the scale. It needs a scale and is
// called from BindScale.
void TFormOneScaleSettings::FillPrinters()
{
    // Keeps the changes of index during filling from reaching listeners as a choice.
    const QSignalBlocker blocker(cmbBoxReceiptPrinters);
    cmbBoxReceiptPrinters->clear();
    // A failing printer query must not stop the page from opening: the exception is logged and the
    // binding goes on with the entries the combo has by then.
    try {
        const TOneScaleSettingsEnvironment &environment = Environment();
        cmbBoxReceiptPrinters->addItems(environment.Printers ? environment.Printers() : RealPrinters());
    } catch (const std::exception &error) {
        LogException(this, QStringLiteral("EPrinter"), QString::fromLocal8Bit(error.what()));
    }
    // findText gives -1 for a stored printer that is not in the list. The combo then shows empty,
    // while the scale keeps the name until the user picks another printer.
    cmbBoxReceiptPrinters->setCurrentIndex(
        cmbBoxReceiptPrinters->findText(m_scale->ReceiptPrinterName(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// ---------------------------------------------------------------------------------------------------------------
// Change rules

void TFormOneScaleSettings::cmbMeasurePropertiesEditValueChanged()
{
    // Runs once while binding and then whenever the user picks a type: it rebuilds the help for
    // type and connection and turns off the functions the type lacks.
    if (!m_scale)
        return;
    TManagerMeasurers *measurers = TManagerMeasurers::Instance();
    const int type = m_scale->IdMeasurer();
    const int kind = m_scale->IdMeasurerConnection();
    // Both views are emptied first, because the text and the rows below are appended.
    mScaleSettings->clear();
    lvScaleSettings->clear();
    mScaleSettings->appendPlainText(measurers->GetHelpText(type, kind));
    TObjectList<TItemMeasurerSetting> settings;
    measurers->GetRecommendedSettings(type, kind, settings);
    // Each new row belongs to the tree and copies its two texts, so the local settings list may go
    // at the end of the call.
    for (const TItemMeasurerSetting *setting : settings)
        new QTreeWidgetItem(lvScaleSettings, {setting->Name, setting->Value});
    // A type the manager does not know gives null. The help is then already updated, and the
    // function settings stay as they are.
    const TMeasurer *measurer = measurers->FindMeasurer(type);
    if (!measurer)
        return;
    const std::pair<bool, const char *> functions[] = {
        {measurer->HasAlibiMemory, "IsAlibiEnabled"},
        {measurer->HasTaring, "IsTareEnabled"},
        {measurer->HasZeroing, "IsZeroEnabled"},
    };
    // Functions are turned off here but not on: going from a type without taring to one with it
    // leaves IsTareEnabled false until the user ticks the box.
    for (const auto &[supported, property] : functions) {
        if (supported)
            continue;
        m_scale->setProperty(property, false);
        Push(property);
    }
}

void TFormOneScaleSettings::cmbMeasureConnPropertiesEditValueChanged()
{
    // Shows the one connection tab that fits the scale's connection kind, and turns down kind 3
    // when the user chooses it.
    if (!m_scale)
        return;
    int kind = m_scale->IdMeasurerConnection();
    if (kind == 3 && !m_loading) {
        ShowWarningMessage(strtxtFunctionNotAvailable);
        // Falls back to the serial connection. The scale is set before Push, which reads the value
        // from it and puts the combo back.
        m_scale->SetIdMeasurerConnection(1);
        Push("IdMeasurerConnection");
        // The local copy has to follow, otherwise the virtual tab would be shown for a scale that
        // is now set to COM.
        kind = 1;
    }
    // 1 is COM, 2 is TCP/IP and 3 is virtual. Any other value, such as 0 when nothing is chosen,
    // gives null and hides the whole tab widget.
    QWidget *shown = kind == 1 ? tsCom : kind == 2 ? tsTcpIp : kind == 3 ? tsVirtual : nullptr;
    if (!shown) {
        pcScaleConnection->setVisible(false);
        return;
    }
    // The tabs are hidden and not removed, so indexOf keeps finding them and a later change can
    // bring each one back.
    for (QWidget *tab : {tsCom, tsTcpIp, tsVirtual})
        pcScaleConnection->setTabVisible(pcScaleConnection->indexOf(tab), tab == shown);
    // Chosen explicitly, because hiding the tab that was current leaves it to QTabWidget which one
    // comes next.
    pcScaleConnection->setCurrentWidget(shown);
    // Needed after an unknown kind has hidden the widget.
    pcScaleConnection->setVisible(true);
}

void TFormOneScaleSettings::chbAutomatWeighingPropertiesEditValueChanged()
{
    // Refreshes the two modes that were not clicked, since setting one mode can change the others
    // in the scale. The handlers of the other two boxes follow the same pattern, each leaving out
    // its own box.
    Push("CountingWeighing");
    Push("NormalWeighing");
}

void TFormOneScaleSettings::chbCountingWeighingPropertiesEditValueChanged()
{
    Push("AutomatWeighing");
    Push("NormalWeighing");
}

void TFormOneScaleSettings::chbNormalWeighingPropertiesEditValueChanged()
{
    Push("AutomatWeighing");
    Push("CountingWeighing");
}

// Automatic weighing on a stable weight is allowed only together with a threshold. With both on,
// unticking the threshold disables the value and the box and sets IsAutoStableWeighing to false;
// ticking it again enables them but does not restore the setting.
void TFormOneScaleSettings::ThresholdRule()
{
    const bool threshold = chbWeighingThreshold->isChecked();
    seWeighingThreshold->setEnabled(threshold);
    chbAutoWeighingStable->setEnabled(threshold);
    if (!threshold && m_scale) {
        // Disabling the box alone would leave the setting active in the scale, out of the user's
        // reach.
        m_scale->SetIsAutoStableWeighing(false);
        Push("IsAutoStableWeighing");
    }
}

void TFormOneScaleSettings::chBoxReceiptDefaultPrinterPropertiesEditValueChanged()
{
    // The list is disabled but keeps its selection, so the chosen printer is there again when the
    // default printer is switched off.
    cmbBoxReceiptPrinters->setEnabled(!chBoxReceiptDefaultPrinter->isChecked());
}

void TFormOneScaleSettings::chbCameraSavePicturesPropertiesEditValueChanged()
{
    // Disables the choice between file and database while no pictures are saved. Which of the two
    // is checked does not change.
    const bool save = chbCameraSavePictures->isChecked();
    rbCameraPhotoDB->setEnabled(save);
    rbCameraPhotoFile->setEnabled(save);
}

void TFormOneScaleSettings::PrinterChosen()
{
    // An index of -1 means no entry is selected; the scale then gets an empty name.
    if (m_scale)
        m_scale->SetReceiptPrinterName(cmbBoxReceiptPrinters->currentIndex() >= 0 ? cmbBoxReceiptPrinters->currentText()
                                                                                  : QString());
}

void TFormOneScaleSettings::ComPortChosen()
{
    // The combo is missing on a machine without ports, so the stored port name cannot be
    // overwritten there.
    if (m_scale && cmbComPort)
        m_scale->SetPortCom(cmbComPort->currentIndex() >= 0 ? cmbComPort->currentText() : QString());
}

void TFormOneScaleSettings::rbPrintGraphicClick()
{
    // The two buttons are exclusive, so one state is enough: a click on text mode has unchecked
    // rbPrintGraphic, and false is stored.
    if (m_scale)
        m_scale->SetReceiptPrintGraphic(rbPrintGraphic->isChecked());
}

void TFormOneScaleSettings::bedtCameraPhotoFolderPropertiesButtonClick()
{
    if (!m_scale)
        return;
    const QString current = bedtCameraPhotoFolder->text();
    // The empty text is tested separately because QDir takes an empty path for the working
    // directory, which exists. A folder that is gone gives an empty start folder.
    const QString start = !current.isEmpty() && QDir(current).exists() ? current : QString();
    const TOneScaleSettingsEnvironment &environment = Environment();
    // The environment's chooser gets the tested start folder, while TFileFolders gets the text as
    // it stands in the line.
    const QString folder = environment.ChooseFolder ? environment.ChooseFolder(this, start)
                                                    : TFileFolders::ChooseFolder(this, TFileKind::CameraPictures,
                                                                                 tr("Picture folder"), current);
    // An empty result means that nothing was chosen, and the stored folder stays.
    if (folder.isEmpty())
        return;
    // The line is bound, so the scale is set first and Push then brings the new path into the
    // line.
    m_scale->SetCameraPicturesPath(folder);
    Push("CameraPicturesPath");
}

// ---------------------------------------------------------------------------------------------------------------
// Files

bool TFormOneScaleSettings::ShowLogo(const QString &path, QString *error)
{
    // Returns false if the picture cannot be read; the reader is kept in a variable because it
    // also holds the reason for the failure.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Removes the earlier picture, so that the preview does not show a logo that is no longer
        // the chosen one.
        imgLogo->clear();
        // The reason is optional: BindScale leaves it out, while actLogoAddExecute asks for it to
        // write it to the log.
        if (error)
            *error = reader.errorString();
        return false;
    }
    // Small pictures are enlarged as well: 20 x 20 becomes 100 x 100, because the height of the
    // box is the tighter limit.
    imgLogo->setPixmap(
        QPixmap::fromImage(image.scaled(LogoPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

// Takes a new logo in a fixed order: choose, check that it exists, check the size, hand the path
// to the scale, show the preview. A failure before the hand-over leaves the old logo in place.
void TFormOneScaleSettings::actLogoAddExecute()
{
    if (!m_scale)
        return;
    const QString title = tr("Add file...");
    const QString filter = tr("Graphic files (*.bmp *.jpeg *.jpg *.ico *.png)");
    const TOneScaleSettingsEnvironment &environment = Environment();
    const QString path = environment.ChooseFile
                             ? environment.ChooseFile(this, title, filter)
                             : TFileFolders::ChooseOpenFile(this, TFileKind::ScaleLogo, title, filter);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Checked before the scale learns of the file, so a logo that is too large changes neither the
    // setting nor the preview.
    if (THelpFunctions::GetFileSizeKB(path) > LogoMaxKB) {
        ShowErrorMessage(strtxtFormOneScaleSettings001);
        return;
    }
    m_scale->SetLogoNewPath(path);
    QString error;
    if (!ShowLogo(path, &error)) {
        // The file is taken all the same; the receipt shows no logo if it cannot read it either.
        LogException(this, QStringLiteral("EInvalidGraphic"), QStringLiteral("%1: %2").arg(path, error));
        ShowErrorMessage(strtxtFormOneScaleSettings002);
    }
}

void TFormOneScaleSettings::actReceiptCustomNewExecute()
{
    if (!m_scale)
        return;
    const QString title = tr("Add file...");
    const QString filter = tr("Files (*.fr3)");
    const TOneScaleSettingsEnvironment &environment = Environment();
    const QString path = environment.ChooseFile
                             ? environment.ChooseFile(this, title, filter)
                             : TFileFolders::ChooseOpenFile(this, TFileKind::ReceiptLayout, title, filter);
    // A cancelled dialog keeps the receipt that is already set.
    if (path.isEmpty())
        return;
    // The field has no binding, so the name is written to it by hand after the scale has the full
    // path.
    m_scale->SetReceiptCustomNewPath(path);
    beReceiptCustom->setText(QFileInfo(path).fileName());
}

void TFormOneScaleSettings::beReceiptCustomPropertiesButtonClick()
{
    // An empty field means there is no own receipt, so no question is asked.
    if (!m_scale || beReceiptCustom->text().isEmpty())
        return;
    if (!AskQuestion(strtxtFormOneScaleSettings024))
        return;
    // The empty path takes the place of the chosen one in the scale; the field is cleared
    // separately because it is not bound.
    m_scale->SetReceiptCustomNewPath(QString());
    beReceiptCustom->clear();
}

void TFormOneScaleSettings::actReceiptCreatorExecute()
{
    // The action is disabled in this state too; the test also covers a direct call of the slot.
    if (m_readOnly)
        return;
    const TOneScaleSettingsEnvironment &environment = Environment();
    // A folder from the environment goes before the real program folder.
    QString folder =
        environment.ProgramFolder.isEmpty() ? THelpFunctions::GetProgramFolder() : environment.ProgramFolder;
    // Makes both spellings equal: "base" and "base/" each lead to
    // "base/repDesigner/KDReportDesigner".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString program = folder + QStringLiteral("repDesigner/KDReportDesigner");
    // Without the designer beside the program the click has no effect; a directory of that name
    // does not count either.
    if (!QFileInfo(program).isFile())
        return;
    // English is the default for every language id except 1 and 3.
    QString languageSwitch = QStringLiteral("-EN");
    switch (TManagerSettings::Instance()->Settings->IdLanguage()) {
    case 1:
        languageSwitch = QStringLiteral("-PL");
        break;
    case 3:
        languageSwitch = QStringLiteral("-DE");
        break;
    default:
        break;
    }
    // The arguments go by position: language switch, localization folder, reports folder. As a
    // list they need no quoting for spaces in a path.
    const QStringList arguments{languageSwitch, THelpFunctions::GetReportLocalizationFolder(),
                                THelpFunctions::GetReportsFolder()};
    // A failed start goes to the log and is not shown to the user in this method.
    if (!THelpFunctions::StartProgram(program, arguments))
        LogException(this, QStringLiteral("EProcess"), QStringLiteral("Cannot start %1").arg(program));
}
