#include "TTestDatabase.h"
#include "uIniXml.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The weighing type of the runs: a value of each kind the load tool fills; the text carries the weighing's tag.
constexpr int LoadType = 301;
constexpr int TagAttribute = 317;
const QList<int> AttributeKinds = {11, 12, 13, 17, 19};
constexpr int EditScale = 301;
constexpr int EditDictionary = 301;

// How many weighings each workstation stores: 500, or QUARVEL_LOAD_COUNT for a shorter run by hand.
int WeighingsPerWorkstation()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("QUARVEL_LOAD_COUNT", &ok);
    return ok && count > 0 ? count : 500;
}

// One line of the tool per weighing.
struct TWeighingLine
{
    int Index = 0;
    bool Ok = false;
    int Id = 0;
    QString Number;
    QString Series;
    QString Reason;
};

// One line of the tool per series name asked for: how long it took, and why it gave none.
struct TProposalLine
{
    double Ms = 0;
    QString Reason;
};

// One workstation: a load tool process with a data folder of its own.
struct TWorkstationRun
{
    int Seed = 0;
    std::unique_ptr<QProcess> Process;
    QByteArray Output;
    QString Log;
    QList<TWeighingLine> Lines;
    QList<TProposalLine> Proposals;
    QString Summary;

    QByteArray LogText() const
    {
        QFile file(Log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void Read()
    {
        Output += Process->readAllStandardOutput();
        Lines.clear();
        Proposals.clear();
        Summary.clear();
        static const QRegularExpression stored(
            QStringLiteral("^weighing (\\d+) id (\\d+) number (\\S*) series \"([^\"]*)\" "));
        static const QRegularExpression failed(QStringLiteral("^weighing (\\d+) failed \"([^\"]*)\" "));
        static const QRegularExpression proposal(
            QStringLiteral("^proposal \\d+ (series|failed) \"([^\"]*)\" ([0-9.]+) ms$"));
        for (const QByteArray &raw : Output.split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (const auto match = stored.match(line); match.hasMatch()) {
                Lines.append({match.captured(1).toInt(),
                              true,
                              match.captured(2).toInt(),
                              match.captured(3),
                              match.captured(4),
                              {}});
            } else if (const auto match = failed.match(line); match.hasMatch()) {
                Lines.append({match.captured(1).toInt(), false, 0, {}, {}, match.captured(2)});
            } else if (const auto match = proposal.match(line); match.hasMatch()) {
                Proposals.append(
                    {match.captured(3).toDouble(), match.captured(1) == u"failed"_qs ? match.captured(2) : QString()});
            } else if (line.startsWith(QLatin1String("summary ")) || line.startsWith(QLatin1String("failure ")) ||
                       line.startsWith(QLatin1String("proposals "))) {
                Summary += (Summary.isEmpty() ? QString() : QStringLiteral("\n    ")) + line;
            }
        }
    }
};

} // namespace

// Several workstations on one database of the test server, each a load tool process storing through the program's
// own managers: four at once with and without numbered series, eight starting a series for every weighing, through
// a server stop and start, and two saving an edit of the same weighing, scale record or dictionary at the same
// moment. Stops and starts the server, so it runs alone.
class TestWorkstationsOnServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QString m_photo;
    QSqlDatabase m_db;
    int m_connections = 0;

    QString Target() const
    {
        return QStringLiteral("%1/%2:%3").arg(TTestServer::Host()).arg(TTestServer::Port()).arg(m_path);
    }

    QSqlDatabase OpenDatabase(QString *error)
    {
        return TTestDatabase::Open(QStringLiteral("workstations-%1").arg(++m_connections), m_path, TTestServer::Host(),
                                   TTestServer::Port(), QStringLiteral("SYSDBA"), TTestServer::Password(), error);
    }

