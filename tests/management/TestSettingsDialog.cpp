/*
 * Drives the settings dialog through its actions and named child widgets, then checks what reached
 * the database, settings.kdx and the shared managers. init() builds a fresh session and redirects
 * message boxes, the code prompt, the file chooser and the program starter into members of the
 * fixture. A test presets the replies (m_answer, m_typed, m_inputResult, m_saveTarget,
 * m_startResult), calls Open(), triggers actions and reads m_messages, m_starts, m_result and
 * Gone(). The managers are shared by the whole process, so cleanup() has to undo what one test
 * leaves behind before the next one starts.
 */
#include "TTestFiles.h"
#include "TTestSession.h"
#include "cItemInputForm.h"
#include "cItemLicence.h"
#include "cItemScale.h"
#include "cManagerCamera.h"
#include "cManagerDLL.h"
#include "cManagerLicence.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmInputText.h"
#include "frmOneLicenceSettings.h"
#include "frmOneScaleSettings.h"
#include "frmSettings.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uMainFormInterface.h"
#include "uMessageKeys.h"
#include "uServiceCodes.h"
#include "uTypes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <memory>

namespace {

// One message box as the responder saw it. Kind and text are kept together so that Texts() can
// pick out the errors, warnings or questions alone.
struct TMessage
{
    TAppMessageKind Kind;
    QString Text;
};

// Counts the closing requests of the settings dialog; the rest of the main window is not needed.
class TFakeMainForm : public TMainFormInterface
{
public:
    // Registers itself as the main window, so a closing request from the dialog lands in
    // CloseFromSettings(). A test that expects such a request must keep this object alive until
    // the posted events have run.
    TFakeMainForm() { Register(this); }
    ~TFakeMainForm() override = default;
    QToolBar *GetWindowsBar() const override { return nullptr; }
    bool ChildCanResize(const QSize &) const override { return true; }
    void NotifyChildren(const QString &) override {}
    void RebuildElementButtons() override {}
    void RebuildReportButtons() override {}
    void CloseFromSettings() override { ++Closed; }
    void AddMDIChild(QWidget *) override {}
    QList<QWidget *> MDIChildren() const override { return {}; }
    void ShowMDIChild(QWidget *) override {}
    // A count rather than a flag: archivingTool() tells 0 before the event loop runs from exactly
    // 1 after it.
    int Closed = 0;
};

// One request to start an external program, as the dialog passed it on. The arguments stay a list,
// so a comparison also shows how they were split.
struct TStart
{
    QString Program;
    QStringList Arguments;
    QString Folder;
};

} // namespace

// The settings dialog on a fresh embedded database with its own settings.kdx: the OK sequence and its failures,
// Cancel, rights, scales, the camera window presets and the tools.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Serves as the program folder; archivingTool() puts its tool there and serviceCodes() its
    // exported structure file.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_file;
    // The bytes of m_file once scales and cameras are loaded. Comparing with them later shows
    // whether the dialog wrote anything, so each load that adds keys must be followed by a new
    // snapshot.
    QByteArray m_fileBefore;
    QList<TMessage> m_messages;
    // The reply to question boxes: 6 stands for Yes and 7 for No. Boxes of another kind get 1
    // whatever is set here.
    int m_answer = 6;
    // A QPointer turns null when the dialog is destroyed, which is what Gone() asks. A plain
    // pointer would dangle, as the dialog frees itself.
    QPointer<TFormSettings> m_dialog;
    // -1 means that the dialog has not finished. It differs from both QDialog::Rejected (0) and
    // QDialog::Accepted (1), so an open dialog can't be taken for a cancelled one.
    int m_result = -1;
    QString m_typed;
    int m_inputResult = TFormInputText::ResultOk;
    // Empty stands for a file chooser left without a choice.
    QString m_saveTarget;
    QList<TStart> m_starts;
    bool m_startResult = true;

    // Gets the dialog without showing it or entering a modal loop, so the test keeps control and
    // triggers actions directly. m_result is reset first, as some tests open a second dialog and
    // must not read the result of the first.
    TFormSettings *Open()
    {
        m_result = -1;
        m_dialog = TFormSettings::Instance();
        connect(m_dialog, &QDialog::finished, this, [this](int result) { m_result = result; });
        return m_dialog;
    }
    // Whether the dialog has gone (it frees itself once closed).
    bool Gone()
    {
        // Delivers the deferred deletions and leaves other posted events in the queue.
        // archivingTool() depends on that: after Gone() the dialog has been freed while the
        // request to close the main window is still waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_dialog.isNull();
    }
    // Finds a control of the open dialog by object name and type. Callers use the result without a
    // check, so the warning names the control that was renamed or has another type before the test
    // breaks on a null pointer.
    template <typename T> T *Child(const char *name) const
    {
        T *child = m_dialog->findChild<T *>(QLatin1String(name));
        if (!child)
            qWarning("no control %s", name);
        return child;
    }
    // Filters m_messages and keeps their order. The list grows for the whole test, so an expected
    // count covers the earlier steps too: the second failure gives 2, not 1.
    QStringList Texts(TAppMessageKind kind) const
    {
        QStringList texts;
        for (const TMessage &message : m_messages)
            if (message.Kind == kind)
                texts << message.Text;
        return texts;
    }
    // Leaves out rows flagged as deleted, so deleting one scale and saving lowers the count by one
    // even if its row stays in the table.
    int ScaleRows()
    {
        return m_session->Scalar(QStringLiteral("select count(*) from SCALES where IS_DELETED = 0")).toInt();
    }
    // Inserts the rows past the manager and then makes it read them again. The tests call this
    // before Open(), so that the dialog's edit copies include the new scales.
    void AddScales(const QList<int> &ids)
    {
        for (int id : ids)
            QVERIFY2(m_session->Exec(QStringLiteral("insert into SCALES (ID, NAME) values (?, ?)"),
                                     {id, QStringLiteral("Scale %1").arg(id)}),
                     qPrintable(m_session->Failure()));
        // Loaded as at the program's start, which documents their keys in the file.
        TManagerScales::Instance()->NeedsLoad = true;
        TManagerScales::Instance()->GetScales();
        // Loading has just added the keys of the new scales to the file. With the older snapshot,
        // pagesAndCancel() would take those keys for something the dialog wrote.
        m_fileBefore = ReadTestFile(m_file);
    }
    // The tab titles in display order. Deleted scales have no tab, so a tab index can be lower
    // than the index of the same scale in EditCopies.
    QStringList ScaleTabs() const
    {
        auto *tabs = Child<QTabWidget>("pcScales");
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts;
    }

