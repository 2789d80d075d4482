/*
 * Builds the frame in code, binds its four line edits to the record and passes the two button
 * actions on to the licence manager. After a successful action it emits OnLicenceChanged, and a
 * press on the group box becomes OnClick, so the owning dialog does the selecting and refreshing.
 * The bindings are taken off both on closing and on destruction, because the record can outlive
 * the frame.
 */
#include "frmOneLicenceSettings.h"

#include "cItemLicence.h"
#include "cManagerLicence.h"
#include "frmAppMessages.h"
#include "uColumnLengths.h"
#include "uTypes.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the object, so that creating, naming and assigning it fit into one expression.
template <typename T> T *Named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// The default action gives the button its text, tool tip and enabled state, and a click triggers
// the action. That is why the constructor connects only the actions.
QToolButton *ButtonFor(QAction *action, const char *name, QWidget *parent)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TFormOneLicenceSettings::TFormOneLicenceSettings(QWidget *parent, TLicence *licence)
    : QWidget(parent)
    , m_licence(licence)
{
    setObjectName(QStringLiteral("FormOneLicenceSettings"));
    setWindowFlag(Qt::FramelessWindowHint);
    // Closing the frame also deletes it, so a host must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);

    gbLicence = Named(new QGroupBox(tr("Licence"), this), "gbLicence");
    edtName = Named(new QLineEdit(gbLicence), "edtName");
    edtAddress = Named(new QLineEdit(gbLicence), "edtAddress");
    edtLocation = Named(new QLineEdit(gbLicence), "edtLocation");
    edtPhone = Named(new QLineEdit(gbLicence), "edtPhone");
    for (QLineEdit *edit : {edtName, edtAddress, edtLocation, edtPhone})
        edit->setMaxLength(TColumnLength::LicenceText);

    actLicenceSetActive = Named(new QAction(tr("Set active"), this), "actLicenceSetActive");
    actLicenceSetActive->setToolTip(tr("Set the licence as active"));
    actLicenceDel = Named(new QAction(tr("Delete"), this), "actLicenceDel");
    actLicenceDel->setToolTip(tr("Delete the licence"));
    btnLicenceActivate = ButtonFor(actLicenceSetActive, "btnLicenceActivate", gbLicence);
    btnLicenceDel = ButtonFor(actLicenceDel, "btnLicenceDel", gbLicence);

    auto *fields = new QFormLayout();
    fields->addRow(tr("Name"), edtName);
    fields->addRow(tr("Address"), edtAddress);
    fields->addRow(tr("Location"), edtLocation);
    fields->addRow(tr("Phone/Fax"), edtPhone);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnLicenceActivate);
    buttons->addWidget(btnLicenceDel);
    auto *box = new QVBoxLayout(gbLicence);
    box->addLayout(fields);
    box->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gbLicence);
    setTabOrder(edtName, edtAddress);
    setTabOrder(edtAddress, edtLocation);
    setTabOrder(edtLocation, edtPhone);

    connect(actLicenceDel, &QAction::triggered, this, &TFormOneLicenceSettings::actLicenceDelExecute);
    connect(actLicenceSetActive, &QAction::triggered, this, &TFormOneLicenceSettings::actLicenceSetActiveExecute);
    // A press on the box goes to the box and not to this widget, so it has to be watched through a
    // filter.
    gbLicence->installEventFilter(this);

    // Without a record the frame keeps its general title and unbound edits. The title is read once
    // here, so typing another name does not change it.
    if (m_licence) {
        m_licence->BindControl(edtName, QStringLiteral("Name"));
        m_licence->BindControl(edtAddress, QStringLiteral("Address"));
        m_licence->BindControl(edtPhone, QStringLiteral("Phone"));
        m_licence->BindControl(edtLocation, QStringLiteral("Location"));
        gbLicence->setTitle(m_licence->LicenceName());
    }
}

TFormOneLicenceSettings::~TFormOneLicenceSettings()
{
    // This covers a frame that is deleted without being closed. The edits still exist at this
    // point, since QWidget deletes its children only after this body.
    UnbindAll();
}

void TFormOneLicenceSettings::UnbindAll()
{
    // The QPointer becomes null when the record object is destroyed, and then there is nothing
    // left to unbind.
    if (!m_licence)
        return;
    m_licence->UnbindControl(edtName);
    m_licence->UnbindControl(edtAddress);
    m_licence->UnbindControl(edtLocation);
    m_licence->UnbindControl(edtPhone);
}

bool TFormOneLicenceSettings::eventFilter(QObject *watched, QEvent *event)
{
    // The press is only observed: the base result is returned, so the group box still handles the
    // event.
    if (watched == gbLicence && event->type() == QEvent::MouseButtonPress)
        emit OnClick(this);
    return QWidget::eventFilter(watched, event);
}

void TFormOneLicenceSettings::closeEvent(QCloseEvent *event)
{
    // Deletion on close is deferred by Qt, so unbinding here cuts the link to the record before
    // the frame is really gone.
    UnbindAll();
    QWidget::closeEvent(event);
}

void TFormOneLicenceSettings::actLicenceDelExecute()
{
    TResultRec result;
    TManagerLicence::Instance()->DeleteLicence(m_licence, result);
    // The pointer is read again after the call: if the record object was destroyed in it, the
    // receivers get null.
    if (result.Ok)
        emit OnLicenceChanged(m_licence);
    else if (!result.Message.isEmpty())
        ShowErrorMessage(result.Message);
}

void TFormOneLicenceSettings::actLicenceSetActiveExecute()
{
    // A refusal comes back only as false, so this method shows no message and emits nothing.
    if (TManagerLicence::Instance()->SetActiveLicence(m_licence))
        emit OnLicenceChanged(m_licence);
}
