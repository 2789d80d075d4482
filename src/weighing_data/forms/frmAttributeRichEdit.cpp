/*
 * Edits a longer text in a multi-line field whose height follows the display size. Each change of
 * the text runs CapText, which is connected before the binding and cuts the content to the limit.
 * Unlike the single-line editors, this one is not hooked for keys, so Enter stays with the text.
 */
#include "frmAttributeRichEdit.h"

#include "frmAttributeTextEdit.h"
#include "uHelpFunctions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

TFormAttributeRichEdit::TFormAttributeRichEdit(QWidget *parent, QObject *value, int displaySize)
    : TFormAncestorForAttribute(parent, displaySize)
    , lblAttrName(new QLabel(this))
    , richEdit(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FormAttributeRichEdit"));
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    richEdit->setObjectName(QStringLiteral("richEdit"));
    richEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next widget instead of inserting a tab character.
    richEdit->setTabChangesFocus(true);
    richEdit->setFixedHeight(EditorHeight(displaySize));
    // Before the binding, so that the bound value only ever receives the capped text.
    connect(richEdit, &QPlainTextEdit::textChanged, this, &TFormAttributeRichEdit::CapText);
    PlaceEditor(lblAttrName, richEdit, true);
    BindValue(value, richEdit, lblAttrName);
    StyleEditor(richEdit, lblAttrName);
}

int TFormAttributeRichEdit::EditorHeight(int displaySize)
{
    switch (displaySize) {
    case 2:
        return 80;
    case 3:
        return 100;
    default:
        return 50;
    }
}

void TFormAttributeRichEdit::CapText()
{
    const QString text = richEdit->toPlainText();
    if (text.size() <= MaxLength)
        return;
    QTextCursor cursor = richEdit->textCursor();
    // The cursor position is saved because setPlainText moves the cursor to the start. With 520
    // characters and the cursor at 510, the text is cut to 500 and the cursor ends at 500; a
    // cursor at 20 stays at 20.
    const int position = qMin(cursor.position(), MaxLength);
    // Fires textChanged again, so this method is re-entered; the text then fits and the inner call
    // returns at once.
    richEdit->setPlainText(text.left(MaxLength));
    cursor = richEdit->textCursor();
    cursor.setPosition(position);
    richEdit->setTextCursor(cursor);
}

bool TFormAttributeRichEdit::FocusEditor()
{
    THelpFunctions::SafeSetFocus(richEdit);
    return false;
}

void TFormAttributeRichEdit::ResetValue(bool clear)
{
    ResetBoundValue(clear, QString(), IsTextValueSet(Value() ? AttrValueOf(Value()) : QVariant()));
}
