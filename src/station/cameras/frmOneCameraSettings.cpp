/*
 * Edits one camera directly, with no copy of its own. Simple fields are tied to the camera's
 * properties by BindControl, while the type, device, standard, input and size go through slots,
 * because their lists depend on the type and on the chosen device. m_device is the index of the
 * device whose lists are on show, or -1. A change of type or device refills the dependent combos
 * first and then runs ApplyEnableRules, which looks at their contents.
 */
#include "frmOneCameraSettings.h"

#include "ui_frmOneCameraSettings.h"

#include "cItemCamera.h"
#include "cManagerCamera.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmVideoPreview.h"
#include "uCameraDevices.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"

#include <QAction>
#include <QSignalBlocker>

namespace {

// Each entry's id travels as the item's data, beside the shown name. Signals are blocked so that
// filling the combo does not look like a user's choice.
void FillChoice(QComboBox *combo, const TObjectList<TItemDBBase> &list)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const TItemDBBase *item : list)
        combo->addItem(item->Name(), item->Id());
}

// Replaces the items and selects one; a selection outside the list selects nothing, so 3 with
// three items gives -1. Signals stay blocked throughout, so a caller that wants the camera to
// follow must write the value itself.
void SetItems(QComboBox *combo, const QStringList &items, int selection)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(selection >= 0 && selection < items.size() ? selection : -1);
}

} // namespace

// The camera is borrowed and must outlive this widget, since the destructor still unbinds controls
// from it.
TFormOneCameraSettings::TFormOneCameraSettings(QWidget *owner, TCamera *camera)
    : QWidget(owner)
    , ui(std::make_unique<Ui::TFormOneCameraSettings>())
    , m_camera(camera)
    , m_devices(TCameraDevices::Installed())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormOneCameraSettings"));

    actTest = new QAction(tr("Test"), this);
    actTest->setObjectName(QStringLiteral("actTest"));
    connect(actTest, &QAction::triggered, this, &TFormOneCameraSettings::actTestExecute);
    connect(ui->btnTest, &QPushButton::clicked, actTest, &QAction::trigger);
    actUrlHelp = new QAction(tr("Help"), this);
    actUrlHelp->setObjectName(QStringLiteral("actUrlHelp"));
    connect(actUrlHelp, &QAction::triggered, this, &TFormOneCameraSettings::actUrlHelpExecute);
    connect(ui->btnUrlHelp, &QToolButton::clicked, actUrlHelp, &QAction::trigger);

    // Neither button is checked for a camera of type TypeNone.
    ui->rbCameraIP->setChecked(m_camera->CameraTypeIsIP());
    ui->rbCameraAnalog->setChecked(m_camera->CameraTypeIsAnalog());

    TManagerCamera *manager = TManagerCamera::Instance();
    // Both lists are filled before their combos are bound below, so the camera's value has an
    // entry to match.
    FillChoice(ui->cmbVideoRotation, manager->Rotations);
    FillChoice(ui->cmbRtspTransport, manager->RtspTransports);

    // The names are those of TCamera's Q_PROPERTY lines. They are plain strings, so a renamed
    // property gives no compile error here.
    const std::pair<QWidget *, const char *> bindings[] = {
        {ui->chbCameraEnabled, "IsEnabled"},
        {ui->edtUrl, "Url"},
        {ui->edtLogin, "Login"},
        {ui->edtPassword, "Password"},
        {ui->cmbVideoRotation, "VideoRotation"},
        {ui->seJpegQuality, "JpegQuality"},
        {ui->seConnectionTimeout, "ConnectionTimeout"},
        {ui->seFps, "Fps"},
        {ui->seReceiveTimeout, "ReceiveTimeout"},
        {ui->cmbRtspTransport, "IdRtspTransport"},
        {ui->seBrightness, "Brightness"},
        {ui->seContrast, "Contrast"},
        {ui->seSaturation, "Saturation"},
        {ui->seColorPalette, "ColorPalette"},
    };
    for (const auto &[control, property] : bindings) {
        m_camera->BindControl(control, QLatin1String(property));
        // Remembered for the destructor, which has to undo each binding.
        m_bound << control;
    }

    // Filled for an IP camera too, without a selection, so that a switch to analog finds the
    // devices listed.
    SetItems(ui->cmbVideoSource, m_devices->Devices(), -1);
    if (m_camera->CameraTypeIsAnalog()) {
        {
            const QSignalBlocker blocker(ui->cmbVideoSource);
            // A stored device that is no longer installed, such as 2 when only two are listed,
            // shows as no choice. The camera keeps its stored number.
            ui->cmbVideoSource->setCurrentIndex(
                m_camera->VideoSource() < ui->cmbVideoSource->count() ? m_camera->VideoSource() : -1);
        }
        // Taken from the combo and not from the camera, so that it is -1 when the stored device is
        // missing.
        m_device = ui->cmbVideoSource->currentIndex();
        SetItems(ui->cmbVideoStandard, m_devices->Standards(m_device), m_camera->VideoStandard());
        SetItems(ui->cmbVideoInput, m_devices->Inputs(m_device), m_camera->VideoInput());
    }
    // Must follow the m_device assignment, because an analog camera's sizes are asked from that
    // device.
    FillSizes();
    {
        const QSignalBlocker blocker(ui->cmbSize);
        ui->cmbSize->setCurrentIndex(m_camera->VideoSize() < ui->cmbSize->count() ? m_camera->VideoSize() : -1);
    }
    ApplyEnableRules();

    // Connected after the combos are filled, so showing the stored values does not write back to
    // the camera. The radio buttons use clicked, which setChecked does not emit.
    connect(ui->rbCameraAnalog, &QRadioButton::clicked, this, &TFormOneCameraSettings::TypeClicked);
    connect(ui->rbCameraIP, &QRadioButton::clicked, this, &TFormOneCameraSettings::TypeClicked);
    connect(ui->cmbVideoSource, &QComboBox::currentIndexChanged, this, &TFormOneCameraSettings::VideoSourceChanged);
    connect(ui->cmbSize, &QComboBox::currentIndexChanged, this, [this](int index) { m_camera->SetVideoSize(index); });
    connect(ui->cmbVideoInput, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_camera->SetVideoInput(index); });
    connect(ui->cmbVideoStandard, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_camera->SetVideoStandard(index); });

    // Building the page is not an edit, so the flag is cleared as the last step.
    m_camera->SetIsModified(false);
}

