/*
 * Checks scale settings against the key table from ScaleKeys(): constructor values, setters with
 * their change flags, assignment, and the trip through the XML settings file. The helpers turn a
 * table row into an expected value, a deliberately different value, or a report of differences,
 * and reach the scale through Qt properties looked up by name. A new table row is therefore
 * covered by the loops, but the key count and the stored fixture must be updated with it. Each
 * test builds its own scales, and those that touch files work in a temporary directory, so the
 * order of tests does not matter.
 */
#include "TTestFiles.h"
#include "cItemScale.h"
#include "cServiceScale.h"
#include "uIniXml.h"
#include "uTypes.h"

#include <QFile>
#include <QMetaProperty>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The casts matter: the variant must hold exactly the property's type, because
// keyTableMatchesTheProperties() compares meta types. String keys have no column for a default, so
// a new scale's string properties are expected to be empty.
QVariant NewScaleValue(const TScaleKey &key)
{
    switch (key.Type) {
    case TScaleKeyType::Integer:
        return int(key.NewScale);
    case TScaleKeyType::Boolean:
        return key.NewScale != 0;
    case TScaleKeyType::Float:
        return key.NewScale;
    case TScaleKeyType::String:
        return QString();
    }
    // Reached only for a Type outside the four cases. The invalid variant then fails the meta type
    // comparison instead of passing as a value.
    return {};
}

// Expected value after reading a file that lacks the key, which can differ from the new-scale
// value. Only integer rows carry a number here; for the other types KeyMissing is 0, giving false,
// 0.0 or an empty string.
QVariant KeyMissingValue(const TScaleKey &key)
{
    switch (key.Type) {
    case TScaleKeyType::Integer:
        return int(key.KeyMissing);
    case TScaleKeyType::Boolean:
        return key.KeyMissing != 0;
    case TScaleKeyType::Float:
        return key.KeyMissing;
    case TScaleKeyType::String:
        return QString();
    }
    return {};
}

// A value of the key's type that differs from its new-scale value, different for every key.
QVariant OtherValue(const TScaleKey &key, int index)
{
    switch (key.Type) {
    case TScaleKeyType::Integer:
        // For a new-scale value of 2 at index 5 this gives 107. The index keeps neighbouring keys
        // apart, so two swapped keys show up in a comparison.
        return int(key.NewScale) + 100 + index;
    case TScaleKeyType::Boolean:
        return key.NewScale == 0;
    case TScaleKeyType::Float:
        // A quarter is exact in binary, so the value can survive being written as text and read
        // back without a rounding difference.
        return 1000.25 + index;
    case TScaleKeyType::String:
        // The text holds letters and a sign outside Latin-1, so an encoding mistake in the
        // settings file changes it. The lower-cased key makes it unique per key.
        return QStringLiteral("%1 Łódź €").arg(QString::fromLatin1(key.Key).toLower());
    }
    return {};
}

// A scale whose every stored property differs from a new scale's: counting mode (so normal weighing reads false),
// pictures to disk.
void FillDifferent(TScale &scale)
{
    // The index follows table order, so a key inserted in the middle shifts the integer and float
    // values of the keys behind it, and with them the content expected in the fixture file.
    int index = 0;
    for (const TScaleKey &key : ScaleKeys())
        scale.setProperty(key.Property, OtherValue(key, index++));
    // The mode setters influence one another, so what the loop leaves depends on table order.
    // These calls settle it: counting on, the other two off.
    scale.SetNormalWeighing(false);
    scale.SetCountingWeighing(true);
    scale.SetAutomatWeighing(false);
    // The stored template is the chosen one, as after reading.
    scale.SetReceiptCustomNewPath(scale.ReceiptCustomPath());
}

// Returns an empty string when the table's properties agree. Comparing that with QString() makes a
// failing test print each differing property with both values. Id, name, description, new paths
// and flags need their own checks.
QString Mismatches(const TScale &a, const TScale &b)
{
    QStringList differing;
    for (const TScaleKey &key : ScaleKeys())
        if (a.property(key.Property) != b.property(key.Property))
            differing << QStringLiteral("%1: %2 / %3")
                             .arg(QLatin1String(key.Property), a.property(key.Property).toString(),
                                  b.property(key.Property).toString());
    return differing.join(QStringLiteral("; "));
}

} // namespace

