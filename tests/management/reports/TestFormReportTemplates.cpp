/*
 * Drives the report templates window the way a user would, on a session that gets three stored
 * templates before each test. A test builds the form with a marker object, edits or filters
 * through the grid, triggers actions, and then compares what the grid shows with what the database
 * holds. Edits live in the shared manager's working copy until a save writes them. The marker's
 * Tag goes from 0 to 1 once a save or a refresh has gone through, and messages are taken from the
 * log, which empties it for the next check.
 */
#include "ManagementTestKit.h"
#include "TModelCheck.h"
#include "cManagerReports.h"
#include "frmReportTemplates.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uManagementGrid.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace {

TManagerReports *Reports()
{
    return TManagerReports::Instance();
}

// A stored template root with its author (0: none).
int AddTemplate(TTestSession &session, int id, const QString &name, int author)
{
    // The values are bound, so the apostrophe in "Anna's monthly" needs no escaping. Author 0 is
    // turned into a null integer, which leaves ID_AUTHOR empty instead of pointing at a user 0.
    session.Exec(QStringLiteral("INSERT INTO SERIALIZATION (ID, NAME, VALUE_STR, ITEM_TYPE, ID_AUTHOR) VALUES "
                                "(?, ?, ?, 'ReportTemplate', ?)"),
                 {id, name, name, author ? QVariant(author) : QVariant(QMetaType(QMetaType::Int))});
    return id;
}

// Reads the database and not the grid, so a check can tell an edit that is still pending from one
// that was saved.
QString StoredName(TTestSession &session, int id)
{
    return session.Scalar(QStringLiteral("SELECT NAME FROM SERIALIZATION WHERE ID = ?"), {id}).toString();
}

} // namespace

