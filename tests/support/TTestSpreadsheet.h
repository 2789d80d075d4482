#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

// The standard output of a program run with an argument list; empty (with a warning) when it fails.
QString RunTestProgram(const QString &program, const QStringList &arguments);

// A spreadsheet read back by independent Python readers (xlrd for .xls, openpyxl for .xlsx): per sheet an object
// with its name and rows of [type, value] cells, type one of "NoneType", "str", "float", "datetime".
QJsonArray ReadBackSpreadsheet(const QString &path);