TFormOneCameraSettings::~TFormOneCameraSettings()
{
    // Runs while the controls still exist: the child widgets are deleted later, by the QWidget
    // base destructor.
    for (QWidget *control : m_bound)
        m_camera->UnbindControl(control);
}

// Picks the list by camera type and leaves nothing selected; the constructor and TypeClicked
// decide what follows. A camera without a type takes the device branch.
void TFormOneCameraSettings::FillSizes()
{
    QStringList sizes;
    if (m_camera->CameraTypeIsIP()) {
        // The first entry (id -1) stands for the device's own size and is shown in the UI language.
        for (const TItemDBBase *entry : TManagerCamera::Instance()->VideoSizes)
            sizes << (entry->Id() < 0 ? tr("device size") : entry->Name());
    } else {
        for (const QSize &size : m_devices->Sizes(m_device))
            sizes << TCameraDevices::SizeText(size);
    }
    SetItems(ui->cmbSize, sizes, -1);
}

void TFormOneCameraSettings::TypeClicked()
{
    if (ui->rbCameraIP->isChecked()) {
        // The type is set before FillSizes and ApplyEnableRules, which both read it from the
        // camera.
        m_camera->SetCameraTypeIsIP(true);
        // An IP camera has no capture device. The source combo keeps its choice, which the other
        // branch picks up on a switch back.
        m_device = -1;
    } else {
        m_camera->SetCameraTypeIsAnalog(true);
        // The device chosen for the camera lists its standards, inputs and sizes again.
        const int source =
            ui->cmbVideoSource->currentIndex() >= 0 ? ui->cmbVideoSource->currentIndex() : m_camera->VideoSource();
        // A source outside the device list is passed over, and m_device stays as it was.
        if (source >= 0 && source < ui->cmbVideoSource->count())
            SetDevice(source);
    }
    // The sizes of the other type are another list: nothing is chosen in it yet, and the camera follows the combo.
    FillSizes();
    // Written by hand because FillSizes blocks the combo's signals. The value is -1, so a position
    // in one type's list is never read as a position in the other's.
    m_camera->SetVideoSize(ui->cmbSize->currentIndex());
    ApplyEnableRules();
}

void TFormOneCameraSettings::VideoSourceChanged(int index)
{
    // The lists of this device are already on show, so they and the choices made in them are left
    // alone.
    if (index == m_device)
        return;
    SetDevice(index);
    // Stores the index as checked by SetDevice, which is -1 for anything outside the combo.
    m_camera->SetVideoSource(m_device);
}

