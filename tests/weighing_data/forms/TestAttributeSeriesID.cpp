#include "TTestSession.h"
#include "cDataSourceSeries.h"
#include "cManagerSeries.h"
#include "frmAppMessages.h"
#include "frmAttributeSeriesID.h"
#include "uTypes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

TManagerSeries *Series()
{
    return TManagerSeries::Instance();
}

QStringList Entries(const QComboBox &combo)
{
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    return entries;
}

// A host as the scale window is: a dialog with a default button over a scroll area that stacks the forms.
struct THost
{
    THost()
    {
        auto *layout = new QVBoxLayout(&Dialog);
        layout->addWidget(&Scroll);
        layout->addWidget(Button);
        Button->setDefault(true);
        QObject::connect(Button, &QPushButton::clicked, [this] { ++ButtonClicks; });
        Scroll.setWidget(Content);
        Scroll.setWidgetResizable(true);
        new QVBoxLayout(Content);
    }
    TFormAttributeSeriesID *Add(int seriesId, bool showNew, int displaySize = 1)
    {
        auto *form = new TFormAttributeSeriesID(Content, seriesId, showNew, displaySize);
        Content->layout()->addWidget(form);
        form->OnEditorKeyDown = [this](QObject *sender, int &key, Qt::KeyboardModifiers) {
            Keys << QStringLiteral("%1 %2").arg(sender->objectName()).arg(key);
            if (key == ConsumedKey)
                key = 0;
        };
        return form;
    }
    void Show()
    {
        Dialog.show();
        QApplication::setActiveWindow(&Dialog);
        QVERIFY(QTest::qWaitForWindowActive(&Dialog));
    }

    QDialog Dialog;
    QScrollArea Scroll{&Dialog};
    QWidget *Content = new QWidget;
    QPushButton *Button = new QPushButton(QStringLiteral("OK"), &Dialog);
    int ButtonClicks = 0;
    int ConsumedKey = -1;
    QStringList Keys;
};

} // namespace

