#pragma once

#include <initializer_list>

class QAbstractItemModel;

// Checks each model with QAbstractItemModelTester, failing the running test on a broken model contract, for as long
// as the model lives.
void CheckModels(std::initializer_list<QAbstractItemModel *> models);
