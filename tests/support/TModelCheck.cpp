#include "TModelCheck.h"

#include <QAbstractItemModelTester>

void CheckModels(std::initializer_list<QAbstractItemModel *> models)
{
    for (QAbstractItemModel *model : models)
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}
