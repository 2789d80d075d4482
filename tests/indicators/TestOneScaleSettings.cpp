/*
 * Works the settings page of one scale as a user would: controls are found by object name, clicked
 * or changed, and the TScale behind them is checked right away, with no confirming step between.
 * init puts lambdas over the fixture's members in place of the port and printer lists, the file
 * and folder choosers and the message box, so a test sets a member before an action and reads back
 * what the page asked or showed. The pages are never shown on screen. The last two tests carry the
 * scale on through SaveScales into the database and the settings file.
 */
#include "TTestSession.h"
#include "cItemScale.h"
#include "cManagerMeasurers.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmOneScaleSettings.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// One message the page wanted to show, recorded in order instead of opening a dialog.
struct TMessage
{
    TAppMessageKind Kind;
    QString Text;
};

QVariantMap Snapshot(const TScale &scale)
{
    // Goes through the property system, so a property added to TScale later is compared without a
    // change here.
    QVariantMap values;
    const QMetaObject *meta = scale.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        values.insert(QLatin1String(property.name()), property.read(&scale));
    }
    return values;
}

} // namespace

class TestOneScaleSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    QList<TMessage> m_messages;
    // Given as the reply to questions; other kinds of message are answered with Ok. It is read
    // when the message comes, so a test may change it between two actions.
    int m_answer = TFormAppMessages::ResultYes;
    QString m_chosenFile;
    QString m_chosenFolder;
    // The filter and the start folder are written by the page's calls and read by the tests, the
    // reverse of the chosen paths above.
    QString m_fileFilter;
    QString m_folderStart;
    QStringList m_ports;
    QStringList m_printers;
    QString m_programFolder;

    template <typename T> static T *Child(QWidget *page, const char *name)
    {
        // findChild matches the class as well as the name, so a control of another type is
        // reported as absent too. The warning names it.
        T *child = page->findChild<T *>(QLatin1String(name));
        if (!child)
            qWarning("no control %s", name);
        return child;
    }

    // The user picks the entry with that id (or that text) from a list.
    static void Choose(QComboBox *combo, const QVariant &entry)
    {
        // A QString is looked up as the visible text and anything else as the data behind an
        // entry, so the argument's type decides: "t" picks by text, 25 by id.
        const int index =
            entry.typeId() == QMetaType::QString ? combo->findText(entry.toString()) : combo->findData(entry);
        QVERIFY2(index >= 0, qPrintable(entry.toString()));
        combo->setCurrentIndex(index);
        // QComboBox sends activated for a user's choice but not for setCurrentIndex, so it is
        // raised by hand. That also makes the page react when the entry chosen is the one already
        // current.
        emit combo->activated(index);
    }

    static bool TabShown(QWidget *page, const char *tab)
    {
        auto *tabs = Child<QTabWidget>(page, "pcScaleConnection");
        // Asks for the tab's own visible state. The page is never shown, so isVisible on the tab's
        // widget would be false in any case.
        return tabs->isTabVisible(tabs->indexOf(Child<QWidget>(page, tab)));
    }

    void Install()
    {
        TOneScaleSettingsEnvironment environment;
        // The lists and chosen paths are read when the page asks, through the captured this.
        // ProgramFolder below is copied instead, so a test that changes it has to call Install
        // again.
        environment.ComPorts = [this] { return m_ports; };
        environment.Printers = [this] { return m_printers; };
        environment.ChooseFile = [this](QWidget *, const QString &, const QString &filter) {
            m_fileFilter = filter;
            return m_chosenFile;
        };
        environment.ChooseFolder = [this](QWidget *, const QString &start) {
            m_folderStart = start;
            return m_chosenFolder;
        };
        environment.ProgramFolder = m_programFolder;
        TFormOneScaleSettings::SetEnvironment(environment);
    }

    // A stored scale as the settings file gives it: of type 2 on a serial port, normal weighing, flags clear.
    static void Stored(TScale &scale, int id = 7)
    {
        scale.SetId(id);
        scale.SetName(QStringLiteral("Truck scale"));
        scale.SetIdMeasurer(2);
        scale.SetIdMeasurerConnection(1);
        scale.SetIdMeasurerBaudRate(8);
        scale.SetIdMeasurerDataBits(4);
        scale.SetIdMeasurerParity(1);
        scale.SetIdMeasurerFlowControl(3);
        scale.SetIdMeasurerStopBits(1);
        // Cleared last because the setters above raise the flags. A test that sets more after this
        // call and then checks the flags has to clear them again itself.
        scale.SetIsModified(false);
        scale.SetDatabaseChanged(false);
        scale.SetWorkstationChanged(false);
    }

    // The scales as the settings tool takes them: loaded from the database and this workstation's file, then copied.
    TObjectList<TScale> &EditCopies()
    {
        TManagerScales *scales = TManagerScales::Instance();
        // Without this the manager could go on with scales it loaded before the test wrote its
        // file.
        scales->NeedsLoad = true;
        scales->GetScales();
        return scales->GetEditCopies();
    }

    QString SettingsFile() const { return m_session->Data->Path() + QStringLiteral("settings.kdx"); }

    QStringList FileLines() const
    {
        // Split into lines so that a test can name the lines that changed. A file that cannot be
        // opened gives an empty list.
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))
                                              : QStringList();
    }

    QString ScaleRows()
    {
        // The edit date is part of the text, so a row written again with equal values still shows
        // if its date moved. COALESCE is needed because joining with a null makes the whole text
        // null. An id without a row adds just its semicolon.
        QString rows;
        for (int id : {2, 3, 4, 5}) {
            rows +=
                m_session
                    ->Scalar(QStringLiteral("select ID || '|' || NAME || '|' || COALESCE(DESCRIPTION, '') || '|' || "
                                            "IS_DELETED || '|' || COALESCE(EDIT_DATE, '') from SCALES where ID = ?"),
                             {id})
                    .toString() +
                QLatin1Char(';');
        }
        return rows;
    }

    void PrepareSettingsFile()
    {
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION/>\n");
        // Closed explicitly so that the content is on disk before the manager is pointed at the
        // file.
        file.close();
        TManagerScales::Instance()->SetSettingsFile(SettingsFile());
    }

    static QByteArray PngBytes()
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // A PNG file padded with trailing bytes to exactly the size given.
    static QString PngFile(const QTemporaryDir &dir, const QString &name, qint64 size)
    {
        QByteArray bytes = PngBytes();
        // PNG data ends with its own end marker, so the zeros behind it leave the picture readable
        // while the file grows to the wanted size. The size asked for must not be below that of
        // the bare picture.
        bytes.append(QByteArray(int(size - bytes.size()), '\0'));
        QFile file(dir.filePath(name));
        // A short write counts as a failure too. The caller gets an empty name and has to check
        // for it.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
            return QString();
        return file.fileName();
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        m_messages.clear();
        m_answer = TFormAppMessages::ResultYes;
        // A real message box would wait for a user and hang the run, so this responder records the
        // message and answers at once.
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            m_messages.append({kind, text});
            return kind == TAppMessageKind::Question ? m_answer : TFormAppMessages::ResultOk;
        });
        m_ports = {QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")};
        m_printers = {QStringLiteral("Office"), QStringLiteral("Receipts")};
        m_chosenFile.clear();
        m_chosenFolder.clear();
        m_programFolder.clear();
        Install();
    }

    void cleanup()
    {
        FreeManagerScales();
        // The environment and the responder hold lambdas that capture this fixture; both are
        // replaced by empty ones so that nothing calls into it between tests.
        TFormOneScaleSettings::SetEnvironment({});
        SetAppMessageResponder({});
        m_session.reset();
    }

    void openAndCloseChangeNothing()
    {
        // The values are picked so that the controls cannot show them faithfully: a value height
        // of 0 where the box starts at 20, a unit height of 90 where it ends at 45, 0 copies where
        // 1 is the least, and a printer that is not in the list. A page that wrote back what its
        // controls display would alter the scale.
        TScale scale;
        scale.SetId(2);
        scale.SetName(QStringLiteral("Test scale"));
        scale.SetDescription(QString(600, QLatin1Char('d')));
        scale.SetPortCom(QStringLiteral("COM3"));
        scale.SetIdMeasurer(0);
        scale.SetIdMeasurerConnection(1);
        scale.SetFontValueHeight(0);
        scale.SetFontUnitHeight(90);
        scale.SetReceiptCopyNbr(0);
        scale.SetLoadValue(3000.5);
        scale.SetPlotValue(0.125);
        scale.SetReceiptDefaultPrinter(false);
        scale.SetReceiptPrinterName(QStringLiteral("Printer that is gone"));
        scale.SetReceiptPrintGraphic(false);
        scale.SetIdReceiptESC(0);
        scale.SetIdComponentSize(2);
        scale.SetCountingWeighing(true);
        scale.SetIsThresholdWeighing(false);
        scale.SetIsAutoStableWeighing(false);
        scale.SetCameraSavePictures(true);
        scale.SetCameraSavePictureToDisk(true);
        scale.SetReceiptCustomPath(QStringLiteral("/data/custom_receipt/receipt_2.fr3"));
        scale.SetReceiptCustomNewPath(scale.ReceiptCustomPath());
        scale.SetIoIsOutputActive(true);
        scale.SetIoOutputNbr(5);
        // Raised on purpose, to show that opening the page clears the three flags.
        scale.SetIsModified(true);
        scale.SetDatabaseChanged(true);
        scale.SetWorkstationChanged(true);
        const QVariantMap before = Snapshot(scale);

        {
            // The inner scope ends the page's life, so the checks behind it cover closing as well
            // as opening.
            TFormOneScaleSettings page(&scale);
            QVERIFY(!scale.IsModified());
            QVERIFY(!scale.DatabaseChanged());
            QVERIFY(!scale.WorkstationChanged());
            // Values without an entry show no entry.
            for (const char *name :
                 {"cmbMeasure", "cmbComPort", "cmbBoxReceiptPrinters", "cmbBautRate", "cmbParity", "cmbDataBits",
                  "cmbFlowControl", "cmbStopBits", "cmbUnit", "cmbBoxReceiptWeight", "cmbCountingRound"})
                QVERIFY2(Child<QComboBox>(&page, name)->currentIndex() == -1, name);
            QCOMPARE(Child<QComboBox>(&page, "cmbReceiptESC")->currentText(), QStringLiteral("None"));
            QCOMPARE(Child<QComboBox>(&page, "cmbBoxComponentSize")->currentText(), strtxtComponentSizeMedium);
            QCOMPARE(Child<QDoubleSpinBox>(&page, "spLoadValue")->value(), 3000.5);
            // Stored values outside a spin range show clamped.
            QCOMPARE(Child<QSpinBox>(&page, "spFontHeightValue")->value(), 20);
            QCOMPARE(Child<QSpinBox>(&page, "spFontHeightUnit")->value(), 45);
            QCOMPARE(Child<QSpinBox>(&page, "seReceiptCopyNbr")->value(), 1);
            // The text is shown in full although typing stops at 500 characters; cutting it here
            // would lose stored text.
            QCOMPARE(Child<QPlainTextEdit>(&page, "reNote")->toPlainText().size(), 600);
            QCOMPARE(Child<QLineEdit>(&page, "beReceiptCustom")->text(), QStringLiteral("receipt_2.fr3"));
            QVERIFY(Child<QRadioButton>(&page, "rbPrintText")->isChecked());
            QVERIFY(Child<QRadioButton>(&page, "rbCameraPhotoFile")->isChecked());
            QVERIFY(Child<QCheckBox>(&page, "chbNormalWeighing")->isChecked());
            QVERIFY(Child<QCheckBox>(&page, "chbCountingWeighing")->isChecked());
            // isHidden tells whether the box itself was hidden. isVisible would be false for any
            // control here, since the page is not shown.
            QVERIFY(Child<QCheckBox>(&page, "chbAutomatWeighing")->isHidden());
            QVERIFY(!Child<QCheckBox>(&page, "chbAutomatWeighing")->isEnabled());
            QVERIFY(!Child<QCheckBox>(&page, "chbIoActive")->isEnabled());
            QVERIFY(!Child<QSpinBox>(&page, "seIoOutputNbr")->isEnabled());
            QCOMPARE(Child<QTabWidget>(&page, "pcScaleSettings")->currentWidget(), Child<QWidget>(&page, "tsScale"));
            QCOMPARE(Child<QTabWidget>(&page, "pcReceipt")->currentWidget(), Child<QWidget>(&page, "tsReceiptBasic"));
            QCOMPARE(Child<QTreeWidget>(&page, "lvScaleSettings")->headerItem()->text(0),
                     strtxtFormOneScaleSettings019);
            QCOMPARE(Child<QTreeWidget>(&page, "lvScaleSettings")->headerItem()->text(1),
                     strtxtFormOneScaleSettings020);
        }
        QVERIFY(!scale.IsModified());
        QVERIFY(!scale.DatabaseChanged());
        QVERIFY(!scale.WorkstationChanged());
        const QVariantMap after = Snapshot(scale);
        // Compared one by one, so a failure names the property that changed.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        QVERIFY(m_messages.isEmpty());
    }

    void storedVirtualShowsOnlyItsTab()
    {
        TScale scale;
        Stored(scale);
        // A stored kind 3 is shown as it is, without a message. Choosing it from the list is
        // another matter and is refused, as connectionKinds checks.
        scale.SetIdMeasurerConnection(3);
        // The setter just above has raised the flag again after Stored cleared it.
        scale.SetWorkstationChanged(false);
        TFormOneScaleSettings page(&scale);
        QVERIFY(TabShown(&page, "tsVirtual"));
        QVERIFY(!TabShown(&page, "tsCom"));
        QVERIFY(!TabShown(&page, "tsTcpIp"));
        QCOMPARE(scale.IdMeasurerConnection(), 3);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!scale.WorkstationChanged());
    }

    void indicatorFunctions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("alibi");
        QTest::addColumn<bool>("tare");
        QTest::addColumn<bool>("zero");
        // The rows go from a type with no function to one with all three, so a box wired to the
        // wrong function shows up in a mixed row such as type 27 or 15.
        QTest::newRow("Rinstrum Auto: none") << 22 << false << false << false;
        QTest::newRow("Satis STB-7 Format1: none, one menu row") << 29 << false << false << false;
        QTest::newRow("T-Scale BWS-M: zero only") << 27 << false << false << true;
        QTest::newRow("Rinstrum R320: tare and zero") << 15 << false << true << true;
        QTest::newRow("Rinstrum R420: all three") << 2 << true << true << true;
    }

    void indicatorFunctions()
    {
        QFETCH(int, type);
        QFETCH(bool, alibi);
        QFETCH(bool, tare);
        QFETCH(bool, zero);
        // Ties each box to the property behind it and to the expected support, so both halves of
        // the test run over the same list.
        const std::tuple<const char *, const char *, bool> boxes[] = {
            {"chbAlibiEnabled", "IsAlibiEnabled", alibi},
            {"chbTareEnabled", "IsTareEnabled", tare},
            {"chbZeroEnabled", "IsZeroEnabled", zero},
        };

        // Ticking a box the type does not support unticks it again.
        {
            TScale scale;
            Stored(scale);
            scale.SetIdMeasurer(type);
            TFormOneScaleSettings page(&scale);
            for (const auto &[box, property, supported] : boxes) {
                auto *check = Child<QCheckBox>(&page, box);
                // The boxes start unticked, so one click ticks them. For a type without the
                // function, the page must take back both the tick and the value in the scale.
                check->click();
                QCOMPARE(check->isChecked(), supported);
                QCOMPARE(scale.property(property).toBool(), supported);
            }
        }

        // Choosing the type refreshes the help and unticks what the type lacks.
        TScale scale;
        Stored(scale);
        // Type 2 supports all three functions and starts with them ticked, so a box found unticked
        // after the choice was cleared by the change of type.
        scale.SetIdMeasurer(2);
        scale.SetIsAlibiEnabled(true);
        scale.SetIsTareEnabled(true);
        scale.SetIsZeroEnabled(true);
        TFormOneScaleSettings page(&scale);
        auto *list = Child<QTreeWidget>(&page, "lvScaleSettings");
        Choose(Child<QComboBox>(&page, "cmbMeasure"), type);
        QCOMPARE(scale.IdMeasurer(), type);
        TObjectList<TItemMeasurerSetting> expected;
        // The expected rows come from the manager for connection kind 1, the one Stored sets. This
        // checks that the page passes on the manager's answer for that type and kind.
        TManagerMeasurers::Instance()->GetRecommendedSettings(type, 1, expected);
        QCOMPARE(list->topLevelItemCount(), expected.Count());
        for (int i = 0; i < expected.Count(); ++i) {
            QCOMPARE(list->topLevelItem(i)->text(0), expected[i]->Name);
            QCOMPARE(list->topLevelItem(i)->text(1), expected[i]->Value);
        }
        QCOMPARE(Child<QPlainTextEdit>(&page, "mScaleSettings")->toPlainText(),
                 TManagerMeasurers::Instance()->GetHelpText(type, 1));
        for (const auto &[box, property, supported] : boxes) {
            QCOMPARE(Child<QCheckBox>(&page, box)->isChecked(), supported);
            QCOMPARE(scale.property(property).toBool(), supported);
        }
    }

    void connectionKinds()
    {
        TScale scale;
        Stored(scale);
        TFormOneScaleSettings page(&scale);
        auto *kinds = Child<QComboBox>(&page, "cmbMeasureConn");
        QVERIFY(TabShown(&page, "tsCom") && !TabShown(&page, "tsTcpIp") && !TabShown(&page, "tsVirtual"));

        Choose(kinds, 2);
        QCOMPARE(scale.IdMeasurerConnection(), 2);
        QVERIFY(!TabShown(&page, "tsCom") && TabShown(&page, "tsTcpIp") && !TabShown(&page, "tsVirtual"));
        // The tab must be current as well as visible, because the one shown before has just been
        // hidden.
        QCOMPARE(Child<QTabWidget>(&page, "pcScaleConnection")->currentWidget(), Child<QWidget>(&page, "tsTcpIp"));

        Choose(kinds, 3);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].Kind, TAppMessageKind::Warning);
        QCOMPARE(m_messages[0].Text, strtxtFunctionNotAvailable);
        // The refused choice ends at the serial kind 1 and not at TCP, kind 2, which was set just
        // before.
        QCOMPARE(scale.IdMeasurerConnection(), 1);
        QCOMPARE(kinds->currentData().toInt(), 1);
        QVERIFY(TabShown(&page, "tsCom") && !TabShown(&page, "tsTcpIp") && !TabShown(&page, "tsVirtual"));
        QCOMPARE(Child<QTabWidget>(&page, "pcScaleConnection")->currentWidget(), Child<QWidget>(&page, "tsCom"));
    }

    void thresholdRule()
    {
        TScale scale;
        Stored(scale);
        scale.SetIsThresholdWeighing(true);
        // Both are on at the start, so the click below has a dependent setting to clear.
        scale.SetIsAutoStableWeighing(true);
        TFormOneScaleSettings page(&scale);
        auto *threshold = Child<QCheckBox>(&page, "chbWeighingThreshold");
        auto *value = Child<QDoubleSpinBox>(&page, "seWeighingThreshold");
        auto *stable = Child<QCheckBox>(&page, "chbAutoWeighingStable");
        QVERIFY(value->isEnabled() && stable->isEnabled() && stable->isChecked());

        threshold->click();
        QVERIFY(!scale.IsThresholdWeighing());
        QVERIFY(!value->isEnabled());
        QVERIFY(!stable->isEnabled());
        QVERIFY(!stable->isChecked());
        // Switching the threshold off clears the dependent setting in the scale too, not just its
        // tick, so no hidden setting stays in force.
        QVERIFY(!scale.IsAutoStableWeighing());

        threshold->click();
        QVERIFY(value->isEnabled() && stable->isEnabled());
        // Switching the threshold on again makes the box usable but does not bring the old tick
        // back; the user has to set it anew.
        QVERIFY(!scale.IsAutoStableWeighing());
    }

    void enableRulesHoldFromTheStart()
    {
        TScale scale;
        Stored(scale);
        scale.SetReceiptDefaultPrinter(true);
        scale.SetCameraSavePictures(false);
        TFormOneScaleSettings page(&scale);
        auto *printers = Child<QComboBox>(&page, "cmbBoxReceiptPrinters");
        // Checked before any click, so the rules must be applied while the page is built and not
        // just when a box changes.
        QVERIFY(!printers->isEnabled());
        QVERIFY(!Child<QRadioButton>(&page, "rbCameraPhotoFile")->isEnabled());
        QVERIFY(!Child<QRadioButton>(&page, "rbCameraPhotoDB")->isEnabled());
        // Stored leaves the threshold setting alone, so this relies on a new TScale having it off.
        QVERIFY(!Child<QDoubleSpinBox>(&page, "seWeighingThreshold")->isEnabled());

        Child<QCheckBox>(&page, "chBoxReceiptDefaultPrinter")->click();
        QVERIFY(printers->isEnabled());
        QVERIFY(!scale.ReceiptDefaultPrinter());
        Child<QCheckBox>(&page, "chbCameraSavePictures")->click();
        QVERIFY(Child<QRadioButton>(&page, "rbCameraPhotoFile")->isEnabled());
        QVERIFY(Child<QRadioButton>(&page, "rbCameraPhotoDB")->isEnabled());
        QVERIFY(scale.CameraSavePictures());
    }

    void weighingModesAndRadios()
    {
        TScale scale;
        Stored(scale);
        scale.SetAutomatWeighing(true);
        scale.SetCameraSavePictures(true);
        TFormOneScaleSettings page(&scale);
        auto *automat = Child<QCheckBox>(&page, "chbAutomatWeighing");
        auto *normal = Child<QCheckBox>(&page, "chbNormalWeighing");
        auto *counting = Child<QCheckBox>(&page, "chbCountingWeighing");
        QVERIFY(automat->isChecked() && !normal->isChecked() && !counting->isChecked());

        // Counting replaces the automatic mode, and its box must follow, although the user did not
        // touch it. Normal and counting can be on together, as the next click shows.
        counting->click();
        QVERIFY(scale.CountingWeighing() && !scale.AutomatWeighing());
        QVERIFY(!automat->isChecked());
        normal->click();
        QVERIFY(scale.NormalWeighing() && scale.CountingWeighing());
        QVERIFY(normal->isChecked() && counting->isChecked());
        // The first click leaves counting alone, the second would leave no mode at all.
        normal->click();
        counting->click();
        // With no mode set the scale weighs normally, and the box says so once pushed.
        QVERIFY(scale.NormalWeighing());
        QVERIFY(normal->isChecked());
        QVERIFY(!counting->isChecked());

        Child<QRadioButton>(&page, "rbPrintText")->click();
        QVERIFY(!scale.ReceiptPrintGraphic());
        Child<QRadioButton>(&page, "rbPrintGraphic")->click();
        QVERIFY(scale.ReceiptPrintGraphic());
        // The two places for pictures exclude each other: choosing the database also switches off
        // saving to disk.
        Child<QRadioButton>(&page, "rbCameraPhotoDB")->click();
        QVERIFY(scale.CameraSavePictureToDB() && !scale.CameraSavePictureToDisk());
        Child<QRadioButton>(&page, "rbCameraPhotoFile")->click();
        QVERIFY(scale.CameraSavePictureToDisk());
    }

    void lists()
    {
        TScale scale;
        Stored(scale);
        scale.SetPortCom(QStringLiteral("ttyUSB0"));
        scale.SetReceiptPrinterName(QStringLiteral("Receipts"));
        scale.SetIdUnit(23);
        scale.SetIdMeasurer(19);
        scale.SetIdReceiptWeight(3);
        scale.SetWorkstationChanged(false);
        {
            TFormOneScaleSettings page(&scale);
            QCOMPARE(Child<QComboBox>(&page, "cmbComPort")->currentText(), QStringLiteral("ttyUSB0"));
            QVERIFY(Child<QLabel>(&page, "lblNoComPort")->isHidden());
            QCOMPARE(Child<QComboBox>(&page, "cmbBoxReceiptPrinters")->currentText(), QStringLiteral("Receipts"));
            QCOMPARE(Child<QComboBox>(&page, "cmbUnit")->currentText(), QStringLiteral("kg"));
            QCOMPARE(Child<QComboBox>(&page, "cmbMeasure")->currentText(), QStringLiteral("IT 3000"));
            QCOMPARE(Child<QComboBox>(&page, "cmbBautRate")->currentText(), QStringLiteral("9600"));
            QCOMPARE(Child<QComboBox>(&page, "cmbBoxReceiptWeight")->currentText(), strtxtReceiptWeigthCustom);

            // For ports and printers the scale keeps the text itself, for the unit the id behind
            // it: picking "t" stores 25.
            Choose(Child<QComboBox>(&page, "cmbComPort"), QStringLiteral("ttyS0"));
            QCOMPARE(scale.PortCom(), QStringLiteral("ttyS0"));
            Choose(Child<QComboBox>(&page, "cmbBoxReceiptPrinters"), QStringLiteral("Office"));
            QCOMPARE(scale.ReceiptPrinterName(), QStringLiteral("Office"));
            Choose(Child<QComboBox>(&page, "cmbUnit"), QStringLiteral("t"));
            QCOMPARE(scale.IdUnit(), 25);
            Choose(Child<QComboBox>(&page, "cmbStopBits"), 3);
            QCOMPARE(scale.IdMeasurerStopBits(), 3);
        }

        // Without serial ports: the label, no list, and the port stays as stored.
        m_ports.clear();
        // Builds the next page's surroundings from the emptied port list.
        Install();
        scale.SetPortCom(QStringLiteral("COM7"));
        TFormOneScaleSettings page(&scale);
        // Searched directly because the list is meant to be absent, which Child would report with
        // a warning.
        QVERIFY(!page.findChild<QComboBox *>(QStringLiteral("cmbComPort")));
        QVERIFY(!Child<QLabel>(&page, "lblNoComPort")->isHidden());
        // Translated through the page's own class, so the text matches in whatever language is
        // loaded.
        QCOMPARE(Child<QLabel>(&page, "lblNoComPort")->text(), TFormOneScaleSettings::tr("No COM ports"));
        QVERIFY(Child<QLabel>(&page, "lblNoComPort")->font().bold());
        QCOMPARE(scale.PortCom(), QStringLiteral("COM7"));
    }

    void descriptionLimitAppliesToTyping()
    {
        TScale scale;
        Stored(scale);
        // One short of the limit of 500: "b" makes it 500, and "c" and "d" are dropped.
        scale.SetDescription(QString(499, QLatin1Char('a')));
        TFormOneScaleSettings page(&scale);
        auto *note = Child<QPlainTextEdit>(&page, "reNote");
        // Typing happens at the cursor, so it has to stand behind the existing text for "b" to
        // come last.
        note->moveCursor(QTextCursor::End);
        QTest::keyClicks(note, QStringLiteral("bcd"));
        QCOMPARE(scale.Description(), QString(499, QLatin1Char('a')) + QLatin1Char('b'));
        // Deleting has to work at the limit as well, and brings the text back from 500 to 499.
        QTest::keyClick(note, Qt::Key_Backspace);
        QCOMPARE(scale.Description().size(), 499);
    }

    void logo_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("taken");
        // A KB is 1024 bytes here: 500 * 1024 is 512000 and still accepted, 501 * 1024 is 513024
        // and refused. The limit itself is included.
        QTest::newRow("exactly 500 KB") << qint64(512000) << true;
        QTest::newRow("501 KB") << qint64(513024) << false;
    }

    void logo()
    {
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        // The padded file is a readable picture at either size, so the size alone decides the
        // outcome.
        m_chosenFile = PngFile(dir, QStringLiteral("logo.png"), size);
        QVERIFY(!m_chosenFile.isEmpty());
        TScale scale;
        Stored(scale);
        TFormOneScaleSettings page(&scale);
        page.actLogoAdd->trigger();
        QVERIFY(m_fileFilter.contains(QStringLiteral("*.png")));
        auto *preview = Child<QLabel>(&page, "imgLogo");
        if (taken) {
            QCOMPARE(scale.LogoNewPath(), m_chosenFile);
            QVERIFY(!preview->pixmap().isNull());
            QVERIFY(m_messages.isEmpty());
        } else {
            QVERIFY(scale.LogoNewPath().isEmpty());
            // A refused file must leave no trace: no path, no raised flag and no preview.
            QVERIFY(!scale.WorkstationChanged());
            QVERIFY(preview->pixmap().isNull());
            QCOMPARE(m_messages.size(), 1);
            QCOMPARE(m_messages[0].Kind, TAppMessageKind::Error);
            QCOMPARE(m_messages[0].Text, strtxtFormOneScaleSettings001);
        }
    }

    void brokenLogoIsTakenWithAnError()
    {
        // Switched on first, because the picture's failure is expected in the log and is read back
        // at the end.
        m_session->Data->EnableExceptionLog();
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is no picture");
        file.close();
        m_chosenFile = file.fileName();
        TScale scale;
        Stored(scale);
        TFormOneScaleSettings page(&scale);
        page.actLogoAdd->trigger();
        // The path is kept although the picture cannot be read: the error concerns the preview. A
        // file that is too large is not taken at all.
        QCOMPARE(scale.LogoNewPath(), m_chosenFile);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].Kind, TAppMessageKind::Error);
        QCOMPARE(m_messages[0].Text, strtxtFormOneScaleSettings002);
        QVERIFY(m_session->Data->ExceptionLogText().contains(QStringLiteral("broken.png")));
    }

    void customTemplate()
    {
        TScale scale;
        Stored(scale);
        scale.SetReceiptCustomPath(QStringLiteral("/data/custom_receipt/receipt_7.fr3"));
        // An equal old and new path means that no change of the template is pending.
        scale.SetReceiptCustomNewPath(scale.ReceiptCustomPath());
        TFormOneScaleSettings page(&scale);
        auto *field = Child<QLineEdit>(&page, "beReceiptCustom");

        m_answer = TFormAppMessages::ResultNo;
        page.actReceiptCustomDelete->trigger();
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].Kind, TAppMessageKind::Question);
        QCOMPARE(m_messages[0].Text, strtxtFormOneScaleSettings024);
        // After a No the two paths are still equal, so the scale has nothing to save for its
        // template.
        QCOMPARE(scale.ReceiptCustomNewPath(), scale.ReceiptCustomPath());
        QCOMPARE(field->text(), QStringLiteral("receipt_7.fr3"));

        m_answer = TFormAppMessages::ResultYes;
        page.actReceiptCustomDelete->trigger();
        QVERIFY(scale.ReceiptCustomNewPath().isEmpty());
        QVERIFY(field->text().isEmpty());
        QVERIFY(scale.WorkstationChanged());
        // An empty field asks nothing.
        page.actReceiptCustomDelete->trigger();
        // Still the two questions from above, as there was no template left to delete.
        QCOMPARE(m_messages.size(), 2);

        m_chosenFile = QStringLiteral("/home/user/layouts/weighbridge.fr3");
        page.actReceiptCustomNew->trigger();
        QVERIFY(m_fileFilter.contains(QStringLiteral("*.fr3")));
        QCOMPARE(scale.ReceiptCustomNewPath(), m_chosenFile);
        // The field shows the bare file name, while the scale keeps the full path.
        QCOMPARE(field->text(), QStringLiteral("weighbridge.fr3"));
    }

    void pictureFolder()
    {
        QTemporaryDir dir;
        TScale scale;
        Stored(scale);
        scale.SetCameraPicturesPath(dir.path());
        TFormOneScaleSettings page(&scale);
        // This subfolder is never created. The page takes the path all the same, and the second
        // round below uses the fact that it does not exist.
        m_chosenFolder = dir.path() + QStringLiteral("/snapshots");
        page.actCameraPhotoFolder->trigger();
        QCOMPARE(m_folderStart, dir.path());
        QCOMPARE(scale.CameraPicturesPath(), m_chosenFolder);
        QCOMPARE(Child<QLineEdit>(&page, "bedtCameraPhotoFolder")->text(), m_chosenFolder);
        // A folder that does not exist is not a start; a cancelled choice changes nothing.
        m_chosenFolder.clear();
        page.actCameraPhotoFolder->trigger();
        QVERIFY(m_folderStart.isEmpty());
        QCOMPARE(scale.CameraPicturesPath(), dir.path() + QStringLiteral("/snapshots"));
    }

    void receiptCreator()
    {
        QTemporaryDir program;
        m_programFolder = program.path();
        // Needed because the environment holds a copy of the program folder, which init left
        // empty.
        Install();
        // The first argument expected from the designer call, "-DE", follows from this language
        // id.
        TManagerSettings::Instance()->Settings->SetIdLanguage(3);
        TScale scale;
        Stored(scale);
        TFormOneScaleSettings page(&scale);
        // No designer program: nothing happens.
        page.actReceiptCreator->trigger();
        QVERIFY(m_messages.isEmpty());

        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("repDesigner")));
        const QString script = program.filePath(QStringLiteral("repDesigner/KDReportDesigner"));
        const QString output = program.filePath(QStringLiteral("arguments.txt"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A shell script stands in for the designer and writes its arguments one to a line. It
        // writes to a temporary name and then renames it, so the test cannot see the output file
        // before it is complete.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1.tmp\"\nmv \"%1.tmp\" \"%1\"\n")
                       .arg(output)
                       .toUtf8());
        // Closed before it is started: the content must be on disk, and Linux refuses to run a
        // file that is still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        page.actReceiptCreator->trigger();
        // The script runs as a process of its own, so its output is awaited for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 10000);
        QFile arguments(output);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        // The last line ends with a newline, which would otherwise add an empty argument to the
        // list.
        const QStringList lines = QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{QStringLiteral("-DE"), THelpFunctions::GetReportLocalizationFolder(),
                                     THelpFunctions::GetReportsFolder()}));

        page.SetReadOnly(true);
        QVERIFY(!page.actReceiptCreator->isEnabled());
    }

    void savingChangesExactlyTheEditedKey()
    {
        PrepareSettingsFile();
        // A second scale, and the keys of both in the file, as a workstation has them.
        {
            TObjectList<TScale> &copies = EditCopies();
            auto *added = new TScale();
            added->SetName(QStringLiteral("Weighbridge"));
            added->SetDatabaseChanged(true);
            added->SetWorkstationChanged(true);
            copies.Add(added);
            // Has the keys of the first scale written too, so that both scales are complete in the
            // file. Otherwise the later save would add lines and the comparison by line would not
            // work.
            copies[0]->SetWorkstationChanged(true);
            TResultRec result;
            TManagerScales::Instance()->SaveScales(result);
            QVERIFY2(result.Ok, qPrintable(result.Message));
            // Starts the second round without the copies that were just saved, as if the tool had
            // been closed.
            TManagerScales::Instance()->ClearEditCopies();
        }
        const QStringList before = FileLines();
        const QString rows = ScaleRows();
        QVERIFY(before.join(QString()).contains(QStringLiteral("<ID_2>")));

        // The tool: a page per copy, one font height changed, pages closed, OK.
        TObjectList<TScale> &copies = EditCopies();
        QCOMPARE(copies.Count(), 2);
        QCOMPARE(copies[0]->Id(), 2);
        {
            TFormOneScaleSettings first(copies[0]);
            // This page is opened and closed without an edit; if that marked its scale, further
            // lines of the file could change.
            TFormOneScaleSettings second(copies[1]);
            // setValue sends the same change signal as a user's input, so the page passes 42 on to
            // the scale.
            Child<QSpinBox>(&first, "spFontHeightValue")->setValue(42);
        }
        TResultRec result;
        TManagerScales::Instance()->SaveScales(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(!copies[0]->WorkstationChanged());

        const QStringList after = FileLines();
        // Equal length shows that no key was added or dropped, and it keeps the index in range for
        // both lists below.
        QCOMPARE(after.size(), before.size());
        QStringList changed;
        for (int i = 0; i < after.size(); ++i) {
            if (after[i] != before[i])
                changed << after[i].trimmed();
        }
        QCOMPARE(changed, QStringList{QStringLiteral("<FONT_VALUE_HEIGHT>42</FONT_VALUE_HEIGHT>")});
        TIniXml file(SettingsFile());
        QCOMPARE(file.ReadString(ScaleKeyPath(2, "FONT_VALUE_HEIGHT")), QStringLiteral("42"));
        // The edit touched a setting kept in the file, so the database rows, edit dates included,
        // must be as before.
        QCOMPARE(ScaleRows(), rows);
    }

    void aCopyMarkedModifiedAfterItsPageIsSaved()
    {
        PrepareSettingsFile();
        TObjectList<TScale> &copies = EditCopies();
        auto *added = new TScale();
        added->SetName(QStringLiteral("Platform scale"));
        copies.Add(added);
        TFormOneScaleSettings page(added);
        // Opening a page clears the flags, even for a scale that has no row yet. Marks set before
        // this point would be lost and the scale would not be saved.
        QVERIFY(!added->DatabaseChanged() && !added->WorkstationChanged());
        // The host marks a scale the user has just added, so that it is saved.
        added->SetIsModified(true);
        added->SetDatabaseChanged(true);
        added->SetWorkstationChanged(true);
        TResultRec result;
        // The page is still open during the save and must not interfere with it.
        TManagerScales::Instance()->SaveScales(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // The fresh database's own scale has id 2, so a larger id shows that a new row was made.
        QVERIFY(added->Id() > 2);
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from SCALES where ID = ?"), {added->Id()}).toString(),
                 QStringLiteral("Platform scale"));
        TIniXml file(SettingsFile());
        // Nobody edited this height: 50 is the value a new scale starts with, and a new scale's
        // keys are written with their starting values too.
        QCOMPARE(file.ReadString(ScaleKeyPath(added->Id(), "FONT_VALUE_HEIGHT")), QStringLiteral("50"));
    }
};

QTEST_MAIN(TestOneScaleSettings)
#include "TestOneScaleSettings.moc"
