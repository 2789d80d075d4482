// The terminal windows on a fresh database: the list, the card desk with a simulated reader on a pseudo-terminal, and
// the configuration window's lists, start screen and send refusals.

#include "CardReaderSim.h"
#include "PtyPair.h"
#include "TManualClock.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "TerminalRig.h"
#include "cDataSourceTerminalGroups.h"
#include "cDataSourceTerminals.h"
#include "cDataSourceUsers.h"
#include "cItemCustomTerminal.h"
#include "cItemTerminalGroup.h"
#include "cItemUser.h"
#include "cManagerCustomTerminal.h"
#include "cManagerTerminals.h"
#include "cManagerTrellLCD.h"
#include "frmAppMessages.h"
#include "frmSendDataToLCD.h"
#include "frmTerminalCard.h"
#include "frmTerminalConfig.h"
#include "frmTerminalList.h"
#include "kdxCardReader.h"
#include "kdxTrellLCD.h"
#include "uAutomatRegistry.h"
#include "uCheckDelegate.h"
#include "uFormatMessage.h"
#include "uGridView.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

// The terminal driver runs on a test's manual clock: it goes before the clock does.
struct TDriverOnClock
{
    ~TDriverOnClock() { FreeManagerTrellLCD(); }
};

class TestTerminalWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    QString m_settings;
    QList<QPair<TAppMessageKind, QString>> m_boxes;

    int NewTerminal(const QString &name, const QString &readerPort = {}, const QString &terminalPort = {})
    {
        TCustomTerminal terminal;
        terminal.SetName(name);
        terminal.SetIsActive(true);
        terminal.SetPortComReader(readerPort);
        terminal.SetPortComTerminal(terminalPort);
        TResultRec result;
        TManagerCustomTerminal::Instance()->SaveTerminal(terminal, result);
        if (!result.Ok)
            return 0;
        // The reader's port is the card desk's own and goes to the settings file on its own.
        if (readerPort.isEmpty())
            return terminal.Id();
        terminal.SetPortComReader(readerPort);
        terminal.PortsModified = true;
        TManagerCustomTerminal::Instance()->SaveReaderPort(terminal, result);
        return result.Ok ? terminal.Id() : 0;
    }

    QStringList Boxes(TAppMessageKind kind) const
    {
        QStringList texts;
        for (const auto &box : m_boxes)
            if (box.first == kind)
                texts << box.second;
        return texts;
    }

    // A terminal "Brama" stored for the test scale with that weighing type; its id.
    static int StoreTerminal(int weighingTypeId)
    {
        TCustomTerminal stored;
        stored.SetName(QStringLiteral("Brama"));
        stored.SetIdScale(2);
        stored.SetIdWeighingType(weighingTypeId);
        TResultRec result;
        TManagerCustomTerminal::Instance()->SaveTerminal(stored, result);
        if (!result.Ok)
            qWarning() << result.Message;
        return stored.Id();
    }

