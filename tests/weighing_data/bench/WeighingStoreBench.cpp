// bench_weighing_store: new weighings with ten set values (codes 11 to 19 and 21) and two photos from 640 x 480
// JPEGs, stored through TServiceCustomScale::SaveWeighting on the embedded database, with the pictures in the
// database and as paths. Baseline: the same thirteen procedure calls with the same values and bytes (thumbnails
// made beforehand) through plain prepared queries in one transaction. Prints the medians per weighing and their
// ratio for both photo modes.

#include "BenchMedians.h"
#include "TTestSession.h"
#include "cItemCustomScale.h"
#include "cItemWeighting.h"
#include "cItemWeightingType.h"
#include "cManagerScales.h"
#include "cServiceCustomScale.h"
#include "uConnectionFb.h"
#include "uImageResize.h"
#include "uTypes.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Stores the same weighing in two ways, through the program's service and through hand-written
// queries, and compares the medians. Setup first inserts the weighing type and its attributes,
// activates the test scale and writes the camera pictures; both benchmarks depend on those rows
// and files. ValueOfCode and Photos feed both sides, which keeps the stored data equal. Each
// benchmark runs once per photo mode, chosen by its argument, and files its times under a label
// that main later pairs up. Session is set only while main's session object lives.
constexpr int WeighingType = 301;
constexpr int TestScale = 2;
// The order here becomes NUMBER_ON_LIST in Setup, and the size is what StoreSave expects LoadScale
// to deliver. With one weighing and two photos, the ten codes make the thirteen procedure calls.
const QList<int> Codes = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21};

TTestSession *Session = nullptr;
QStringList Photos;

// std::exit does not unwind the stack, so local objects of the callers, main's session among them,
// are not destroyed.
void Fail(const QString &what)
{
    std::fprintf(stderr, "bench_weighing_store: %s\n", qPrintable(what));
    std::exit(1);
}

// Each code gets a QVariant of a different kind, such as int, double, date or text, so the values
// spread over differently typed columns. The default branch serves code 21 and returns 301, the ID
// of the element that Setup inserts. A new code added to Codes without a case here would also get
// 301.
QVariant ValueOfCode(int code)
{
    switch (code) {
    case 11:
        return 42;
    case 12:
        return 1234.5;
    case 13:
        return QDate(2026, 1, 15);
    case 14:
        return QDateTime(QDate(2026, 1, 15), QTime(10, 30));
    case 15:
        return QTime(10, 30, 15);
    case 16:
        return 23;
    case 17:
        return QStringLiteral("Gravel 0/16");
    case 18:
        return QStringLiteral("Washed gravel from the north pit, delivered to the east yard");
    case 19:
        return true;
    default:
        return 301;
    }
}