// The templates window over the working copy: rights per row, the name filter, refresh, delete and save with their
// messages and the change marker.
class TestFormReportTemplates : public TManagementWindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(StartWindows(), qPrintable(m_session->Error()));
        QVERIFY(m_session->Exec(QStringLiteral(
            "INSERT INTO USERS (ID, FIRST_NAME, SURNAME, LOGIN) VALUES (301, 'Anna', 'Nowak', 'anna')")));
        // These three become grid rows 0, 1 and 2 in this order, and the tests address them by
        // that position. Author 1 counts as the current user, 301 is somebody else, and the last
        // has no author.
        AddTemplate(*m_session, 401, QStringLiteral("Mine daily"), 1);
        AddTemplate(*m_session, 402, QStringLiteral("Anna's monthly"), 301);
        AddTemplate(*m_session, 403, QStringLiteral("Nobody's ABC"), 0);
    }

    // Reports() hands out one shared manager, so it is freed after each test; otherwise its
    // working copy and settings could reach the next one.
    void cleanup()
    {
        FreeManagerReports();
        StopWindows();
    }

    // Level 8 reads only; level 9 edits its own and authorless rows; level 10 every row.
    void rightsByLevel_data()
    {
        QTest::addColumn<int>("level");
        // One flag per grid row: own template, Anna's template, template without author.
        QTest::addColumn<QList<bool>>("editable");
        QTest::newRow("level 8") << 8 << QList<bool>{false, false, false};
        QTest::newRow("level 9") << 9 << QList<bool>{true, false, true};
        QTest::newRow("level 10") << 10 << QList<bool>{true, true, true};
    }

    void rightsByLevel()
    {
        QFETCH(int, level);
        QFETCH(QList<bool>, editable);
        // The level is set before the form is built, because the checks expect the actions to
        // reflect it straight after construction.
        m_session->Access.Levels[RightReports] = level;
        TItemObject marker;
        TFormReportTemplates form(nullptr, &marker);
        CheckModels({form.gridTemplates->model()});
        QCOMPARE(form.gridTemplates->model()->rowCount(), 3);
        QCOMPARE(form.actTemplateDel->isEnabled(), level > 8);
        QCOMPARE(form.actTemplateSave->isEnabled(), level > 8);
        // Name and default flag follow the right for the row, while author and creation date stay
        // read-only even at level 10.
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(Editable(form.gridTemplates, row, ReportTemplateColName), editable[row]);
            QCOMPARE(Editable(form.gridTemplates, row, ReportTemplateColIsDefault), editable[row]);
            QVERIFY(!Editable(form.gridTemplates, row, ReportTemplateColIdAuthor));
            QVERIFY(!Editable(form.gridTemplates, row, ReportTemplateColCreationDate));
        }
        QVERIFY(form.gridTemplates->isColumnHidden(ReportTemplateColId));
        QVERIFY(form.gridTemplates->isColumnHidden(ReportTemplateColIsDeleted));
        // The cell itself holds the author's id, 301; only the column's delegate turns it into a
        // name, surname first.
        QCOMPARE(form.gridTemplates->model()->index(1, ReportTemplateColIdAuthor).data().toInt(), 301);
        auto *authors =
            qobject_cast<TLookupDelegate *>(form.gridTemplates->itemDelegateForColumn(ReportTemplateColIdAuthor));
        QVERIFY(authors);
        QCOMPARE(authors->NameOf(form.gridTemplates->model()->index(1, ReportTemplateColIdAuthor)),
                 QStringLiteral("Nowak Anna"));

        // Of the three levels only 9 has both a row that may be deleted and one that may not, so
        // the delete steps run just there.
        if (level != 9)
            return;
        // Another author's template is refused with its message; nothing to delete asks for a row.
        Pick(form.gridTemplates, 1);
        form.actTemplateDel->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Error, strtxtManagerAccessGroup004)});
        form.gridTemplates->setCurrentIndex(QModelIndex());
        form.actTemplateDel->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Error, strtxtDeleteMessage001)});
        Pick(form.gridTemplates, 2);
        form.actTemplateDel->trigger();
        QVERIFY(m_log->Messages.isEmpty());
        // Deleting only flags the node, which is still entry 2 of the working copy. The save then
        // writes IS_DELETED = 1 for 403 and keeps the database row, and the grid goes from three
        // rows to two.
        QCOMPARE(Reports()->TemplatesEdit.At(2)->NodeIsDeleted(), true);
        form.actTemplateSave->trigger();
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT IS_DELETED FROM SERIALIZATION WHERE ID = 403")), QVariant(1));
        QCOMPARE(marker.Tag, 1);
        QCOMPARE(form.gridTemplates->model()->rowCount(), 2);
    }

    // Typed text is wrapped in "%" on both sides unless it begins with one.
    void nameFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("rows");
        // Lower-case "abc" has to find "Nobody's ABC", so matching ignores case. With "%abc" the
        // end stays fixed, and the name still matches because it ends in those letters.
        QTest::newRow("anywhere") << "abc"
                                  << "%abc%" << 1;
        QTest::newRow("as typed") << "%abc"
                                  << "%abc" << 1;
        QTest::newRow("from the start") << "mine"
                                        << "%mine%" << 1;
    }

    void nameFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QFETCH(int, rows);
        TItemObject marker;
        TFormReportTemplates form(nullptr, &marker);
        form.gridTemplates->FilterRow()->SetFilterText(ReportTemplateColName, typed);
        QCOMPARE(form.gridTemplates->Proxy()->ColumnPattern(ReportTemplateColName), pattern);
        QCOMPARE(form.gridTemplates->model()->rowCount(), rows);
    }

    // Refresh drops unsaved edits and marks a change; closing without saving marks nothing.
    void refreshDropsEdits()
    {
        TItemObject marker;
        {
            // The inner block destroys the first form before the checks, so the count of 0 shows
            // that the working copy does not outlive its window.
            TFormReportTemplates form(nullptr, &marker);
            Set(form.gridTemplates, 0, ReportTemplateColName, QStringLiteral("Edited"));
            form.actClose->trigger();
        }
        QCOMPARE(marker.Tag, 0);
        QCOMPARE(Reports()->TemplatesEdit.Count(), 0);

        TFormReportTemplates form(nullptr, &marker);
        Set(form.gridTemplates, 0, ReportTemplateColName, QStringLiteral("Edited"));
        // No name contains "zzz", so this filter empties the grid. Three rows after the refresh
        // mean that it clears the filter along with the edits.
        form.gridTemplates->FilterRow()->SetFilterText(ReportTemplateColName, QStringLiteral("zzz"));
        form.actTemplateRefresh->trigger();
        QCOMPARE(marker.Tag, 1);
        QCOMPARE(form.gridTemplates->model()->rowCount(), 3);
        QCOMPARE(form.gridTemplates->model()->index(0, ReportTemplateColName).data().toString(),
                 QStringLiteral("Mine daily"));
        QCOMPARE(StoredName(*m_session, 401), QStringLiteral("Mine daily"));
    }

    // A blank name is refused with the message, its row focused, nothing written; a good save stores the names.
    void saveBlankNameFocusesItsRow()
    {
        TItemObject marker;
        TFormReportTemplates form(nullptr, &marker);
        form.show();
        Set(form.gridTemplates, 0, ReportTemplateColName, QStringLiteral("Renamed"));
        // Two spaces count as blank. The edit in row 0 is valid, yet it must not reach the
        // database either: one bad row stops the whole save.
        Set(form.gridTemplates, 2, ReportTemplateColName, QStringLiteral("  "));
        // Row 0 is made current so that landing on row 2 can only come from the refused save.
        Pick(form.gridTemplates, 0);
        form.actTemplateSave->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtManagerReports048)});
        QCOMPARE(form.gridTemplates->CurrentSourceRow(), 2);
        QCOMPARE(StoredName(*m_session, 401), QStringLiteral("Mine daily"));
        QCOMPARE(marker.Tag, 0);

        // Row 0 is not typed again: the refused save keeps its pending "Renamed", and the next
        // save stores it.
        Set(form.gridTemplates, 2, ReportTemplateColName, QStringLiteral("Named again"));
        Set(form.gridTemplates, 1, ReportTemplateColIsDefault, true);
        form.actTemplateSave->trigger();
        QVERIFY(m_log->Messages.isEmpty());
        QCOMPARE(StoredName(*m_session, 401), QStringLiteral("Renamed"));
        QCOMPARE(StoredName(*m_session, 403), QStringLiteral("Named again"));
        QCOMPARE(m_session->Scalar(QStringLiteral("SELECT IS_DEFAULT FROM SERIALIZATION WHERE ID = 402")), QVariant(1));
        QCOMPARE(marker.Tag, 1);
        QVERIFY(!Reports()->TemplatesDataSource.Modified());
    }
};

QTEST_MAIN(TestFormReportTemplates)
#include "TestFormReportTemplates.moc"
