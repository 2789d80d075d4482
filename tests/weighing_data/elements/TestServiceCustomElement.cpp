/*
 * Saves, loads and deletes elements through the element manager and checks the outcome on both
 * sides: the objects in memory and the rows that SQL reads back. Each test gets its own session
 * with a seeded vehicle type and its own temporary directory, so no test depends on another's rows
 * or files. A typical test builds a vehicle, changes some values, files or pictures, saves it and
 * compares the result record, the ids and the modified flags with the tables. Tests of a failed
 * save take a snapshot with State just before it and expect the same snapshot after it. Write
 * failures inside stored procedures are produced by patching the procedures and switching the
 * refusal on and off.
 */
#include "ElementTestKit.h"
#include "cDataSourceFiles.h"
#include "cServiceCustomElement.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uMessageKeys.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

using namespace ElementKit;

namespace {

TManagerCustomElement *Manager()
{
    return TManagerCustomElement::Instance();
}

// The defaulted comparison is memberwise, so comparing two lists of these covers their length,
// their order and each id and flag. A row added or dropped by a failed save would show up as well
// as a changed one.
struct TRowState
{
    // In the second entry of a State list this carries the element's deleted flag as 1 or 0, not
    // an id.
    int Id;
    bool Modified;
    bool operator==(const TRowState &) const = default;
};

// The element's id and flags, then every value's, file's and picture's id and flag.
QList<TRowState> State(const TCustomElement &element)
{
    // A new vehicle that was changed but not saved starts the list with {0, true} and {0, false}.
    // The deleted flag has an entry of its own, so a save that fails but leaves the element marked
    // as deleted would still break the comparison.
    QList<TRowState> state = {{element.Id(), element.IsModified()}, {element.IsDeleted() ? 1 : 0, false}};
    for (const TItemDBBase *row : element.ListAttributeValues)
        state.append({row->Id(), row->IsModified()});
    for (const TItemDBBase *row : element.ListFiles)
        state.append({row->Id(), row->IsModified()});
    for (const TItemDBBase *row : element.ListPictures)
        state.append({row->Id(), row->IsModified()});
    return state;
}

} // namespace

