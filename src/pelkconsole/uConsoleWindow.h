#pragma once

#include "uConsoleExecutor.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TConsoleGridModel;

// The console window: an SQL editor, a read-only grid and a status line. F9 or Ctrl+Return runs the selection, or
// the whole text when nothing is selected, as one statement on the attachment it was handed.
class TConsoleWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TConsoleWindow(QWidget *parent = nullptr);
    ~TConsoleWindow() override;

    // The attachment the next statement runs on; the program hands it each time it shows the console.
    void SetDatabaseHandle(uint32_t handle) { m_handle = handle; }
    uint32_t DatabaseHandle() const { return m_handle; }

    // Runs the selection or the whole text; nothing for an empty text.
    void ExecuteStatement();
    // Gives the SQL editor the focus, so that typing goes there.
    void FocusEditor();

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Retranslate();
    void ShowStatus();

    uint32_t m_handle = 0;
    QPushButton *m_execute;
    QLabel *m_hint;
    QPlainTextEdit *m_editor;
    QTableView *m_grid;
    QLabel *m_status;
    TConsoleGridModel *m_model;
    // The last statement's outcome, for the status line in the current language.
    bool m_executed = false;
    TConsoleResult m_last;
};