// Sets only the form's device and refills its lists. The camera's VideoSource is left to the
// caller, as TypeClicked and VideoSourceChanged treat it differently.
void TFormOneCameraSettings::SetDevice(int index)
{
    m_device = index >= 0 && index < ui->cmbVideoSource->count() ? index : -1;
    DeviceSelected();
}

void TFormOneCameraSettings::DeviceSelected()
{
    const QStringList standards = m_devices->Standards(m_device);
    // The stored standard is kept if the new device has that many, otherwise the first is shown: 5
    // with three standards gives 0, and an empty list gives -1. The input below follows the same
    // rule.
    const int standard = m_camera->VideoStandard() >= 0 && m_camera->VideoStandard() < standards.size()
                             ? m_camera->VideoStandard()
                             : (standards.isEmpty() ? -1 : 0);
    SetItems(ui->cmbVideoStandard, standards, standard);
    const QStringList inputs = m_devices->Inputs(m_device);
    const int input = m_camera->VideoInput() >= 0 && m_camera->VideoInput() < inputs.size()
                          ? m_camera->VideoInput()
                          : (inputs.isEmpty() ? -1 : 0);
    SetItems(ui->cmbVideoInput, inputs, input);
    QStringList sizes;
    for (const QSize &size : m_devices->Sizes(m_device))
        sizes << TCameraDevices::SizeText(size);
    // A size has no fallback to the first entry: a stored index the device lacks leaves the combo
    // without a choice, and actTestExecute then asks for one.
    SetItems(ui->cmbSize, sizes, m_camera->VideoSize());
    ApplyEnableRules();
}

void TFormOneCameraSettings::ApplyEnableRules()
{
    const bool analog = m_camera->CameraTypeIsAnalog();
    const bool ip = m_camera->CameraTypeIsIP();
    // Depends on the combo's contents, so this method has to run after the standards are listed.
    const bool standards = analog && ui->cmbVideoStandard->count() > 0;
    // Each row pairs a group of controls with its condition. With no camera type all conditions
    // are false and every group is disabled; controls outside the table, such as the size combo,
    // are not touched.
    const std::pair<QList<QWidget *>, bool> rules[] = {
        {{ui->cmbVideoSource, ui->lblVideoSource, ui->cmbVideoInput, ui->lblVideoInput}, analog},
        {{ui->cmbVideoStandard, ui->lblVideoStandard}, standards},
        {{ui->edtUrl, ui->lblUrl, ui->edtLogin, ui->lblLogin, ui->edtPassword, ui->lblPassword, ui->seConnectionTimeout,
          ui->lblConnectionTimeout, ui->seReceiveTimeout, ui->lblReceiveTimeout, ui->cmbRtspTransport,
          ui->lblRtspTransport},
         ip},
    };
    for (const auto &[controls, enabled] : rules) {
        for (QWidget *control : controls)
            control->setEnabled(enabled);
    }
}

void TFormOneCameraSettings::actTestExecute()
{
    // Leaving the edit writes what is being typed into the camera.
    THelpFunctions::SafeSetFocus(ui->btnUrlHelp);
    if (m_camera->CameraTypeIsAnalog()) {
        const std::pair<QComboBox *, const QString *> checks[] = {
            {ui->cmbVideoSource, &strtxtFormOneCameraSettings001},
            {ui->cmbSize, &strtxtFormOneCameraSettings002},
        };
        // The first combo without a choice ends the test, and the focus goes there so that the
        // user can choose at once.
        for (const auto &[combo, message] : checks) {
            if (combo->currentIndex() < 0) {
                ShowWarningMessage(*message);
                THelpFunctions::SafeSetFocus(combo);
                return;
            }
        }
        // Only a device that offers standards needs one (USB cameras offer none).
        if (ui->cmbVideoStandard->count() > 0 && ui->cmbVideoStandard->currentIndex() < 0) {
            ShowWarningMessage(strtxtFormOneCameraSettings004);
            THelpFunctions::SafeSetFocus(ui->cmbVideoStandard);
            return;
        }
    }
    // The preview gets the camera being edited, so it works with the values on this page even
    // before they are saved. An IP camera comes here without any of the checks above.
    TFormVideoPreview preview(this, *m_camera, TManagerSettings::Instance()->EditSettings);
    preview.exec();
}

void TFormOneCameraSettings::actUrlHelpExecute()
{}
