#pragma once

#include <QColor>
#include <QFont>

// How grids mark rows: a background and a font, for the models' background and font roles.
struct TGridStyle
{
    QColor Background;
    QFont Font;
};

// Rows with unsaved changes: sky blue (#A6CAF0).
TGridStyle cxStyleModifiedRow();
// Rows marked as deleted: red (#FF0000).
TGridStyle cxStyleDeletedRow();