// The series picker on a fresh database with the series A and B active and C inactive, saved through the series
// manager: what it lists and shows, refreshing, keys inside a dialog, the New button and the display sizes.
class TestAttributeSeriesID : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    QStringList m_messages;
    int m_a = 0;
    int m_b = 0;
    int m_c = 0;

    int RowOf(int id)
    {
        for (int row = 0; row < Series()->SeriesList.Count(); ++row)
            if (Series()->SeriesList.At(row)->Id() == id)
                return row;
        return -1;
    }

    // Saves a new series and returns its id.
    int AddSeries(const QString &name, bool active)
    {
        Series()->NeedsLoad = true;
        Series()->GetDataSource();
        TResultRec result;
        Series()->AddSeries(result);
        if (!result.Ok)
            return 0;
        Series()->DataSource->SetValue(result.Code, SeriesColName, name);
        Series()->DataSource->SetValue(result.Code, SeriesColIsEnabled, active);
        Series()->Save(result);
        if (!result.Ok)
            return 0;
        return m_session->Scalar(u"select ID from WEIGHT_SERIES where NAME = ?"_qs, {name}).toInt();
    }

    bool SetActive(int id, bool active)
    {
        Series()->NeedsLoad = true;
        Series()->GetDataSource();
        Series()->DataSource->SetValue(RowOf(id), SeriesColIsEnabled, active);
        TResultRec result;
        Series()->Save(result);
        return result.Ok;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        m_messages.clear();
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            m_messages << QStringLiteral("%1 %2").arg(int(kind)).arg(text);
            return TFormAppMessages::ResultOk;
        });
        m_a = AddSeries(u"A-1"_qs, true);
        m_b = AddSeries(u"B-2"_qs, true);
        m_c = AddSeries(u"C-3"_qs, false);
        QVERIFY(m_a > 300 && m_b > m_a && m_c > m_b);
    }
    void cleanup()
    {
        Series()->ClearList();
        SetAppMessageResponder({});
        m_session.reset();
        QCOMPARE(m_messages, QStringList());
    }

    // The items: an empty one, then the active series newest first and the chosen one even when inactive; its name
    // becomes the text, any other id keeps what was typed.
    void fillSeries_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        const QStringList active{QString(), u"B-2"_qs, u"A-1"_qs};
        QTest::newRow("none") << QString() << active << u"typed"_qs;
        QTest::newRow("active") << u"A"_qs << active << u"A-1"_qs;
        QTest::newRow("inactive") << u"C"_qs << QStringList{QString(), u"C-3"_qs, u"B-2"_qs, u"A-1"_qs} << u"C-3"_qs;
        QTest::newRow("unknown") << u"99"_qs << active << u"typed"_qs;
    }
    void fillSeries()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        const int id = chosen == u"A"_qs ? m_a : chosen == u"C"_qs ? m_c : chosen.toInt();
        THost host;
        TFormAttributeSeriesID *form = host.Add(0, true);
        form->SetSeriesText(u"typed"_qs);
        form->FillSeries(id);
        QCOMPARE(Entries(*form->comboBox), items);
        QCOMPARE(form->SeriesText(), text);
    }

    void noActiveSeriesListsOnlyTheEmptyItem()
    {
        QVERIFY(SetActive(m_a, false));
        QVERIFY(SetActive(m_b, false));
        THost host;
        TFormAttributeSeriesID *form = host.Add(0, false);
        form->SetSeriesText(u"S-9"_qs);
        form->actRefresh->trigger();
        QCOMPARE(Entries(*form->comboBox), QStringList{QString()});
        QCOMPARE(form->SeriesText(), u"S-9"_qs);
    }

    // A reset refreshes the list: a series saved meanwhile comes, one deactivated meanwhile goes; the text stays
    // unless the reset clears it.
    void resetAndRefresh()
    {
        THost host;
        TFormAttributeSeriesID *form = host.Add(0, true);
        form->SetSeriesText(u"Not saved"_qs);
        QVERIFY(AddSeries(u"D-4"_qs, true) > m_c);
        form->ResetValue(false);
        QCOMPARE(Entries(*form->comboBox), (QStringList{QString(), u"D-4"_qs, u"B-2"_qs, u"A-1"_qs}));
        QCOMPARE(form->SeriesText(), u"Not saved"_qs);

        QVERIFY(SetActive(m_b, false));
        form->comboBox->setCurrentIndex(1);
        QCOMPARE(form->SeriesText(), u"D-4"_qs);
        form->btnRefresh->click();
        QCOMPARE(Entries(*form->comboBox), (QStringList{QString(), u"D-4"_qs, u"A-1"_qs}));
        QCOMPARE(form->SeriesText(), u"D-4"_qs);

        form->ResetValue(true);
        QCOMPARE(form->SeriesText(), QString());
        QCOMPARE(form->comboBox->count(), 3);
    }

    // Enter and Escape reach the host's handler, never the default button, add no item and keep the text; a key the
    // host consumes goes no further.
    void keys()
    {
        THost host;
        TFormAttributeSeriesID *form = host.Add(0, true);
        host.Show();
        form->FocusEditor();
        QTest::keyClicks(form->comboBox, u"S-7"_qs);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(form->comboBox, key);
        QCOMPARE(host.ButtonClicks, 0);
        QVERIFY(host.Dialog.isVisible());
        QCOMPARE(form->comboBox->count(), 3);
        QCOMPARE(form->SeriesText(), u"S-7"_qs);
        QCOMPARE(host.Keys.mid(3), (QStringList{QStringLiteral("comboBox %1").arg(int(Qt::Key_Return)),
                                                QStringLiteral("comboBox %1").arg(int(Qt::Key_Enter)),
                                                QStringLiteral("comboBox %1").arg(int(Qt::Key_Escape))}));
        host.ConsumedKey = Qt::Key_X;
        QTest::keyClick(form->comboBox, Qt::Key_X);
        QCOMPARE(form->SeriesText(), u"S-7"_qs);
    }

    // With the flag New shows and calls the host with the form; without it the button is hidden and its action off;
    // without a handler nothing happens.
    void newSeries()
    {
        THost host;
        TFormAttributeSeriesID *shown = host.Add(0, true);
        TFormAttributeSeriesID *hidden = host.Add(0, false);
        host.Show();
        QVERIFY(shown->btnNew->isVisible());
        QVERIFY(!hidden->btnNew->isVisible());
        QVERIFY(!hidden->actNew->isEnabled());
        shown->actNew->trigger(); // no handler yet
        QCOMPARE(shown->SeriesText(), QString());
        QObject *sender = nullptr;
        shown->OnNewSeries = [&sender](TFormAttributeSeriesID *form) {
            sender = form;
            form->SetSeriesText(u"E-5"_qs);
        };
        shown->btnNew->click();
        QCOMPARE(sender, shown);
        QCOMPARE(shown->SeriesText(), u"E-5"_qs);
    }

    // Display sizes: the combo's and the label's font and the form ending 3 px under the combo.
    void sizes_data()
    {
        QTest::addColumn<int>("displaySize");
        QTest::addColumn<int>("points");
        for (int size = 0; size <= 4; ++size)
            QTest::addRow("size %d", size) << size << (size == 2 ? 12 : size == 3 ? 16 : 0);
    }
    void sizes()
    {
        QFETCH(int, displaySize);
        QFETCH(int, points);
        THost host;
        TFormAttributeSeriesID *form = host.Add(0, true, displaySize);
        TFormAttributeSeriesID *small = host.Add(0, true, 1);
        host.Show();
        const int designPoints = small->comboBox->font().pointSize();
        QCOMPARE(form->comboBox->font().pointSize(), points ? points : designPoints);
        QCOMPARE(form->lblAttrName->font().pointSize(), form->comboBox->font().pointSize());
        const int comboBottom = form->comboBox->mapTo(form, QPoint(0, form->comboBox->height())).y();
        QCOMPARE(form->height(), comboBottom + 3);
        if (displaySize == 3)
            QVERIFY(form->height() > small->height());
    }
};

QTEST_MAIN(TestAttributeSeriesID)
#include "TestAttributeSeriesID.moc"