// Saving, loading and deleting elements with their values, files and pictures on a fresh database, and the element
// procedures behind them.
class TestServiceCustomElement : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Holds the local files that tests add to elements. SaveElement still needs such a file after
    // AddFile has taken its path, as vanishedLocalFileFailsTheSave shows, so the directory has to
    // stay until the last save of a test.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Turns the single value that a query yields into an int, so it also serves to read a flag or
    // an integer column. A null becomes 0 here, so where null and 0 must be told apart the tests
    // use Scalar and isNull instead.
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

    // The number of bytes in the content matters to callers that check the stored size: "document"
    // gives 8 and "second file" gives 11.
    QString LocalFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir->filePath(name);
        WriteTestFile(path, content);
        return path;
    }

    // A stored vehicle with a plate, a tare, a document and a photo.
    std::unique_ptr<TCustomElement> StoredVehicle(const QString &name)
    {
        auto element = NewVehicle(name);
        element->ListAttributeValues.At(RowPlate)->SetAttrValue(QStringLiteral("KR 12345"));
        element->ListAttributeValues.At(RowTare)->SetAttrValue(7.5);
        TResultRec result;
        Manager()->AddFile(*element, LocalFile(QStringLiteral("doc.txt"), "document"), result);
        // AddFile and AddPicture append to their lists, so the first one added is at index 0.
        // Neither call is told the slot, so the attribute type is set on the row afterwards and
        // before the save.
        element->ListFiles.At(0)->SetIdAttributeType(DocumentsType);
        Manager()->AddPicture(*element, WritePicture(m_dir->filePath(QStringLiteral("photo.jpg"))), result);
        element->ListPictures.At(0)->SetIdAttributeType(PhotosType);
        Manager()->SaveElement(*element, result);
        // QVERIFY expands to a plain return and can't be used in a function that returns a value.
        // A failed save is therefore only logged, and the caller gets the unsaved element; the
        // tests notice it by their own checks of the id or the rows.
        if (!result.Ok)
            qWarning() << result.Message;
        return element;
    }

    // Makes a write procedure answer -1 while the session's context variable of its name is '1'.
    bool RefuseWhileAsked(const QString &procedure, const QString &header)
    {
        // The stored source holds the body without the parameter lists, which is why the caller
        // has to pass the input header and the statement below spells out the return values.
        QString source = m_session
                             ->Scalar(QStringLiteral("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
                                                     "where RDB$PROCEDURE_NAME = ?"),
                                      {procedure})
                             .toString();
        // The first BEGIN opens the body, behind the variable declarations, which must stay in
        // front of any statement. A missing or empty source also ends here, because indexOf then
        // gives -1.
        const qsizetype begin = source.indexOf(QLatin1String("BEGIN"));
        if (begin < 0)
            return false;
        // BEGIN has five letters, so the check lands directly behind it and runs before the body's
        // own statements. EXIT then leaves the procedure with nothing written. While the variable
        // is unset or '0' the comparison isn't true and the procedure works as before.
        source.insert(begin + 5, QStringLiteral("\n  IF (RDB$GET_CONTEXT('USER_SESSION', '%1') = '1') THEN\n"
                                                "  BEGIN\n    STATUS = -1;\n    NEW_ID = 0;\n    EXIT;\n  END")
                                     .arg(procedure));
        // The alter statement needs AS between the header and the body. It is added only where the
        // source that was read doesn't already start with it, since a second one would be a syntax
        // error.
        if (!source.trimmed().startsWith(QLatin1String("AS"), Qt::CaseInsensitive))
            source.prepend(QStringLiteral("AS\n"));
        // Run as it stands: a prepared statement would take the body's ":NAME" for placeholders.
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        // One call of arg with three texts fills the markers in a single pass, so a percent sign
        // followed by a digit inside the procedure's source isn't taken for a marker.
        if (query.exec(QStringLiteral("alter procedure %1 (%2) returns (STATUS INTEGER, NEW_ID INTEGER) %3")
                           .arg(procedure, header, source)))
            return true;
        qWarning() << query.lastError().text();
        return false;
    }

    // The variable is named after the procedure because that is the name the inserted check asks
    // for. USER_SESSION variables belong to the connection, so the setting outlasts the
    // transaction that made it and reaches the following saves until it is set to '0'.
    void SetRefuse(const QString &procedure, bool refuse)
    {
        // The casts give the two parameters a definite type, which a bare placeholder in a
        // function argument doesn't have. A failing QVERIFY returns from this helper only: the
        // test is marked as failed but its body goes on.
        QVERIFY(m_session->Exec(
            QStringLiteral("select rdb$set_context('USER_SESSION', cast(? as varchar(63)), cast(? as varchar(10))) "
                           "from rdb$database"),
            {procedure, refuse ? QStringLiteral("1") : QStringLiteral("0")}));
    }

