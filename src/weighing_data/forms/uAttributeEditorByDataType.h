#pragma once

class QObject;
class QWidget;
class TFormAncestorForAttribute;

// The editor form of an attribute value by its data-type code, made in parent with the display size: 11 and 12 spin
// edits, 13 and 14 date edits, 15 the time edit, 16 and 21 combo boxes (with the add and show buttons as asked), 17
// the text edit, 18 the multi-line edit, 19 the check box. Null for 20, 22 and any other code: the host goes on with
// the next value.
TFormAncestorForAttribute *AttributeEditorByDataType(int dataType, QWidget *parent, QObject *value, int displaySize,
                                                     bool showAdd = true, bool showShow = true);
