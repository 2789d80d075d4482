/*
 * Parents a tester to each model, so both are deleted together, and turns Qt's foreign editor
 * warning into a test failure.
 */
#include "TModelCheck.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QTest>

void CheckModels(std::initializer_list<QAbstractItemModel *> models)
{
    for (QAbstractItemModel *model : models)
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}

void FailOnForeignEditors()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("editor that does not belong to this view")));
}