// The scale: its keys, setters, copy and the reading and writing of its keys in the settings file.
class TestItemScale : public QObject
{
    Q_OBJECT
private slots:
    void keyTableMatchesTheProperties()
    {
        QCOMPARE(int(ScaleKeys().size()), 64);
        TScale scale;
        QSet<QString> keys;
        QSet<QString> properties;
        for (const TScaleKey &key : ScaleKeys()) {
            keys.insert(QLatin1String(key.Key));
            properties.insert(QLatin1String(key.Property));
            const int index = scale.metaObject()->indexOfProperty(key.Property);
            // The other tests rely on this check: setProperty() with an undeclared name only
            // creates a dynamic property, which property() would then read back as if all were
            // well.
            QVERIFY2(index >= 0, key.Property);
            const QMetaProperty property = scale.metaObject()->property(index);
            QVERIFY2(property.isWritable(), key.Property);
            QCOMPARE(property.metaType(), NewScaleValue(key).metaType());
            // Only integers have a key-missing value of their own.
            if (key.Type != TScaleKeyType::Integer)
                QCOMPARE(key.KeyMissing, 0.0);
        }
        // A set drops duplicates, so two rows sharing a key or a property would leave 63 entries
        // here although the table still has 64.
        QCOMPARE(keys.size(), 64);
        QCOMPARE(properties.size(), 64);
        QCOMPARE(ScaleKeyPath(7, "ACCURACY"), QStringLiteral("SCALES/ID_7/ACCURACY"));
    }

    void newScale()
    {
        TScale scale;
        QCOMPARE(scale.Id(), 0);
        for (const TScaleKey &key : ScaleKeys())
            QVERIFY2(scale.property(key.Property) == NewScaleValue(key), key.Property);
        // Fixed numbers tie down the table itself; the loop above only shows that scale and table
        // agree, which they also would if both were wrong.
        QCOMPARE(scale.Accuracy(), 2);
        QCOMPARE(scale.FontValueHeight(), 50);
        QVERIFY(scale.NormalWeighing());
        QVERIFY(scale.CameraSavePictureToDB());
        QVERIFY(!scale.DatabaseChanged());
        QVERIFY(!scale.WorkstationChanged());
    }

