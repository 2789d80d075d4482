#pragma once

#include <initializer_list>

class QAbstractItemModel;

// Checks each model with QAbstractItemModelTester, failing the running test on a broken model contract, for as long
// as the model lives.
void CheckModels(std::initializer_list<QAbstractItemModel *> models);

// Makes the running test fail when an item view is handed an editor it did not open ("commitData/closeEditor called
// with an editor that does not belong to this view"): an editor committed or closed twice, or a delegate whose
// signals reach a second view. Call it in init(); it holds for the one test function.
void FailOnForeignEditors();