private slots:
    void initTestCase()
    {
        // The texts that the data functions read.
        TFormResources catalogue;
    }

    // The order counts: the vehicle type is seeded through the session, so the session has to be
    // valid first. A check that fails here keeps the test body from running.
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QVERIFY2(SeedVehicleType(*m_session), qPrintable(m_session->Failure()));
        m_dir = std::make_unique<QTemporaryDir>();
    }

    // QtTest also calls this after a failed test, so the next test starts without leftovers. The
    // elements are locals of the test functions and are gone by this time.
    void cleanup()
    {
        m_session.reset();
        m_dir.reset();
    }

    // An empty column name, not a number, marks a value that must leave all ten value columns
    // null.
    void valueColumns_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("value");
        // The column that holds the value (-1: none) and what it holds.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");

        QTest::newRow("integer") << int(RowCount) << QVariant(5) << "VALUE_INTEGER" << QVariant(5);
        // Decimals are stored with two places, so 1.237 is expected back as 1.24.
        QTest::newRow("decimal rounded") << int(RowTare) << QVariant(1.237) << "VALUE_FLOAT" << QVariant(1.24);
        QTest::newRow("empty decimal") << int(RowTare) << QVariant() << "" << QVariant();
        // For dictionary and element attributes 0 means that nothing is chosen. It is stored as
        // null, never as a reference to an item or element with id 0. The integer case above has
        // no such rule.
        QTest::newRow("dictionary 0") << int(RowKind) << QVariant(0) << "" << QVariant();
        QTest::newRow("dictionary item") << int(RowKind) << QVariant(11) << "VALUE_ID_DICT_ITEM" << QVariant(11);
        QTest::newRow("element 0") << int(RowOwner) << QVariant(0) << "" << QVariant();
        QTest::newRow("text trimmed") << int(RowPlate) << QVariant(QStringLiteral("  KR 1 \t")) << "VALUE_TEXT_100"
                                      << QVariant(QStringLiteral("KR 1"));
        QTest::newRow("long text") << int(RowNotes) << QVariant(QStringLiteral(" note ")) << "VALUE_TEXT_500"
                                   << QVariant(QStringLiteral("note"));
        // The value false has to be stored as a value of its own, since null means that the
        // question was never answered.
        QTest::newRow("yes/no") << int(RowChecked) << QVariant(false) << "VALUE_BOOLEAN" << QVariant(false);
        QTest::newRow("date") << int(RowSince) << QVariant(QDate(2024, 2, 29)) << "VALUE_DATE"
                              << QVariant(QDate(2024, 2, 29));
        // Files and pictures live in tables of their own, so a value set on their slot attribute
        // must not reach any value column.
        QTest::newRow("file slot") << int(RowDocuments) << QVariant(QStringLiteral("x")) << "" << QVariant();
        QTest::newRow("picture slot") << int(RowPhotos) << QVariant(1) << "" << QVariant();
    }

    void valueColumns()
    {
        QFETCH(int, row);
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        auto element = NewVehicle(QStringLiteral("Truck"));
        TElemAttribTypeValue *attribute = element->ListAttributeValues.At(row);
        attribute->SetAttrValue(value);
        // Sets the flag by hand so that the row is written in each case, also where the value set
        // may not count as a change, such as the null of "empty decimal". The id check below needs
        // that row.
        attribute->SetIsModified(true);
        TResultRec result;
        Manager()->SaveElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // The attribute got the id of its new row from the save, and the query below finds the row
        // by it. The flag is cleared with it, so a further save would have nothing to write.
        QVERIFY(attribute->Id() > 300);
        QVERIFY(!attribute->IsModified());

        const QStringList columns = {"VALUE_INTEGER",    "VALUE_FLOAT",       "VALUE_DATE",     "VALUE_DATETIME",
                                     "VALUE_TIME",       "VALUE_TEXT_100",    "VALUE_TEXT_500", "VALUE_BOOLEAN",
                                     "VALUE_ID_ELEMENT", "VALUE_ID_DICT_ITEM"};
        // Reads all ten columns and not just the expected one, so a value that lands in a second
        // column as well is noticed.
        for (const QString &name : columns) {
            const QVariant read = m_session->Scalar(
                QStringLiteral("select %1 from ELEM_ATTR_VALUES where ID = ? and ID_ELEMENT = ?").arg(name),
                {attribute->Id(), element->Id()});
            if (name != column) {
                QVERIFY2(read.isNull(), qPrintable(name));
                continue;
            }
            // Compares in the type of the expected value, because the driver may return a column
            // in another type. Integers and texts meet as strings, such as "5" with "5"; doubles
            // get the fuzzy comparison of QCOMPARE.
            if (stored.typeId() == QMetaType::Double)
                QCOMPARE(read.toDouble(), stored.toDouble());
            else if (stored.typeId() == QMetaType::QDate)
                QCOMPARE(read.toDate(), stored.toDate());
            else if (stored.typeId() == QMetaType::Bool)
                QCOMPARE(read.toBool(), stored.toBool());
            else
                QCOMPARE(read.toString(), stored.toString());
        }
    }

    void onlyChangedRowsAreWritten()
    {
        auto element = NewVehicle(QStringLiteral("Truck"));
        TResultRec result;
        Manager()->SaveElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int id = element->Id();
        QVERIFY(id > 300);
        // The vehicle's attributes haven't been touched yet, so the first save writes the element
        // row alone.
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_ATTR_VALUES")), 0);
        QVERIFY(!element->IsElementModified());

        // The element row stays as it is; the one value goes in under the stored id, and its update keeps its row.
        TElemAttribTypeValue *plate = element->ListAttributeValues.At(RowPlate);
        plate->SetAttrValue(QStringLiteral("KR 1"));
        Manager()->SaveElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Code tells what the save did: 1 here, where the value is inserted, and 2 below, where
        // the same value is updated. deleteUnusedElement expects 3.
        QCOMPARE(result.Code, 1);
        const int plateId = plate->Id();
        plate->SetAttrValue(QStringLiteral("KR 2"));
        Manager()->SaveElement(*element, result);
        QCOMPARE(result.Code, 2);
        QCOMPARE(plate->Id(), plateId);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_ATTR_VALUES where ID_ELEMENT = ?"), {id}), 1);
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select VALUE_TEXT_100 from ELEM_ATTR_VALUES where ID = ?"), {plateId}),
            QVariant(QStringLiteral("KR 2")));
        // Both saves changed a value only. An EDIT_DATE that is still null shows that neither of
        // them updated the element row along the way.
        QVERIFY(m_session->Scalar(QStringLiteral("select EDIT_DATE from ELEMENTS where ID = ?"), {id}).isNull());
    }

    // A new element has its row written also when its own flag was cleared (an editor filling its controls does
    // that); its changed value goes in under the new id.
    void newElementIsWrittenWhateverItsFlag()
    {
        auto element = NewVehicle(QStringLiteral("Truck"));
        // The id is still 0, so the value changed on the next line has no element row to point to.
        // If the save went by the flag alone, it would skip that row and the value would have no
        // owner.
        element->SetIsModified(false);
        element->ListAttributeValues.At(RowPlate)->SetAttrValue(QStringLiteral("KR 1"));
        TResultRec result;
        Manager()->SaveElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int id = element->Id();
        QVERIFY(id > 300);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENTS where ID = ? and NAME = 'Truck'"), {id}), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_ATTR_VALUES where ID_ELEMENT = ?"), {id}), 1);
    }

    void newElementWithTwoFiles()
    {
        auto element = NewVehicle(QStringLiteral("Truck"));
        TResultRec result;
        Manager()->AddFile(*element, LocalFile(QStringLiteral("a.txt"), "first"), result);
        Manager()->AddFile(*element, LocalFile(QStringLiteral("b.pdf"), "second file"), result);
        QCOMPARE(result.Code, 1);
        for (TFile *file : element->ListFiles)
            file->SetIdAttributeType(DocumentsType);
        // The spaces at both ends have to be gone in the stored row, which is expected to hold
        // "signed".
        element->ListFiles.At(1)->SetDescription(QStringLiteral("  signed  "));
        Manager()->SaveElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(element->Id() > 300);
        for (const TFile *file : element->ListFiles) {
            QVERIFY(file->Id() > 300);
            QVERIFY(!file->IsModified());
        }
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_FILES where ID_ELEMENT = ? and ID_ATTRIBUTE_TYPE = ?"),
                       {element->Id(), DocumentsType}),
                 2);
        const int second = element->ListFiles.At(1)->Id();
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select FILE_VALUE from ELEM_FILES where ID = ?"), {second}).toByteArray(),
            QByteArray("second file"));
        QCOMPARE(m_session->Scalar(QStringLiteral("select DESCRIPTION from ELEM_FILES where ID = ?"), {second}),
                 QVariant(QStringLiteral("signed")));
        QCOMPARE(m_session->Scalar(QStringLiteral("select FILE_SIZE from ELEM_FILES where ID = ?"), {second}).toInt(),
                 11);

        // An update without content keeps the stored one.
        element->ListFiles.At(1)->SetDescription(QStringLiteral("checked"));
        Manager()->SaveElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select FILE_VALUE from ELEM_FILES where ID = ?"), {second}).toByteArray(),
            QByteArray("second file"));
    }

    // One case for each table that a save writes to. Each makes a different row fail while changes
    // at all the other levels are waiting too.
    void refusedRowRollsBack_data()
    {
        QTest::addColumn<QString>("level");
        QTest::newRow("element") << "element";
        QTest::newRow("value") << "value";
        QTest::newRow("file") << "file";
        QTest::newRow("picture") << "picture";
    }

    void refusedRowRollsBack()
    {
        QFETCH(QString, level);
        // Both procedures are patched before the vehicle is stored. That is harmless, since
        // neither refuses anything until SetRefuse asks for it, so the first save below still
        // succeeds.
        QVERIFY(
            RefuseWhileAsked(QStringLiteral("ELEM_FILES_INSERT_UPDATE"),
                             QStringLiteral("ID INTEGER, ID_ELEMENT INTEGER, ID_ATTRIBUTE_TYPE INTEGER, "
                                            "DESCRIPTION VARCHAR(500), IS_DELETED SMALLINT, ID_USER INTEGER, "
                                            "NAME VARCHAR(255), FILE_SIZE INTEGER, FILE_VALUE BLOB SUB_TYPE BINARY")));
        // The alter statement replaces the whole declaration, so this header must repeat the
        // parameters in their existing order and with their types. The picture procedure takes two
        // more than the file procedure, for the size and content of the thumbnail.
        QVERIFY(
            RefuseWhileAsked(QStringLiteral("ELEMENT_PICTURE_INSERT_UPDATE"),
                             QStringLiteral("ID INTEGER, ID_ELEMENT INTEGER, ID_ATTRIBUTE_TYPE INTEGER, "
                                            "DESCRIPTION VARCHAR(500), IS_DELETED SMALLINT, ID_USER INTEGER, "
                                            "NAME VARCHAR(255), FILE_SIZE INTEGER, FILE_MINI_SIZE INTEGER, "
                                            "FILE_VALUE BLOB SUB_TYPE BINARY, FILE_MINI_VALUE BLOB SUB_TYPE BINARY")));
        // A stored vehicle, renamed, with a new value, file and picture and a changed stored file.
        auto element = StoredVehicle(QStringLiteral("Truck"));
        QVERIFY(element->Id() > 300);
        const int id = element->Id();
        element->SetName(QStringLiteral("Lorry"));
        element->ListAttributeValues.At(RowCount)->SetAttrValue(3);
        element->ListFiles.At(0)->SetDescription(QStringLiteral("changed"));
        TResultRec result;
        Manager()->AddFile(*element, LocalFile(QStringLiteral("c.txt"), "third"), result);
        element->ListFiles.At(1)->SetIdAttributeType(DocumentsType);
        Manager()->AddPicture(*element, WritePicture(m_dir->filePath(QStringLiteral("p2.jpg"))), result);
        element->ListPictures.At(1)->SetIdAttributeType(PhotosType);

        QString message;
        int code = 0;
        if (level == QLatin1String("element")) {
            // The rival's name differs from "Lorry" by a leading space and by case, and both have
            // the same element type. The save must still take them for duplicates. The error code
            // is then the id of the element being saved.
            QVERIFY(m_session->Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) "
                                                   "values (400, ' lorry', 301)")));
            message = FormatMessage(strtxtServiceCustomElement001, QStringLiteral("Lorry"));
            code = id;
        } else if (level == QLatin1String("value")) {
            // Puts a row for the Count attribute into the table behind the object's back, so the
            // new Count value collides with it. That value has no id yet, which is why the
            // expected code stays 0.
            QVERIFY(m_session->Exec(QStringLiteral("insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE) "
                                                   "values (400, ?, 301)"),
                                    {id}));
            message = FormatMessage(strtxtServiceCustomElement002, QStringLiteral("Count"));
        } else if (level == QLatin1String("file")) {
            // The procedure refuses the first file it is called for. That is the changed doc.txt
            // at index 0, not the new c.txt, so the message names doc.txt and the code is its
            // stored id.
            SetRefuse(QStringLiteral("ELEM_FILES_INSERT_UPDATE"), true);
            message = FormatMessage(strtxtServiceCustomElement003, QStringLiteral("doc.txt"));
            code = element->ListFiles.At(0)->Id();
        } else {
            SetRefuse(QStringLiteral("ELEMENT_PICTURE_INSERT_UPDATE"), true);
            message = FormatMessage(strtxtServiceCustomElement004, QStringLiteral("photo.jpg"));
            // Without this change the stored photo wouldn't be written at all, and the refusal
            // would name the new p2.jpg, which has no id.
            element->ListPictures.At(0)->SetDescription(QStringLiteral("changed"));
            code = element->ListPictures.At(0)->Id();
        }
        // Taken after the branches because the picture case still changes a flag. The pending
        // changes are part of the snapshot: after the failed save the rows must still count as
        // modified and the new ones must still have id 0.
        const QList<TRowState> before = State(*element);
        Manager()->SaveElement(*element, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, message);
        QCOMPARE(result.Code, code);
        QCOMPARE(State(*element), before);
        // The database has to be back at what StoredVehicle wrote: the old name, one file and one
        // picture, whichever level failed.
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from ELEMENTS where ID = ?"), {id}),
                 QVariant(QStringLiteral("Truck")));
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_FILES")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_PICTURES")), 1);

        // With the cause gone, the next save writes everything.
        SetRefuse(QStringLiteral("ELEM_FILES_INSERT_UPDATE"), false);
        SetRefuse(QStringLiteral("ELEMENT_PICTURE_INSERT_UPDATE"), false);
        // The colliding rows are marked as deleted and not removed, which shows that the duplicate
        // checks pass over deleted rows. In the cases that inserted no such row these updates
        // match nothing.
        QVERIFY(m_session->Exec(QStringLiteral("update ELEMENTS set IS_DELETED = 1 where ID = 400")));
        QVERIFY(m_session->Exec(QStringLiteral("update ELEM_ATTR_VALUES set IS_DELETED = 1 where ID = 400")));
        // Saves the same object again without repeating any edit. This works only because the
        // failed save left its ids and flags alone.
        Manager()->SaveElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(!element->IsElementModified());
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_FILES where ID_ELEMENT = ?"), {id}), 2);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_PICTURES where ID_ELEMENT = ?"), {id}), 2);
        QCOMPARE(Count(QStringLiteral("select VALUE_INTEGER from ELEM_ATTR_VALUES where ID = ?"),
                       {element->ListAttributeValues.At(RowCount)->Id()}),
                 3);
    }

    void joinsTheCallersTransaction()
    {
        auto element = NewVehicle(QStringLiteral("Truck"));
        element->ListAttributeValues.At(RowPlate)->SetAttrValue(QStringLiteral("KR 1"));
        {
            // The save runs inside this outer scope, so its success is provisional. The element
            // has a new id within the block, but the caller can still undo everything.
            TTransactionScope caller;
            TResultRec result;
            Manager()->SaveElement(*element, result);
            QVERIFY2(result.Ok, qPrintable(result.Message));
            QVERIFY(element->Id() > 300);
            caller.Rollback();
        }
        // The objects follow the rollback: ids return to 0 and the flags are set again. If they
        // kept their new ids, the next save would try to update rows that don't exist.
        QCOMPARE(element->Id(), 0);
        QVERIFY(element->IsModified());
        QCOMPARE(element->ListAttributeValues.At(RowPlate)->Id(), 0);
        QVERIFY(element->ListAttributeValues.At(RowPlate)->IsModified());
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENTS where ID > 300")), 0);
    }

    void vanishedLocalFileFailsTheSave()
    {
        auto element = NewVehicle(QStringLiteral("Truck"));
        TResultRec result;
        const QString path = LocalFile(QStringLiteral("gone.txt"), "content");
        Manager()->AddFile(*element, path, result);
        element->ListFiles.At(0)->SetIdAttributeType(DocumentsType);
        QVERIFY(QFile::remove(path));
        const QList<TRowState> before = State(*element);
        Manager()->SaveElement(*element, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceCustomElement006, QStringLiteral("gone.txt")));
        // One unreadable file undoes the whole save, so the new element keeps id 0 and has no row
        // either.
        QCOMPARE(State(*element), before);
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEMENTS where ID > 300")), 0);

        // Deleted before it was ever saved, it no longer needs its file.
        Manager()->DeleteFile(*element, 0, result);
        // The element itself is still new and is written now. The deleted file never had a row, so
        // there is nothing to mark as deleted and the file table stays empty.
        Manager()->SaveElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_FILES")), 0);
    }

    void deleteUnusedElement()
    {
        auto element = StoredVehicle(QStringLiteral("Truck"));
        const int id = element->Id();
        TResultRec result;
        Manager()->DeleteElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, 3);
        // An empty notice tells a real deletion from the deactivation that a used element gets
        // instead.
        QVERIFY(result.Notice.isEmpty());
        QVERIFY(element->IsDeleted());
        QCOMPARE(Count(QStringLiteral("select IS_DELETED from ELEMENTS where ID = ?"), {id}), 1);
        for (const char *table : {"ELEM_ATTR_VALUES", "ELEM_FILES", "ELEM_PICTURES"}) {
            // Deletion only marks rows, so they must still be there. This check comes first
            // because the count of 0 below would also hold for a table without rows.
            QVERIFY(Count(QStringLiteral("select count(*) from %1 where ID_ELEMENT = ?").arg(table), {id}) > 0);
            QCOMPARE(Count(QStringLiteral("select count(*) from %1 where ID_ELEMENT = ? and IS_DELETED = 0").arg(table),
                           {id}),
                     0);
        }
    }

    void deleteUsedElementDeactivatesIt()
    {
        auto element = StoredVehicle(QStringLiteral("Truck"));
        const int id = element->Id();
        // A weighing with an attribute value that points to the vehicle is what makes the vehicle
        // count as used.
        QVERIFY(m_session->Exec(QStringLiteral("insert into WEIGHTINGS (ID, WEIGHT_NBR) values (301, '1')")));
        QVERIFY(m_session->Exec(QStringLiteral("insert into WEIGHT_ATTR_VALUES (ID, ID_WEIGHTING, ID_ATTRIBUTE_TYPE, "
                                               "VALUE_ID_ELEMENT) values (301, 301, 1, ?)"),
                                {id}));
        TResultRec result;
        Manager()->DeleteElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Notice, strtxtDeactivationMessage002);
        QVERIFY(!element->IsDeleted());
        // Reads two flags at once: active adds 1 and deleted adds 10, so 1 would be an untouched
        // element, 10 an inactive deleted one and 0 one that is inactive but not deleted.
        QCOMPARE(Count(QStringLiteral("select IS_ACTIVE + 10 * IS_DELETED from ELEMENTS where ID = ?"), {id}), 0);

        // It keeps its tare, texts, files and pictures, and gains no rows for the values it never had.
        QCOMPARE(Count(QStringLiteral("select count(*) from ELEM_ATTR_VALUES where ID_ELEMENT = ? and IS_DELETED = 0"),
                       {id}),
                 2);
        TCustomElement reloaded;
        reloaded.SetId(id);
        Manager()->LoadElement(reloaded, result);
        QVERIFY(result.Ok);
        QVERIFY(!reloaded.IsActive());
        QCOMPARE(reloaded.ListAttributeValues.At(RowPlate)->AttrValue().toString(), QStringLiteral("KR 12345"));
        QCOMPARE(reloaded.ListAttributeValues.At(RowTare)->AttrValue().toDouble(), 7.5);
        QCOMPARE(reloaded.ListFiles.Count(), 1);
        QCOMPARE(reloaded.ListPictures.Count(), 1);
        // 13 selects the tare here. The lookup still answers for a deactivated element.
        Manager()->GetElementAttributeValue(id, 13, result);
        QCOMPARE(result.Value.toDouble(), 7.5);
    }

    void loading()
    {
        auto element = StoredVehicle(QStringLiteral("Truck"));
        // An id is all that LoadElement needs; the name, type and lists come from the database.
        TCustomElement loaded;
        loaded.SetId(element->Id());
        TResultRec result;
        Manager()->LoadElement(loaded, result);
        QVERIFY(result.Ok);
        QCOMPARE(loaded.Name(), QStringLiteral("Truck"));
        QCOMPARE(loaded.IdElementType(), VehicleType);
        QVERIFY(!loaded.IsElementModified());
        // Every attribute comes back, set or not.
        QCOMPARE(loaded.ListAttributeValues.Count(), 10);
        const auto value = [&loaded](int row) { return loaded.ListAttributeValues.At(row)->AttrValue(); };
        // An attribute without a stored value has id 0. Numbers and references then load as 0,
        // while yes/no and file slots load as null, so "no" and "not answered" stay apart.
        QCOMPARE(loaded.ListAttributeValues.At(RowCount)->Id(), 0);
        QCOMPARE(value(RowCount), QVariant(0));
        QCOMPARE(value(RowKind), QVariant(0));
        QCOMPARE(value(RowOwner), QVariant(0));
        QVERIFY(value(RowChecked).isNull());
        QVERIFY(value(RowDocuments).isNull());
        QCOMPARE(value(RowTare).toDouble(), 7.5);
        QCOMPARE(loaded.ListAttributeValues.At(RowOwner)->IdKind(), 1);

        // The stored thumbnail, not the picture.
        QCOMPARE(loaded.ListPictures.Count(), 1);
        const TFilePicture *picture = loaded.ListPictures.At(0);
        QCOMPARE(picture->Image().size(), QSize(100, 75));
        QCOMPARE(picture->ThumbnailSize(), int(picture->PictureBytes.size()));
        QCOMPARE(picture->IdAttributeType(), PhotosType);
        QCOMPARE(loaded.ListFiles.At(0)->Name(), QStringLiteral("doc.txt"));
        QCOMPARE(loaded.ListFiles.At(0)->FileSize(), 8);
        // A loaded file has no local source. Its content stays in the database, and
        // newElementWithTwoFiles shows that an update without content keeps it.
        QVERIFY(loaded.ListFiles.At(0)->FilePath().isEmpty());
    }

    void filesOnlyForTypesWithFileSlots()
    {
        QVERIFY(m_session->Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) "
                                               "values (301, 'ACME', 1)")));
        QVERIFY(
            m_session->Exec(QStringLiteral("insert into ELEM_FILES (ID, ID_ELEMENT, NAME) values (301, 301, 'a')")));
        QVERIFY(m_session->Exec(QStringLiteral("insert into ELEM_PICTURES (ID, ID_ELEMENT, NAME) "
                                               "values (301, 301, 'b')")));
        TCustomElement loaded;
        loaded.SetId(301);
        TResultRec result;
        Manager()->LoadElement(loaded, result);
        QVERIFY(result.Ok);
        // The element type has four attributes. The file and picture rows inserted above do exist,
        // yet both lists must stay empty.
        QCOMPARE(loaded.ListAttributeValues.Count(), 4);
        QCOMPARE(loaded.ListAttributeValues.At(0)->AttrValue(), QVariant(QStringLiteral("")));
        QVERIFY(loaded.ListFiles.IsEmpty());
        QVERIFY(loaded.ListPictures.IsEmpty());
    }

    void tareLookup()
    {
        auto element = NewVehicle(QStringLiteral("Truck"));
        TResultRec result;
        Manager()->SaveElement(*element, result);
        QVERIFY(result.Ok);
        Manager()->GetElementAttributeValue(element->Id(), 13, result);
        QVERIFY(result.Ok);
        // A missing value isn't an error: the call succeeds with a null value. Only the element id
        // 0 further down makes it fail, so callers have to look at both Ok and Value.
        QVERIFY(result.Value.isNull());

        element->ListAttributeValues.At(RowTare)->SetAttrValue(1.237);
        Manager()->SaveElement(*element, result);
        Manager()->GetElementAttributeValue(element->Id(), 13, result);
        QVERIFY(result.Ok);
        QCOMPARE(result.Value.toDouble(), 1.24);

        Manager()->GetElementAttributeValue(0, 13, result);
        QVERIFY(!result.Ok);
    }
};

// Supplies main and runs the private slots, pairing each one with its _data function. The moc
// include that follows is needed because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestServiceCustomElement)
#include "TestServiceCustomElement.moc"
