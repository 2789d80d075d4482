/*
 * Defines the table of stored scale properties and the parts of TScale that do more than store one
 * value. The constructor and Assign() walk the table and reach each property by name through Qt's
 * meta-object system, so the ordinary setters run and raise change flags on the way. Both
 * therefore settle the flags after the loop. The weighing mode setters keep AutomatWeighing apart
 * from the other two modes.
 */
#include "cItemScale.h"

#include "uHelpFunctions.h"

#include <QMetaProperty>

namespace {

// The first column must match a Q_PROPERTY name of TScale exactly, and the second is the name
// already present in settings files, so changing it cuts a scale off from its saved value. The
// last two columns can differ: ACCURACY is 2 in a new scale but 0 when the key is missing.
constexpr TScaleKey Keys[] = {
    {"IdMeasurer", "ID_MEASURER", TScaleKeyType::Integer, 0, 0},
    {"IdMeasurerConnection", "ID_MEASURE_CONN", TScaleKeyType::Integer, 0, 0},
    {"PortCom", "PORT_COM", TScaleKeyType::String, 0, 0},
    {"TcpIp", "TCP_IP", TScaleKeyType::String, 0, 0},
    {"PlotValue", "PLOT_VALUE", TScaleKeyType::Float, 0, 0},
    {"IdUnit", "ID_UNIT", TScaleKeyType::Integer, 0, 0},
    {"LoadValue", "LOAD_VALUE", TScaleKeyType::Float, 0, 0},
    {"TcpIpPort", "TCP_IP_PORT", TScaleKeyType::Integer, 0, 0},
    {"IsActive", "IS_ACTIVE", TScaleKeyType::Boolean, 0, 0},
    {"AutoStart", "AUTO_START", TScaleKeyType::Boolean, 0, 0},
    {"ShowUnit", "SHOW_UNIT", TScaleKeyType::Boolean, 1, 0},
    {"FontValueHeight", "FONT_VALUE_HEIGHT", TScaleKeyType::Integer, 50, 0},
    {"FontUnitHeight", "FONT_UNIT_HEIGHT", TScaleKeyType::Integer, 30, 0},
    {"ReceiptAutoPrint", "RECEIPT_AUTO_PRINT", TScaleKeyType::Boolean, 0, 0},
    {"ReceiptDefaultPrinter", "RECEIPT_DEFAULT_PRINTER", TScaleKeyType::Boolean, 1, 0},
    {"ReceiptPrinterName", "RECEIPT_PRINTER_NAME", TScaleKeyType::String, 0, 0},
    {"ReceiptCopyNbr", "RECEIPT_COPY_NBR", TScaleKeyType::Integer, 1, 0},
    {"ReceiptFooter1", "RECEIPT_FOOTER_1", TScaleKeyType::String, 0, 0},
    {"ReceiptFooter2", "RECEIPT_FOOTER_2", TScaleKeyType::String, 0, 0},
    {"ReceiptFooter3", "RECEIPT_FOOTER_3", TScaleKeyType::String, 0, 0},
    {"ReceiptFooter4", "RECEIPT_FOOTER_4", TScaleKeyType::String, 0, 0},
    {"ReceiptPrintGraphic", "RECEIPT_PRINT_GRAPHIC_MODE", TScaleKeyType::Boolean, 1, 0},
    {"IdReceiptWeight", "ID_RECEIPT_WEIGHT", TScaleKeyType::Integer, 0, 0},
    {"ReceiptIsAlibiInfo", "RECEIPT_IS_ALIBI_INFO", TScaleKeyType::Boolean, 0, 0},
    {"ReceiptCustomPath", "RECEIPT_CUSTOM_PATH", TScaleKeyType::String, 0, 0},
    {"Receipt90Degree", "RECEIPT_IS_90_DEGREE", TScaleKeyType::Boolean, 0, 0},
    {"IdReceiptESC", "ID_RECEIPT_ESC", TScaleKeyType::Integer, 0, 0},
    {"ReceiptIsEndOfPage", "RECEIPT_IS_EOP", TScaleKeyType::Boolean, 0, 0},
    {"ReceiptIsOEM", "RECEIPT_IS_OEM", TScaleKeyType::Boolean, 0, 0},
    {"ReceiptIsSymGraphic", "RECEIPT_IS_SYM_GRAPHIC", TScaleKeyType::Boolean, 0, 0},
    {"Accuracy", "ACCURACY", TScaleKeyType::Integer, 2, 0},
    {"LogoPrint", "LOGO_PRINT", TScaleKeyType::Boolean, 0, 0},
    {"PhotoPrint", "PHOTO_PRINT", TScaleKeyType::Boolean, 0, 0},
    {"LogoPath", "LOGO_FILE_PATH", TScaleKeyType::String, 0, 0},
    {"IdComponentSize", "ID_COMPONENT_SIZE", TScaleKeyType::Integer, 0, 0},
    {"ClearValuesAfterWeight", "CLEAR_VALUES_AFTER_WEIGHT", TScaleKeyType::Boolean, 0, 0},
    {"IsAlibiEnabled", "ALIBI_ENABLED", TScaleKeyType::Boolean, 0, 0},
    {"IsTareEnabled", "TARE_ENABLED", TScaleKeyType::Boolean, 0, 0},
    {"IsZeroEnabled", "ZERO_ENABLED", TScaleKeyType::Boolean, 0, 0},
    {"NormalWeighing", "NORMAL_WEIGHING", TScaleKeyType::Boolean, 1, 0},
    {"CountingWeighing", "COUNTING_WEIGHING", TScaleKeyType::Boolean, 0, 0},
    {"AutomatWeighing", "AUTOMAT_WEIGHING", TScaleKeyType::Boolean, 0, 0},
    {"MeasurePortNbr", "MEASURE_PORT_NBR", TScaleKeyType::Integer, 0, 0},
    {"IdCountingRound", "ID_COUNTING_ROUND", TScaleKeyType::Integer, 0, 0},
    {"IsHandTareEnabled", "HAND_TARE_ENABLED", TScaleKeyType::Boolean, 0, 0},
    {"CameraHandlingEnabled", "CAMERA_HANDLING_ENABLED", TScaleKeyType::Boolean, 0, 0},
    {"Camera1Enabled", "CAMERA_1_ENABLED", TScaleKeyType::Boolean, 0, 0},
    {"Camera2Enabled", "CAMERA_2_ENABLED", TScaleKeyType::Boolean, 0, 0},
    {"Camera3Enabled", "CAMERA_3_ENABLED", TScaleKeyType::Boolean, 0, 0},
    {"Camera4Enabled", "CAMERA_4_ENABLED", TScaleKeyType::Boolean, 0, 0},
    {"CameraAutoOpenWindow", "CAMERA_AUTO_OPEN_PREWIEV", TScaleKeyType::Boolean, 0, 0},
    {"CameraSavePictures", "CAMERA_SAVE_PICTURES", TScaleKeyType::Boolean, 0, 0},
    {"CameraSavePictureToDisk", "CAMERA_SAVE_PICTURES_TO_DISK", TScaleKeyType::Boolean, 0, 0},
    {"CameraPicturesPath", "CAMERA_PICTURES_PATH", TScaleKeyType::String, 0, 0},
    {"IdMeasurerBaudRate", "MEASURER_BAUDRATE", TScaleKeyType::Integer, 0, 8},
    {"IdMeasurerFlowControl", "MEASURER_FLOWCONTROL", TScaleKeyType::Integer, 0, 3},
    {"IdMeasurerParity", "MEASURER_PARITY", TScaleKeyType::Integer, 0, 1},
    {"IdMeasurerDataBits", "MEASURER_DATABITS", TScaleKeyType::Integer, 0, 4},
    {"IdMeasurerStopBits", "MEASURER_STOPBITS", TScaleKeyType::Integer, 0, 1},
    {"IsAutoStableWeighing", "AUTO_STABLE_WEIGHING", TScaleKeyType::Boolean, 0, 0},
    {"IsThresholdWeighing", "IS_THRESHOLD_WEIGHING", TScaleKeyType::Boolean, 0, 0},
    {"WeighingThresholdValue", "THRESHOLD_WEIGHING_VALUE", TScaleKeyType::Float, 0, 0},
    {"IoIsOutputActive", "IO_IS_OUTPUT_ACTIVE", TScaleKeyType::Boolean, 0, 0},
    {"IoOutputNbr", "IO_OUTPUT_NBR", TScaleKeyType::Integer, 0, 0},
};

// An unknown name gives index -1 and an invalid QMetaProperty, whose read and write do nothing
// useful and raise no error, so a misspelt table row goes unnoticed here.
QMetaProperty PropertyOf(const QObject &object, const char *name)
{
    const QMetaObject *meta = object.metaObject();
    return meta->property(meta->indexOfProperty(name));
}

} // namespace

