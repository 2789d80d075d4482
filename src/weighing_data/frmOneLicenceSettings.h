#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QGroupBox;
class QLineEdit;
class QToolButton;
class TLicence;

// The frame that edits one licensee record (not owned) on the settings dialog's licensee page: the four texts are
// bound to the record, so typing writes into it at once; the buttons delete the record or make it the active one
// through the licence manager.
class TFormOneLicenceSettings : public QWidget
{
    Q_OBJECT
public:
    TFormOneLicenceSettings(QWidget *parent, TLicence *licence);
    ~TFormOneLicenceSettings() override;

    TLicence *Licence() const { return m_licence; }

    QGroupBox *gbLicence;
    QLineEdit *edtName;
    QLineEdit *edtAddress;
    QLineEdit *edtLocation;
    QLineEdit *edtPhone;
    QToolButton *btnLicenceActivate;
    QToolButton *btnLicenceDel;
    QAction *actLicenceSetActive;
    QAction *actLicenceDel;

signals:
    // The record was deleted or activated.
    void OnLicenceChanged(TLicence *licence);
    // The group box was clicked (the dialog selects the frame).
    void OnClick(TFormOneLicenceSettings *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void actLicenceDelExecute();
    void actLicenceSetActiveExecute();
    void UnbindAll();

    QPointer<TLicence> m_licence;
};
