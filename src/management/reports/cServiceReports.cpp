/*
 * Builds report tables from the weighing database and lists the fields a report can offer. Both
 * table builds go through RunBuild, which defines the columns, calls one function for the SQL and
 * another to fill the rows, then sorts and writes the table. The set-oriented build lets the SQL
 * pivot attribute values into columns and looks names up afterwards; the by-values build pivots a
 * procedure's rows in memory. In both, cell 0 of a row is the weighing id and field i of the
 * criteria sits in cell i + 1, which the filters and the name lookup rely on.
 */
#include "cServiceReports.h"

#include "cItemAttributeType.h"
#include "cManagerScales.h"
#include "cManagerWeightingTypes.h"
#include "uConnectionFb.h"
#include "uExceptionLog.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uReportTable.h"
#include "uServiceHelper.h"
#include "uTypes.h"

#include <QCollator>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// Caption points to the text instead of copying it, so the wording is read when the fields are
// offered, not when the table below is initialised.
struct TBuiltInField
{
    int Id;
    QString *Caption;
    int DataType;
};

// In the order they are offered.
const TBuiltInField BuiltInFields[] = {
    {ReportFieldWeightNbr, &strtxtManagerReports028, 17}, {ReportFieldSeries, &strtxtManagerReports053, 17},
    {ReportFieldScaleName, &strtxtServiceReports001, 17}, {ReportFieldDate, &strtxtManagerReports029, 14},
    {ReportFieldGross, &strtxtManagerReports032, 12},     {ReportFieldTare, &strtxtManagerReports031, 12},
    {ReportFieldNet, &strtxtManagerReports030, 12},
};

// The net weight is offered whatever the filter says, and the series depends on the flag alone.
// With filter 57 and includeSeries false, for example, net is the one built-in field left; with
// the date's own id as filter, date and net remain.
bool BuiltInOffered(int id, int attributeFilter, bool includeSeries)
{
    switch (id) {
    case ReportFieldSeries:
        return includeSeries;
    case ReportFieldDate:
        return attributeFilter == 0 || attributeFilter == ReportFieldDate;
    case ReportFieldNet:
        return true;
    default:
        return attributeFilter == 0;
    }
}

// A column of the table being built.
struct TBuildColumn
{
    QString Name;
    QString Caption;
    int DataType = 0;
    int IdAttributeType = 0;
    // The type of the finished cell, not of what the query delivers: a dictionary item is read as
    // an id but ends as its name, so its column is text.
    QMetaType Type;
    int Size = 0;
    int DisplayWidth = 0;
    // Tells the read to store the weight as text with the decimal places of the row's scale
    // instead of as a double.
    bool FormattedWeight = false;
};

// The table as it is built: the columns (id_weighing first) and one row of cells per weighing.
struct TBuild
{
    std::vector<TBuildColumn> Columns;
    std::vector<QVariantList> Rows;
    // Maps a column name to its position in Columns for the sort. The key column is not in it.
    QHash<QString, int> ColumnIndex;
};

// Puts the key at position 0 and then one column per report field in list order. Field i must land
// at i + 1 even when it is a duplicate or has no value, because the reads and the filters compute
// that position instead of searching for it.
void DefineColumns(const TInputForReport &criteria, TBuild &build)
{
    TBuildColumn key;
    key.Name = ReportKeyColumn;
    key.Type = QMetaType::fromType<int>();
    build.Columns.push_back(key);
    for (int i = 0; i < criteria.ListReportFields.Count(); ++i) {
        const TReportField *field = criteria.ListReportFields.At(i);
        TBuildColumn column;
        column.Name = ReportColumnName(field->IdAttributeType());
        column.Caption = field->Name();
        column.DataType = field->IdDictDataType();
        column.IdAttributeType = field->IdAttributeType();
        switch (column.DataType) {
        case 11:
            column.Type = QMetaType::fromType<int>();
            column.DisplayWidth = 35;
            break;
        case 12:
            // Both conditions are needed: an ordinary decimal attribute stays a double even when
            // the criteria ask for formatted weights.
            column.FormattedWeight = criteria.FormattedWeights && field->IsWeight();
            column.Type = column.FormattedWeight ? QMetaType::fromType<QString>() : QMetaType::fromType<double>();
            column.Size = column.FormattedWeight ? 50 : 0;
            column.DisplayWidth = 35;
            break;
        case 13:
            column.Type = QMetaType::fromType<QDate>();
            column.DisplayWidth = 40;
            break;
        case 14:
            column.Type = QMetaType::fromType<QDateTime>();
            column.DisplayWidth = 70;
            break;
        case 15:
            column.Type = QMetaType::fromType<QTime>();
            column.DisplayWidth = 40;
            break;
        case 16:
        case 21:
            column.Type = QMetaType::fromType<QString>();
            column.Size = 255;
            column.DisplayWidth = 110;
            break;
        case 17:
            column.Type = QMetaType::fromType<QString>();
            column.Size = 100;
            column.DisplayWidth = 70;
            break;
        case 18:
            column.Type = QMetaType::fromType<QString>();
            column.Size = 500;
            column.DisplayWidth = 200;
            break;
        case 19:
            column.Type = QMetaType::fromType<QString>();
            column.Size = 20;
            column.DisplayWidth = 20;
            break;
        default:
            // File and picture slots hold no value.
            column.Type = QMetaType::fromType<QString>();
            break;
        }
        // A field listed twice keeps both columns, but the name leads to the first one, so a sort
        // by that name uses the first.
        if (!build.ColumnIndex.contains(column.Name))
            build.ColumnIndex.insert(column.Name, int(build.Columns.size()));
        build.Columns.push_back(column);
    }
}