std::span<const TScaleKey> ScaleKeys()
{
    // A view of the static table, not a copy; it stays valid for the whole run.
    return Keys;
}

QString ScaleKeyPath(int scaleId, const char *key)
{
    return QStringLiteral("SCALES/ID_%1/%2").arg(scaleId).arg(QLatin1String(key));
}

TScale::TScale(QObject *parent)
    : TItemDBBase(parent)
{
    // The mode rows come as NormalWeighing 1, CountingWeighing 0, AutomatWeighing 0. Writing false
    // clears no other mode, so the new scale keeps normal weighing.
    for (const TScaleKey &key : Keys) {
        const QMetaProperty property = PropertyOf(*this, key.Property);
        switch (key.Type) {
        case TScaleKeyType::Integer:
            property.write(this, int(key.NewScale));
            break;
        case TScaleKeyType::Boolean:
            property.write(this, key.NewScale != 0);
            break;
        case TScaleKeyType::Float:
            property.write(this, key.NewScale);
            break;
        case TScaleKeyType::String:
            // String fields are already empty, which is their value in a new scale.
            break;
        }
    }
    // Must follow the loop: writing a nonzero default such as FontValueHeight 50 goes through
    // Change() and raises WorkstationChanged.
    m_workstationChanged = false;
    m_databaseChanged = false;
}

