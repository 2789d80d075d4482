/*
 * Checks a grid with a filter row from typed text to shown rows. Text entered in a filter cell is
 * wrapped into a LIKE pattern and kept by the proxy, which either matches the rows itself or, for
 * a source with its own query, hands the pattern and the sort on. The tests build small dictionary
 * lists, put a source over them and read the result back through the grid's model, so they see
 * what a user would see. Further tests cover closing an editor whose row vanishes, row colours,
 * the "No data" text and the edit right the proxy lays over the source's flags.
 */
#include "TFakeAccessCheck.h"
#include "TModelCheck.h"
#include "cDataSourceDictionaries.h"
#include "cItemDictionary.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridModelBase.h"
#include "uGridQueryFilter.h"
#include "uGridStyles.h"
#include "uGridView.h"
#include "uLikeMatch.h"
#include "uNoDataText.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <memory>

namespace {

// A source that filters and sorts itself: it records what the grid hands it.
class TQuerySource : public QStandardItemModel, public TGridQueryFilter
{
public:
    // Column 0 gets no items; the tests read column 1 only. Only "alpha" contains "al", so a proxy
    // that filtered for itself would be noticed by its row count.
    TQuerySource()
        : QStandardItemModel(2, 2)
    {
        setItem(0, 1, new QStandardItem(QStringLiteral("beta")));
        setItem(1, 1, new QStandardItem(QStringLiteral("alpha")));
    }
    // The second column holds at most ten characters.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The limit travels as header data, so a filter text can be measured against it before the
        // query sees it: "alphabetical" has 12 characters and is too long for 10.
        if (role == TGridModelBase::MaxLengthRole && orientation == Qt::Horizontal && section == 1)
            return 10;
        return QStandardItemModel::headerData(section, orientation, role);
    }
    void SetColumnPattern(int column, const QString &pattern) override
    {
        // The pattern is inserted last because arg() looks for place markers in the text built so
        // far. A percent sign inside the pattern, as in "%al", is therefore never taken for a
        // marker.
        Log << QStringLiteral("pattern %1 %2").arg(column).arg(pattern);
    }
    void ClearFilter() override { Log << QStringLiteral("clear"); }
    void SetSort(int column, Qt::SortOrder order) override
    {
        // The order is logged as Qt's number, 0 for ascending and 1 for descending, so a
        // descending sort of column 1 reads "sort 1 1".
        Log << QStringLiteral("sort %1 %2").arg(column).arg(int(order));
    }
    // Calls stand here in the order they came. The test compares the whole list at once, so a
    // missing, repeated or swapped call fails it.
    QStringList Log;
};

// Returns a new object that the callers here pass straight to a list. Author 0 stands for a row
// without an author.
TDictionary *MakeDictionary(int id, const QString &name, int author = 0)
{
    auto *dictionary = new TDictionary;
    dictionary->SetId(id);
    dictionary->SetName(name);
    dictionary->SetIdAuthor(author);
    // Cleared after the other setters, so the row starts unmodified whatever they did to the flag.
    // The row style test needs this for its plain row, which must have no background.
    dictionary->SetIsModified(false);
    return dictionary;
}

// Reads through the model it is given: the grid's model yields the rows left by the filter, in
// their sorted order. Comparing the list thus checks both which rows are shown and their sequence.
QStringList ShownNames(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, DictColName).data().toString();
    return names;
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// its namesake, which runs once per row.
class TestGridView : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFormResources> m_catalogue;