// Texts of formatted weights: the scale's decimal places, general form for a scale nobody knows.
class TWeightFormatter
{
public:
    // A missing weight is shown as a formatted zero, not as an empty cell.
    QString Text(const QVariant &value, int scaleId)
    {
        return THelpFunctions::FloatToText(value.isNull() ? 0.0 : value.toDouble(), Decimals(scaleId));
    }

    // Looks a scale up once per formatter and remembers the answer, including the -1 of an unknown
    // scale, so a long report does not repeat the search on each row.
    int Decimals(int scaleId)
    {
        auto found = m_decimals.constFind(scaleId);
        if (found == m_decimals.constEnd()) {
            const TScale *scale = TManagerScales::Instance()->FindScale(scaleId);
            found = m_decimals.insert(scaleId, scale ? scale->Accuracy() : -1);
        }
        return found.value();
    }

private:
    QHash<int, int> m_decimals;
};

// Null stays empty, so an unanswered value differs from a no. A value of 1 or more gives the first
// text, and 0 or a negative value the second.
QVariant YesNo(const QVariant &value)
{
    if (value.isNull())
        return {};
    return value.toLongLong() >= 1 ? strtxtManagerReports038 : strtxtManagerReports039;
}

// The cell of a value read in the column of its data type.
QVariant TypedValue(int dataType, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (dataType) {
    case 11:
        return value.toInt();
    case 12:
        return value.toDouble();
    case 13:
        // Goes through a date and time because the by-values build reads types 13, 14 and 15 from
        // one shared column; the part that does not belong to the type is cut off here.
        return value.toDateTime().date();
    case 14:
        return value.toDateTime();
    case 15:
        return value.toDateTime().time();
    case 16:
    case 17:
    case 18:
    case 21:
        return value.toString();
    case 19:
        return YesNo(value);
    default:
        return {};
    }
}

// Supplies the five parameters named in ProcedureArguments. Names there and here must agree, since
// the values are bound by name and not by position.
TDbParams PeriodParams(const TInputForReport &criteria)
{
    const QDateTime from = criteria.GetDateFrom();
    const QDateTime to = criteria.GetDateTo();
    return {
        {QStringLiteral("DATE_START"), DbDateOrNull(from)},
        {QStringLiteral("DATE_STOP"), DbDateOrNull(to)},
        {QStringLiteral("ID_SCALE_IN"), criteria.IdScale()},
        {QStringLiteral("ID_WEIGHTING_TYPE_IN"), criteria.IdWeightingType()},
        {QStringLiteral("IS_SERIES"), criteria.SeriesMode ? 1 : 0},
    };
}

const QString ProcedureArguments =
    QStringLiteral("(:DATE_START, :DATE_STOP, :ID_SCALE_IN, :ID_WEIGHTING_TYPE_IN, :IS_SERIES)");

