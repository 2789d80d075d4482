/*
 * Tests TWeightingAttribTypeValue and the functions AttrValueText(), AttrValueParams() and
 * AttrValueFromQuery(), largely through tables: a slot ending in _data supplies the rows, and the
 * slot of the same name runs once for each. Only the database slot opens a TTestSession; the
 * others need just the message catalogue. The default locale and the loaded texts belong to the
 * whole process, so they are put back after a change: the locale by cleanup(), the texts by the
 * language slot itself.
 */
#include "TTestSession.h"
#include "cItemWeightingType.h"
#include "cManagerLanguages.h"
#include "dmLang.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// The value of a weighing attribute: change detection and its handler, the text form per data type and locale, the
// short name, and the trip of every data type through the value columns of the embedded database.
class TestAttributeValue : public QObject
{
    Q_OBJECT

private slots:
    // The object goes at once, but the texts it loaded stay. textForm_data() depends on that,
    // since it copies the yes and no texts into its rows.
    void initTestCase() { TFormResources catalogue; }
    // Runs after each row, a failed one included, so a locale set by textForm() does not reach the
    // next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void settingAValue_data()
    {
        QTest::addColumn<QVariant>("held");
        QTest::addColumn<QVariant>("set");
        QTest::addColumn<bool>("changed");
        QTest::newRow("the same integer") << QVariant(5) << QVariant(5) << false;
        // Numbers compare by value even when their types differ, while the text "5" over the
        // number 5 further down counts as a change.
        QTest::newRow("5 over 5.0") << QVariant(5.0) << QVariant(5) << false;
        QTest::newRow("null over null") << QVariant() << QVariant() << false;
        // Null is not the same as 0: a first entry of 0 has to be noticed.
        QTest::newRow("0 over null") << QVariant() << QVariant(0) << true;
        QTest::newRow("text 5 over 5") << QVariant(5) << QVariant(QStringLiteral("5")) << true;
        QTest::newRow("another text") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("b")) << true;
    }

    void settingAValue()
    {
        QFETCH(QVariant, held);
        QFETCH(QVariant, set);
        QFETCH(bool, changed);
        // The tare flag decides only whether the handler is called, not whether the value counts
        // as modified. For "0 over null" both passes end modified, but only the second one calls
        // the handler.
        for (const bool hasTare : {false, true}) {
            TWeightingAttribTypeValue value;
            value.SetHasTare(hasTare);
            value.SetAttrValue(held);
            // Putting in the held value can itself set the mark, so it is cleared before the step
            // under test.
            value.SetIsModified(false);
            QList<QVariant> seen;
            // Set only after the held value is in, so that the first assignment is not counted. It
            // reads the value back from the sender, which shows that the new value is already
            // stored when the handler runs.
            value.OnValueChanged = [&seen](TWeightingAttribTypeValue *sender) { seen << sender->AttrValue(); };
            value.SetAttrValue(set);
            QCOMPARE(value.IsModified(), changed);
            QCOMPARE(seen.size(), changed && hasTare ? 1 : 0);
            if (!seen.isEmpty())
                QCOMPARE(seen.first(), set);
        }
        // With the tare flag and no handler nothing is called.
        TWeightingAttribTypeValue alone;
        alone.SetHasTare(true);
        alone.SetAttrValue(7);
        QCOMPARE(alone.AttrValue(), QVariant(7));
    }

    void copyDefinitionKeepsIdAndValue()
    {
        // The definition gets a value in each field checked below, so a field left out of the copy
        // would show. Id, value and handler of the target have to survive.
        TWeightingAttribType attribute;
        attribute.SetIdWeightingType(3);
        attribute.SetIdAttributeType(305);
        attribute.SetIdDictDataType(21);
        attribute.SetIdKind(301);
        attribute.SetName(QStringLiteral("Vehicle"));
        attribute.SetHasTare(true);
        TWeightingAttribTypeValue value;
        value.TItemDBBase::SetId(44);
        value.SetAttrValue(12);
        int calls = 0;
        value.OnValueChanged = [&calls](TWeightingAttribTypeValue *) { ++calls; };
        value.CopyDefinition(attribute);
        QCOMPARE(value.Id(), 44);
        QCOMPARE(value.AttrValue(), QVariant(12));
        // Setting 12 over null had marked the value as modified, so this shows that the copy ends
        // with the mark cleared.
        QVERIFY(!value.IsModified());
        QCOMPARE(value.IdWeightingType(), 3);
        QCOMPARE(value.IdAttributeType(), 305);
        QCOMPARE(value.IdDictDataType(), 21);
        QCOMPARE(value.IdKind(), 301);
        QCOMPARE(value.Name(), QStringLiteral("Vehicle"));
        QVERIFY(value.HasTare());
        // The copy switched the tare flag on while a handler was in place; without a new value
        // that must not call it.
        QCOMPARE(calls, 0);
        TWeightingAttribTypeValue other;
        other.CopyDefinition(attribute);
        other.SetAttrValue(1);
        QCOMPARE(calls, 0); // the handler stays with its own object

        // 21 characters are the longest name kept whole. The 22 letters below are cut to 18 plus
        // three dots, which makes 21 again.
        value.SetName(QString(21, QLatin1Char('x')));
        QCOMPARE(value.ShortName(), QString(21, QLatin1Char('x')));
        value.SetName(QStringLiteral("abcdefghijklmnopqrstuv"));
        QCOMPARE(value.ShortName(), QStringLiteral("abcdefghijklmnopqr..."));
        QCOMPARE(value.property("ShortName").toString().size(), 21);
    }

    void textForm_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        const QDate day(2026, 3, 9);
        const QTime time(14, 5, 7);
        for (const QString &name : {QStringLiteral("pl_PL"), QStringLiteral("en_US"), QStringLiteral("de_DE")}) {
            const QLocale locale(name);
            const QByteArray tag = name.toLatin1();
            QString longTime = locale.timeFormat(QLocale::LongFormat);
            // Takes the time-zone part and the blanks before it out of the pattern: "HH:mm:ss t"
            // becomes "HH:mm:ss". The expected times are then made with the rest.
            longTime.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
            // Null has to give an empty text for each of the 12 codes from 11 to 22.
            for (int dataType = 11; dataType <= 22; ++dataType)
                QTest::newRow(tag + " null " + QByteArray::number(dataType)) << name << dataType << QVariant() << "";
            QTest::newRow(tag + " integer") << name << 11 << QVariant(-42) << "-42";
            // Decimals show two places with the locale's decimal sign and no thousands separator:
            // 1234.567 is 1234.57 in en_US and 1234,57 in de_DE.
            QTest::newRow(tag + " decimal 3")
                << name << 12 << QVariant(3.0) << QStringLiteral("3") + locale.decimalPoint() + QStringLiteral("00");
            QTest::newRow(tag + " decimal -1.5")
                << name << 12 << QVariant(-1.5) << QStringLiteral("-1") + locale.decimalPoint() + QStringLiteral("50");
            QTest::newRow(tag + " decimal 1234.567")
                << name << 12 << QVariant(1234.567) << QStringLiteral("1234") + locale.decimalPoint() + "57";
            QTest::newRow(tag + " date") << name << 13 << QVariant(day) << locale.toString(day, QLocale::ShortFormat);
            // Day 0, 1899-12-30, and a date before it count as no date and give an empty text.
            QTest::newRow(tag + " date on day 0") << name << 13 << QVariant(QDate(1899, 12, 30)) << "";
            QTest::newRow(tag + " date before day 0") << name << 13 << QVariant(QDate(1850, 1, 1)) << "";
            // With midnight as its time, a date and time shows the date alone; midnight as a plain
            // time, below, shows nothing.
            QTest::newRow(tag + " whole day")
                << name << 14 << QVariant(QDateTime(day, QTime(0, 0))) << locale.toString(day, QLocale::ShortFormat);
            QTest::newRow(tag + " date and time")
                << name << 14 << QVariant(QDateTime(day, time))
                << locale.toString(day, QLocale::ShortFormat) + " " + locale.toString(time, longTime.trimmed());
            QTest::newRow(tag + " time") << name << 15 << QVariant(time) << locale.toString(time, longTime.trimmed());
            QTest::newRow(tag + " midnight") << name << 15 << QVariant(QTime(0, 0)) << "";
            QTest::newRow(tag + " dictionary item") << name << 16 << QVariant(7) << "7";
            QTest::newRow(tag + " element text") << name << 21 << QVariant(QStringLiteral("ACME")) << "ACME";
            QTest::newRow(tag + " text") << name << 18 << QVariant(QStringLiteral("Żółw")) << "Żółw";
            QTest::newRow(tag + " yes from 1") << name << 19 << QVariant(1) << strtxtBoolAsTextTrue;
            QTest::newRow(tag + " no from 0") << name << 19 << QVariant(0) << strtxtBoolAsTextFalse;
            QTest::newRow(tag + " yes from true") << name << 19 << QVariant(true) << strtxtBoolAsTextTrue;
            QTest::newRow(tag + " no from false") << name << 19 << QVariant(false) << strtxtBoolAsTextFalse;
            // Files and pictures have no text form, whatever the value holds.
            QTest::newRow(tag + " file") << name << 20 << QVariant(5) << "";
            QTest::newRow(tag + " picture") << name << 22 << QVariant(QStringLiteral("x")) << "";
        }
    }

    void textForm()
    {
        QFETCH(QString, locale);
        QFETCH(int, dataType);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        // Has to come before the text is asked for, because the text follows the default locale at
        // that moment.
        QLocale::setDefault(QLocale(locale));
        TWeightingAttribTypeValue attribute;
        attribute.SetIdDictDataType(dataType);
        attribute.SetAttrValue(value);
        const QString shown = attribute.property("AttrValueAsString").toString();
        QCOMPARE(shown, text);
        // No time-zone text.
        QVERIFY(!shown.contains(QStringLiteral("UTC")) && !shown.contains(QStringLiteral("CET")));
    }

    void yesAndNoFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        // The words are written out here instead of being taken from the catalogue, so a wrong
        // text in the catalogue shows.
        QTest::newRow("Polish") << int(LanguagePolish) << "Tak"
                                << "Nie";
        QTest::newRow("English") << int(LanguageEnglish) << "Yes"
                                 << "No";
        QTest::newRow("German") << int(LanguageGerman) << "Ja"
                                << "Nein";
    }

    void yesAndNoFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        {
            // The dispatcher is declared first because the resources hold on to it; this way it is
            // destroyed after them.
            TLangDispatcher dispatcher;
            TFormResources resources(&dispatcher);
            dispatcher.SetActiveLanguage(language);
            // Numbers and booleans have to give the same word: 1 and true the yes, 0 and false the
            // no.
            for (const QVariant &value : {QVariant(1), QVariant(true), QVariant(0), QVariant(false)})
                QCOMPARE(AttrValueText(19, value), value.toBool() ? yes : no);
        }
        // The texts of the last language would otherwise stay for the tests that follow, so the
        // languages are freed and the catalogue is loaded anew without a dispatcher.
        FreeManagerLanguages();
        TFormResources restored;
    }

    void valueColumnsOnTheDatabase_data()
    {
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("readBack");
        QTest::newRow("integer") << 11 << QVariant(-42) << QVariant(-42);
        // The third decimal is lost on the trip: 1.237 comes back as 1.24.
        QTest::newRow("decimal rounded") << 12 << QVariant(1.237) << QVariant(1.24);
        QTest::newRow("decimal null") << 12 << QVariant() << QVariant();
        QTest::newRow("date") << 13 << QVariant(QDate(2026, 3, 9)) << QVariant(QDate(2026, 3, 9));
        QTest::newRow("date and time") << 14 << QVariant(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)))
                                       << QVariant(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)));
        QTest::newRow("time") << 15 << QVariant(QTime(14, 5, 7)) << QVariant(QTime(14, 5, 7));
        QTest::newRow("dictionary item") << 16 << QVariant(305) << QVariant(305);
        // An id of 0 means no item, so it is stored as null and reads back as invalid; the same
        // holds for elements.
        QTest::newRow("dictionary item 0") << 16 << QVariant(0) << QVariant();
        QTest::newRow("short text stripped") << 17 << QVariant(QStringLiteral("  Łódź ")) << QVariant("Łódź");
        // 500 times a letter that takes two bytes in UTF-8: a limit counted in bytes instead of
        // characters would cut or refuse it.
        QTest::newRow("long text") << 18 << QVariant(QString(500, QChar(0x17C)))
                                   << QVariant(QString(500, QChar(0x17C)));
        QTest::newRow("yes") << 19 << QVariant(true) << QVariant(true);
        QTest::newRow("no") << 19 << QVariant(false) << QVariant(false);
        QTest::newRow("element") << 21 << QVariant(7) << QVariant(7);
        QTest::newRow("element 0") << 21 << QVariant(0) << QVariant();
        // Neither files nor pictures have a value column here, so the 5 must leave all ten columns
        // null.
        QTest::newRow("file") << 20 << QVariant(5) << QVariant();
        QTest::newRow("picture") << 22 << QVariant(5) << QVariant();
    }

    void valueColumnsOnTheDatabase()
    {
        QFETCH(int, dataType);
        QFETCH(QVariant, value);
        QFETCH(QVariant, readBack);
        // Each row gets a new database, so the table can be created every time and never has to be
        // dropped.
        TTestSession session;
        QVERIFY2(session.IsValid(), qPrintable(session.Error()));
        // The column types are the schema's own domains, so the values meet the limits that the
        // schema sets for them.
        QVERIFY2(session.Exec(QStringLiteral(
                     "create table SCRATCH_VALUES (VALUE_INTEGER D_VALUE_INTEGER, VALUE_FLOAT D_VALUE_FLOAT, "
                     "VALUE_DATE D_VALUE_DATE, VALUE_DATETIME D_VALUE_DATETIME, VALUE_TIME D_VALUE_TIME, "
                     "VALUE_ID_DICT_ITEM D_VALUE_ID_DICT_ITEM, VALUE_TEXT_100 D_VALUE_TEXT_100, "
                     "VALUE_TEXT_500 D_VALUE_TEXT_500, VALUE_BOOLEAN D_VALUE_BOOLEAN, "
                     "VALUE_ID_ELEMENT D_VALUE_ID_ELEMENT)")),
                 qPrintable(session.Failure()));
        const TDbParams params = AttrValueParams(dataType, value);
        // The list covers all ten columns whatever the data type; those the type does not use have
        // to be bound as null.
        QCOMPARE(params.size(), 10);
        QStringList names;
        for (const auto &[name, bound] : params)
            names << name;
        // The queries are declared after the session and so end before it frees the connection.
        QSqlQuery insert(TConnectionFb::Instance()->Connection());
        // Columns and placeholders come from the same list and cannot drift apart: names A and B
        // give "(A, B) values (:A, :B)".
        QVERIFY(insert.prepare(QStringLiteral("insert into SCRATCH_VALUES (%1) values (:%2)")
                                   .arg(names.join(QStringLiteral(", ")), names.join(QStringLiteral(", :")))));
        BindDbValues(insert, params);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        QSqlQuery select(TConnectionFb::Instance()->Connection());
        QVERIFY(select.exec(QStringLiteral("select * from SCRATCH_VALUES")));
        QVERIFY(select.next());
        // Counts the columns that hold something. A value must land in one column only, and a
        // missing value in none, so a type that also wrote to a neighbouring column would fail
        // here.
        int filled = 0;
        for (const QString &name : names)
            filled += select.value(name).isNull() ? 0 : 1;
        QCOMPARE(filled, readBack.isValid() ? 1 : 0);
        const QVariant read = AttrValueFromQuery(select, dataType);
        // Compared first, so that a null read as 0 or as an empty text does not pass for a missing
        // value.
        QCOMPARE(read.isValid(), readBack.isValid());
        // Decimals are compared as doubles, where QCOMPARE allows a tiny difference; 1.24 has no
        // exact binary form.
        if (readBack.metaType() == QMetaType::fromType<double>())
            QCOMPARE(read.toDouble(), readBack.toDouble());
        else if (readBack.isValid())
            QCOMPARE(read, readBack);
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so the code that moc makes for it has to
// be included after it.
QTEST_MAIN(TestAttributeValue)
#include "TestAttributeValue.moc"