    // Runs a statement on the checking connection in a transaction of its own; the first column of the first row.
    QVariant Scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            qWarning() << sql << query.lastError().text();
            return {};
        }
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            qWarning() << sql << query.lastError().text();
            return {};
        }
        return query.next() ? query.value(0) : QVariant();
    }

    bool Exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(m_db);
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        const bool ok = query.exec();
        if (!ok)
            qWarning() << sql << query.lastError().text();
        return ok;
    }

    // A count, or -1 when the statement failed.
    int Count(const QString &sql, const QVariantList &values = {})
    {
        const QVariant value = Scalar(sql, values);
        return value.isValid() ? value.toInt() : -1;
    }

    std::unique_ptr<TWorkstationRun> Launch(int seed, const QStringList &arguments)
    {
        auto run = std::make_unique<TWorkstationRun>();
        run->Seed = seed;
        run->Process = std::make_unique<QProcess>();
        const QString data = m_dir->filePath(QStringLiteral("ws%1/").arg(seed));
        // The exception log is written when its file is there.
        QDir().mkpath(data + QStringLiteral("logs"));
        QFile(data + QStringLiteral("logs/quarvel_exceptions.slog")).open(QIODevice::WriteOnly);
        // The workstation's settings file, which keeps its identity from one start to the next.
        if (!QFileInfo::exists(data + QStringLiteral("settings.kdx"))) {
            TIniXml settings(data + QStringLiteral("settings.kdx"));
            settings.WriteInteger(QStringLiteral("GENERAL/LANGUAGE"), 2);
            settings.Save();
        }
        run->Log = data + QStringLiteral("logs/quarvel_exceptions.slog");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUARVEL_DATA_DIR"), data);
        environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        environment.insert(QStringLiteral("ISC_PASSWORD"), TTestServer::Password());
        environment.insert(QStringLiteral("QUARVEL_LOAD_PASSWORD"), QStringLiteral("admin"));
        run->Process->setProcessEnvironment(environment);
        run->Process->setProcessChannelMode(QProcess::SeparateChannels);
        run->Process->start(QStringLiteral(QUARVEL_WORKSTATION_LOAD),
                            QStringList{QStringLiteral("--server"), Target(), QStringLiteral("--user"),
                                        QStringLiteral("admin"), QStringLiteral("--password-env"),
                                        QStringLiteral("QUARVEL_LOAD_PASSWORD"), QStringLiteral("--seed"),
                                        QString::number(seed)} +
                                arguments);
        return run;
    }

    std::vector<std::unique_ptr<TWorkstationRun>> LaunchStores(int workstations, int count, int seriesEvery)
    {
        std::vector<std::unique_ptr<TWorkstationRun>> runs;
        for (int seed = 1; seed <= workstations; ++seed)
            runs.push_back(Launch(seed, {QStringLiteral("--scale"), QStringLiteral("2"), QStringLiteral("--type"),
                                         QString::number(LoadType), QStringLiteral("--count"), QString::number(count),
                                         QStringLiteral("--series-every"), QString::number(seriesEvery),
                                         QStringLiteral("--photo"), m_photo}));
        return runs;
    }

    // Waits for every process; false when one did not end by itself (a crash, a sanitizer's finding).
    static bool Finish(std::vector<std::unique_ptr<TWorkstationRun>> &runs)
    {
        bool all = true;
        for (auto &run : runs) {
            const bool ended =
                run->Process->waitForFinished(600000) && run->Process->exitStatus() == QProcess::NormalExit;
            run->Read();
            const QByteArray errors = run->Process->readAllStandardError();
            if (!ended || run->Process->exitCode() != 0)
                qWarning().noquote() << "workstation" << run->Seed << errors.right(4000);
            all = ended && all;
        }
        return all;
    }

    // What every run leaves, whatever failed: unique numbers, whole weighings, every stored save there once under
    // its own tag, every failed one there whole or not at all, numbered series unique and gap-free.
    void CheckDatabase(const std::vector<std::unique_ptr<TWorkstationRun>> &runs)
    {
        QCOMPARE(Count(u"select count(*) - count(distinct WEIGHT_NBR) from WEIGHTINGS"_qs), 0);
        // No half-stored weighing: each has its values and its photo, and nothing belongs to a missing weighing.
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS W where (select count(*) from WEIGHT_ATTR_VALUES V "
                       u"where V.ID_WEIGHTING = W.ID and V.IS_DELETED = 0) <> ? or (select count(*) from "
                       u"WEIGHTING_PHOTOS P where P.ID_WEIGHTING = W.ID and P.IS_DELETED = 0) <> 1"_qs,
                       {int(AttributeKinds.size())}),
                 0);
        QCOMPARE(Count(u"select count(*) from WEIGHT_ATTR_VALUES V where not exists (select 1 from WEIGHTINGS W "
                       u"where W.ID = V.ID_WEIGHTING)"_qs),
                 0);
        QCOMPARE(Count(u"select count(*) from WEIGHTING_PHOTOS P where not exists (select 1 from WEIGHTINGS W "
                       u"where W.ID = P.ID_WEIGHTING)"_qs),
                 0);

        QMultiHash<QString, int> byTag;
        QHash<int, QString> numbers;
        QHash<int, QString> seriesOf;
        {
            QSqlQuery query(m_db);
            query.setForwardOnly(true);
            QVERIFY(query.exec(
                QStringLiteral(
                    "select V.VALUE_TEXT_100, W.ID, W.WEIGHT_NBR, S.NAME from WEIGHTINGS W join WEIGHT_ATTR_VALUES V "
                    "on V.ID_WEIGHTING = W.ID and V.ID_ATTRIBUTE_TYPE = %1 and V.IS_DELETED = 0 "
                    "left join WEIGHT_SERIES S on S.ID = W.ID_SERIES")
                    .arg(TagAttribute)));
            while (query.next()) {
                byTag.insert(query.value(0).toString(), query.value(1).toInt());
                numbers.insert(query.value(1).toInt(), query.value(2).toString());
                seriesOf.insert(query.value(1).toInt(), query.value(3).toString());
            }
        }
        int expected = 0;
        for (const auto &run : runs) {
            for (const TWeighingLine &line : run->Lines) {
                const QString tag = QStringLiteral("%1-%2").arg(run->Seed).arg(line.Index);
                const QList<int> ids = byTag.values(tag);
                if (line.Ok) {
                    QVERIFY2(ids == QList<int>{line.Id}, qPrintable(tag));
                    // The number is read back after the save; a read the server did not answer leaves it empty.
                    if (!line.Number.isEmpty())
                        QCOMPARE(numbers.value(line.Id), line.Number);
                    QCOMPARE(seriesOf.value(line.Id), line.Series);
                    ++expected;
                } else {
                    // A commit whose answer was lost stores the whole weighing; nothing else may be there.
                    QVERIFY2(ids.size() <= 1, qPrintable(tag));
                    expected += int(ids.size());
                }
            }
        }
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), expected);

        // Each workstation starts its own series: a proposed name is never offered to two of them, so no series
        // holds weighings of two workstations.
        QHash<QString, QSet<QString>> workstationsOf;
        for (auto it = byTag.cbegin(); it != byTag.cend(); ++it) {
            const QString series = seriesOf.value(it.value());
            if (!series.isEmpty())
                workstationsOf[series].insert(it.key().section(QLatin1Char('-'), 0, 0));
        }
        QStringList shared;
        for (auto it = workstationsOf.cbegin(); it != workstationsOf.cend(); ++it)
            if (it.value().size() > 1)
                shared << QStringLiteral("%1 (%2 workstations)").arg(it.key()).arg(it.value().size());
        QVERIFY2(shared.isEmpty(), qPrintable(QStringLiteral("%1 of %2 series shared: %3")
                                                  .arg(shared.size())
                                                  .arg(workstationsOf.size())
                                                  .arg(shared.mid(0, 5).join(QStringLiteral(", ")))));

        // Numbered series: one live series per name, running numbers from 1 without gaps per prefix.
        QCOMPARE(
            Count(u"select count(*) from (select upper(NAME) as UPPER_NAME from WEIGHT_SERIES where IS_DELETED = 0 "
                  u"group by upper(NAME) having count(*) > 1)"_qs),
            0);
        QSqlQuery prefixes(m_db);
        QVERIFY(prefixes.exec(u"select FORMAT_NUM, count(distinct SERIES_NBR), min(SERIES_NBR), max(SERIES_NBR) "
                              u"from WEIGHT_SERIES where FORMAT_NUM is not null group by FORMAT_NUM"_qs));
        while (prefixes.next()) {
            QCOMPARE(prefixes.value(2).toInt(), 1);
            QCOMPARE(prefixes.value(1).toInt(), prefixes.value(3).toInt());
        }
    }

    // Waits until that many statements of the workstations wait for the row the test holds.
    bool WaitForWaiting(int statements)
    {
        return QTest::qWaitFor(
            [&] {
                return Count(u"select count(*) from MON$STATEMENTS S where S.MON$STATE = 1 and "
                             u"S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION and S.MON$SQL_TEXT containing "
                             u"'INSERT_UPDATE'"_qs) >= statements;
            },
            60000);
    }