TScale::~TScale() = default;

void TScale::Assign(const TScale &source)
{
    if (&source == this)
        return;
    TItemDBBase::Assign(source);
    m_description = source.m_description;
    for (const TScaleKey &key : Keys) {
        const QMetaProperty property = PropertyOf(*this, key.Property);
        property.write(this, property.read(&source));
    }
    // The modes as the source reads them, without the setters clearing one another.
    m_normalWeighing = source.NormalWeighing();
    m_countingWeighing = source.m_countingWeighing;
    m_automatWeighing = source.m_automatWeighing;
    // The two newly chosen paths have no table row, so the loop above misses them.
    m_logoNewPath = source.m_logoNewPath;
    m_receiptCustomNewPath = source.m_receiptCustomNewPath;
    // The flags come last because the property writes above raise them; copied earlier, a clean
    // source could give a copy marked as changed.
    m_databaseChanged = source.m_databaseChanged;
    m_workstationChanged = source.m_workstationChanged;
    SetIsModified(source.IsModified());
}

void TScale::SetName(const QString &value)
{
    // Only the incoming text is stripped for the comparison. With the current name "Scale 1",
    // passing " Scale 1 " returns here and raises no flag.
    if (THelpFunctions::StripBlanks(value) == Name())
        return;
    TItemDBBase::SetName(value);
    m_databaseChanged = true;
}

void TScale::SetIsDeleted(bool value)
{
    if (value == IsDeleted())
        return;
    TItemDBBase::SetIsDeleted(value);
    m_databaseChanged = true;
    m_workstationChanged = true;
}

void TScale::SetDescription(const QString &value)
{
    if (m_description == value)
        return;
    m_description = value;
    m_databaseChanged = true;
    SetIsModified(true);
}

bool TScale::NormalWeighing() const
{
    // The fallback is computed, not stored: with all three fields false this returns true while
    // m_normalWeighing stays false.
    return m_normalWeighing || (!m_countingWeighing && !m_automatWeighing);
}

void TScale::SetNormalWeighing(bool value)
{
    // Change() compares the stored field, not the fallback reading, so setting true when no mode
    // is set still counts as a change. Setting false with no other mode on leaves the reading
    // true.
    Change(m_normalWeighing, value);
    if (value)
        Change(m_automatWeighing, false);
}

void TScale::SetCountingWeighing(bool value)
{
    // m_normalWeighing is left alone, so normal and counting weighing can be on together.
    Change(m_countingWeighing, value);
    if (value)
        Change(m_automatWeighing, false);
}

void TScale::SetAutomatWeighing(bool value)
{
    Change(m_automatWeighing, value);
    // Switching this mode on and off again does not bring the earlier modes back: all three fields
    // end false and NormalWeighing() reads true by its fallback.
    if (value) {
        Change(m_normalWeighing, false);
        Change(m_countingWeighing, false);
    }
}

void TScale::SetCameraSavePictureToDB(bool value)
{
    // Has no field of its own; true here stores false for the disk option, so the two can never
    // disagree.
    SetCameraSavePictureToDisk(!value);
}