    // Each row runs its steps on a scale named "Scale A" with its flags clear, then checks the weighing modes as
    // read, the name and the three change flags.
    void settersAndFlags_data()
    {
        // Qt Test runs this before settersAndFlags(), which fetches the columns by the same names
        // and types. A step is "Property=value"; modes lists N, C and A in that order for normal,
        // counting and automatic.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("modes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("database");
        QTest::addColumn<bool>("workstation");
        QTest::addColumn<bool>("modified");
        const QString a = QStringLiteral("Scale A");
        QTest::newRow("counting in normal mode keeps normal")
            << QStringList{"CountingWeighing=1"} << "NC" << a << false << true << true;
        QTest::newRow("automatic clears normal and counting")
            << QStringList{"CountingWeighing=1", "AutomatWeighing=1"} << "A" << a << false << true << true;
        QTest::newRow("normal clears automatic")
            << QStringList{"AutomatWeighing=1", "NormalWeighing=1"} << "N" << a << false << true << true;
        // Automatic has already cleared normal, and counting does not bring it back, so the result
        // is C. In the first row normal was still set, which gives NC.
        QTest::newRow("counting clears automatic, not normal")
            << QStringList{"AutomatWeighing=1", "CountingWeighing=1"} << "C" << a << false << true << true;
        QTest::newRow("clearing a mode changes no other")
            << QStringList{"CountingWeighing=1", "NormalWeighing=0"} << "C" << a << false << true << true;
        // Nothing is set any more, so normal is merely what the getter reports. The stored value
        // did change, hence the flags.
        QTest::newRow("no mode reads as normal")
            << QStringList{"NormalWeighing=0"} << "N" << a << false << true << true;
        QTest::newRow("automatic cleared again reads as normal")
            << QStringList{"AutomatWeighing=1", "AutomatWeighing=0"} << "N" << a << false << true << true;
        QTest::newRow("same value is no change")
            << QStringList{"NormalWeighing=1", "Accuracy=2", "PortCom="} << "N" << a << false << false << false;
        QTest::newRow("strings compare exactly")
            << QStringList{"PortCom=com1", "PortCom=COM1"} << "N" << a << false << true << true;
        QTest::newRow("pictures to the database is not to disk")
            << QStringList{"CameraSavePictureToDB=0"} << "N" << a << false << true << true;
        // Names are compared without surrounding blanks, so this is no change and the old spelling
        // stays. The next row shows that a really different name is stored untrimmed.
        QTest::newRow("same name with blanks")
            << QStringList{"Name=  Scale A \t"} << "N" << a << false << false << false;
        QTest::newRow("new name kept with its blanks") << QStringList{"Name= Scale B "} << "N"
                                                       << " Scale B " << true << false << true;
        QTest::newRow("name in other case") << QStringList{"Name=scale a"} << "N"
                                            << "scale a" << true << false << true;
        // Name and description raise the database flag, the settings above raise the workstation
        // flag, and deleting raises both.
        QTest::newRow("description") << QStringList{"Description=Hall 2"} << "N" << a << true << false << true;
        QTest::newRow("deleted") << QStringList{"IsDeleted=1"} << "N" << a << true << true << true;
        QTest::newRow("deleted again") << QStringList{"IsDeleted=0"} << "N" << a << false << false << false;
    }