private slots:
    void initTestCase() { m_catalogue = std::make_unique<TFormResources>(); }
    // Qt Test calls init before each test function and again before each data row, whereas
    // initTestCase runs once for the whole class.
    void init() { FailOnForeignEditors(); }

    // A text with a percent sign of its own is left alone, so "%ab" does not turn into "%%ab%". An
    // empty text stays empty and so means no filter, instead of becoming "%%". The wrap mode is
    // stored as int and cast back in the test.
    void wrapsTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("wrap");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("both") << "ab" << int(TFilterWrap::Both) << "%ab%";
        QTest::newRow("percent kept") << "%ab" << int(TFilterWrap::Both) << "%ab";
        QTest::newRow("empty") << "" << int(TFilterWrap::Both) << "";
        QTest::newRow("front") << "ab" << int(TFilterWrap::Front) << "%ab";
        QTest::newRow("as typed") << "ab" << int(TFilterWrap::AsTyped) << "ab";
    }
    void wrapsTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(int, wrap);
        QFETCH(QString, pattern);
        QCOMPARE(WrapFilterText(typed, TFilterWrap(wrap)), pattern);
    }

    // The rules these rows fix: case is ignored, Polish letters included; a pattern is tied to the
    // start of the text but open at its end, so "ab" finds "abc" and not "xabc"; "%" stands for a
    // run of characters that may be empty; "_" stands for exactly one.
    void matchesLikePatterns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("other case") << "Abc"
                                    << "aB" << true;
        QTest::newRow("polish letters") << "ŁÓDŹ"
                                        << "łódź" << true;
        QTest::newRow("polish lower in upper") << "żółw"
                                               << "%ÓŁ%" << true;
        QTest::newRow("implied end") << "abc"
                                     << "ab" << true;
        QTest::newRow("from the start") << "xabc"
                                        << "ab" << false;
        QTest::newRow("front percent anywhere") << "xabc"
                                                << "%ab" << true;
        QTest::newRow("front percent at end") << "xab"
                                              << "%ab" << true;
        QTest::newRow("underscore one") << "a1c"
                                        << "a_c" << true;
        QTest::newRow("underscore needs one") << "ac"
                                              << "a_c" << false;
        QTest::newRow("percent empty run") << "ac"
                                           << "a%c" << true;
        // "%x" can stop at the first X, after which the second "%" has to stretch over "bX" before
        // "c" fits the last character.
        QTest::newRow("percent backtracks") << "aXbXc"
                                            << "%x%c" << true;
        QTest::newRow("no match") << "abc"
                                  << "%d%" << false;
        // An empty pattern sets no condition, which is why emptying a filter cell brings the rows
        // back.
        QTest::newRow("empty pattern") << "abc"
                                       << "" << true;
        QTest::newRow("empty text") << ""
                                    << "%a%" << false;
    }
    void matchesLikePatterns()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(LikeMatches(text, pattern), matches);
    }

    // Typing into a cell filters the rows, the cell shows the wrapped pattern, and a refresh clears filters and sort.
    void filterRowFiltersAndRefreshClears()
    {
        // The source holds a pointer to the list and the grid works on the source. Locals are
        // destroyed in reverse order, so declaring them list, source, grid keeps each alive as
        // long as its user.
        TObjectList<TDictionary> list;
        list.Add(MakeDictionary(301, QStringLiteral("Kraków")));
        list.Add(MakeDictionary(302, QStringLiteral("Łódź")));
        list.Add(MakeDictionary(303, QStringLiteral("Gdańsk")));
        TDataSourceDictionaries source(&list);
        TGridView grid;
        grid.SetSourceModel(&source);
        grid.SetIdColumns({DictColId});
        // Turns this column's filter cell into a combo box, which the cast further down depends
        // on.
        grid.FilterRow()->SetCheckColumn(DictColIsActive);
        CheckModels({grid.model()});
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(grid.isColumnHidden(DictColId));

        // The cast gives null if the cell is another kind of widget, and QVERIFY then ends the
        // test before the pointer is used.
        auto *cell = qobject_cast<QLineEdit *>(grid.FilterRow()->FilterCell(DictColName));
        QVERIFY(cell);
        QCOMPARE(cell->placeholderText(), strtxtFiltering);
        cell->setFocus();
        QTest::keyClicks(cell, QStringLiteral("ÓD"));
        // Return applies the typed text. "ÓD" becomes "%ÓD%", which fits "Łódź" regardless of
        // case; in "Kraków" the ó is followed by w, and "Gdańsk" has no ó.
        QTest::keyClick(cell, Qt::Key_Return);
        QCOMPARE(cell->text(), QStringLiteral("%ÓD%"));
        QCOMPARE(ShownNames(*grid.model()), QStringList{QStringLiteral("Łódź")});

        // A null string removes the condition on this column, so the three rows are back before
        // the next filter is tried.
        grid.FilterRow()->SetFilterText(DictColName, QString());
        QCOMPARE(grid.model()->rowCount(), 3);

        // Changes the object behind the source without telling the grid. The filter chosen next
        // has to read the current value, and the other two rows count as active by default.
        list.At(1)->SetIsActive(false);
        auto *check = qobject_cast<QComboBox *>(grid.FilterRow()->FilterCell(DictColIsActive));
        QVERIFY(check);
        check->setCurrentIndex(2); // "No"
        // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so
        // the test sends the signal itself.
        emit check->activated(2);
        QCOMPARE(ShownNames(*grid.model()), QStringList{QStringLiteral("Łódź")});

        // Ascending order would put "Gdańsk" first. Finding "Kraków" first after the reset shows
        // that the sort was dropped as well as the filter.
        grid.sortByColumn(DictColName, Qt::AscendingOrder);
        grid.ClearFiltersAndSort();
        QCOMPARE(check->currentIndex(), 0);
        // Section -1 means that no column carries the sort arrow.
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);
        QCOMPARE(ShownNames(*grid.model()),
                 (QStringList{QStringLiteral("Kraków"), QStringLiteral("Łódź"), QStringLiteral("Gdańsk")}));
    }

    // No value is longer than its column, so a filter that needs more characters than the column holds finds no
    // row and the grid says "No data"; "%" does not count, "_" does. The cell keeps the text as typed.
    void filterLongerThanItsColumnFindsNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("rows");
        // Exactly as long as the column allows, so each row below sits at the limit or just past
        // it.
        const QString name(100, QLatin1Char('n'));
        QTest::newRow("longer") << name + QStringLiteral("nnn") << QLatin1Char('%') + name + QStringLiteral("nnn%")
                                << 0;
        // The wrapped pattern is 102 characters long, but the two percent signs need no character
        // in the value, which leaves 100 and still fits.
        QTest::newRow("exactly as long") << name << QLatin1Char('%') + name + QLatin1Char('%') << 1;
        // The typed text already has percent signs, so it is not wrapped again; 100 of its 104
        // characters count.
        QTest::newRow("own wildcards") << QStringLiteral("%%") + name + QStringLiteral("%%")
                                       << QStringLiteral("%%") + name + QStringLiteral("%%") << 1;
        QTest::newRow("one more character") << QStringLiteral("%") + name + QStringLiteral("x%")
                                            << QStringLiteral("%") + name + QStringLiteral("x%") << 0;
        // "_" is no percent sign, so the text is still wrapped, and it demands one character more:
        // 1 + 100 = 101, over the limit.
        QTest::newRow("one more of any") << QStringLiteral("_") + name
                                         << QStringLiteral("%_") + name + QStringLiteral("%") << 0;
    }
    void filterLongerThanItsColumnFindsNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QFETCH(int, rows);
        TObjectList<TDictionary> list;
        list.Add(MakeDictionary(301, QString(100, QLatin1Char('n'))));
        list.Add(MakeDictionary(302, QStringLiteral("other")));
        TDataSourceDictionaries source(&list);
        TGridView grid;
        grid.SetSourceModel(&source);
        // Asked of the grid's model, not of the source: the limit has to come through the proxy
        // for the rows below to mean anything.
        QCOMPARE(TGridModelBase::MaxLengthOf(grid.model(), DictColName), 100);
        grid.FilterRow()->SetFilterText(DictColName, typed);
        QCOMPARE(qobject_cast<QLineEdit *>(grid.FilterRow()->FilterCell(DictColName))->text(), pattern);
        // The proxy keeps the pattern as shown in the cell even when it is too long to match, so
        // cell and proxy agree.
        QCOMPARE(grid.Proxy()->ColumnPattern(DictColName), pattern);
        QCOMPARE(grid.model()->rowCount(), rows);
        // This is the text the grid holds ready, not a sign that it is being painted; it is the
        // same for the data rows that leave one row visible.
        QCOMPARE(grid.NoDataText(), strtxtNoData);
    }

    // An editor open with the focus when its row goes (the source reloads, or the filter hides the row it has just
    // written) closes quietly: the view that opened it lets it go, and the commit its delegate sends on losing the
    // focus reaches no view. The write that hid the row stays; a reload drops the text being typed.
    void editorWhoseRowGoesClosesQuietly_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::newRow("source reloads") << true;
        QTest::newRow("filter hides the row") << false;
    }
    // Both data rows open the same editor with the same new text and differ only in what makes the
    // row go: a reload before the commit, or the commit itself.
    void editorWhoseRowGoesClosesQuietly()
    {
        QFETCH(bool, reload);
        TObjectList<TDictionary> list;
        list.Add(MakeDictionary(301, QStringLiteral("Kraków")));
        list.Add(MakeDictionary(302, QStringLiteral("Łódź")));
        TDataSourceDictionaries source(&list);
        TGridView grid;
        grid.SetSourceModel(&source);
        // The windows give their text columns delegates of their own.
        grid.setItemDelegateForColumn(DictColName, new QStyledItemDelegate(&grid));
        grid.resize(600, 300);
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        // Becomes "%Kra%" and leaves "Kraków" as the only row. A new name without "Kra" will drop
        // it from the view as soon as it is written.
        grid.FilterRow()->SetFilterText(DictColName, QStringLiteral("Kra"));
        const QModelIndex cell = grid.model()->index(0, DictColName);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        // The editor belongs to the view and may be deleted while the test still refers to it.
        // QPointer turns null in that case, where a plain pointer would dangle.
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("Gdańsk"));
        if (reload)
            source.DataChanged();
        else
            QTest::keyClick(editor, Qt::Key_Return);
        // Enter commits and closes on the next turn of the event loop.
        QTest::qWait(50);
        // Either outcome counts as closed: the editor already deleted, or hidden and waiting for
        // deletion.
        QVERIFY(!editor || !editor->isVisible());
        // False means that the view has no open editor left to commit.
        QVERIFY(!grid.CommitEdit());
        // After a reload the typed text is lost, so "Kraków" stays and still fits the filter: one
        // row. After Return the list holds "Gdańsk", which fits "%Kra%" no more than "Łódź" does:
        // no rows.
        QCOMPARE(list.At(0)->Name(), reload ? QStringLiteral("Kraków") : QStringLiteral("Gdańsk"));
        QCOMPARE(grid.model()->rowCount(), reload ? 1 : 0);
    }

    // A source with its own query gets the patterns and the sort; the proxy passes its rows unchanged. A pattern
    // longer than the column reaches the query as one that finds nothing and fits the column's parameter.
    void queryFilterSourceGetsPatternsAndSort()
    {
        TQuerySource source;
        TGridView grid;
        grid.SetSourceModel(&source);
        // With this mode "al" becomes "%al", without a percent sign at the end.
        grid.FilterRow()->SetColumnWrap(1, TFilterWrap::Front);
        grid.FilterRow()->SetFilterText(1, QStringLiteral("al"));
        grid.sortByColumn(1, Qt::DescendingOrder);
        // Both rows remain although "beta" does not fit "%al": the proxy leaves the choice to the
        // source, which here only logs it.
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("beta"));
        grid.FilterRow()->SetFilterText(1, QStringLiteral("alphabetical"));
        // The proxy keeps what the user typed. Only the source receives the substitute made of
        // underscores, each of which requires one character.
        QCOMPARE(grid.Proxy()->ColumnPattern(1), QStringLiteral("%alphabetical"));
        grid.ClearFiltersAndSort();
        // The reset arrives as two calls, first clear and then a sort by column -1, which stands
        // for no sorting.
        QCOMPARE(source.Log, (QStringList{QStringLiteral("pattern 1 %al"), QStringLiteral("sort 1 1"),
                                          QStringLiteral("pattern 1 ___________"), QStringLiteral("clear"),
                                          QStringLiteral("sort -1 0")}));
    }

    // Deleted rows are painted as deleted even when modified; an empty view shows "No data".
    void rowStylesAndNoData()
    {
        TObjectList<TDictionary> list;
        list.Add(MakeDictionary(301, QStringLiteral("plain")));
        list.Add(MakeDictionary(302, QStringLiteral("modified")));
        list.Add(MakeDictionary(303, QStringLiteral("deleted")));
        list.At(1)->SetIsModified(true);
        // This row is both modified and deleted, so its colour shows which of the two states wins.
        list.At(2)->SetIsModified(true);
        list.At(2)->SetIsDeleted(true);
        TDataSourceDictionaries source(&list);
        const auto background = [&source](int row) {
            return source.index(row, DictColName).data(Qt::BackgroundRole).value<QBrush>().color();
        };
        // An invalid value, not a white brush: an untouched row leaves the background to the view.
        QVERIFY(!source.index(0, DictColName).data(Qt::BackgroundRole).isValid());
        QCOMPARE(background(1), cxStyleModifiedRow().Background);
        QCOMPARE(background(2), cxStyleDeletedRow().Background);

        TObjectList<TDictionary> empty;
        TDataSourceDictionaries emptySource(&empty);
        TGridView grid;
        grid.SetSourceModel(&emptySource);
        QCOMPARE(grid.NoDataText(), strtxtNoData);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // repaint() paints at once, while update() would only schedule it, and the test could end
        // before anything was drawn.
        grid.repaint(); // the text is painted without failing on an empty model
    }

    // A card view or tree with the text attached shows it over its own painting while its model is empty, and not
    // once it has rows.
    void noDataTextOnAnyView()
    {
        QStandardItemModel model;
        QListView view;
        // Keeps a focus frame out of the picture, whose pixels would be counted as text.
        view.setFocusPolicy(Qt::NoFocus);
        view.setModel(&model);
        NoDataText::Attach(&view, QStringLiteral("No data"));
        QCOMPARE(NoDataText::Of(&view), QStringLiteral("No data"));
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Pixels of another colour than the empty view's in the band where the text stands.
        const auto marked = [&view] {
            const QImage image = view.viewport()->grab().toImage();
            // The reference colour is taken near the lower left corner, far below the 40 pixel
            // rows that are searched for text.
            const QColor base = image.pixelColor(2, image.height() - 2);
            int count = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixelColor(x, y) != base ? 1 : 0;
            return count;
        };
        QVERIFY(marked() > 0);
        // The item has no text and so paints nothing of its own. Any marked pixel left over would
        // come from the "No data" text. The model takes ownership of the item.
        model.appendRow(new QStandardItem());
        QCOMPARE(marked(), 0);
    }

    // The edit guard: built-in rows never, rows of others only with full access, own rows (or without author) from
    // level 9.
    void editGuard_data()
    {
        // The rows work around two thresholds: level 9 opens rows that are one's own or have no
        // author, level 10 those of others. Id 5 is a built-in row and stays closed even at 10,
        // while id 0, a row not yet saved, is treated like one without author.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("author");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("editable");
        QTest::newRow("built in, full") << 5 << 0 << 10 << false;
        QTest::newRow("no author, 8") << 301 << 0 << 8 << false;
        QTest::newRow("no author, 9") << 301 << 0 << 9 << true;
        QTest::newRow("self, 9") << 301 << 7 << 9 << true;
        QTest::newRow("other, 9") << 301 << 8 << 9 << false;
        QTest::newRow("other, 10") << 301 << 8 << 10 << true;
        QTest::newRow("self, 8") << 301 << 7 << 8 << false;
        QTest::newRow("new row, 9") << 0 << 0 << 9 << true;
    }
    void editGuard()
    {
        QFETCH(int, id);
        QFETCH(int, author);
        QFETCH(int, level);
        QFETCH(bool, editable);
        TFakeAccessCheck access(level);
        // Makes author 7 the current user and author 8 somebody else.
        access.OwnId = 7;
        TObjectList<TDictionary> list;
        list.Add(MakeDictionary(id, QStringLiteral("row"), author));
        TDataSourceDictionaries source(&list);
        TGridFilterProxy proxy;
        proxy.setSourceModel(&source);
        proxy.SetRight(RightDictionaries);
        // The source itself allows the edit, so a refusal in the next check can only come from the
        // proxy.
        QVERIFY(source.flags(source.index(0, DictColName)) & Qt::ItemIsEditable);
        // Masking the flags yields a flag set; the cast to bool lets QCOMPARE set it against the
        // expected value.
        QCOMPARE(bool(proxy.flags(proxy.index(0, DictColName)) & Qt::ItemIsEditable), editable);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGridView)
#include "TestGridView.moc"
