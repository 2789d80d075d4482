/*
 * Presents the template roots as grid rows and overrides the parts of the base model that depend
 * on how a template is marked deleted. MarkDeleted sets the node mark, ReadCell reports it in the
 * deleted column and data() colours the row by it, so the three must keep using the same mark.
 * Name, default and changeable can be edited in the grid.
 */
#include "cDataSourceReportTemplates.h"

#include "uColumnLengths.h"
#include "uGridStyles.h"

#include <QBrush>

TDataSourceReportTemplates::TDataSourceReportTemplates(TObjectList<TItemSerializeDb> *templates, QObject *parent)
    : TGridModelBase(parent)
    , m_templates(templates)
{}

TDataSourceReportTemplates::~TDataSourceReportTemplates() = default;

QVariant TDataSourceReportTemplates::data(const QModelIndex &index, int role) const
{
    // Only the background is decided here; text, check states and the other roles come from the
    // base class.
    if (role != Qt::BackgroundRole)
        return TGridModelBase::data(index, role);
    // The row is used to look up the list below, so an invalid index or one with a parent is
    // turned away first.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // A template's deletion is its node mark, not the base flag; deleted before modified.
    const TItemSerializeDb *root = ItemAt(m_templates, index.row());
    if (root && root->NodeIsDeleted())
        return QBrush(cxStyleDeletedRow().Background);
    if (root && root->IsModified())
        return QBrush(cxStyleModifiedRow().Background);
    // An unmarked row returns an empty value, which leaves the view its normal background.
    return {};
}

QVariant TDataSourceReportTemplates::ReadCell(const TItemDBBase &item, int column) const
{
    const auto &root = static_cast<const TItemSerializeDb &>(item);
    switch (column) {
    case ReportTemplateColId:
        return root.Id();
    case ReportTemplateColName:
        return root.Name();
    case ReportTemplateColIsDefault:
        return root.IsDefault();
    case ReportTemplateColIsChangeable:
        return root.IsChangeable();
    case ReportTemplateColIdAuthor:
        return root.IdAuthor();
    case ReportTemplateColCreationDate:
        return root.CreationDate();
    case ReportTemplateColIsModified:
        return root.IsModified();
    case ReportTemplateColIsDeleted:
        return root.NodeIsDeleted();
    default:
        return {};
    }
}

void TDataSourceReportTemplates::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &root = static_cast<TItemSerializeDb &>(item);
    switch (column) {
    case ReportTemplateColId:
        root.SetId(IntOf(value));
        break;
    case ReportTemplateColName:
        // The root's value holds the tree's name as well.
        root.SetName(TextOf(value));
        // Setting both from the same text keeps them equal after a rename in the grid; changing
        // only the name would leave the old one in the value.
        root.SetValueStr(TextOf(value));
        break;
    case ReportTemplateColIsDefault:
        root.SetIsDefault(BoolOf(value));
        break;
    case ReportTemplateColIsChangeable:
        root.SetIsChangeable(BoolOf(value));
        break;
    case ReportTemplateColIsModified:
        root.SetIsModified(BoolOf(value));
        break;
    case ReportTemplateColIsDeleted:
        // The same mark that MarkDeleted sets, so writing false to this column takes a deletion
        // back.
        root.SetNodeIsDeleted(BoolOf(value));
        break;
    default:
        // The author and the creation date are read only.
        break;
    }
}

// WriteCell accepts more columns than this. The id and the two state flags can be written by code,
// but are not open to editing in the grid.
bool TDataSourceReportTemplates::IsColumnEditable(int column) const
{
    return column == ReportTemplateColName || column == ReportTemplateColIsDefault ||
           column == ReportTemplateColIsChangeable;
}

// Only the name has a length limit here; the other columns return 0.
int TDataSourceReportTemplates::ColumnMaxLength(int column) const
{
    return column == ReportTemplateColName ? TColumnLength::TemplateName : 0;
}

void TDataSourceReportTemplates::MarkDeleted(TItemDBBase &item)
{
    static_cast<TItemSerializeDb &>(item).SetNodeIsDeleted(true);
}