    void settersAndFlags()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, modes);
        QFETCH(QString, name);
        QFETCH(bool, database);
        QFETCH(bool, workstation);
        QFETCH(bool, modified);
        TScale scale;
        // Naming the scale raises the database and modified flags itself, so they are cleared
        // afterwards, before the steps run.
        scale.SetName(QStringLiteral("Scale A"));
        scale.SetDatabaseChanged(false);
        scale.SetIsModified(false);
        for (const QString &step : steps) {
            const QString property = step.section(u'=', 0, 0);
            // Takes everything behind the first equals sign untrimmed, which the rows with blanks
            // in the name depend on. "PortCom=" yields an empty value.
            const QString value = step.section(u'=', 1);
            if (property == QLatin1String("IsDeleted"))
                scale.SetIsDeleted(value == QLatin1String("1"));
            else
                QVERIFY2(scale.setProperty(qPrintable(property), value), qPrintable(step));
        }
        QString readModes;
        readModes += scale.NormalWeighing() ? QStringLiteral("N") : QString();
        readModes += scale.CountingWeighing() ? QStringLiteral("C") : QString();
        readModes += scale.AutomatWeighing() ? QStringLiteral("A") : QString();
        QCOMPARE(readModes, modes);
        QCOMPARE(scale.Name(), name);
        QCOMPARE(scale.DatabaseChanged(), database);
        QCOMPARE(scale.WorkstationChanged(), workstation);
        QCOMPARE(scale.IsModified(), modified);
        QCOMPARE(scale.CameraSavePictureToDisk(), !scale.CameraSavePictureToDB());
    }

    void assignCopiesEverything()
    {
        TScale source;
        source.SetId(7);
        source.SetName(QStringLiteral("Scale 7"));
        source.SetDescription(QStringLiteral("Gate"));
        FillDifferent(source);
        source.SetLogoNewPath(QStringLiteral("/tmp/logo.png"));
        // Must follow FillDifferent(), which sets this path to the stored template's path.
        source.SetReceiptCustomNewPath(QStringLiteral("/tmp/receipt.fr3"));
        // The flags are set last because the setters above raise them. The mixed pattern shows
        // whether Assign() copies them or leaves behind what its own changes would raise.
        source.SetDatabaseChanged(false);
        source.SetWorkstationChanged(true);
        source.SetIsModified(false);

        TScale copy;
        // Starts the target in automatic mode, so a mode left over from before the copy would show
        // against the counting source.
        copy.SetAutomatWeighing(true);
        copy.Assign(source);
        QCOMPARE(Mismatches(copy, source), QString());
        QCOMPARE(copy.Id(), 7);
        QCOMPARE(copy.Name(), QStringLiteral("Scale 7"));
        QCOMPARE(copy.Description(), QStringLiteral("Gate"));
        QCOMPARE(copy.LogoNewPath(), QStringLiteral("/tmp/logo.png"));
        QCOMPARE(copy.ReceiptCustomNewPath(), QStringLiteral("/tmp/receipt.fr3"));
        QVERIFY(!copy.DatabaseChanged());
        QVERIFY(copy.WorkstationChanged());
        QVERIFY(!copy.IsModified());

        // A scale without a mode is copied as a normal-weighing one.
        TScale noMode;
        noMode.SetNormalWeighing(false);
        copy.Assign(noMode);
        QVERIFY(copy.NormalWeighing());
        // Tells a stored normal mode from one that is only reported: had nothing been stored,
        // counting would now be the sole mode and normal would read false.
        copy.SetCountingWeighing(true);
        QVERIFY(copy.NormalWeighing());
    }

    // Every key written in order, spelt and encoded as the fixture file has it, and read back the same.
    void writtenFileMatchesTheFixture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.kdx"));
        TScale scale;
        scale.SetId(7);
        FillDifferent(scale);
        TServiceScale service;
        TResultRec result;
        {
            // The inner block ends the life of the file object before the bytes are read from
            // disk.
            TIniXml file(path);
            service.WriteWorkstationSettings(scale, file, result);
        }
        QVERIFY(result.Ok);
        QVERIFY(result.Notice.isEmpty());
        QVERIFY(!scale.WorkstationChanged());
        const QByteArray written = ReadTestFile(path);
        const QByteArray fixture = ReadTestFile(QStringLiteral(QUARVEL_TEST_DATA "/scale_7_settings.kdx"));
        // Without this, an empty fixture would match an empty written file.
        QVERIFY(!fixture.isEmpty());
        QCOMPARE(written, fixture);

        TScale read;
        read.SetId(7);
        service.SettingsFile = path;
        TObjectList<TScale> list;
        // This scale lives on the stack, so it is extracted before the list goes out of scope.
        // Keep checks out of the lines between, since a failing one returns from the function and
        // skips the extraction.
        list.Add(&read);
        service.ReadWorkstationSettings(list);
        list.Extract(&read);
        QCOMPARE(Mismatches(read, scale), QString());
        QVERIFY(!read.WorkstationChanged());
        // Reading a file that already has every key must leave its bytes alone.
        QCOMPARE(ReadTestFile(path), fixture);
    }

    void missingKeysGiveTheKeyMissingValues()
    {
        QTemporaryDir dir;
        TServiceScale service;
        service.SettingsFile = dir.filePath(QStringLiteral("settings.kdx"));
        TObjectList<TScale> list;
        // Nothing happens without a file.
        list.Add(new TScale());
        service.ReadWorkstationSettings(list);
        QVERIFY(!QFileInfo::exists(service.SettingsFile));
        QCOMPARE(list[0]->ShowUnit(), true);

        {
            TIniXml file(service.SettingsFile);
            // Another scale's keys stay its own.
            file.WriteInteger(QStringLiteral("SCALES/ID_8/ACCURACY"), 3);
        }
        list[0]->SetId(9);
        // Gives the scale values that reading has to replace. This also raises the workstation
        // flag, which is not cleared here, so the later check shows that reading resets it.
        FillDifferent(*list[0]);
        list[0]->SetIsModified(false);
        service.ReadWorkstationSettings(list);
        const TScale &scale = *list[0];
        for (const TScaleKey &key : ScaleKeys()) {
            // The component size 0 becomes 1; no weighing mode reads as normal weighing.
            QVariant expected = KeyMissingValue(key);
            if (QByteArray(key.Key) == "ID_COMPONENT_SIZE")
                expected = 1;
            else if (QByteArray(key.Key) == "NORMAL_WEIGHING")
                expected = true;
            QVERIFY2(scale.property(key.Property) == expected, key.Property);
        }
        QVERIFY(scale.NormalWeighing());
        QVERIFY(!scale.WorkstationChanged());
        QVERIFY(!scale.IsModified());
        QCOMPARE(scale.IdMeasurerBaudRate(), 8);
        QCOMPARE(scale.IdMeasurerFlowControl(), 3);
        QCOMPARE(scale.IdMeasurerDataBits(), 4);
        // Reading documented the keys in the file, the logo path right after the accuracy.
        TIniXml file(service.SettingsFile);
        QCOMPARE(file.ReadInteger(QStringLiteral("SCALES/ID_8/ACCURACY"), 0), 3);
        const QByteArray text = ReadTestFile(service.SettingsFile);
        // Missing keys are added as empty elements. Scale 8's ACCURACY holds 3, so the empty form
        // belongs to scale 9.
        QVERIFY(text.indexOf("<ACCURACY/>") < text.indexOf("<LOGO_FILE_PATH/>"));
        QVERIFY(text.indexOf("<LOGO_FILE_PATH/>") < text.indexOf("<LOGO_PRINT/>"));
    }

    void readingModesAndNumbers_data()
    {
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("counting");
        QTest::addColumn<QString>("automat");
        QTest::addColumn<QString>("modes");
        // The file can hold combinations the setters would not leave behind. Automatic wins over
        // the other two, as it does when set.
        QTest::newRow("all three set") << "1"
                                       << "1"
                                       << "1"
                                       << "A";
        QTest::newRow("normal and counting") << "1"
                                             << "1"
                                             << "0"
                                             << "NC";
        QTest::newRow("none") << "0"
                              << "0"
                              << "0"
                              << "N";
        // The stored 0 must replace the constructor's normal mode, otherwise this would read NC.
        QTest::newRow("counting only") << "0"
                                       << "1"
                                       << "0"
                                       << "C";
    }

    void readingModesAndNumbers()
    {
        QFETCH(QString, normal);
        QFETCH(QString, counting);
        QFETCH(QString, automat);
        QFETCH(QString, modes);
        QTemporaryDir dir;
        TServiceScale service;
        service.SettingsFile = dir.filePath(QStringLiteral("settings.kdx"));
        {
            TIniXml file(service.SettingsFile);
            file.WriteString(QStringLiteral("SCALES/ID_4/NORMAL_WEIGHING"), normal);
            file.WriteString(QStringLiteral("SCALES/ID_4/COUNTING_WEIGHING"), counting);
            file.WriteString(QStringLiteral("SCALES/ID_4/AUTOMAT_WEIGHING"), automat);
            // A decimal comma must be accepted and give 0.5.
            file.WriteString(QStringLiteral("SCALES/ID_4/PLOT_VALUE"), QStringLiteral("0,5"));
            // A size other than 0 is kept; only 0 is raised to 1.
            file.WriteString(QStringLiteral("SCALES/ID_4/ID_COMPONENT_SIZE"), QStringLiteral("3"));
        }
        TObjectList<TScale> list;
        list.Add(new TScale());
        list[0]->SetId(4);
        service.ReadWorkstationSettings(list);
        const TScale &scale = *list[0];
        QString readModes;
        readModes += scale.NormalWeighing() ? QStringLiteral("N") : QString();
        readModes += scale.CountingWeighing() ? QStringLiteral("C") : QString();
        readModes += scale.AutomatWeighing() ? QStringLiteral("A") : QString();
        QCOMPARE(readModes, modes);
        QCOMPARE(scale.PlotValue(), 0.5);
        QCOMPARE(scale.IdComponentSize(), 3);
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(TestItemScale)
#include "TestItemScale.moc"
