/*
 * Resets a lookup result by copying a fresh item's base fields over it, then zeroing its own
 * fields.
 */
#include "cItemLCD.h"

TItemLCD::TItemLCD(QObject *parent)
    : TItemDBBase(parent)
{}

TItemLCD::~TItemLCD() = default;

void TItemLCD::Clear()
{
    TItemLCD blank;
    blank.SetCreationDate({});
    blank.SetEditDate({});
    blank.SetIsModified(false);
    TItemDBBase::Assign(blank);
    IsActive = false;
    Number = 0;
    DataType = 0;
    IdAttributeType = 0;
}