private slots:
    void init()
    {
        FailOnForeignEditors();
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        m_settings = m_session->Data->Path() + QStringLiteral("settings.kdx");
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<CONFIGURATION/>\n");
        file.close();
        TManagerCustomTerminal::Instance()->SetSettingsFile(m_settings);
        QVERIFY(m_session->Exec(QStringLiteral("insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (301, "
                                               "'Jan', 'Nowak', 'jnowak')")));
        m_boxes.clear();
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            m_boxes << qMakePair(kind, text);
            return 0;
        });
    }

    void cleanup()
    {
        delete TFormTerminalCard::Existing();
        delete TFormTerminalList::Existing();
        SetAppMessageResponder({});
        FreeManagerTrellLCD();
        FreeManagerTerminals();
        FreeManagerCustomTerminal();
        m_session.reset();
    }

    void cardDesk()
    {
        PtyPair pty;
        QVERIFY2(pty.isOpen(), qPrintable(pty.errorString()));
        TCardReaderSim reader(2);
        connect(&reader, &TCardReaderSim::output, &pty, [&pty](const QByteArray &bytes) { pty.write(bytes); });
        const int id = NewTerminal(QStringLiteral("Brama"), pty.slavePath());
        const int other = NewTerminal(QStringLiteral("Wjazd"));
        QVERIFY(id > 0 && other > 0);

        TFormTerminalCard *window = TFormTerminalCard::Instance(id);
        QVERIFY(window->lblNoReader->isHidden());
        QCOMPARE(window->lblTerminalName->text(), QStringLiteral("Brama"));
        // The open window stays whatever terminal is asked for.
        QCOMPARE(TFormTerminalCard::Instance(other), window);
        CheckModels({window->gridUsers->SourceModel()});

        QVERIFY(reader.PresentCard(QStringLiteral("01AB00FF10")));
        QTRY_COMPARE(window->lblCardNumber->text(), QStringLiteral("01AB00FF10"));
        QCOMPARE(window->lblCardUser->text(), QStringLiteral(" "));
        QCOMPARE(window->IdCardUser, 0);

        // Nobody chosen yet.
        window->actSave->trigger();
        QCOMPARE(Boxes(TAppMessageKind::Error), QStringList{strtxtTerminalCard_001});

        auto choose = [window](int userId) {
            const TObjectList<TCardUser> &users = window->Terminal()->CardUsers;
            for (int row = 0; row < users.Count(); ++row)
                if (users.At(row)->Id() == userId)
                    return window->gridUsers->FocusSourceRow(row);
            return false;
        };
        QVERIFY(choose(301));
        QCOMPARE(window->IdChosenUser, 301);
        QCOMPARE(window->lblChosenUser->text(), QStringLiteral("Nowak Jan"));
        window->actSave->trigger();
        QCOMPARE(Boxes(TAppMessageKind::Info), QStringList{strtxtTerminalCard_002});
        QCOMPARE(window->lblCardUser->text(), QStringLiteral("Nowak Jan"));
        QVERIFY(window->IdCardUser > 0);

        // The card passes to another user: still one row for it.
        QVERIFY(choose(1));
        window->actSave->trigger();
        const QVariant holder = m_session->Scalar(
            QStringLiteral("select ID_CARD_USER from TERMINAL_CARDS where CARD_NBR = ? and ID_TERMINAL = ?"),
            {QStringLiteral("01AB00FF10"), id});
        QCOMPARE(holder.toInt(), 1);
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from TERMINAL_CARDS")).toInt(), 1);

        // Another port: the reader listens there; the port reaches the settings file when the window closes.
        PtyPair second;
        QVERIFY(second.isOpen());
        window->Terminal()->SetPortComReader(second.slavePath());
        window->actConnectReader->trigger();
        QVERIFY(window->lblNoReader->isHidden());
        QCOMPARE(window->Reader()->Settings().PortName, second.slavePath());
        second.write(QByteArray::fromHex("0a0b0c0d0e"));
        QTRY_COMPARE(window->lblCardNumber->text(), QStringLiteral("0A0B0C0D0E"));
        window->actClose->trigger();
        QTRY_VERIFY(!TFormTerminalCard::Existing());
        const QString key = QStringLiteral("TERMINALS/ID_%1/PORT_COM_READER").arg(id);
        QCOMPARE(TIniXml(m_settings).ReadString(key), second.slavePath());
    }

    void cardDeskWithoutReader()
    {
        const int id = NewTerminal(QStringLiteral("Brama"), QStringLiteral("/dev/quarvel-no-reader"));
        TFormTerminalCard *window = TFormTerminalCard::Instance(id);
        QVERIFY(!window->lblNoReader->isHidden());
        // Nothing changed: the settings file keeps the stored port.
        window->close();
        QTRY_VERIFY(!TFormTerminalCard::Existing());
        const QString key = QStringLiteral("TERMINALS/ID_%1/PORT_COM_READER").arg(id);
        QCOMPARE(TIniXml(m_settings).ReadString(key), QStringLiteral("/dev/quarvel-no-reader"));
    }

    void list()
    {
        const int first = NewTerminal(QStringLiteral("Brama"));
        const int second = NewTerminal(QStringLiteral("Wjazd"));
        m_session->Access.Levels.insert(TManagerCustomTerminal::TerminalsRight, 8);
        TFormTerminalList *window = TFormTerminalList::Instance();
        QCOMPARE(TFormTerminalList::Instance(), window);
        CheckModels({window->gridElements->SourceModel()});
        QCOMPARE(window->gridElements->model()->rowCount(), 2);
        QVERIFY(!window->actElemAddItem->isEnabled());
        QVERIFY(!window->actElemDelItem->isEnabled());
        QVERIFY(window->actElemEdit->isEnabled());

        // A terminal that a station works with is not edited.
        QObject station;
        TAutomatRegistry::Register(&station, first);
        QVERIFY(window->gridElements->FocusSourceRow(0));
        QCOMPARE(window->FocusedTerminalId(), first);
        window->actElemEdit->trigger();
        QVERIFY(!TFormTerminalConfig::FindConfigWindow(first));
        TAutomatRegistry::Unregister(&station);
        window->actElemEdit->trigger();
        TFormTerminalConfig *config = TFormTerminalConfig::FindConfigWindow(first);
        QVERIFY(config);
        window->actElemEdit->trigger();
        QCOMPARE(TFormTerminalConfig::FindConfigWindow(first), config);
        delete config;

        // The card window opened for one terminal is the one shown for another.
        window->actCard->trigger();
        TFormTerminalCard *card = TFormTerminalCard::Existing();
        QVERIFY(card);
        QVERIFY(window->gridElements->FocusSourceRow(1));
        QCOMPARE(window->FocusedTerminalId(), second);
        window->actCard->trigger();
        QCOMPARE(TFormTerminalCard::Existing(), card);
        QCOMPARE(card->Terminal()->Id(), first);

        // A terminal stored elsewhere shows after the refresh broadcast.
        m_session->Access.Levels.clear();
        QVERIFY(NewTerminal(QStringLiteral("Waga 3")) > 0);
        TManagerTerminals::Instance()->NeedsReload = true;
        window->RefreshData(QStringLiteral("TFormTerminalConfig"));
        QCOMPARE(window->gridElements->model()->rowCount(), 2);
        window->RefreshData(QStringLiteral("TFormTerminalList"));
        QCOMPARE(window->gridElements->model()->rowCount(), 3);
    }

    void configStartScreenAndScale()
    {
        TCustomTerminal stored;
        stored.SetName(QStringLiteral("Brama"));
        stored.SetStartText(QStringLiteral("Witamy\n\nPrzyłóż kartę"));
        TResultRec result;
        TManagerCustomTerminal::Instance()->SaveTerminal(stored, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));

        std::unique_ptr<TFormTerminalConfig> window(TFormTerminalConfig::Create(stored.Id()));
        QCOMPARE(window->StartLines(),
                 (QStringList{QStringLiteral("Witamy"), QString(), QStringLiteral("Przyłóż kartę"), QString()}));
        window->teStartScreen[3]->setText(QStringLiteral("Dzień dobry"));
        // The name takes as much as the database stores, and is stored whole.
        window->edtTerminalName->setText(QString(300, QLatin1Char('t')));
        QCOMPARE(window->edtTerminalName->text().size(), 255);
        window->actSave->trigger();
        QCOMPARE(Boxes(TAppMessageKind::Info), QStringList{strtxtFormTerminalConfig_002});
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from TERMINALS where ID = ?"), {stored.Id()}).toString(),
                 QString(255, QLatin1Char('t')));
        QCOMPARE(
            m_session
                ->Scalar(QStringLiteral("select START_TEXT from TERMINAL_CONFIGS where ID_TERMINAL = ?"), {stored.Id()})
                .toString(),
            QStringLiteral("Witamy\n\nPrzyłóż kartę\nDzień dobry"));
        QVERIFY(TManagerTerminals::Instance()->NeedsReload);

        // Send is offered on the lists and start-screen pages only.
        QVERIFY(!window->actSendTerminal->isEnabled());
        window->pcMain->setCurrentWidget(window->tsAddParams);
        QVERIFY(window->actSendTerminal->isEnabled());
        QVERIFY(!window->actRefreshAttributes->isEnabled());
        window->pcMain->setCurrentWidget(window->tsAttributes);
        QVERIFY(window->actRefreshAttributes->isEnabled());
        QVERIFY(!window->NeedsAttributeRefresh);

        // Without the right to change it, neither Save nor Send.
        m_session->Access.Levels.insert(TManagerCustomTerminal::TerminalsRight, 8);
        std::unique_ptr<TFormTerminalConfig> readOnly(TFormTerminalConfig::Create(stored.Id()));
        QVERIFY(!readOnly->actSave->isEnabled());
        readOnly->pcMain->setCurrentWidget(readOnly->tsAddParams);
        QVERIFY(!readOnly->actSendTerminal->isEnabled());
    }

    // A new scale empties the weighing type and offers the new scale's types; the lists are not reread for it.
    void configScaleChange()
    {
        QVERIFY(m_session->Exec(QStringLiteral("insert into SCALES (ID, NAME, DESCRIPTION, ID_AUTHOR) values (301, "
                                               "'Wjazd', '', 1)")));
        QVERIFY(m_session->Exec(QStringLiteral("insert into WEIGHT_TYPES (ID, NAME) values (301, 'Dostawa')")));
        const QString link = QStringLiteral("insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, "
                                            "IS_ACTIVE, IS_SERIES) values (?, ?, ?, 1, 0)");
        QVERIFY(m_session->Exec(link, {301, 2, 301}));
        QVERIFY(m_session->Exec(link, {302, 301, 1}));
        std::unique_ptr<TFormTerminalConfig> window(TFormTerminalConfig::Create(StoreTerminal(301)));
        QCOMPARE(window->cmbBoxWeightingType->currentText(), QStringLiteral("Dostawa"));
        window->pcMain->setCurrentWidget(window->tsAttributes);
        window->pcMain->setCurrentWidget(window->tsMainParams);
        QVERIFY(!window->NeedsAttributeRefresh);

        // As the user chooses.
        const int scaleEntry = window->cmbScales->findData(301);
        window->cmbScales->setCurrentIndex(scaleEntry);
        emit window->cmbScales->activated(scaleEntry);
        QCOMPARE(window->Terminal()->IdScale(), 301);
        QCOMPARE(window->Terminal()->IdWeighingType(), 0);
        QCOMPARE(window->cmbBoxWeightingType->currentIndex(), -1);
        QCOMPARE(window->cmbBoxWeightingType->count(), 1);
        QVERIFY(!window->NeedsAttributeRefresh);
        window->cmbBoxWeightingType->setCurrentIndex(0);
        emit window->cmbBoxWeightingType->activated(0);
        QCOMPARE(window->Terminal()->IdWeighingType(), 1);
        QVERIFY(window->NeedsAttributeRefresh);
    }

    // The terminal's type is what its station stores new weighings with: the configuration offers only the types
    // that the scale offers (a type deleted while in use and a link made inactive are left out); a stored type that
    // is no longer offered shows no choice, and opening the window does not change it.
    void configOffersTypesForNewWeighingsOnly()
    {
        QVERIFY(m_session->Exec(QStringLiteral("insert into WEIGHT_TYPES (ID, NAME, IS_ACTIVE) values (301, "
                                               "'Dostawa', 0)")));
        QVERIFY(m_session->Exec(QStringLiteral("insert into WEIGHT_TYPES (ID, NAME) values (302, 'Odbior')")));
        const QString link = QStringLiteral("insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, "
                                            "IS_ACTIVE, IS_SERIES) values (?, 2, ?, ?, 0)");
        QVERIFY(m_session->Exec(link, {301, 301, 1}));
        QVERIFY(m_session->Exec(link, {302, 302, 0}));
        std::unique_ptr<TFormTerminalConfig> window(TFormTerminalConfig::Create(StoreTerminal(301)));
        QCOMPARE(window->cmbBoxWeightingType->count(), 1);
        QCOMPARE(window->cmbBoxWeightingType->itemData(0).toInt(), 1);
        QCOMPARE(window->cmbBoxWeightingType->currentIndex(), -1);
        QCOMPARE(window->Terminal()->IdWeighingType(), 301);
        QVERIFY(!window->Terminal()->IsModified());
    }

    // The flags of the terminal grids are check boxes; ticking "active in terminal" in the entries grid numbers an
    // unnumbered entry by its list and place and names it, and the read-only flag does not turn over.
    void entryNumbering()
    {
        std::unique_ptr<TFormTerminalConfig> window(TFormTerminalConfig::Create(0));
        TCustomTerminal *terminal = window->Terminal();
        for (int g = 0; g < 2; ++g) {
            auto *group = new TTerminalGroup;
            for (int i = 0; i < 3; ++i) {
                auto *item = new TTerminalGroupItem;
                item->SetName(QStringLiteral("Żwir płukany drobny %1").arg(i));
                item->SetNumber(100);
                group->Items.Add(item);
            }
            terminal->Groups.Add(group);
        }
        terminal->Groups.At(1)->Items.At(1)->SetNumber(150);
        window->NeedsAttributeRefresh = false;
        window->resize(900, 600);
        window->show();
        window->pcMain->setCurrentWidget(window->tsAttributes);
        terminal->GetGroupsDataSource()->DataChanged();
        QVERIFY(window->gridMaster->FocusSourceRow(1));
        TGridView *grid = window->gridDetail;
        QCOMPARE(grid->model()->rowCount(), 3);
        const auto click = [grid](int row, int column) {
            const QModelIndex index = grid->model()->index(grid->ViewRowOf(row), column);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        };

        click(2, TermItemColIsActiveInTerminal);
        const TTerminalGroupItem *third = terminal->Groups.At(1)->Items.At(2);
        QVERIFY(third->IsActiveInTerminal());
        QCOMPARE(third->Number(), 202);
        QCOMPARE(third->NameInTerminal(), QStringLiteral("Zwir plukany d"));
        QCOMPARE(grid->model()->index(2, TermItemColNumber).data().toInt(), 202);
        // Cleared with the space key on the current cell: the number stays.
        grid->setCurrentIndex(grid->model()->index(2, TermItemColIsActiveInTerminal));
        QTest::keyClick(grid, Qt::Key_Space);
        QVERIFY(!third->IsActiveInTerminal());
        QCOMPARE(third->Number(), 202);
        click(1, TermItemColIsActiveInTerminal);
        QCOMPARE(terminal->Groups.At(1)->Items.At(1)->Number(), 150);
        QCOMPARE(terminal->Groups.At(0)->Items.At(0)->Number(), 100);
        const bool active = terminal->Groups.At(1)->Items.At(0)->IsActive();
        click(0, TermItemColIsActive);
        QCOMPARE(terminal->Groups.At(1)->Items.At(0)->IsActive(), active);
        QCOMPARE(terminal->Groups.At(1)->Items.At(0)->Number(), 100);

        // Every flag column of the terminal windows shows a check box, not a text.
        const int id = NewTerminal(QStringLiteral("Brama"));
        TFormTerminalList *list = TFormTerminalList::Instance();
        TFormTerminalCard *card = TFormTerminalCard::Instance(id);
        const QList<QPair<TGridView *, int>> flags{
            {window->gridMaster, TermGroupColIsActive}, {window->gridMaster, TermGroupColIsList},
            {window->gridDetail, TermItemColIsActive},  {window->gridDetail, TermItemColIsActiveInTerminal},
            {list->gridElements, TermColIsActive},      {card->gridUsers, TDataSourceCardUsers::ColIsEnabled}};
        for (const auto &[view, column] : flags)
            QVERIFY2(qobject_cast<TCheckDelegate *>(view->itemDelegateForColumn(column)),
                     qPrintable(view->objectName() + QString::number(column)));
    }

    void sendStartScreen_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("answering") << false;
        QTest::newRow("silent") << true;
    }

    // The start screen goes out over the one driver behind the progress window; a silent terminal stops the send.
    void sendStartScreen()
    {
        QFETCH(bool, silent);
        TTerminalRig rig(true, [](TClock *clock) {
            TManagerTrellLCD::Instance()->SetClock(clock);
            return TManagerTrellLCD::Instance()->Driver();
        });
        const TDriverOnClock freeDriver;
        rig.lcd.AutoOpen = false;
        rig.sim.SetSilent(silent);
        const int id = NewTerminal(QStringLiteral("Brama"), {}, QStringLiteral("/dev/ttyUSB0"));
        std::unique_ptr<TFormTerminalConfig> window(TFormTerminalConfig::Create(id));
        window->pcMain->setCurrentWidget(window->tsAddParams);
        window->teStartScreen[0]->setText(QStringLiteral("Witamy"));
        window->teStartScreen[2]->setText(QStringLiteral("Przyłóż kartę"));
        window->Terminal()->SetBacklight(30);
        window->actSendTerminal->trigger();
        QVERIFY(rig.lcd.IsConnected());
        QCOMPARE(rig.lcd.PortName, QStringLiteral("/dev/ttyUSB0"));
        QPointer<TFormSendDataToLCD> progress = TFormSendDataToLCD::Existing();
        QVERIFY(progress);
        QCOMPARE(progress->PrgBar->maximum(), TFormTerminalConfig::StartScreenSteps);

        rig.clock.Advance(TFormTerminalConfig::SendStartMs);
        if (silent) {
            QCOMPARE(Boxes(TAppMessageKind::Error), QStringList{strtxtFormAutomat_020});
            QTRY_VERIFY(!progress);
            QVERIFY(rig.sim.Uploads().isEmpty());
            return;
        }
        QVERIFY(Boxes(TAppMessageKind::Error).isEmpty());
        QVERIFY(rig.RunUntil([&] { return rig.sim.Uploads().size() == 5; }, 10000));
        QCOMPARE(TTerminalSim::DescribeUpload(rig.sim.Uploads().last()), QStringLiteral("backlight 30 s"));
        QVERIFY(rig.RunUntil([&] { return !progress || progress->isHidden(); }, 5000));
        QTRY_VERIFY(!progress);
        // Closing the window ends the connection; the terminal is left on its start screen.
        rig.sim.ClearCommands();
        window.reset();
        QVERIFY(!rig.lcd.IsConnected());
        QCOMPARE(rig.sim.Commands().right(1), QByteArray("\x26"));
    }

    // Two configuration windows on the one driver: the later send is not stepped or closed by the earlier window's
    // handlers, and a window closes the driver only when nobody else works with it.
    void windowsShareTheDriver()
    {
        TTerminalRig rig(true, [](TClock *clock) {
            TManagerTrellLCD::Instance()->SetClock(clock);
            return TManagerTrellLCD::Instance()->Driver();
        });
        const TDriverOnClock freeDriver;
        rig.lcd.AutoOpen = false;
        const QString port = QStringLiteral("/dev/ttyUSB0");
        std::unique_ptr<TFormTerminalConfig> first(
            TFormTerminalConfig::Create(NewTerminal(QStringLiteral("Brama"), {}, port)));
        std::unique_ptr<TFormTerminalConfig> second(
            TFormTerminalConfig::Create(NewTerminal(QStringLiteral("Wjazd"), {}, port)));
        const auto send = [](TFormTerminalConfig &window) {
            window.pcMain->setCurrentWidget(window.tsAddParams);
            window.actSendTerminal->trigger();
            QPointer<TFormSendDataToLCD> progress = TFormSendDataToLCD::Existing();
            return progress;
        };
        QPointer<TFormSendDataToLCD> progress = send(*first);
        QVERIFY(rig.RunUntil([&] { return progress->isHidden(); }, 10000));
        QTRY_VERIFY(!progress);

        // The driver goes on showing the start screen, which tells of a finished upload every cycle.
        progress = send(*second);
        QVERIFY(progress);
        QList<int> steps;
        connect(&rig.lcd, &TTrellLCD::uploadProgress, progress, [&] { steps << progress->PrgBar->value(); });
        for (int t = 0; t < TFormTerminalConfig::SendStartMs - 10; t += 10) {
            rig.clock.Advance(10);
            QVERIFY(progress && progress->isVisible());
        }
        QVERIFY(rig.RunUntil([&] { return progress->isHidden(); }, 10000));
        QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 5}));

        // The first window goes while the second one's send is the driver's work; the second while a station holds it.
        first.reset();
        QVERIFY(rig.lcd.IsConnected());
        QObject station;
        QVERIFY(TManagerTrellLCD::Instance()->ClaimDriver(&station));
        second.reset();
        QVERIFY(rig.lcd.IsConnected());
        TManagerTrellLCD::Instance()->ReleaseDriver(&station);
    }

    void sendRefusals()
    {
        TManualClock clock;
        TManagerTrellLCD::Instance()->SetClock(&clock);
        const TDriverOnClock freeDriver;
        TTrellLCD *driver = TManagerTrellLCD::Instance()->Driver();

        // An empty port with the driver closed: the open fails for the empty name.
        const int id = NewTerminal(QStringLiteral("Brama"));
        std::unique_ptr<TFormTerminalConfig> window(TFormTerminalConfig::Create(id));
        window->pcMain->setCurrentWidget(window->tsAddParams);
        driver->SetLinkFactory([](QObject *parent) -> TSerialLink * {
            auto *link = new TMemorySerialLink(parent);
            link->failOpen();
            return link;
        });
        window->actSendTerminal->trigger();
        QCOMPARE(Boxes(TAppMessageKind::Error), QStringList{FormatMessage(strtxtFormTerminalConfig_003, QString())});
        QVERIFY(!TFormSendDataToLCD::Existing());

        // An empty port with the driver already open: the lists stop at the missing port.
        m_boxes.clear();
        driver->SetLinkFactory([](QObject *parent) -> TSerialLink * { return new TMemorySerialLink(parent); });
        driver->AutoOpen = true;
        driver->PortName = QStringLiteral("/dev/ttyUSB5");
        QVERIFY(driver->Connect());
        window->pcMain->setCurrentWidget(window->tsAttributes);
        window->actSendTerminal->trigger();
        QCOMPARE(Boxes(TAppMessageKind::Warning), QStringList{strtxtManagerCustomTerminal_002});
        QVERIFY(Boxes(TAppMessageKind::Error).isEmpty());
        QCOMPARE(driver->PortName, QStringLiteral("/dev/ttyUSB5"));

        // A station holds the driver: refused with the port named.
        m_boxes.clear();
        QObject station;
        QVERIFY(TManagerTrellLCD::Instance()->ClaimDriver(&station));
        window->Terminal()->SetPortComTerminal(QStringLiteral("/dev/ttyUSB0"));
        window->actSendTerminal->trigger();
        QCOMPARE(Boxes(TAppMessageKind::Error),
                 QStringList{FormatMessage(strtxtCOM_Open_Error, QStringLiteral("/dev/ttyUSB0"))});
        TManagerTrellLCD::Instance()->ReleaseDriver(&station);
    }
};

QTEST_MAIN(TestTerminalWindows)
#include "TestTerminalWindows.moc"