// " and (COLUMN = :P0 or COLUMN = :P1 ...)" over the values, each bound.
QString OrList(const QString &column, const QString &prefix, const QList<int> &values, TDbParams &params)
{
    // An empty list means no restriction, so nothing is added to the statement and no parameter is
    // bound.
    if (values.isEmpty())
        return {};
    QStringList terms;
    for (int i = 0; i < values.size(); ++i) {
        // With prefix S and the values 4 and 9 the names are S0 and S1, giving " and (COLUMN = :S0
        // or COLUMN = :S1)". Lists used in the same statement need different prefixes, or their
        // parameters would share names.
        const QString name = prefix + QString::number(i);
        terms.append(column + QStringLiteral(" = :") + name);
        params.append({name, values.at(i)});
    }
    return QStringLiteral(" and (") + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Keeps the rows whose text in every filtered field equals the chosen text, ignoring case; returns which of the rows
// read were kept.
std::vector<bool> ApplyFieldFilters(const TInputForReport &criteria, TBuild &build)
{
    std::vector<bool> kept(build.Rows.size(), true);
    for (int i = 0; i < criteria.ListReportFields.Count(); ++i) {
        const TReportField *field = criteria.ListReportFields.At(i);
        if (!field->HasFilter())
            continue;
        // Skips the key column: the filter of field 0 tests cell 1.
        const int column = i + 1;
        const QString wanted = field->ValueStr();
        for (size_t r = 0; r < build.Rows.size(); ++r) {
            const QVariant &cell = build.Rows[r].at(column);
            // An empty cell fails the filter, even if the wanted text is empty too. A row has to
            // pass the filters of all filtered fields, so one mismatch settles it.
            if (cell.isNull() || QString::compare(cell.toString(), wanted, Qt::CaseInsensitive) != 0)
                kept[r] = false;
        }
    }
    // Closes the gaps in place. The write position next is at most r, so no row is overwritten
    // before it has been looked at. With kept = true, false, true, row 2 moves to position 1 and
    // the size becomes 2.
    size_t next = 0;
    for (size_t r = 0; r < build.Rows.size(); ++r)
        if (kept[r])
            build.Rows[next++] = std::move(build.Rows[r]);
    build.Rows.resize(next);
    return kept;
}

// The tables whose names the set-oriented build shows for the ids it reads.
enum TNameTable
{
    // The enumerators are indexes into the array Tables in ResolveNames, so their order and that
    // array must change together. NameTableCount has to stay last, as it gives the size and ends
    // the loop.
    NoNames,
    SeriesNames,
    ScaleNames,
    DictionaryItemNames,
    ElementNames,
    NameTableCount
};

// Replaces the ids read in the name columns by the names of their rows, each id looked up once (a few queries
// instead of a join per weighing); an id whose row is gone leaves the cell empty.
bool ResolveNames(const QObject *sender, const std::vector<int> &tableOfColumn, TBuild &build)
{
    // The first entry belongs to NoNames and is not read, because the loop starts at SeriesNames.
    static const QString Tables[NameTableCount] = {QString(), QStringLiteral("WEIGHT_SERIES"), QStringLiteral("SCALES"),
                                                   QStringLiteral("DICTIONARY_ITEMS"), QStringLiteral("ELEMENTS")};
    // Limits the parameters of one statement: 1200 different ids are read by three queries with
    // 500, 500 and 200 of them.
    constexpr int Chunk = 500;
    TServiceHelper helper(sender);
    for (int table = SeriesNames; table < NameTableCount; ++table) {
        std::vector<int> columns;
        for (size_t c = 0; c < tableOfColumn.size(); ++c)
            if (tableOfColumn[c] == table)
                columns.push_back(int(c));
        if (columns.empty())
            continue;
        // Columns that show names of the same table share this set, so an id found in two
        // dictionary columns is asked for once. If there is no id at all, the list is empty and no
        // query runs.
        QSet<int> ids;
        for (const QVariantList &row : build.Rows)
            for (int c : columns)
                if (!row.at(c).isNull())
                    ids.insert(row.at(c).toInt());
        const QList<int> list(ids.begin(), ids.end());
        QHash<int, QString> names;
        for (qsizetype first = 0; first < list.size(); first += Chunk) {
            TDbParams params;
            QStringList placeholders;
            for (qsizetype i = first; i < std::min(first + Chunk, list.size()); ++i) {
                // Numbered from 0 again in each chunk, since every chunk has its own statement and
                // parameter list.
                const QString name = QStringLiteral("I") + QString::number(i - first);
                placeholders.append(QLatin1Char(':') + name);
                params.append({name, list.at(i)});
            }
            QSqlQuery query = helper.NewQuery();
            TResultRec result;
            if (!helper.Read(query,
                             QStringLiteral("select ID, NAME from %1 where ID in (%2)")
                                 .arg(Tables[table], placeholders.join(QStringLiteral(", "))),
                             params, result))
                return false;
            while (query.next())
                names.insert(query.value(0).toInt(), query.value(1).toString());
        }
        // Runs after all chunks of the table are read; replacing cells earlier would leave ids
        // whose names come in a later chunk empty.
        for (QVariantList &row : build.Rows)
            for (int c : columns)
                if (!row.at(c).isNull()) {
                    const auto found = names.constFind(row.at(c).toInt());
                    row[c] = found == names.constEnd() ? QVariant() : QVariant(found.value());
                }
    }
    return true;
}

// Sorts the rows by a spec of "column:options" entries, stably; texts on case-insensitive collation keys made once
// per row, other values by value; an empty cell comes first in ascending order.
void SortRows(const QString &spec, TBuild &build)
{
    struct TSortKey
    {
        int Column;
        bool Descending;
        // One key per row, addressed by the row's position before sorting. Stays empty for columns
        // that are not text, which is how the comparison tells the two kinds apart.
        std::vector<QCollatorSortKey> TextKeys;
    };
    std::vector<TSortKey> keys;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (const QString &entry : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        const QString options = entry.section(QLatin1Char(':'), 1);
        // The key column is missing from ColumnIndex and is recognised by its name. An entry that
        // names no column of this table is skipped, and the remaining entries still apply.
        const int column = name == ReportKeyColumn ? 0 : build.ColumnIndex.value(name, -1);
        if (column < 0)
            continue;
        // A D anywhere after the first colon means descending: "NAME:D" sorts down, while "NAME"
        // or "NAME:" sorts up.
        TSortKey key{column, options.contains(QLatin1Char('D')), {}};
        if (build.Columns.at(column).Type == QMetaType::fromType<QString>()) {
            key.TextKeys.reserve(build.Rows.size());
            // Case folding before the key is made gives "ab" and "AB" the same key.
            for (const QVariantList &row : build.Rows)
                key.TextKeys.push_back(collator.sortKey(row.at(column).toString().toCaseFolded()));
        }
        keys.push_back(std::move(key));
    }
    if (keys.empty())
        return;
    // Sorts row numbers instead of rows. The numbers keep pointing at the original positions, so
    // the text keys stay valid during the sort, and each row is moved just once at the end.
    std::vector<int> order(build.Rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // A later key counts only when the earlier ones are equal. If all are equal the result is
        // false for both directions, and the stable sort keeps the order in which the rows were
        // read.
        for (const TSortKey &key : keys) {
            const QVariant &va = build.Rows[a].at(key.Column);
            const QVariant &vb = build.Rows[b].at(key.Column);
            int cmp = 0;
            if (va.isNull() || vb.isNull()) {
                // Gives -1 when only the left cell is empty, 1 when only the right one is, and 0
                // when both are. Descending order reverses this, so empty cells then come last.
                cmp = int(vb.isNull()) - int(va.isNull());
            } else if (!key.TextKeys.empty()) {
                cmp = key.TextKeys[a].compare(key.TextKeys[b]);
            } else {
                const QPartialOrdering order = QVariant::compare(va, vb);
                // Values that cannot be ordered against each other count as equal, so the next key
                // decides.
                cmp = order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
            }
            if (cmp != 0)
                return key.Descending ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    std::vector<QVariantList> sorted;
    sorted.reserve(order.size());
    for (int index : order)
        sorted.push_back(std::move(build.Rows[index]));
    build.Rows = std::move(sorted);
}

// Fills the caller's table from the finished build.
void WriteTable(const TBuild &build, TReportTable &table)
{
    QList<TReportTable::TColumn> columns;
    for (const TBuildColumn &column : build.Columns) {
        TReportTable::TColumn out;
        out.Name = column.Name;
        out.Type = column.Type;
        out.Caption = column.Caption;
        out.DisplayWidth = column.DisplayWidth;
        // The weighing id travels with the row but is hidden from the reader.
        out.Visible = column.Name != ReportKeyColumn;
        columns.append(out);
    }
    table.Open(columns);
    // Cells are handed over by position, so a row must hold as many cells as there are columns.
    for (const QVariantList &row : build.Rows)
        table.AppendRow(row);
}

// The frame both builds share: the columns defined, the connection checked, the query composed (its parameters
// added to the period's) and read, the rows sorted and written to the table. read fills the rows from the query and
// returns false after an error; the table then gets no rows, and so it does without a connection.
int RunBuild(const QObject *sender, const TInputForReport &criteria, TReportTable &table,
             const std::function<QString(const TBuild &build, TDbParams &params)> &compose,
             const std::function<bool(QSqlQuery &query, TBuild &build)> &read)
{
    // The columns come first because compose sizes its own lists by them, and because they are
    // written to the table even if nothing can be read.
    TBuild build;
    DefineColumns(criteria, build);
    TServiceHelper helper(sender);
    TResultRec result;
    if (helper.CheckOpen(result)) {
        TDbParams params;
        const QString sql = compose(build, params);
        QSqlQuery query = helper.NewQuery();
        // read is called after a successful query only. It may rely on whatever compose prepared,
        // since compose has run by then.
        const bool readOk = helper.Read(query, sql, params, result) && read(query, build);
        query.finish();
        // Rows gathered before an error are dropped, so the caller gets a complete report or an
        // empty one, not a part of one.
        if (readOk)
            SortRows(criteria.GetSortSpec(), build);
        else
            build.Rows.clear();
    }
    WriteTable(build, table);
    return int(build.Rows.size());
}

} // namespace

TServiceReports::TServiceReports(QObject *parent)
    : QObject(parent)
{}

TServiceReports::~TServiceReports() = default;

// Goes through the built-in fields in table order, then through the weighing type's attributes.
// With filter 57 the result is net, the series if asked for, and attribute 57 if the weighing type
// has it.
void TServiceReports::FillReportFields(int idWeightingType, int attributeFilter, bool includeSeries,
                                       TObjectList<TReportField> &reportFields,
                                       TObjectList<TAttributeType> &attributeTypes)
{
    reportFields.Clear();
    TObjectList<TWeightingAttribType> attributes;
    TManagerWeightingTypes::Instance()->GetWeightingTypeAttributes(idWeightingType, attributes);
    for (const TBuiltInField &builtIn : BuiltInFields) {
        if (!BuiltInOffered(builtIn.Id, attributeFilter, includeSeries))
            continue;
        // Each offered built-in field is entered twice under the same id: as an attribute type,
        // which carries its name and data type, and as the report field itself.
        auto *type = new TAttributeType();
        type->SetId(builtIn.Id);
        type->SetName(*builtIn.Caption);
        type->SetIdDictDataType(builtIn.DataType);
        attributeTypes.Add(type);
        auto *field = new TReportField();
        field->SetIdField(builtIn.Id);
        field->SetName(*builtIn.Caption);
        field->SetIdAttributeType(builtIn.Id);
        field->SetIdDictDataType(builtIn.DataType);
        reportFields.Add(field);
    }
    for (int i = 0; i < attributes.Count(); ++i) {
        const TWeightingAttribType *attribute = attributes.At(i);
        if (attributeFilter != 0 && attributeFilter != attribute->IdAttributeType())
            continue;
        auto *field = new TReportField();
        // The qualified call copies the weighing type attribute into the base part of the report
        // field. The field id is set afterwards, so the copy cannot replace it.
        field->TWeightingAttribType::Assign(*attribute);
        field->SetIdField(attribute->IdAttributeType());
        field->SetIsModified(true);
        reportFields.Add(field);
    }
}

// compose and read share the two lists below through references: compose fills them while it
// writes the SQL, and read uses them to take the result apart. The weights are added to what sums
// already holds, so the caller passes a fresh object to get the totals of one report.
int TServiceReports::BuildReportData(const TInputForReport &criteria, TReportTable &table, TReportSums *sums)
{
    // The select's column of each report column (-1 for none) and the table of the names it shows by their ids.
    std::vector<int> source;
    std::vector<int> nameTable;
    // One pass: the weighings along the date index, each with all its live values read by one lookup and folded into
    // its row by the grouping (one value per attribute, kept so by the live value index); the weighing's own columns
    // are joined to the grouped rows, which keeps their order. Series, scales, dictionary items and elements come as
    // ids, named after the read. Every value is bound.
    const auto compose = [&criteria, &source, &nameTable](const TBuild &build, TDbParams &params) {
        // Two texts grow side by side: grouped is the inner query with a column per attribute,
        // select the outer column list. The first nine outer columns, 0 to 8, are fixed. For the
        // fields net, attribute 57 and attribute 60, source becomes -1, 8, 9, 10.
        QString grouped = QStringLiteral("select W.CREATION_DATE, W.ID");
        QString select = QStringLiteral(
            "select R.ID, R.ID_SCALE, R.WEIGHT_NBR, R.ID_SERIES, R.ID_SCALE, R.CREATION_DATE, R.VALUE_GROSS, "
            "R.VALUE_TARE, R.VALUE_NET");
        // The key column keeps -1 and NoNames here; read takes the id from select column 0
        // directly.
        source.assign(build.Columns.size(), -1);
        nameTable.assign(build.Columns.size(), NoNames);
        // Positions in the select list above; a change to that list has to be repeated here, in
        // nextColumn and in the fixed indexes used by read.
        const QHash<int, int> builtInColumn = {
            {ReportFieldWeightNbr, 2}, {ReportFieldSeries, 3}, {ReportFieldScaleName, 4}, {ReportFieldDate, 5},
            {ReportFieldGross, 6},     {ReportFieldTare, 7},   {ReportFieldNet, 8}};
        QHash<int, int> joined; // attribute type -> select column
        int nextColumn = 9;
        for (int i = 0; i < criteria.ListReportFields.Count(); ++i) {
            const TReportField *field = criteria.ListReportFields.At(i);
            const int attribute = field->IdAttributeType();
            // Built-in fields have negative ids and come from the weighing's own row, so they need
            // no value lookup.
            if (attribute < 0) {
                source[i + 1] = builtInColumn.value(attribute, -1);
                if (attribute == ReportFieldSeries)
                    nameTable[i + 1] = SeriesNames;
                else if (attribute == ReportFieldScaleName)
                    nameTable[i + 1] = ScaleNames;
                continue;
            }
            const int dataType = field->IdDictDataType();
            const TNameTable names = dataType == 16 ? DictionaryItemNames : (dataType == 21 ? ElementNames : NoNames);
            nameTable[i + 1] = names;
            // A repeated attribute reads the select column it already has instead of computing the
            // same value again.
            if (joined.contains(attribute)) {
                source[i + 1] = joined.value(attribute);
                continue;
            }
            // The field's position makes alias and parameter unique. Field 2 with attribute 57 of
            // type 12 gives "max(case when V.ID_ATTRIBUTE_TYPE = :A2 then V.VALUE_FLOAT end) as
            // V2", with A2 bound to 57.
            const QString alias = QStringLiteral("V") + QString::number(i);
            const QString param = QStringLiteral("A") + QString::number(i);
            QString value;
            switch (dataType) {
            case 11:
                value = QStringLiteral("V.VALUE_INTEGER");
                break;
            case 12:
                value = QStringLiteral("V.VALUE_FLOAT");
                break;
            case 13:
                value = QStringLiteral("V.VALUE_DATE");
                break;
            case 14:
                value = QStringLiteral("V.VALUE_DATETIME");
                break;
            case 15:
                value = QStringLiteral("V.VALUE_TIME");
                break;
            case 16:
                value = QStringLiteral("V.VALUE_ID_DICT_ITEM");
                break;
            case 21:
                value = QStringLiteral("V.VALUE_ID_ELEMENT");
                break;
            case 17:
                value = QStringLiteral("V.VALUE_TEXT_100");
                break;
            case 18:
                value = QStringLiteral("V.VALUE_TEXT_500");
                break;
            case 19:
                // Turned into 1 and 0, the form YesNo expects. A null boolean meets neither
                // condition and stays null.
                value = QStringLiteral("case when V.VALUE_BOOLEAN then 1 when not V.VALUE_BOOLEAN then 0 end");
                break;
            default:
                break;
            }
            if (value.isEmpty()) {
                // A placeholder column keeps the numbering intact: nextColumn advances for this
                // field too, so the fields after it still find their values.
                select += QStringLiteral(", cast(null as integer)");
            } else {
                grouped += QStringLiteral(", max(case when V.ID_ATTRIBUTE_TYPE = :%1 then %2 end) as %3")
                               .arg(param, value, alias);
                params.append({param, attribute});
                select += QStringLiteral(", G.") + alias;
            }
            joined.insert(attribute, nextColumn);
            source[i + 1] = nextColumn++;
        }
        grouped += QStringLiteral(" from WEIGHTINGS W");
        // The deletion test belongs to the join and not to the where clause; there it would also
        // remove weighings that have no live value.
        if (!joined.isEmpty())
            grouped += QStringLiteral(" left join WEIGHT_ATTR_VALUES V on V.ID_WEIGHTING = W.ID and V.IS_DELETED = 0");
        grouped += QStringLiteral(" where W.IS_DELETED = 0");
        const QVariant from = DbDateOrNull(criteria.GetDateFrom());
        // An open bound leaves its condition out, because a comparison with null would let no
        // weighing through. Both bounds are inclusive.
        if (!from.isNull()) {
            grouped += QStringLiteral(" and W.CREATION_DATE >= :DATE_START");
            params.append({QStringLiteral("DATE_START"), from});
        }
        const QVariant to = DbDateOrNull(criteria.GetDateTo());
        if (!to.isNull()) {
            grouped += QStringLiteral(" and W.CREATION_DATE <= :DATE_STOP");
            params.append({QStringLiteral("DATE_STOP"), to});
        }
        if (criteria.IdScale() != 0) {
            grouped += QStringLiteral(" and W.ID_SCALE = :ID_SCALE_IN");
            params.append({QStringLiteral("ID_SCALE_IN"), criteria.IdScale()});
        }
        if (criteria.IdWeightingType() != 0) {
            grouped += QStringLiteral(" and W.ID_WEIGHTING_TYPE = :ID_WEIGHTING_TYPE_IN");
            params.append({QStringLiteral("ID_WEIGHTING_TYPE_IN"), criteria.IdWeightingType()});
        }
        if (criteria.SeriesMode)
            grouped += QStringLiteral(" and W.ID_SERIES is not null");
        grouped += OrList(QStringLiteral("W.ID_SERIES"), QStringLiteral("S"), criteria.SeriesIds, params);
        // Grouped as the date index orders the weighings, so the engine walks it instead of sorting.
        grouped += QStringLiteral(" group by W.CREATION_DATE, W.ID");
        return select + QStringLiteral(" from (") + grouped +
               QStringLiteral(") G left join WEIGHTINGS R on R.ID = G.ID");
    };
    const auto read = [this, &criteria, &source, &nameTable, sums](QSqlQuery &query, TBuild &build) {
        TWeightFormatter formatter;
        const int columnCount = int(build.Columns.size());
        // Gross, tare, net and scale of each row read, summed over the rows the field filters keep.
        struct TWeights
        {
            double Gross, Tare, Net;
            int Scale;
        };
        // Holds one entry per row read, in the same order as build.Rows until the filters remove
        // rows.
        std::vector<TWeights> weights;
        while (query.next()) {
            QVariantList row;
            row.reserve(columnCount);
            row.append(query.value(0).toInt());
            const int scaleId = query.value(1).toInt();
            // Taken from the fixed columns 6 to 8, so the sums are right even if the report shows
            // no weight or shows it as formatted text.
            if (sums)
                weights.push_back(
                    {query.value(6).toDouble(), query.value(7).toDouble(), query.value(8).toDouble(), scaleId});
            for (int c = 1; c < columnCount; ++c) {
                const TBuildColumn &column = build.Columns[c];
                if (source[c] < 0) {
                    row.append(QVariant());
                    continue;
                }
                const QVariant value = query.value(source[c]);
                // Keeps the bare id for ResolveNames. TypedValue would turn the id of a dictionary
                // item or element into text.
                if (nameTable[c] != NoNames)
                    row.append(value.isNull() ? QVariant() : QVariant(value.toInt()));
                else if (column.FormattedWeight)
                    row.append(formatter.Text(value, scaleId));
                else if (column.DataType == 15 && !value.isNull())
                    row.append(value.toTime());
                else
                    row.append(TypedValue(column.DataType, value));
            }
            build.Rows.push_back(std::move(row));
        }
        // The result is released before ResolveNames starts queries of its own.
        query.finish();
        // Names must be in place before the filters run, because a filter compares the shown text
        // and not the id.
        if (!ResolveNames(this, nameTable, build))
            return false;
        const std::vector<bool> kept = ApplyFieldFilters(criteria, build);
        // kept is indexed by the rows as read, like weights; build.Rows has already been closed up
        // and no longer matches.
        if (sums)
            for (size_t r = 0; r < weights.size(); ++r)
                if (kept[r]) {
                    sums->Gross += weights[r].Gross;
                    sums->Tare += weights[r].Tare;
                    sums->Net += weights[r].Net;
                    // Takes the largest number of places: scales with 1 and 3 give 3. An unknown
                    // scale gives -1 and so does not lower the result.
                    sums->Decimals = std::max(sums->Decimals, formatter.Decimals(weights[r].Scale));
                }
        return true;
    };
    return RunBuild(this, criteria, table, compose, read);
}

// The query returns one row per weighing and attribute, and read gathers these into one table row.
// Names arrive as text, so no lookup follows.
int TServiceReports::BuildReportDataByValues(const TInputForReport &criteria, TReportTable &table)
{
    const auto compose = [&criteria](const TBuild &, TDbParams &params) {
        // Replaces the whole parameter list, so it has to come before the OrList calls that append
        // to it.
        params = PeriodParams(criteria);
        QList<int> attributes;
        for (int i = 0; i < criteria.ListReportFields.Count(); ++i)
            attributes.append(criteria.ListReportFields.At(i)->IdAttributeType());
        return QStringLiteral("select * from REPORT_WEIGHTINGS_LIST_3") + ProcedureArguments +
               QStringLiteral(" where (1 = 1)") +
               OrList(QStringLiteral("ID_ATTRIBUTE_TYPE"), QStringLiteral("T"), attributes, params) +
               OrList(QStringLiteral("ID_WEIGHTING_SERIES"), QStringLiteral("S"), criteria.SeriesIds, params);
    };
    const auto read = [this, &criteria](QSqlQuery &query, TBuild &build) {
        // The statement selects all columns by star, so their positions are found by name, once
        // before the loop.
        const QSqlRecord record = query.record();
        const int colWeighting = record.indexOf(QStringLiteral("ID_WEIGHTING"));
        const int colAttribute = record.indexOf(QStringLiteral("ID_ATTRIBUTE_TYPE"));
        const int colDataType = record.indexOf(QStringLiteral("ID_DICT_DATA_TYPE"));
        const int colScale = record.indexOf(QStringLiteral("ID_SCALE"));
        const int colInt = record.indexOf(QStringLiteral("VALUE_INT"));
        const int colFloat = record.indexOf(QStringLiteral("VALUE_FLOAT"));
        const int colDate = record.indexOf(QStringLiteral("VALUE_DATE"));
        const int colStr = record.indexOf(QStringLiteral("VALUE_STR"));
        TWeightFormatter formatter;
        const int columnCount = int(build.Columns.size());
        // Each attribute type's column, found once rather than by its name on every row.
        QHash<int, int> columnOf;
        for (int c = 1; c < columnCount; ++c)
            if (!columnOf.contains(build.Columns[c].IdAttributeType))
                columnOf.insert(build.Columns[c].IdAttributeType, c);
        int current = 0;
        while (query.next()) {
            const int weighting = query.value(colWeighting).toInt();
            const int attribute = query.value(colAttribute).toInt();
            const int dataType = query.value(colDataType).toInt();
            QVariant value;
            // The row's own data type decides which value column is read; the types 13 to 15 share
            // one.
            switch (dataType) {
            case 11:
            case 19:
                value = TypedValue(dataType, query.value(colInt));
                break;
            case 12:
                if (criteria.FormattedWeights &&
                    (attribute == ReportFieldGross || attribute == ReportFieldTare || attribute == ReportFieldNet))
                    value = formatter.Text(query.value(colFloat), query.value(colScale).toInt());
                else
                    value = TypedValue(dataType, query.value(colFloat));
                break;
            case 13:
            case 14:
            case 15:
                value = TypedValue(dataType, query.value(colDate));
                break;
            default:
                value = TypedValue(dataType, query.value(colStr));
                break;
            }
            // A new table row starts when the weighing id changes, so the values of a weighing
            // must arrive one after another. Values for 7, 7 and 8 make two rows. The test for no
            // rows covers a first weighing whose id equals the starting value 0.
            if (weighting != current || build.Rows.empty()) {
                current = weighting;
                QVariantList row;
                row.reserve(columnCount);
                row.append(weighting);
                for (int c = 1; c < columnCount; ++c)
                    row.append(QVariant());
                build.Rows.push_back(std::move(row));
            }
            // A value without a column is treated as an error: returning false makes RunBuild drop
            // the rows read so far.
            const int column = columnOf.value(attribute, -1);
            if (column < 0) {
                LogException(this, QStringLiteral("EDatabaseError"),
                             QStringLiteral("The report has no column %1").arg(ReportColumnName(attribute)));
                return false;
            }
            build.Rows.back()[column] = value;
        }
        // Waits until the rows are complete, as a filtered value may arrive last. No sums are kept
        // here, so the returned list is not needed.
        ApplyFieldFilters(criteria, build);
        return true;
    };
    return RunBuild(this, criteria, table, compose, read);
}
