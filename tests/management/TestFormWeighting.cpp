#include "ManagementTestKit.h"
#include "TTestSession.h"
#include "cDataSourceFiles.h"
#include "cItemCustomScale.h"
#include "cItemWeightingType.h"
#include "cManagerCustomScale.h"
#include "cManagerScales.h"
#include "frmAttributeSeriesID.h"
#include "frmAttributeTextEdit.h"
#include "frmAttributeWeight.h"
#include "frmWeighting.h"
#include "uFormatMessage.h"
#include "uGridView.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uNoDataText.h"
#include "uTypes.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <memory>

namespace {

constexpr int Configured = 301;
// A weighing without a scale: no scale of the list gives its decimals.
constexpr int Unknown = 0;
constexpr int Trucks = 301;
constexpr int Cars = 302;
constexpr int OtherUser = 301;

QByteArray Jpeg(Qt::GlobalColor colour)
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

} // namespace

// Records what the desktop is asked to open.
class TOpenedFiles : public QObject
{
    Q_OBJECT
public:
    TOpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~TOpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Paths;
public slots:
    void open(const QUrl &url) { Paths << url.toLocalFile(); }
};

// The weighing viewer on stored weighings: what it shows, the editors and their focus order, saving an edit with
// its history, the close query, the rights and the photo preview.
class TestFormWeighting : public TManagementWindowTest
{
    Q_OBJECT

    QPointer<TFormWeighting> m_window;

    void Exec(const QString &sql, const QVariantList &values = {})
    {
        QVERIFY2(m_session->Exec(sql, values), qPrintable(m_session->Failure() + u" in "_qs + sql));
    }
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

    // A weighing of type Trucks on the configured scale (Accuracy 0) unless told otherwise; edited is a later edit
    // date (a weighing with history).
    void Weighing(int id, int scale = Configured, int type = Trucks, int author = 1, int alibi = 0,
                  const QVariant &series = QVariant(QMetaType(QMetaType::Int)), bool edited = false)
    {
        const QDateTime created(QDate(2026, 1, 15), QTime(10, 0));
        Exec(u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, CREATION_DATE, EDIT_DATE, "
             "VALUE_GROSS, VALUE_TARE, VALUE_NET, ID_AUTHOR, ID_UNIT, ALIBI_NBR, ID_SERIES) values "
             "(?, ?, ?, ?, ?, ?, 1234.6, 200, 1034.6, ?, 23, ?, ?)"_qs,
             {id, QString::number(id), scale > 0 ? QVariant(scale) : QVariant(QMetaType(QMetaType::Int)),
              type > 0 ? QVariant(type) : QVariant(QMetaType(QMetaType::Int)), created,
              edited ? created.addSecs(60) : created, author, alibi, series});
    }

