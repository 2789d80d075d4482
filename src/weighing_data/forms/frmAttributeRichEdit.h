#pragma once

#include "uAncestorForFormAttribute.h"

class QLabel;
class QPlainTextEdit;

// The editor of a text attribute value of up to 500 characters (data type 18): several lines, Enter breaks the
// line and no key goes to the host.
class TFormAttributeRichEdit : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 500;

    TFormAttributeRichEdit(QWidget *parent, QObject *value, int displaySize);

    bool FocusEditor() override;
    // Clear: empty text; a kept text is written again unless it is empty.
    void ResetValue(bool clear) override;
    // The editor's height of a display size: 80 for 2, 100 for 3, 50 otherwise.
    static int EditorHeight(int displaySize);

    QLabel *lblAttrName;
    QPlainTextEdit *richEdit;

private:
    // Cuts the text back to MaxLength after any change, pasting included.
    void CapText();
};