// Must run after Session is set and before the benchmarks. Any failure ends the program, as no
// timing would mean anything without this data.
void Setup()
{
    const QList<std::pair<QString, QVariantList>> statements = [] {
        QList<std::pair<QString, QVariantList>> list = {
            {QStringLiteral("insert into WEIGHT_TYPES (ID, NAME) values (?, 'Bench')"), {WeighingType}},
            {QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (301, 'Acme', 1)"), {}},
        };
        // IDs are 300 + code in both tables: code 11 becomes 311 at list position 1, and code 21
        // becomes 321 at position 10. PlainQueries rebuilds the same IDs, so the offset must stay
        // equal in both places.
        for (int i = 0; i < Codes.size(); ++i) {
            const int code = Codes.at(i);
            // Only codes 16 and 21 carry a kind; the others bind a NULL typed as int.
            const QVariant kind = code == 16   ? QVariant(5)
                                  : code == 21 ? QVariant(1)
                                               : QVariant(QMetaType::fromType<int>());
            list.append({QStringLiteral("insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) values "
                                        "(?, ?, ?, ?)"),
                         {300 + code, QStringLiteral("Kind %1").arg(code), code, kind}});
            list.append({QStringLiteral("insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                                        "NUMBER_ON_LIST) values (?, ?, ?, ?)"),
                         {300 + code, WeighingType, 300 + code, i + 1}});
        }
        return list;
    }();
    // The order counts: the WEIGHT_ATTR_TYPES rows name the weighing type and attribute types
    // inserted before them. The first failure stops the run.
    for (const auto &[sql, values] : statements)
        if (!Session->Exec(sql, values))
            Fail(Session->Failure());

    TManagerScales *scales = TManagerScales::Instance();
    scales->GetActiveScales();
    TScale *configured = scales->FindScale(TestScale);
    if (!configured)
        Fail(QStringLiteral("no test scale"));
    configured->SetIsActive(true);
    configured->SetIdUnit(23);
    configured->SetAccuracy(0);
    // ActiveScales receives an object of its own, not the pointer FindScale returned. Assign comes
    // after the three setters, so it copies from the scale as configured for the benchmark.
    auto *active = new TScale();
    active->Assign(*configured);
    scales->ActiveScales.Add(active);

    for (int n = 1; n <= 2; ++n) {
        QImage image(640, 480, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 640, 480);
        // The red part depends on n, 40 for the first picture and 80 for the second, so the two
        // files differ.
        gradient.setColorAt(0, QColor(40 * n, 90, 160));
        gradient.setColorAt(1, QColor(230, 210, 120));
        painter.fillRect(image.rect(), gradient);
        painter.drawEllipse(120, 80, 400, 300);
        painter.end();
        const QString path = Session->Data->Path() + QStringLiteral("camera%1.jpg").arg(n);
        if (!image.save(path, "JPG", 85))
            Fail(QStringLiteral("no picture"));
        Photos.append(path);
    }
}

// Argument 0 stores the pictures in the database, 1 stores their paths. Building and filling the
// scale stays outside Measure; only SaveWeighting is inside.
void StoreSave(benchmark::State &state)
{
    const bool toDisk = state.range(0) != 0;
    // The label must match the text main passes to PrintRatio, letter for letter.
    const QString name = toDisk ? QStringLiteral("SaveWeighting, path") : QStringLiteral("SaveWeighting, database");
    TServiceCustomScale service;
    for (auto _ : state) {
        // A fresh scale for each iteration keeps the state left by one save out of the next.
        TCustomScale scale;
        scale.SetId(TestScale);
        scale.WeightingItem()->SetIdWeightingType(WeighingType);
        TResultRec result;
        // The scale ID and weighing type are set before loading, and the attribute list is counted
        // and filled after it. Fewer than ten values would mean a smaller save than the
        // baseline's, so the run is given up.
        service.LoadScale(scale, result);
        if (!result.Ok || scale.ListAttributeValues.Count() != Codes.size()) {
            state.SkipWithError("the scale was not prepared");
            break;
        }
        scale.SetCameraHandlingEnabled(true);
        scale.SetCameraSavePictures(true);
        scale.SetCameraSavePictureToDisk(toDisk);
        TCustomWeighting *weighing = scale.WeightingItem();
        // The figures agree with each other, 15230 - 5120 = 10110, and PlainQueries binds the same
        // ones.
        weighing->SetValueGross(15230);
        weighing->SetValueTare(5120);
        weighing->SetValueNet(10110);
        weighing->SetValueReal(10110);
        for (TWeightingAttribTypeValue *value : scale.ListAttributeValues)
            value->SetAttrValue(ValueOfCode(value->IdDictDataType()));
        // Photos is indexed from 0 but cameras count from 1; the baseline binds n + 1 in the same
        // way for CAMERA_NBR and PHOTO_TYPE.
        for (int n = 0; n < Photos.size(); ++n)
            weighing->AddPhoto(n + 1, Photos.at(n), n + 1);
        TBenchMedians::Instance().Measure(state, name, [&] {
            service.SaveWeighting(TServiceCustomScale::ActionScaleWindow, 1, 0, QString(), scale, result);
        });
        if (!result.Ok) {
            state.SkipWithError(qPrintable(result.Message));
            break;
        }
    }
}

// One bound value: a NULL of the column's type unless it is the value's column.
struct TBound
{
    QString Name;
    QVariant Value;
};

// The baseline for StoreSave, with the same argument meaning. File reading, thumbnail making and
// value conversion happen before the loop, so its time covers the transaction, preparing, binding
// and executing.
void PlainQueries(benchmark::State &state)
{
    const bool toDisk = state.range(0) != 0;
    const QString name = toDisk ? QStringLiteral("plain queries, path") : QStringLiteral("plain queries, database");
    QSqlDatabase db = TConnectionFb::Instance()->Connection();
    // The values and bytes, the thumbnails included, made beforehand.
    QList<std::pair<int, TDbParams>> values;
    // Each entry pairs an attribute type ID from Setup with the columns to bind for its value.
    for (int code : Codes)
        values.append({300 + code, AttrValueParams(code, ValueOfCode(code))});
    // Both lists follow the order of Photos, so one index selects the path, the picture and its
    // thumbnail.
    QList<QByteArray> pictures;
    QList<QByteArray> thumbnails;
    for (const QString &path : Photos) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        pictures.append(file.readAll());
        QByteArray thumbnail;
        QBuffer buffer(&thumbnail);
        THelperImage::MakeThumbnail(path, buffer);
        thumbnails.append(thumbnail);
    }
    for (auto _ : state) {
        // Declared outside the lambda so that the outcome survives it. Once it is false, the &&
        // chains below skip every further exec, while the binding still runs.
        bool ok = true;
        TBenchMedians::Instance().Measure(state, name, [&] {
            // The three statements are prepared in the transaction, as the driver ties them to it.
            db.transaction();
            QSqlQuery weighing(db);
            QSqlQuery value(db);
            QSqlQuery photo(db);
            ok = weighing.prepare(QStringLiteral(
                     "execute procedure WEIGHTING_INSERT_UPDATE(:ID, :ACTION_TYPE, :IS_DELETED, :ID_SCALE, "
                     ":ID_WEIGHTING_TYPE, :ID_USER, :ID_TEXT_SERIES, :VALUE_REAL, :VALUE_TARE, :VALUE_GROSS, "
                     ":VALUE_NET, :ALIBI_NBR, :IS_HAND_TARE, :ID_UNIT, :SERIES_NBR, :FORMAT_NUM)")) &&
                 value.prepare(QStringLiteral(
                     "execute procedure WEIGHT_ATTR_VALUE_INSERT_UPDATE(:ID, :ID_WEIGHTING, :ID_ATTRIBUTE_TYPE, "
                     ":IS_DELETED, :ID_USER, :VALUE_ID_DICT_ITEM, :VALUE_ID_ELEMENT, :VALUE_TEXT_500, "
                     ":VALUE_TEXT_100, :VALUE_BOOLEAN, :VALUE_DATE, :VALUE_TIME, :VALUE_DATETIME, :VALUE_FLOAT, "
                     ":VALUE_INTEGER)")) &&
                 photo.prepare(QStringLiteral(
                     "execute procedure WEIGHTING_PHOTO_INSERT_UPDATE(:ID, :ID_WEIGHTING, :CAMERA_NBR, :PHOTO_TYPE, "
                     ":FILE_PATH, :FILE_PHOTO, :FILE_PHOTO_MIN, :IS_DELETED, :ID_USER)"));
            weighing.bindValue(QStringLiteral(":ID"), 0);
            weighing.bindValue(QStringLiteral(":ACTION_TYPE"), 0);
            weighing.bindValue(QStringLiteral(":IS_DELETED"), 0);
            weighing.bindValue(QStringLiteral(":ID_SCALE"), TestScale);
            weighing.bindValue(QStringLiteral(":ID_WEIGHTING_TYPE"), WeighingType);
            weighing.bindValue(QStringLiteral(":ID_USER"), 1);
            weighing.bindValue(QStringLiteral(":ID_TEXT_SERIES"), QStringLiteral(""));
            weighing.bindValue(QStringLiteral(":VALUE_REAL"), 10110.0);
            weighing.bindValue(QStringLiteral(":VALUE_TARE"), 5120.0);
            weighing.bindValue(QStringLiteral(":VALUE_GROSS"), 15230.0);
            weighing.bindValue(QStringLiteral(":VALUE_NET"), 10110.0);
            weighing.bindValue(QStringLiteral(":ALIBI_NBR"), 0);
            weighing.bindValue(QStringLiteral(":IS_HAND_TARE"), 0);
            weighing.bindValue(QStringLiteral(":ID_UNIT"), 23);
            weighing.bindValue(QStringLiteral(":SERIES_NBR"), QVariant(QMetaType::fromType<int>()));
            weighing.bindValue(QStringLiteral(":FORMAT_NUM"), QVariant(QMetaType::fromType<QString>()));
            // The procedure returns its result as a row, so next() must succeed before NEW_ID can
            // be read.
            ok = ok && weighing.exec() && weighing.next();
            // The 0 used after a failure never reaches the database, because the later execs are
            // skipped.
            const int id = ok ? weighing.value(QStringLiteral("NEW_ID")).toInt() : 0;
            weighing.finish();
            for (const auto &[attribute, columns] : values) {
                value.bindValue(QStringLiteral(":ID"), 0);
                value.bindValue(QStringLiteral(":ID_WEIGHTING"), id);
                value.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), attribute);
                value.bindValue(QStringLiteral(":IS_DELETED"), 0);
                value.bindValue(QStringLiteral(":ID_USER"), 1);
                // A query keeps its bindings from one exec to the next, so a column left out of
                // this list would be sent with the previous attribute's value.
                for (const auto &[column, bound] : columns)
                    value.bindValue(QLatin1Char(':') + column, bound);
                ok = ok && value.exec() && value.next();
                // Ends the result set but keeps the statement prepared, so one prepare serves all
                // ten values.
                value.finish();
            }
            for (int n = 0; n < Photos.size(); ++n) {
                photo.bindValue(QStringLiteral(":ID"), 0);
                photo.bindValue(QStringLiteral(":ID_WEIGHTING"), id);
                photo.bindValue(QStringLiteral(":CAMERA_NBR"), n + 1);
                photo.bindValue(QStringLiteral(":PHOTO_TYPE"), n + 1);
                // Either the path or the two byte arrays are filled, and the others are bound as
                // typed NULLs. As the statement is reused, each branch sets all three.
                if (toDisk) {
                    photo.bindValue(QStringLiteral(":FILE_PATH"), Photos.at(n));
                    photo.bindValue(QStringLiteral(":FILE_PHOTO"), QVariant(QMetaType::fromType<QByteArray>()));
                    photo.bindValue(QStringLiteral(":FILE_PHOTO_MIN"), QVariant(QMetaType::fromType<QByteArray>()));
                } else {
                    photo.bindValue(QStringLiteral(":FILE_PATH"), QVariant(QMetaType::fromType<QString>()));
                    photo.bindValue(QStringLiteral(":FILE_PHOTO"), pictures.at(n));
                    photo.bindValue(QStringLiteral(":FILE_PHOTO_MIN"), thumbnails.at(n));
                }
                photo.bindValue(QStringLiteral(":IS_DELETED"), 0);
                photo.bindValue(QStringLiteral(":ID_USER"), 1);
                ok = ok && photo.exec() && photo.next();
                photo.finish();
            }
            // commit() stands first so that it runs even when ok is false; the other way round, &&
            // would skip it and leave the transaction open for the next iteration.
            ok = db.commit() && ok;
        });
        if (!ok) {
            state.SkipWithError(qPrintable(db.lastError().text()));
            break;
        }
    }
}

} // namespace

// The arguments select the photo mode: 0 for the database, 1 for paths. PlainQueries needs the
// same pair, as main prints one ratio per mode.
BENCHMARK(StoreSave)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PlainQueries)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // Has to precede the QApplication constructor, which reads the variable; a platform already
    // chosen is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        // The inner block destroys the session while the application object still exists.
        TTestSession session;
        if (!session.IsValid())
            Fail(session.Error());
        Session = &session;
        Setup();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        TBenchMedians &medians = TBenchMedians::Instance();
        // Read only after the benchmarks have run, since they supply the times.
        medians.PrintRatio("weighing with photos in the database", QStringLiteral("SaveWeighting, database"),
                           QStringLiteral("plain queries, database"));
        medians.PrintRatio("weighing with photo paths", QStringLiteral("SaveWeighting, path"),
                           QStringLiteral("plain queries, path"));
        Session = nullptr;
    }
    return 0;
}