private slots:
    // Qt Test calls a data function before init() of its rows, so a session made there comes too
    // late for okSequence_data(), which puts strtxtFormSettings004 into its table.
    void initTestCase()
    {
        // The data functions read catalogue texts.
        TFormResources catalogue;
    }

    // The order counts: the session supplies the data folder, the file must exist before Load(),
    // and the snapshot comes after the reads and the camera save that add keys to the file.
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        m_folder = std::make_unique<QTemporaryDir>();
        m_file = m_session->Data->Path() + QStringLiteral("settings.kdx");
        // A valid document without a single key, so the keys found in it later come from the
        // managers.
        WriteTestFile(m_file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION/>\n");
        TManagerSettings *settings = TManagerSettings::Instance();
        settings->SetFileName(m_file);
        // The scales manager holds a file path of its own. Both have to name the same file, or the
        // snapshot would miss what one of them writes.
        TManagerScales::Instance()->SetSettingsFile(m_file);
        QVERIFY(settings->Load().Ok);
        // The program has its scales and cameras loaded before the dialog opens; their first read documents their
        // keys in the file. The cameras were saved once, so that their keys hold values.
        TManagerScales::Instance()->GetScales();
        TResultRec saved;
        TManagerCamera::Instance()->GetEditCopies();
        TManagerCamera::Instance()->SaveCameras(saved);
        QVERIFY(saved.Ok);
        TManagerCamera::Instance()->ClearEditCopies();
        // Saving the cameras raises this flag. It is lowered here so that okSequence() can read it
        // as proof that the dialog's own OK saved them.
        TManagerCamera::Instance()->SetReloadNeeded(false);
        m_fileBefore = ReadTestFile(m_file);

        m_messages.clear();
        m_answer = 6;
        // Stands in for every message box: the text is recorded and the reply comes back at once,
        // so no test waits for a click.
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            m_messages.append({kind, text});
            return kind == TAppMessageKind::Question ? m_answer : 1;
        });
        m_starts.clear();
        m_startResult = true;
        m_inputResult = TFormInputText::ResultOk;
        m_saveTarget.clear();
        TSettingsDialogEnvironment environment;
        environment.InputText = [this](QWidget *, TItemInputForm *input) {
            // What the dialog asks for: a masked code, nothing else.
            if (!input->TextProperty()->IsPassword || input->BoolProperty1()->ItemVisible() ||
                input->BoolProperty2()->ItemVisible() || input->FormCaption() != strtxtFormSettings012)
                return TFormInputText::ResultCancel;
            // The text is handed over even when the result will be Cancel, so serviceCodes() can
            // check that a cancelled prompt is ignored although it holds a right code.
            input->TextProperty()->SetItemValue(m_typed);
            return m_inputResult;
        };
        // Another title or filter gets the same empty answer as no choice, so a changed chooser
        // shows up as an export that does not happen.
        environment.SaveFileName = [this](QWidget *, const QString &title, const QString &filter) {
            return title == strtxtFormSettings017 && filter == QLatin1String("SQL (*.sql);;TEXT (*.txt)") ? m_saveTarget
                                                                                                          : QString();
        };
        environment.ProgramFolder = m_folder->path();
        // Records the request and runs nothing. A start that is told to fail is recorded as well,
        // which is why archivingTool() counts 2 after one success and one failure.
        environment.StartDetached = [this](const QString &program, const QStringList &arguments,
                                           const QString &folder) {
            m_starts.append({program, arguments, folder});
            return m_startResult;
        };
        // RECORDING_CONSOLE comes from the build and names the library used in place of the SQL
        // console. serviceCodes() reads the calls it has recorded.
        environment.ConsoleLibrary = QStringLiteral(RECORDING_CONSOLE);
        TFormSettings::SetEnvironment(environment);
    }

    // Several tests end with the dialog still open, so it goes first; deleting a null pointer does
    // nothing when it has already freed itself. The managers are released while the session still
    // exists.
    void cleanup()
    {
        delete m_dialog.data();
        // The replaced functions capture this fixture and write to its members, so they are taken
        // out together with the message responder.
        TFormSettings::SetEnvironment({});
        SetAppMessageResponder({});
        FreeManagerDLL();
        FreeManagerCamera();
        FreeManagerLicence();
        m_session.reset();
        m_folder.reset();
        // Environment variables belong to the process. Left set, the nonsense key of the "settings
        // file not writable" row would also spoil the "success" row after it.
        qunsetenv("QUARVEL_SCRAMBLE_KEY");
        qunsetenv("QUARVEL_CONSOLE_RECORD");
    }

    // Checks the pages and their starting state, then shows that Cancel after edits and OK without
    // edits both leave the file and the scale rows as they were.
    void pagesAndCancel()
    {
        AddScales({301});
        const int rows = ScaleRows();
        TFormSettings *dialog = Open();
        auto *tree = Child<QTreeWidget>("tvSettings");
        QStringList nodes;
        QList<int> images;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            nodes << tree->topLevelItem(i)->text(0);
            images << tree->topLevelItem(i)->data(0, Qt::UserRole).toInt();
        }
        QCOMPARE(nodes, (QStringList{strtxtFormSettings008, strtxtFormSettings009, strtxtFormSettings010,
                                     strtxtFormSettings011, strtxtFormSettings015, strtxtFormSettings023}));
        // The number under Qt::UserRole identifies a page apart from its position: 0 is the
        // database page, yet its node stands second. Code that looks for a page must compare this
        // number and not the row.
        QCOMPARE(images, (QList<int>{2, 0, 1, 4, 5, 6}));
        auto *pages = Child<QStackedWidget>("pgMain");
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsDbServer"));
        // The fifth node carries the number 5 and leads to the camera page.
        tree->setCurrentItem(tree->topLevelItem(4));
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsCameras"));
        // "Waga testowa" is already in a fresh database and takes the first tab; the scale added
        // above follows it.
        QCOMPARE(ScaleTabs(), (QStringList{QStringLiteral("Waga testowa"), QStringLiteral("Scale 301")}));
        QCOMPARE(Child<QTabWidget>("pcCameraList")->tabText(0), FormatMessage(strtxtFormSettings016, 1));
        QVERIFY(m_messages.isEmpty());
        QVERIFY(Child<QAction>("actOk")->isEnabled());
        QVERIFY(!Child<QComboBox>("cmbBoxMainLanguage")->isEnabled());
        // Filling the preset list chose nothing and left the size alone.
        QCOMPARE(Child<QComboBox>("cmbCameraWindowSize")->currentIndex(), -1);
        QVERIFY(!TManagerSettings::Instance()->EditSettings->CameraIsModified());

        // Edits everywhere, then Cancel: nothing is written.
        Child<QCheckBox>("chBoxMainFullScreen")->click();
        // Together with the check box before and the new scale after it, this puts unsaved changes
        // into the general settings, the camera window and the scales list at once.
        Child<QSpinBox>("seCameraWindowWidth")->setValue(321);
        dialog->actScalesAdd->trigger();
        // A scale just added is shown last, under a default name from the catalogue.
        QCOMPARE(ScaleTabs().last(), strtxtFormSettings001);
        dialog->actCancel->trigger();
        QCOMPARE(m_result, int(QDialog::Rejected));
        QVERIFY(Gone());
        QCOMPARE(ReadTestFile(m_file), m_fileBefore);
        QCOMPARE(ScaleRows(), rows);
        QVERIFY(TManagerScales::Instance()->EditCopies.IsEmpty());
        QVERIFY(TManagerCamera::Instance()->GetEditCopies().Count() > 0); // the copies are made anew on request

        // OK without edits writes nothing either.
        Open()->actOk->trigger();
        QCOMPARE(m_result, int(QDialog::Accepted));
        QVERIFY(Gone());
        QCOMPARE(ReadTestFile(m_file), m_fileBefore);
        QCOMPARE(ScaleRows(), rows);
        QVERIFY(m_messages.isEmpty());
    }

    // The one well-formed row sets both sizes. The others expect 100 and 200, the values set
    // before the dialog opens: "widex576" has a usable height, but a preset that can't be read in
    // full changes neither side.
    void presetWindowSize_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("768x576") << "768x576" << 768 << 576;
        QTest::newRow("no number") << "widex576" << 100 << 200;
        QTest::newRow("no x") << "768" << 100 << 200;
        QTest::newRow("blank") << "  " << 100 << 200;
    }

    void presetWindowSize()
    {
        QFETCH(QString, preset);
        TManagerSettings *settings = TManagerSettings::Instance();
        // Set before Open(), since the dialog edits a copy in EditSettings that starts from these
        // values.
        settings->Settings->SetCameraWindowWidth(100);
        settings->Settings->SetCameraWindowHeight(200);
        auto *entry = new TItemDBBase;
        entry->SetName(preset);
        // Added before Open() so that the preset is in the list when the box is filled. As the
        // newest entry it comes last, where the End key finds it.
        settings->VideoSizes.Add(entry);
        Open();
        auto *sizes = Child<QComboBox>("cmbCameraWindowSize");
        QCOMPARE(sizes->currentIndex(), -1);
        sizes->setCurrentIndex(0);
        QCOMPARE(settings->EditSettings->CameraWindowWidth(), 100); // only a user's choice acts
        // QComboBox emits activated for a choice made by key but not for setCurrentIndex(), so
        // this is the step that counts as the user's.
        QTest::keyClick(sizes, Qt::Key_End);
        QCOMPARE(sizes->currentIndex(), sizes->count() - 1);
        QTEST(settings->EditSettings->CameraWindowWidth(), "width");
        QTEST(settings->EditSettings->CameraWindowHeight(), "height");
        // The spin boxes have to follow the preset as well, or they would show a size other than
        // the one that will be saved.
        QTEST(Child<QSpinBox>("seCameraWindowWidth")->value(), "width");
        QTEST(Child<QSpinBox>("seCameraWindowHeight")->value(), "height");
    }

    // OK saves scales, cameras and the settings file in that order and stops at the first failure.
    void okSequence_data()
    {
        // Each row names a fault and how far OK gets before it: the flags tell which steps took
        // effect, and "closed" whether the dialog went away as accepted.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("scalesSaved");
        QTest::addColumn<bool>("camerasSaved");
        QTest::addColumn<bool>("fileWritten");
        QTest::addColumn<QString>("error");
        // The name clash is found before anything is written, so no step has taken effect and the
        // dialog stays open for a correction.
        QTest::newRow("duplicate name after a deleted scale")
            << "duplicate" << false << false << false << false << QStringLiteral("waga testowa");
        // Licensee records are saved after the scales and before the cameras, so the scales are
        // already stored here. "?" accepts any text as long as exactly one error is shown.
        QTest::newRow("licensee save fails") << "licence" << false << true << false << false << QStringLiteral("?");
        // The cameras keep their keys in the same file, so a missing file already stops the
        // sequence at their step and camerasSaved stays false.
        QTest::newRow("settings file gone") << "file gone" << false << true << false << false << strtxtFormSettings004;
        // An unusable key matters only when the settings themselves are written. Scales and
        // cameras are stored by then, and the dialog closes as accepted after showing the error,
        // whose text must name the variable.
        QTest::newRow("settings file not writable") << "bad key" << true << true << true << false
                                                    << strtxtFormSettings004 + QStringLiteral("\nQUARVEL_SCRAMBLE_KEY");
        QTest::newRow("success") << "" << true << true << true << true << QString();
    }

    void okSequence()
    {
        // The columns closed, camerasSaved and fileWritten are not fetched, because QTEST reads
        // them from the row by name.
        QFETCH(QString, fault);
        QFETCH(bool, scalesSaved);
        QFETCH(QString, error);
        // Two scales are needed, so that one still follows the scale deleted below and its list
        // index and tab index differ.
        AddScales({301, 302});
        const int rows = ScaleRows();
        TFormSettings *dialog = Open();
        auto *tabs = Child<QTabWidget>("pcScales");
        tabs->setCurrentIndex(1);
        dialog->actScalesDel->trigger();
        // Refers to the manager's live edit list. It is read after OK only in the "duplicate"
        // case, where the dialog stays open and the copies are kept.
        TObjectList<TScale> &scales = TManagerScales::Instance()->EditCopies;
        Child<QCheckBox>("chBoxMainFullScreen")->click();
        // The new name differs from the first scale's "Waga testowa" in case alone, so the check
        // for duplicates has to ignore case.
        if (fault == QLatin1String("duplicate")) {
            // The scale after the deleted one: list index 2, shown on tab 1.
            scales.At(2)->SetName(QStringLiteral("waga testowa"));
            // Moves away from both the faulty scale's tab and the scales page, so that the failed
            // OK has to bring them back itself.
            tabs->setCurrentIndex(0);
            Child<QTreeWidget>("tvSettings")->setCurrentItem(Child<QTreeWidget>("tvSettings")->topLevelItem(0));
        } else if (fault == QLatin1String("licence")) {
            // Gives OK a licensee record to save; the procedure replaced next is what that save
            // runs into.
            dialog->actLicenceAdd->trigger();
            // Keeps the procedure's parameters and results, so the call still fits, but divides by
            // zero, which makes Firebird raise an error on execution. The database is new for each
            // row and needs no repair.
            QVERIFY2(m_session->Exec(QStringLiteral(
                         "alter procedure LICENCE_INSERT_UPDATE (ID integer, NAME varchar(100), ADDRESS varchar(100), "
                         "LOCATION varchar(100), PHONE varchar(100), IS_DELETED smallint, ID_USER integer) "
                         "returns (STATUS integer, NEW_ID integer) as begin NEW_ID = 1 / 0; end")),
                     qPrintable(m_session->Failure()));
        } else if (fault == QLatin1String("file gone")) {
            QFile::remove(m_file);
        } else if (fault == QLatin1String("bad key")) {
            qputenv("QUARVEL_SCRAMBLE_KEY", "nonsense");
        }
        // Read from Settings, not EditSettings: the click on the check box has changed only the
        // edit copy so far. The value here changes once the settings have been saved.
        const bool fullScreenBefore = TManagerSettings::Instance()->Settings->IsFullScreen();
        const int licenceBefore = TManagerSettings::Instance()->Settings->IdLicence();

        dialog->actOk->trigger();
        QTEST(Gone(), "closed");
        QTEST(m_result == QDialog::Accepted, "closed");
        const QStringList errors = Texts(TAppMessageKind::Error);
        if (error.isEmpty()) {
            QVERIFY(errors.isEmpty());
        } else if (error == QLatin1String("?")) {
            QCOMPARE(errors.size(), 1);
        } else {
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.first().startsWith(error) || errors.first().contains(error), qPrintable(errors.first()));
        }
        if (fault == QLatin1String("duplicate")) {
            QCOMPARE(Child<QStackedWidget>("pgMain")->currentWidget()->objectName(), QStringLiteral("tsScales"));
            // Tab 1 must show list index 2. Using the list index as a tab index would miss, as
            // only two tabs are left.
            QCOMPARE(qobject_cast<TFormOneScaleSettings *>(tabs->currentWidget())->Scale(), scales.At(2));
            // The deletion is still pending after the failure, so another OK can write it once the
            // name is corrected.
            QVERIFY(scales.At(1)->IsDeleted() && scales.At(1)->DatabaseChanged());
        }
        if (fault == QLatin1String("file gone"))
            QVERIFY(errors.first().contains(m_file));
        // One existing scale was deleted and none added, so a completed save leaves exactly one
        // row fewer.
        QCOMPARE(ScaleRows(), scalesSaved ? rows - 1 : rows);
        QTEST(TManagerSettings::Instance()->Settings->IsFullScreen() != fullScreenBefore, "fileWritten");
        QTEST(TManagerCamera::Instance()->ReloadNeeded(), "camerasSaved");
        // No record is active: the workstation keeps its licensee record.
        QCOMPARE(TManagerSettings::Instance()->Settings->IdLicence(), licenceBefore);
    }

    void licenceFrames()
    {
        TFormSettings *dialog = Open();
        auto *contents = Child<QScrollArea>("scrollBoxLicence")->widget();
        // Looks the frames up anew at each call, because activating or deleting a record replaces
        // them and a stored list would hold dead pointers. Only direct children count, in the
        // order in which they were added.
        const auto frames = [contents] {
            return contents->findChildren<TFormOneLicenceSettings *>(QString(), Qt::FindDirectChildrenOnly);
        };
        const int before = frames().size();
        QCOMPARE(before, TManagerLicence::Instance()->EditLicences.Count());
        dialog->actLicenceAdd->trigger();
        dialog->actLicenceAdd->trigger();
        QCOMPARE(frames().size(), before + 2);
        // Titles count from 1, so the last of before + 2 frames carries that number itself.
        QCOMPARE(frames().last()->gbLicence->title(), FormatMessage(strtxtFormSettings006, before + 2));

        // A frame that activates its record outlives its signal; the frames are rebuilt afterwards.
        QPointer<TFormOneLicenceSettings> last = frames().last();
        last->actLicenceSetActive->trigger();
        QVERIFY(last);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!last);
        // The rebuild makes one frame per record again, and the blue title box marks the active
        // one.
        QCOMPARE(frames().size(), before + 2);
        QCOMPARE(frames().last()->gbLicence->palette().color(QPalette::Window), QColor(0xA6, 0xCA, 0xF0));
        // Index "before" is the first of the two new records. Deleting it keeps its frame in place
        // and paints it red, so the same index still finds it after the rebuild.
        frames().at(before)->actLicenceDel->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(frames().at(before)->gbLicence->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0x00));

        // OK makes the active record the workstation's.
        dialog->actOk->trigger();
        QVERIFY(Gone());
        QVERIFY(Texts(TAppMessageKind::Error).isEmpty());
        // A new record gets its ID when it is saved, so the ID is read back from the table. The
        // second new record, the active one, is expected to hold the highest.
        const int newest = m_session->Scalar(QStringLiteral("select max(ID) from LICENCES")).toInt();
        QVERIFY(newest > 300);
        QCOMPARE(TManagerSettings::Instance()->Settings->IdLicence(), newest);
    }

    void readOnlyBelowFullAccess()
    {
        // Lowered before Open(), which then warns once and puts the dialog into its read-only
        // state.
        m_session->Access.Levels[RightSettings] = AccessOwnLevel;
        TFormSettings *dialog = Open();
        QCOMPARE(Texts(TAppMessageKind::Warning), QStringList{strtxtFormSettings007});
        QVERIFY(dialog->IsReadOnly());
        // Switching the connection type works on the controls of the database page; the actions
        // checked next must still be disabled after it.
        Child<QRadioButton>("rbDbRemote")->click();
        for (QAction *action : {dialog->actOk, dialog->actDbTestConnection, dialog->actScalesAdd, dialog->actScalesDel,
                                dialog->actLicenceAdd, dialog->actWeightNbrUpdate})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(!Child<QPushButton>("btnOk")->isEnabled());
        // The console and the archiving tool are not tied to the right to change settings and
        // remain available.
        QVERIFY(dialog->actSqlConsole->isEnabled() && dialog->actBolmira->isEnabled());
        for (TFormOneScaleSettings *page : m_dialog->findChildren<TFormOneScaleSettings *>())
            QVERIFY(!page->actReceiptCreator->isEnabled());

        // The managers refuse the same saves on their own.
        TResultRec result;
        // Called without the dialog, so a disabled button is not the sole protection: each manager
        // checks the right itself and reports the same text.
        TManagerScales::Instance()->SaveScales(result);
        QCOMPARE(result.Message, strtxtFormSettings007);
        TManagerCamera::Instance()->SaveCameras(result);
        QCOMPARE(result.Message, strtxtFormSettings007);
        QCOMPARE(TManagerSettings::Instance()->Save().Message, strtxtFormSettings007);
        TManagerSettings::Instance()->SetNextWeighingNbr(500, result);
        QCOMPARE(result.Message, strtxtFormSettings007);
        dialog->actOk->trigger(); // disabled: nothing happens
        // The dialog is still open at this point and is left for cleanup() to delete.
        QVERIFY(!Gone());
    }

    void withoutConnectionOnlyTheDatabasePage()
    {
        // Closed before Open(), as the dialog decides on its pages and actions from the connection
        // it finds.
        TConnectionFb::Instance()->Disconnect();
        TFormSettings *dialog = Open();
        auto *tree = Child<QTreeWidget>("tvSettings");
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = tree->topLevelItem(i);
            // The number 0 marks the database page, so its node alone may be enabled.
            QCOMPARE(bool(item->flags() & Qt::ItemIsEnabled), item->data(0, Qt::UserRole).toInt() == 0);
        }
        // Code can make a disabled node the current one. The page must not follow, or a page that
        // needs data would appear without a connection.
        tree->setCurrentItem(tree->topLevelItem(0));
        QCOMPARE(Child<QStackedWidget>("pgMain")->currentWidget()->objectName(), QStringLiteral("tsDbServer"));
        QVERIFY(!dialog->actScalesAdd->isEnabled() && !dialog->actScalesDel->isEnabled());
        QVERIFY(!dialog->actSqlConsole->isEnabled() && !dialog->actWeightNbrUpdate->isEnabled());
        QCOMPARE(Child<QTabWidget>("pcScales")->count(), 0);
        QVERIFY(m_messages.isEmpty());

        Child<QRadioButton>("rbDbRemote")->click();
        QTest::keyClicks(Child<QLineEdit>("edtDbSerwer"), QStringLiteral("fbhost/3051"));
        // OK has to work without a connection, so that a mistaken server entry can be put right
        // here. Both the settings in memory and the file must hold the new value.
        dialog->actOk->trigger();
        QVERIFY(Gone());
        QCOMPARE(m_result, int(QDialog::Accepted));
        QCOMPARE(TManagerSettings::Instance()->Settings->DbServer(), QStringLiteral("fbhost/3051"));
        QVERIFY(!TManagerSettings::Instance()->Settings->DbIsLocal());
        QVERIFY(ReadTestFile(m_file).contains("fbhost/3051"));
    }

    void deletingScales()
    {
        AddScales({301, 302, 303});
        const int rows = ScaleRows();
        TFormSettings *dialog = Open();
        TObjectList<TScale> &scales = TManagerScales::Instance()->EditCopies;
        auto *tabs = Child<QTabWidget>("pcScales");
        tabs->setCurrentIndex(1);
        dialog->actScalesDel->trigger();
        // The first deletion removed the tab of scale 301 and moved 302 to tab 1, so the same
        // index now deletes 302. The list keeps all four entries with the flags false, true, true,
        // false.
        tabs->setCurrentIndex(1);
        dialog->actScalesDel->trigger();
        QCOMPARE(ScaleTabs(), (QStringList{QStringLiteral("Waga testowa"), QStringLiteral("Scale 303")}));
        QList<bool> deleted;
        for (const TScale *scale : scales)
            deleted << scale->IsDeleted();
        QCOMPARE(deleted, (QList<bool>{false, true, true, false}));

        // The built-in scale stays.
        tabs->setCurrentIndex(0);
        dialog->actScalesDel->trigger();
        QCOMPARE(Texts(TAppMessageKind::Error), QStringList{strtxtFormSettings005});
        QCOMPARE(tabs->count(), 2);
        QVERIFY(!scales.At(0)->IsDeleted());

        // A new scale deleted before it was ever saved writes nothing.
        dialog->actScalesAdd->trigger();
        // A new scale counts as changed for the database and for the workstation, so it would be
        // saved even without an edit.
        QVERIFY(scales.Last()->DatabaseChanged() && scales.Last()->WorkstationChanged());
        QCOMPARE(tabs->currentIndex(), 2);
        dialog->actScalesDel->trigger();
        QCOMPARE(tabs->count(), 2);
        dialog->actOk->trigger();
        QVERIFY(Gone());
        // Scales 301 and 302 are gone. The scale added and deleted in the same dialog changes
        // nothing in the count.
        QCOMPARE(ScaleRows(), rows - 2);
    }

    void nextWeighingNumber()
    {
        TResultRec result;
        // The number comes back in result.Code. Reading does not use it up: the read after the
        // refused question below still gives the same value.
        TManagerSettings::Instance()->GetNextWeighingNbr(result);
        const int before = result.Code;
        TFormSettings *dialog = Open();
        auto *number = Child<QSpinBox>("seWeightNbr");
        QCOMPARE(number->value(), before);
        // A QSpinBox stops at 99 by default, which would cut higher weighing numbers down without
        // notice.
        QCOMPARE(number->maximum(), INT_MAX);

        // 0 is turned down with a warning before the question is asked, so no answer could let it
        // through.
        number->setValue(0);
        dialog->actWeightNbrUpdate->trigger();
        QCOMPARE(Texts(TAppMessageKind::Warning), QStringList{strtxtFormSettings022});
        QVERIFY(Texts(TAppMessageKind::Question).isEmpty());

        number->setValue(1000);
        m_answer = 7;
        dialog->actWeightNbrUpdate->trigger();
        QCOMPARE(Texts(TAppMessageKind::Question), QStringList{strtxtFormSettings021});
        TManagerSettings::Instance()->GetNextWeighingNbr(result);
        QCOMPARE(result.Code, before);

        m_answer = 6;
        dialog->actWeightNbrUpdate->trigger();
        // The number is written as soon as the question is answered with Yes, not on OK, so Cancel
        // does not take it back and 1000 remains.
        dialog->actCancel->trigger();
        QVERIFY(Gone());
        TManagerSettings::Instance()->GetNextWeighingNbr(result);
        QCOMPARE(result.Code, 1000);
        QVERIFY(Texts(TAppMessageKind::Error).isEmpty());
    }

    void serviceCodes()
    {
        QTemporaryDir records;
        const QString record = records.filePath(QStringLiteral("calls.txt"));
        // Has to be set before the console library is used, which happens at the first accepted
        // code. encodeName() gives the path in the encoding of the file system.
        qputenv("QUARVEL_CONSOLE_RECORD", QFile::encodeName(record));
        // Turned on before any code is typed, so that the search of the log at the end covers all
        // the attempts.
        m_session->Data->EnableExceptionLog();
        TFormSettings *dialog = Open();

        // No codes stored: nothing matches.
        m_typed = QStringLiteral("console");
        dialog->actSqlConsole->trigger();
        QCOMPARE(Texts(TAppMessageKind::Error), QStringList{strtxtFormSettings014});

        // Case and surrounding blanks don't matter on either side: "  CONSOLE " matches the stored
        // "Console", and "struktura" matches " Struktura ".
        QVERIFY(TServiceCodes::Store(m_file, TServiceCodes::Console, QStringLiteral("Console")));
        QVERIFY(TServiceCodes::Store(m_file, TServiceCodes::Structure, QStringLiteral(" Struktura ")));
        m_typed = QStringLiteral("  CONSOLE ");
        dialog->actSqlConsole->trigger();
        // The library is initialised first and then shown with the handle of the open connection,
        // 0 and the language number.
        QCOMPARE(ReadTestFile(record).trimmed(), QStringLiteral("Initialize\nShow %1 0 %2")
                                                     .arg(qint32(TConnectionFb::Instance()->ClientHandle()))
                                                     .arg(TManagerSettings::Instance()->Settings->IdLanguage())
                                                     .toUtf8());

        // The beginning of a right code is not enough. This gives the second error; the cancelled
        // prompt after it adds none, though the code typed there is right.
        m_typed = QStringLiteral("consol");
        dialog->actSqlConsole->trigger();
        m_typed = QStringLiteral("console");
        m_inputResult = TFormInputText::ResultCancel;
        dialog->actSqlConsole->trigger(); // cancelled: not even checked
        QCOMPARE(Texts(TAppMessageKind::Error).size(), 2);
        m_inputResult = TFormInputText::ResultOk;

        m_typed = QStringLiteral("struktura");
        dialog->actSqlConsole->trigger(); // no file chosen: nothing
        // The same code as before, now with a file chosen: the structure is exported and reported
        // with one information box.
        m_saveTarget = m_folder->filePath(QStringLiteral("structure.sql"));
        dialog->actSqlConsole->trigger();
        QCOMPARE(Texts(TAppMessageKind::Info), QStringList{strtxtFormSettings018});
        QVERIFY(ReadTestFile(m_saveTarget).contains("CREATE OR ALTER PROCEDURE"));

        // The codes are nowhere in the clear.
        const QByteArray settings = ReadTestFile(m_file).toLower();
        // The word "console" may occur in the file as part of a key, so it is looked for as an
        // element's content, directly before a closing tag. The text was made lower case to catch
        // any spelling.
        QVERIFY(!settings.contains("console<") && !settings.contains("struktura"));
        QVERIFY(!m_session->Data->ExceptionLogText().contains(QStringLiteral("struktura"), Qt::CaseInsensitive));
        // Neither the console nor the export may close the connection that the rest of the program
        // works with.
        QVERIFY(TConnectionFb::Instance()->IsOpen());
    }

    void archivingTool()
    {
        TFakeMainForm frame;
        TManagerSettings *settings = TManagerSettings::Instance();
        // Language 3 is what becomes the "de" argument below.
        settings->Settings->SetIdLanguage(3);
        TFormSettings *dialog = Open();

        // No tool: nothing happens, nothing is shown.
        dialog->actBolmira->trigger();
        QVERIFY(m_starts.isEmpty() && m_messages.isEmpty());
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("bolmira")));
        const QString tool = m_folder->filePath(QStringLiteral("bolmira/Bolmira"));
        // A shell script that writes its arguments to args.txt beside itself, which the last step
        // of this test reads. Until then the recorder stands in and the script does not run.
        WriteTestFile(tool, "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
        dialog->actBolmira->trigger(); // not executable yet
        QVERIFY(m_starts.isEmpty() && m_messages.isEmpty());
        QVERIFY(QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner));

        // Remote database: started without a question; the program goes on.
        settings->Settings->SetDbIsLocal(false);
        dialog->actBolmira->trigger();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_starts.size(), 1);
        QCOMPARE(m_starts[0].Program, tool);
        QCOMPARE(m_starts[0].Arguments, (QStringList{QStringLiteral("ombrel"), QStringLiteral("de")}));
        QCOMPARE(m_starts[0].Folder, m_folder->filePath(QStringLiteral("bolmira")));

        // A start that fails is told and changes nothing.
        m_startResult = false;
        dialog->actBolmira->trigger();
        QCOMPARE(Texts(TAppMessageKind::Error).size(), 1);
        QVERIFY(Texts(TAppMessageKind::Error).first().contains(tool));
        m_startResult = true;

        // Local database: asked first; No does nothing.
        settings->Settings->SetDbIsLocal(true);
        // 7 is No. The count stays at 2, the earlier success and the failed start, and the dialog
        // remains open.
        m_answer = 7;
        dialog->actBolmira->trigger();
        QCOMPARE(Texts(TAppMessageKind::Question), QStringList{strtxtFormSettings020});
        QCOMPARE(m_starts.size(), 2);
        QVERIFY(!Gone());

        // Yes: started, the dialog closes as Cancel, and the main window closes after the modal loop.
        m_answer = 6;
        dialog->actBolmira->trigger();
        QCOMPARE(m_starts.size(), 3);
        QVERIFY(Gone());
        QCOMPARE(m_result, int(QDialog::Rejected));
        // The dialog is already freed, but the request to the main window is only posted. Calling
        // it directly would close the main window while the dialog is still being worked with.
        QCOMPARE(frame.Closed, 0);
        QCoreApplication::processEvents();
        QCOMPARE(frame.Closed, 1);

        // The real starter runs the tool in its folder with the arguments as a list.
        TSettingsDialogEnvironment real;
        // StartDetached is left empty here, so the dialog uses its own way of starting programs
        // instead of the recorder.
        real.ProgramFolder = m_folder->path();
        TFormSettings::SetEnvironment(real);
        settings->Settings->SetDbIsLocal(false);
        Open()->actBolmira->trigger();
        // The tool runs as a separate process, so its file appears some time after the action
        // returns. QTRY_COMPARE repeats the check until it fits or time runs out.
        QTRY_COMPARE(ReadTestFile(m_folder->filePath(QStringLiteral("bolmira/args.txt"))), QByteArray("ombrel de\n"));
    }

    void wheelOverTheLicenceFrames()
    {
        TFormSettings *dialog = Open();
        auto *box = Child<QScrollArea>("scrollBoxLicence");
        // Far taller than the viewport, which guarantees a scroll range whatever number of licence
        // frames the database gives.
        box->widget()->setMinimumHeight(3000);
        dialog->ShowPage(TFormSettings::ImageLicence);
        dialog->show();
        // The scroll bar gets its range from the layout, so the window has to be on screen before
        // the bar is read.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QScrollBar *bar = box->verticalScrollBar();
        QVERIFY(bar->maximum() > 200);
        // A start away from both ends leaves room to scroll either way without being stopped by a
        // limit.
        bar->setValue(100);
        const QPoint at(10, 10);
        // 120 is one notch of a usual wheel. A fifth of it is 24, and turning up lowers the value:
        // 100 - 24 = 76.
        QWheelEvent notch(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box->viewport(), &notch);
        QCOMPARE(bar->value(), 76);
        // Less than a notch, as finely stepped wheels send it. The small step must not be lost: 76
        // + 2 = 78.
        QWheelEvent down(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -12), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box->viewport(), &down);
        QCOMPARE(bar->value(), 78); // -12 / 5 rounds to -2
    }

    void enterWalksTheDatabaseLogin()
    {
        TFormSettings *dialog = Open();
        dialog->show();
        // Keyboard focus exists only in an active window; without this wait focusWidget() could
        // return null.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        Child<QRadioButton>("rbDbRemote")->click();
        const char *const order[] = {"edtDbSerwer", "edtDbPath", "edtDbUser", "edtDbPassword"};
        Child<QLineEdit>(order[0])->setFocus();
        // Each Enter moves the focus to the next field, and the fourth reaches the test button
        // without pressing it.
        for (int i = 0; i < 4; ++i) {
            QWidget *edit = Child<QLineEdit>(order[i]);
            QCOMPARE(QApplication::focusWidget(), edit);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), Child<QPushButton>("btnDbTestConnection"));
        QVERIFY(!Gone());
        QCOMPARE(m_result, -1);
        // Still empty: Enter only passed through the path field and put nothing into it.
        QVERIFY(Child<QLineEdit>("edtDbPath")->text().isEmpty());
        QVERIFY(m_messages.isEmpty()); // the test button was not pressed either
        // In a QDialog, Enter presses the default button or an autoDefault one. A single button
        // left that way could act while the user is just moving through the fields.
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));

        // Escape in an edit cancels the dialog.
        QTest::keyClick(Child<QLineEdit>("edtDbUser"), Qt::Key_Escape);
        QVERIFY(Gone());
        QCOMPARE(m_result, int(QDialog::Rejected));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSettingsDialog)
#include "TestSettingsDialog.moc"