private slots:
    void init()
    {
        QUARVEL_REQUIRE_SERVER();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QString error;
        m_path = TTestServer::CreateDatabase(
            QStringLiteral("workstations-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)), &error);
        QVERIFY2(!m_path.isEmpty(), qPrintable(error));
        m_db = OpenDatabase(&error);
        QVERIFY2(m_db.isOpen(), qPrintable(error));

        QVERIFY(Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (?, 'Load')"_qs, {LoadType}));
        // Offered at the test scale, where the workstations weigh.
        QVERIFY(Exec(u"insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE) values (?, 2, ?)"_qs,
                     {LoadType, LoadType}));
        for (int i = 0; i < AttributeKinds.size(); ++i) {
            const int kind = AttributeKinds.at(i);
            QVERIFY(Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (?, ?, ?)"_qs,
                         {300 + kind, QStringLiteral("Kind %1").arg(kind), kind}));
            QVERIFY(Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
                         u"values (?, ?, ?, ?)"_qs,
                         {300 + kind, LoadType, 300 + kind, i + 1}));
        }
        QVERIFY(Exec(u"insert into SCALES (ID, NAME, DESCRIPTION) values (?, 'Yard', 'Yard')"_qs, {EditScale}));
        QVERIFY(Exec(u"insert into DICTIONARIES (ID, NAME) values (?, 'Hauliers')"_qs, {EditDictionary}));

        // A small camera picture.
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        m_photo = m_dir->filePath(QStringLiteral("camera.jpg"));
        QVERIFY(image.save(m_photo, "JPG", 80));
    }

    void cleanup()
    {
        const QString name = m_db.connectionName();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        m_dir.reset();
    }

    void workstationsAtOnce_data()
    {
        QTest::addColumn<int>("workstations");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("seriesEvery");
        const int count = WeighingsPerWorkstation();
        QTest::newRow("4 without series") << 4 << count << 0;
        QTest::newRow("4, a series every 10") << 4 << count << 10;
        QTest::newRow("8, a new series for every weighing") << 8 << std::min(count, 200) << 1;
    }

    // With series, each weighing names the series its workstation was offered: none goes without one, and no
    // proposal waits for another workstation's (the server would end a deadlock only after 10 s).
    void workstationsAtOnce()
    {
        QFETCH(int, workstations);
        QFETCH(int, count);
        QFETCH(int, seriesEvery);
        auto runs = LaunchStores(workstations, count, seriesEvery);
        QVERIFY(Finish(runs));
        double slowest = 0;
        for (const auto &run : runs) {
            QVERIFY2(run->Process->exitCode() == 0, qPrintable(QString::fromUtf8(run->Output.right(2000))));
            QCOMPARE(run->Lines.size(), count);
            qInfo().noquote() << "workstation" << run->Seed << run->Summary;
            if (seriesEvery == 0)
                continue;
            QCOMPARE(run->Proposals.size(), (count + seriesEvery - 1) / seriesEvery);
            for (const TProposalLine &proposal : run->Proposals) {
                QVERIFY2(proposal.Reason.isEmpty(), qPrintable(proposal.Reason));
                slowest = std::max(slowest, proposal.Ms);
            }
            for (const TWeighingLine &line : run->Lines)
                QVERIFY2(!line.Series.isEmpty(), qPrintable(QStringLiteral("%1-%2").arg(run->Seed).arg(line.Index)));
        }
        QVERIFY2(slowest < 5000, qPrintable(QStringLiteral("the slowest proposal took %1 ms").arg(slowest)));
        CheckDatabase(runs);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), workstations * count);
        if (seriesEvery > 0)
            QCOMPARE(Count(u"select count(*) from WEIGHT_SERIES where FORMAT_NUM is not null"_qs),
                     workstations * ((count + seriesEvery - 1) / seriesEvery));
    }

    // New series, then the workstation ends (closed, or a crash) before its first weighing: started again, it gets
    // the same name for its first weighing, while another workstation meanwhile got the next one. No gap, no share.
    void aRestartedWorkstationKeepsItsSeriesName()
    {
        const auto propose = [this](int seed) {
            std::vector<std::unique_ptr<TWorkstationRun>> one;
            one.push_back(Launch(seed, {QStringLiteral("--propose-series")}));
            const bool ended = Finish(one);
            static const QRegularExpression line(QStringLiteral("^series \"([^\"]+)\"$"),
                                                 QRegularExpression::MultilineOption);
            const QString output = QString::fromUtf8(one.front()->Output);
            return ended && one.front()->Process->exitCode() == 0 ? line.match(output).captured(1) : QString();
        };
        const QString offered = propose(1);
        QVERIFY(!offered.isEmpty());
        const QString other = propose(2);
        QVERIFY(!other.isEmpty());
        QVERIFY(other != offered);

        std::vector<std::unique_ptr<TWorkstationRun>> again;
        again.push_back(
            Launch(1, {QStringLiteral("--scale"), QStringLiteral("2"), QStringLiteral("--type"),
                       QString::number(LoadType), QStringLiteral("--count"), QStringLiteral("1"),
                       QStringLiteral("--series-every"), QStringLiteral("1"), QStringLiteral("--photo"), m_photo}));
        QVERIFY(Finish(again));
        QCOMPARE(again.front()->Lines.size(), 1);
        QVERIFY(again.front()->Lines.constFirst().Ok);
        QCOMPARE(again.front()->Lines.constFirst().Series, offered);
        CheckDatabase(again);
    }

    void serverStopsAndStartsWhileStoring()
    {
        const int count = WeighingsPerWorkstation();
        auto runs = LaunchStores(4, count, 10);
        // Every workstation is under way before the server goes.
        QVERIFY(QTest::qWaitFor(
            [&] {
                bool all = true;
                for (auto &run : runs) {
                    run->Read();
                    all = all && run->Lines.size() >= count / 10;
                }
                return all;
            },
            300000));
        QString error;
        QVERIFY2(TTestServer::Stop(&error), qPrintable(error));
        QTest::qWait(3000);
        QVERIFY2(TTestServer::Start(&error), qPrintable(error));
        QVERIFY(Finish(runs));

        // The checking connection went with the server.
        m_db.close();
        QVERIFY(m_db.open());
        int failures = 0;
        for (const auto &run : runs) {
            QCOMPARE(run->Lines.size(), count);
            qInfo().noquote() << "workstation" << run->Seed << run->Summary;
            for (const TWeighingLine &line : run->Lines) {
                if (!line.Ok) {
                    ++failures;
                    QVERIFY(!line.Reason.isEmpty());
                }
            }
            // Back at work without a restart: the last weighings are stored.
            QVERIFY(run->Lines.constLast().Ok);
        }
        QVERIFY(failures > 0);
        CheckDatabase(runs);
    }

    void twoWorkstationsSaveOneRecord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("lockRow");
        QTest::newRow("weighing") << u"weighing"_qs << u"update WEIGHTINGS set ALIBI_NBR = ALIBI_NBR where ID = ?"_qs;
        QTest::newRow("scale") << u"scale"_qs << u"update SCALES set NAME = NAME where ID = ?"_qs;
        QTest::newRow("dictionary") << u"dictionary"_qs << u"update DICTIONARIES set NAME = NAME where ID = ?"_qs;
    }

    // The row is held by the test until both workstations wait for it; then both saves run into each other, and
    // the later one must apply on top of the earlier one.
    void twoWorkstationsSaveOneRecord()
    {
        QFETCH(QString, kind);
        QFETCH(QString, lockRow);
        int id = kind == u"scale"_qs ? EditScale : EditDictionary;
        if (kind == u"weighing"_qs) {
            auto first = Launch(9, {QStringLiteral("--type"), QString::number(LoadType), QStringLiteral("--count"),
                                    QStringLiteral("1"), QStringLiteral("--photo"), m_photo});
            std::vector<std::unique_ptr<TWorkstationRun>> one;
            one.push_back(std::move(first));
            QVERIFY(Finish(one));
            QCOMPARE(one.front()->Lines.size(), 1);
            QVERIFY(one.front()->Lines.constFirst().Ok);
            id = one.front()->Lines.constFirst().Id;
        }
        const int historyBefore =
            Count(u"select count(*) from WEIGHT_ATTR_VALUES_HIST where ID_WEIGHTING = ?"_qs, {id});

        QString error;
        QSqlDatabase holder = OpenDatabase(&error);
        QVERIFY2(holder.isOpen(), qPrintable(error));
        std::vector<std::unique_ptr<TWorkstationRun>> runs;
        {
            QVERIFY(holder.transaction());
            QSqlQuery hold(holder);
            hold.prepare(lockRow);
            hold.addBindValue(id);
            QVERIFY2(hold.exec(), qPrintable(hold.lastError().text()));
            for (const QString &text : {u"First edit"_qs, u"Second edit"_qs})
                runs.push_back(Launch(int(runs.size()) + 1, {QStringLiteral("--edit"), kind, QStringLiteral("--id"),
                                                             QString::number(id), QStringLiteral("--text"), text}));
            const bool waiting = WaitForWaiting(2);
            hold.finish();
            QVERIFY(holder.rollback());
            QVERIFY(waiting);
        }
        const QString holderName = holder.connectionName();
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(holderName);
        QVERIFY(Finish(runs));
        int retried = 0;
        for (const auto &run : runs) {
            QVERIFY2(run->Output.contains("edit done"), run->Output.constData());
            if (run->LogText().contains("the save runs again"))
                ++retried;
        }
        // The saves ran into each other: the later one lost the conflict and ran again.
        QVERIFY(retried >= 1);

        const QSet<QString> texts = {u"First edit"_qs, u"Second edit"_qs};
        if (kind == u"weighing"_qs) {
            // Both edits in the history, one after the other, and the value is the later one's.
            QSqlQuery history(m_db);
            history.prepare(u"select VALUE_TEXT from WEIGHT_ATTR_VALUES_HIST where ID_WEIGHTING = ? and "
                            u"ID_ATTRIBUTE_TYPE = ? order by ID"_qs);
            history.addBindValue(id);
            history.addBindValue(TagAttribute);
            QVERIFY(history.exec());
            QStringList values;
            while (history.next())
                values.append(history.value(0).toString());
            QCOMPARE(Count(u"select count(*) from WEIGHT_ATTR_VALUES_HIST where ID_WEIGHTING = ?"_qs, {id}),
                     historyBefore + 2);
            QCOMPARE(values.size(), 3);
            QCOMPARE(QSet<QString>(values.cbegin() + 1, values.cend()), texts);
            QCOMPARE(Scalar(u"select VALUE_TEXT_100 from WEIGHT_ATTR_VALUES where ID_WEIGHTING = ? and "
                            u"ID_ATTRIBUTE_TYPE = ? and IS_DELETED = 0"_qs,
                            {id, TagAttribute})
                         .toString(),
                     values.constLast());
            QCOMPARE(
                Count(u"select count(*) from WEIGHT_ATTR_VALUES where ID_WEIGHTING = ? and IS_DELETED = 0"_qs, {id}),
                int(AttributeKinds.size()));
            QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 1);
        } else if (kind == u"scale"_qs) {
            // One of the two whole: name and description from the same save.
            const QString name = Scalar(u"select NAME from SCALES where ID = ?"_qs, {id}).toString();
            QVERIFY2(texts.contains(name), qPrintable(name));
            QCOMPARE(Scalar(u"select DESCRIPTION from SCALES where ID = ?"_qs, {id}).toString(), name);
        } else {
            const QString name = Scalar(u"select NAME from DICTIONARIES where ID = ?"_qs, {id}).toString();
            QVERIFY2(texts.contains(name), qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestWorkstationsOnServer)
#include "TestWorkstationsOnServer.moc"
