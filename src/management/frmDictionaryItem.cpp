/*
 * A modal dialog that adds or edits one dictionary element. It works on its own copy of the
 * element, so cancelling leaves the manager's data untouched. The copy's modified mark decides
 * what OK does: save through the manager, or simply close. The dictionary is shown but cannot be
 * changed here.
 */
#include "frmDictionaryItem.h"

#include "cManagerDictionaries.h"
#include "frmAppMessages.h"
#include "uAccessCheck.h"
#include "uActionButton.h"
#include "uColumnLengths.h"
#include "uScreenFit.h"
#include "uTypes.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormDictionaryItem::TFormDictionaryItem(QWidget *owner, int itemId, int dictionaryId)
    : QDialog(owner)
    , cmbType(new QComboBox(this))
    , edtValue(new QLineEdit(this))
    , actOk(new QAction(tr("Ok"), this))
    , actCancel(new QAction(tr("Cancel"), this))
    , btnOk(new QPushButton(this))
    , btnCancel(new QPushButton(this))
    , m_item(new TDictionaryItem())
{
    setObjectName(QStringLiteral("frmDictionaryItem"));
    setWindowTitle(tr("Dictionary element"));
    cmbType->setObjectName(QStringLiteral("cmbType"));
    edtValue->setObjectName(QStringLiteral("edtValue"));
    edtValue->setMaxLength(TColumnLength::DictionaryName);
    actOk->setObjectName(QStringLiteral("actOk"));
    actCancel->setObjectName(QStringLiteral("actCancel"));
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // The action is in no menu or toolbar, so it must be added to the dialog for its Escape
    // shortcut to work.
    addAction(actCancel);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setText(actOk->text());
    btnCancel->setText(actCancel->text());
    // With auto-default off, Enter in a field does not press a button; eventFilter moves the focus
    // instead.
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    LinkButtonToAction(btnOk, actOk);
    LinkButtonToAction(btnCancel, actCancel);
    connect(actOk, &QAction::triggered, this, &TFormDictionaryItem::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(tr("Dictionary type"), cmbType);
    form->addRow(tr("Value"), edtValue);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    ResizeWithinScreen(this, QSize(360, 120));

    TManagerDictionaries *manager = TManagerDictionaries::Instance();
    m_item->SetId(itemId);
    m_item->SetIdDictionary(dictionaryId);
    // A new element starts active and marked as modified, so OK sends it to the manager even if
    // nothing was typed.
    if (itemId <= 0) {
        m_item->SetIsActive(true);
        m_item->SetIsModified(true);
    } else {
        // The loaded list lives only in this block, so the match is copied into the dialog's own
        // item. Without a match, the item keeps just the two ids set above.
        TObjectList<TDictionaryItem> items;
        manager->GetDictionaryItems(items, dictionaryId);
        for (const TDictionaryItem *item : items) {
            if (item->Id() == itemId) {
                m_item->Assign(*item);
                break;
            }
        }
    }
    manager->GetUserDictionaries(m_dictionaries);
    for (const TDictionary *dictionary : m_dictionaries)
        cmbType->addItem(dictionary->Name(), dictionary->Id());
    // If the dictionary is not among the user dictionaries, findData gives -1 and the box shows no
    // selection.
    cmbType->setCurrentIndex(cmbType->findData(m_item->IdDictionary()));
    edtValue->setText(m_item->Name());
    // Clears any mark left by the setters and the copying above, so that OK saves a stored element
    // only if it is marked again afterwards.
    if (itemId > 0)
        m_item->SetIsModified(false);
    cmbType->setEnabled(false);
    // Without the right to modify this author's record, the dialog still opens, but only for
    // viewing.
    if (!TAccessCheck::CanModifyRecord(m_item->IdAuthor(), RightDictionaries))
        actOk->setEnabled(false);
    btnOk->setEnabled(actOk->isEnabled());
    cmbType->installEventFilter(this);
    edtValue->installEventFilter(this);
}

TFormDictionaryItem::~TFormDictionaryItem()
{
    m_dictionaries.Clear();
    delete m_item;
}

// The dialog deletes itself when closed, so only the code returned by exec() is used afterwards.
// True means it was accepted, which includes closing with OK when there was nothing to save.
bool TFormDictionaryItem::Execute(QWidget *owner, int itemId, int dictionaryId)
{
    auto *dialog = new TFormDictionaryItem(owner, itemId, dictionaryId);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog->exec() == QDialog::Accepted;
}

// Enter steps from the type to the value and then to the OK button. Handled keys return true, so
// the dialog does not process them a second time.
bool TFormDictionaryItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == cmbType || watched == edtValue)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cmbType)
                edtValue->setFocus();
            else
                btnOk->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            actCancel->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormDictionaryItem::actOkExecute()
{
    setFocus();
    m_item->SetName(edtValue->text());
    // An unmodified element closes as accepted without a call to the manager.
    if (!m_item->IsModified()) {
        accept();
        return;
    }
    TManagerDictionaries *manager = TManagerDictionaries::Instance();
    TResultRec result;
    manager->SaveDictionaryItem(*m_item, result);
    // A failed save keeps the dialog open with the typed text, so the user can correct it or
    // cancel.
    if (!result.Ok) {
        if (!result.Message.isEmpty())
            ShowErrorMessage(result.Message);
        return;
    }
    // Set only after a successful save, to mark the manager's loaded lists as outdated.
    manager->NeedsLoad = true;
    accept();
}