    TFormWeighting *Open(int id)
    {
        TFormWeighting *window = TFormWeighting::Create(id);
        m_window = window;
        if (window) {
            // As the modal host does, closing frees the window.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        return window;
    }

    static TFormAttributeTextEdit *TextEditor(TFormWeighting *window)
    {
        for (TFormAncestorForAttribute *form : window->Forms())
            if (auto *text = qobject_cast<TFormAttributeTextEdit *>(form))
                return text;
        return nullptr;
    }

    QString StoredRemark(int weighingId)
    {
        return m_session
            ->Scalar(
                u"select VALUE_TEXT_100 from WEIGHT_ATTR_VALUES where ID_WEIGHTING = ? and ID_ATTRIBUTE_TYPE = 311 "
                "and IS_DELETED = 0"_qs,
                {weighingId})
            .toString();
    }

private slots:
    void init()
    {
        QVERIFY2(StartWindows(), qPrintable(m_session->Error()));
        const QString settings = m_session->Data->Path() + QStringLiteral("settings.kdx");
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION><SCALES><ID_301><IS_ACTIVE>1</IS_ACTIVE>"
                   "<ACCURACY>0</ACCURACY></ID_301></SCALES></CONFIGURATION>\n");
        file.close();
        TManagerScales::Instance()->SetSettingsFile(settings);
        Exec(u"insert into SCALES (ID, NAME) values (301, 'Wjazd')"_qs);
        Exec(u"insert into SCALES (ID, NAME) values (302, 'Obca')"_qs);
        Exec(u"insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (301, 'Adam', 'Bak', 'adam')"_qs);
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (311, 'Remark', 17)"_qs);
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (312, 'Axles', 11)"_qs);
        Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (301, 'Trucks')"_qs);
        Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (302, 'Cars')"_qs);
        Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
             "values (301, 301, 311, 1)"_qs);
        Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
             "values (302, 301, 312, 2)"_qs);
        Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
             "values (303, 302, 312, 1)"_qs);
        Exec(u"insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, IS_SERIES) "
             "values (301, 301, 302, 1, 0, 0)"_qs);
        // Above the ids the store gives new series.
        Exec(u"insert into WEIGHT_SERIES (ID, NAME, IS_ACTIVE) values (1301, 'AB1', 1)"_qs);
        Exec(u"insert into WEIGHT_SERIES (ID, NAME, IS_ACTIVE) values (1302, 'OLD', 0)"_qs);
    }
    void cleanup()
    {
        delete m_window.data();
        StopWindows();
    }

    // What the display shows: weights by the configured scale's accuracy (2 decimals for a scale not configured
    // here), the alibi number only when there is one, the history tab only for an edited weighing.
    void opening_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("alibi");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("decimals");
        QTest::newRow("configured, accuracy 0") << Configured << 0 << false << 0;
        QTest::newRow("unknown scale, alibi, edited") << Unknown << 77 << true << 2;
    }
    void opening()
    {
        QFETCH(int, scale);
        QFETCH(int, alibi);
        QFETCH(bool, edited);
        QFETCH(int, decimals);
        Weighing(310, scale, Trucks, 1, alibi, QVariant(QMetaType(QMetaType::Int)), edited);
        TFormWeighting *window = Open(310);
        QVERIFY(window);
        QCOMPARE(window->lblValueGross->text(), THelpFunctions::FloatToText(1234.6, decimals) + u" kg"_qs);
        if (decimals == 0)
            QCOMPARE(window->lblValueGross->text(), u"1235 kg"_qs);
        QCOMPARE(window->lblAlibiCaption->isVisibleTo(window), alibi > 0);
        if (alibi > 0)
            QCOMPARE(window->lblAlibiNbr->text(), QString::number(alibi));
        QCOMPARE(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tsHistory)), edited);
        QCOMPARE(window->windowTitle(), FormatMessage(strtxtFormWeighting002, u"310"_qs));
        QVERIFY(window->actSaveWeighting->isEnabled());
        // The weighing has a type: the panel, then one editor per attribute in list order.
        QCOMPARE(window->Forms().size(), 3);
        QVERIFY(window->Forms().first() == window->WeighingPanel());
        QVERIFY(!window->SeriesPicker());
        QVERIFY(!window->Scale()->IsWeighingModified());
        // No photos: the cards say so, like the grids.
        QCOMPARE(window->gridPhotosView->model()->rowCount(), 0);
        QCOMPARE(NoDataText::Of(window->gridPhotosView), strtxtNoData);
    }

    // The opener of the weighings list: the viewer runs modally and the call returns once it closed; it is freed.
    void executeModally()
    {
        Weighing(310);
        QPointer<TFormWeighting> shown;
        bool modal = false;
        OnNextModal([&](QDialog *dialog) {
            shown = dialog->findChild<TFormWeighting *>();
            modal = dialog->isModal();
            if (shown)
                shown->CloseWithoutQuery();
        });
        QVERIFY(TFormWeighting::Execute(310));
        QVERIFY(modal);
        QVERIFY(shown);
        QCOMPARE(shown->WeighingId(), 310);
        DeleteLater();
        QVERIFY(shown.isNull());
    }

    // A weighing that is not there opens nothing and says so.
    void failedLoad()
    {
        QVERIFY(!TFormWeighting::Execute(999));
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormWeighting004)});
        QVERIFY(!QApplication::activeModalWidget());
    }

    // At level 9 another user's weighing can be looked at but not saved, and the station manager refuses the edit
    // as well; an own weighing saves.
    void rights()
    {
        m_session->Access.Levels.insert(RightWeighings, AccessOwnLevel);
        Weighing(310, Configured, Trucks, OtherUser);
        TFormWeighting *window = Open(310);
        QVERIFY(!window->actSaveWeighting->isEnabled());
        QVERIFY(!window->btnSaveWeighting->isEnabled());
        window->Scale()->WeightingItem()->SetIsModified(true);
        TResultRec result;
        TManagerCustomScale::Instance()->SaveWeighing(0, 1, QString(), *window->Scale(), result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        // The automatic station's pass is not a viewer's edit.
        TManagerCustomScale::Instance()->SaveWeighing(2, 1, QString(), *window->Scale(), result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        window->CloseWithoutQuery();
        DeleteLater();

        Weighing(311, Configured, Trucks, 1);
        window = Open(311);
        QVERIFY(window->actSaveWeighting->isEnabled());
    }

    // Closing: asked only when saving is possible and something changed; Yes stores (a failed store keeps the window
    // open and shows nothing more), No drops the change.
    void closeQuery_data()
    {
        QTest::addColumn<bool>("saveOn");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("stored");
        const int yes = TFormAppMessages::ResultYes;
        const int no = TFormAppMessages::ResultNo;
        QTest::newRow("changed, yes") << true << true << yes << false << true << true << true;
        QTest::newRow("changed, yes, save fails") << true << true << yes << true << true << false << false;
        QTest::newRow("changed, no") << true << true << no << false << true << true << false;
        QTest::newRow("unchanged") << true << false << yes << false << false << true << false;
        QTest::newRow("save off, changed") << false << true << yes << false << false << true << false;
    }
    void closeQuery()
    {
        QFETCH(bool, saveOn);
        QFETCH(bool, modify);
        QFETCH(int, answer);
        QFETCH(bool, saveFails);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(bool, stored);
        if (!saveOn)
            m_session->Access.Levels.insert(RightWeighings, AccessOwnLevel);
        Weighing(310, Configured, Trucks, saveOn ? 1 : OtherUser);
        TFormWeighting *window = Open(310);
        QCOMPARE(window->actSaveWeighting->isEnabled(), saveOn);
        if (modify)
            TextEditor(window)->edtValue->setText(u"new remark"_qs);
        // Rights taken away while the window is open: the store refuses.
        if (saveFails) {
            m_session->Access.Levels.insert(RightWeighings, AccessOwnLevel);
            m_session->Access.OwnId = OtherUser;
        }
        m_log->Answer = answer;
        window->close();
        DeleteLater();
        const QStringList expected =
            asked ? QStringList{TMessageLog::Of(TAppMessageKind::Question, strtxtModyficationQuestion)} : QStringList{};
        QCOMPARE(m_log->Take(), expected);
        QCOMPARE(m_window.isNull(), closed);
        QCOMPARE(StoredRemark(310), stored ? u"new remark"_qs : QString());
        QCOMPARE(Count(u"select count(*) from WEIGHT_ATTR_VALUES"_qs), stored ? 1 : 0);
        if (!stored)
            QCOMPARE(m_session->Scalar(u"select EDIT_DATE from WEIGHTINGS where ID = 310"_qs).toDateTime(),
                     QDateTime(QDate(2026, 1, 15), QTime(10, 0)));
    }

    // Saving one changed value: the notice, one value row, one history row, and the window closes; the weighing
    // reads as edited afterwards.
    void saveOneValue()
    {
        Weighing(310);
        TFormWeighting *window = Open(310);
        TextEditor(window)->edtValue->setText(u"checked"_qs);
        window->actSaveWeighting->trigger();
        DeleteLater();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Info, strtxtFormWeighting001)});
        QVERIFY(m_window.isNull());
        QCOMPARE(StoredRemark(310), u"checked"_qs);
        QCOMPARE(Count(u"select count(*) from WEIGHT_ATTR_VALUES where ID_WEIGHTING = 310"_qs), 1);
        QCOMPARE(Count(u"select count(*) from WEIGHT_ATTR_VALUES_HIST where ID_WEIGHTING = 310"_qs), 1);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS where ID = 310 and ID_EDITOR = 1"_qs), 1);

        window = Open(310);
        QVERIFY(window->pcMain->isTabVisible(window->pcMain->indexOf(window->tsHistory)));
        QCOMPARE(window->gridHistoryTableView->model()->rowCount(), 1);
    }

    // A failing save keeps the window open and shows no box.
    void failingSaveKeepsWindow()
    {
        Weighing(310);
        TFormWeighting *window = Open(310);
        TextEditor(window)->edtValue->setText(u"x"_qs);
        m_session->Access.Levels.insert(RightWeighings, AccessOwnLevel);
        m_session->Access.OwnId = OtherUser;
        window->actSaveWeighting->trigger();
        DeleteLater();
        QVERIFY(!m_window.isNull());
        QCOMPARE(m_log->Take(), QStringList());
        QCOMPARE(StoredRemark(310), QString());
    }

    // The series identifier: another letter case only is no change; another name is, and the weighing joins that
    // series. A weighing of an inactive series shows its name and keeps the series when saved with it unchanged.
    void seriesText()
    {
        Weighing(310, Configured, Trucks, 1, 0, 1301);
        TFormWeighting *window = Open(310);
        TFormAttributeSeriesID *picker = window->SeriesPicker();
        QVERIFY(picker);
        QCOMPARE(window->Forms().indexOf(picker), 1);
        QCOMPARE(window->GetSeriesText(), u"AB1"_qs);
        picker->SetSeriesText(u" ab1 "_qs);
        window->CommitSeriesText();
        QVERIFY(!window->Scale()->IsWeighingModified());
        picker->SetSeriesText(u"AB2"_qs);
        window->CommitSeriesText();
        QVERIFY(window->Scale()->IsWeighingModified());
        window->actSaveWeighting->trigger();
        DeleteLater();
        QVERIFY(m_window.isNull());
        QCOMPARE(m_session
                     ->Scalar(u"select S.NAME from WEIGHTINGS W join WEIGHT_SERIES S on S.ID = W.ID_SERIES "
                              "where W.ID = 310"_qs)
                     .toString(),
                 u"AB2"_qs);

        Weighing(311, Configured, Trucks, 1, 0, 1302);
        window = Open(311);
        QCOMPARE(window->GetSeriesText(), u"OLD"_qs);
        // A changed value writes the weighing row again, with the series as shown.
        TextEditor(window)->edtValue->setText(u"x"_qs);
        window->actSaveWeighting->trigger();
        DeleteLater();
        QCOMPARE(Count(u"select ID_SERIES from WEIGHTINGS where ID = 311"_qs), 1302);
    }

    // A weighing without a type gets one here: the editors of the chosen type, empty; saving needs a type.
    void typeChange()
    {
        Weighing(310, Configured, 0);
        TFormWeighting *window = Open(310);
        QCOMPARE(window->Forms().size(), 1);
        QVERIFY(window->WeighingPanel()->ChooseWeightingType(Cars));
        QCOMPARE(window->Forms().size(), 2);
        QCOMPARE(window->Scale()->ListAttributeValues.Count(), 1);
        QVERIFY(window->Scale()->ListAttributeValues.At(0)->AttrValue().isNull());
        QVERIFY(window->actSaveWeighting->isEnabled());
    }

    // Enter or Tab in an editor moves to the next form; from the last one to the save button. The wheel scrolls by
    // a fifth of its delta.
    void focusAndWheel()
    {
        Weighing(310);
        TFormWeighting *window = Open(310);
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QList<TFormAncestorForAttribute *> forms = window->Forms();
        TFormAttributeTextEdit *text = TextEditor(window);
        text->FocusEditor();
        QTest::keyClick(text->edtValue, Qt::Key_Return);
        QVERIFY(forms.last()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->btnSaveWeighting);

        QScrollBar *bar = window->scrollBoxData->verticalScrollBar();
        bar->setRange(0, 1000);
        bar->setValue(100);
        QWheelEvent wheel(QPointF(5, 5), window->scrollBoxData->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->scrollBoxData->viewport(), &wheel);
        QCOMPARE(bar->value(), 76);
    }

    // Double-clicking a photo writes its stored bytes, as they are, into the private scratch folder and opens the
    // file; a second photo replaces it.
    void preview()
    {
        Weighing(310);
        const QByteArray red = Jpeg(Qt::red);
        const QByteArray blue = Jpeg(Qt::blue);
        Exec(u"insert into WEIGHTING_PHOTOS (ID, ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE, FILE_PHOTO) values "
             "(301, 310, 1, 2, ?)"_qs,
             {red});
        Exec(u"insert into WEIGHTING_PHOTOS (ID, ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE, FILE_PHOTO) values "
             "(302, 310, 2, 2, ?)"_qs,
             {blue});
        TOpenedFiles opened;
        TFormWeighting *window = Open(310);
        QAbstractItemModel *photos = window->gridPhotosView->model();
        QCOMPARE(photos->rowCount(), 2);
        const QString first = window->OpenPhoto(photos->index(0, PictureColPicture));
        const QString folder = THelpFunctions::GetInternetCacheFolder();
        QCOMPARE(first, folder + TFormWeighting::PreviewFileName());
        QVERIFY(QFileInfo(folder).canonicalFilePath() != QFileInfo(QDir::tempPath()).canonicalFilePath());
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        const auto bytes = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QCOMPARE(bytes(first), red);
        QCOMPARE(window->OpenPhoto(photos->index(1, PictureColPicture)), first);
        QCOMPARE(bytes(first), blue);
        QCOMPARE(opened.Paths, (QStringList{first, first}));
        QCOMPARE(m_log->Take(), QStringList());
    }
};

QTEST_MAIN(TestFormWeighting)
#include "TestFormWeighting.moc"
