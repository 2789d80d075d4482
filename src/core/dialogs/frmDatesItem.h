#pragma once

#include <QDialog>

class QAction;
class QGroupBox;
class QPushButton;
class TDateTimeEditEx;
class TItemDates;

// The report date dialog: one date edit for a day, or two date-and-time edits for a range, bound to a TItemDates
// that the caller owns. OK (result 1) takes over what is being typed.
class TFormDatesItem : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    // The dates object must outlive the dialog; HasRange chooses the edits when the dialog is made.
    TFormDatesItem(QWidget *owner, TItemDates *dates);
    ~TFormDatesItem() override;

    // Shows a dialog for the dates modally, frees it, and gives its result.
    static int Execute(QWidget *owner, TItemDates *dates);

    QGroupBox *grpDateRange;
    TDateTimeEditEx *deDate1;
    TDateTimeEditEx *deDate2;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QAction *actOk;
    QAction *actCancel;

public slots:
    void actOkExecute();
    void actCancelExecute();
    void reject() override;

private:
    TItemDates *m_dates;
    bool m_rangeBound;
};
