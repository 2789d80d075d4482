#pragma once

#include <QString>

class QAbstractItemView;

// The text of an empty item view ("No data"), the same in every grid, card view and tree: drawn at the top of the
// viewport, centred, in the placeholder colour, while the view's model has no rows.
namespace NoDataText {

// Draws the text on the view's viewport when its model has no rows; called while the viewport paints.
void Paint(QAbstractItemView *view, const QString &text);
// Makes a view that is no grid (TGridView has it built in) show the text after its own painting; a second call
// replaces the text.
void Attach(QAbstractItemView *view, const QString &text);
// The text attached to the view; empty when none is.
QString Of(const QAbstractItemView *view);

} // namespace NoDataText
