/*
 * Makes the benchmark database by letting Firebird run one generated block instead of sending
 * single inserts. CachedPath() puts the picture, the row count and the spacing into FillSql and
 * hands the text to TTestBenchDatabase together with a name and a list of indexes. WeighingCount()
 * sets the scale: the spacing, the SQL and LastWeighing() all follow from it.
 */
#include "TTestWeighingsDatabase.h"

#include "TTestBenchDatabase.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

// Both moments stand again as timestamp literals in FillSql and have to change together with them.
const QDateTime TTestWeighingsDatabase::FirstWeighing(QDate(2022, 1, 1), QTime(0, 0));
const QDateTime TTestWeighingsDatabase::PhotosFrom(QDate(2024, 12, 1), QTime(0, 0));

namespace {

// Three years of weighings: the seconds between two of them.
double Spacing()
{
    // 94608000 s are 1095 days of 86400 s, so 1,000,000 weighings lie 94.608 s apart. The span
    // ends at 2024-12-31 00:00, 30 days after PhotosFrom.
    return 94608000.0 / TTestWeighingsDatabase::WeighingCount();
}

// Fills an empty schema: %2 weighings, one every %3 s, every 50th deleted, every 10th edited later; two photos of
// each weighing from the photos' first day, the picture given as the hexadecimal literal %1.
const char *const FillSql =
    "execute block as "
    "declare n integer = 0; declare t timestamp; declare p integer = 301; declare photo blob sub_type binary; "
    "begin "
    "  photo = %1; "
    "  while (n < %2) do begin "
    "    t = dateadd(cast(:n * %3 as integer) second to timestamp '2022-01-01 00:00:00'); "
    "    insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, VALUE_TARE, "
    "      VALUE_REAL, ALIBI_NBR, ID_UNIT, IS_HAND_TARE, ACTION_TYPE, IS_DELETED, CREATION_DATE, ID_AUTHOR, "
    "      EDIT_DATE) "
    "    values (:n + 301, cast(:n + 1 as varchar(30)), 2, 1, 1000 + mod(:n, 977), 1500 + mod(:n, 977), 500, "
    "      1000 + mod(:n, 977), :n, 23, 0, 0, iif(mod(:n, 50) = 0, 1, 0), :t, 1, "
    "      iif(mod(:n, 10) = 0, dateadd(1 minute to :t), :t)); "
    "    if (t >= timestamp '2024-12-01 00:00:00') then begin "
    "      insert into WEIGHTING_PHOTOS (ID, ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE, FILE_PHOTO, CREATION_DATE, "
    "        ID_AUTHOR) values (:p, :n + 301, 1, 1, :photo, :t, 1); "
    "      insert into WEIGHTING_PHOTOS (ID, ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE, FILE_PHOTO, CREATION_DATE, "
    "        ID_AUTHOR) values (:p + 1, :n + 301, 2, 2, :photo, :t, 1); "
    "      p = p + 2; "
    "    end "
    "    n = n + 1; "
    "  end "
    "end";

// A 160 x 120 camera picture as a JPEG: a gradient with a frame, the same bytes on every run.
QByteArray PhotoJpeg()
{
    QImage image(160, 120, QImage::Format_RGB32);
    // 159 and 119 are the last column and row, so red and green each run over the full range from
    // 0 to 255.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 159, y * 255 / 119, 128));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // The outline reaches one pixel beyond the rectangle's width and height, so -5 leaves the same
    // 4 pixels free on the right and bottom as on the left and top.
    painter.drawRect(image.rect().adjusted(4, 4, -5, -5));
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 60);
    return jpeg;
}

} // namespace

int TTestWeighingsDatabase::WeighingCount()
{
    return TTestBenchDatabase::Rows(1000000);
}

// The last weighing, (count - 1) spacings after the first.
QDateTime TTestWeighingsDatabase::LastWeighing()
{
    // At full size this is 999,999 * 94.608 = 94,607,905.392, cut to 94,607,905 s after the first
    // weighing.
    return FirstWeighing.addSecs(qint64((WeighingCount() - 1) * Spacing()));
}

QString TTestWeighingsDatabase::CachedPath(QString *error)
{
    // Put together once per process. The picture becomes a Firebird binary literal, x'...'; its
    // hexadecimal digits hold no percent sign, so the later arg() calls cannot hit anything inside
    // it. The spacing is written with three decimals and a point whatever the locale, 94.608 at
    // full size, as SQL needs it.
    static const QByteArray fillSql = QString::fromLatin1(FillSql)
                                          .arg(u"x'"_qs + QString::fromLatin1(PhotoJpeg().toHex()) + u"'"_qs)
                                          .arg(WeighingCount())
                                          .arg(Spacing(), 0, 'f', 3)
                                          .toLatin1();
    // The count is part of the name, so databases of different sizes do not stand in for each
    // other.
    return TTestBenchDatabase::CachedPath(
        QStringLiteral("weighings-%1").arg(WeighingCount()), fillSql.constData(),
        {QStringLiteral("IX_WEIGHTINGS_CREATION"),    QStringLiteral("IX_WEIGHTINGS_CREATION_DESC"),
         QStringLiteral("IX_WEIGHTINGS_ID_DESC"),     QStringLiteral("IX_WEIGHTINGS_NBR"),
         QStringLiteral("IX_WEIGHTINGS_NBR_DESC"),    QStringLiteral("IX_WEIGHTINGS_GROSS"),
         QStringLiteral("IX_WEIGHTINGS_GROSS_DESC"),  QStringLiteral("IX_WEIGHTINGS_TARE"),
         QStringLiteral("IX_WEIGHTINGS_TARE_DESC"),   QStringLiteral("IX_WEIGHTINGS_NET"),
         QStringLiteral("IX_WEIGHTINGS_NET_DESC"),    QStringLiteral("IX_WEIGHTINGS_ALIBI"),
         QStringLiteral("IX_WEIGHTINGS_ALIBI_DESC"),  QStringLiteral("IX_WEIGHTINGS_AUTHOR"),
         QStringLiteral("IX_WEIGHTINGS_AUTHOR_DESC"), QStringLiteral("IX_WEIGHTINGS_SCALE"),
         QStringLiteral("IX_WEIGHTINGS_SCALE_DESC"),  QStringLiteral("IX_WEIGHTINGS_TYPE"),
         QStringLiteral("IX_WEIGHTINGS_TYPE_DESC"),   QStringLiteral("IX_WEIGHTINGS_UNIT"),
         QStringLiteral("IX_WEIGHTINGS_UNIT_DESC")},
        error);
}
