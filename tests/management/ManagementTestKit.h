#pragma once

#include "TModelCheck.h"
#include "TTestSession.h"
#include "cItemSettings.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "uGridView.h"
#include "uMainFormInterface.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

// The list exports' separator (the workstation's IdExportSeparator) and the language's number format, for the life
// of the object.
class TExportFormatScope
{
public:
    TExportFormatScope(int separatorId, const QLocale &locale)
        : m_separatorId(TManagerSettings::Instance()->Settings->IdExportSeparator())
    {
        TManagerSettings::Instance()->Settings->SetIdExportSeparator(separatorId);
        QLocale::setDefault(locale);
    }
    ~TExportFormatScope()
    {
        QLocale::setDefault(m_locale);
        TManagerSettings::Instance()->Settings->SetIdExportSeparator(m_separatorId);
    }
    TExportFormatScope(const TExportFormatScope &) = delete;
    TExportFormatScope &operator=(const TExportFormatScope &) = delete;

private:
    QLocale m_locale;
    int m_separatorId;
};

// The frame as the management windows see it: a windows bar, an MDI area and the two broadcasts, counted.
class TTestFrame : public TMainFormInterface
{
public:
    TTestFrame()
    {
        Area.resize(1000, 800);
        Area.show();
        Register(this);
    }
    QToolBar *GetWindowsBar() const override { return const_cast<QToolBar *>(&Bar); }
    bool ChildCanResize(const QSize &) const override { return true; }
    void NotifyChildren(const QString &className) override
    {
        Notified << className;
        if (OnNotify)
            OnNotify(className);
    }
    void RebuildElementButtons() override { ++ElementButtonsRebuilt; }
    void RebuildReportButtons() override { ++ReportButtonsRebuilt; }
    void CloseFromSettings() override {}
    void AddMDIChild(QWidget *child) override { Area.addSubWindow(child)->setAttribute(Qt::WA_DeleteOnClose); }
    QList<QWidget *> MDIChildren() const override
    {
        QList<QWidget *> children;
        for (QMdiSubWindow *window : Area.subWindowList(QMdiArea::CreationOrder))
            children << window->widget();
        return children;
    }
    void ShowMDIChild(QWidget *child) override { Area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child)); }

    QMdiArea Area;
    QToolBar Bar;
    QStringList Notified;
    std::function<void(const QString &)> OnNotify;
    int ElementButtonsRebuilt = 0;
    int ReportButtonsRebuilt = 0;
};

// Records every message box as "kind text" and answers questions with Answer.
struct TMessageLog
{
    TMessageLog()
    {
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            Messages << QStringLiteral("%1 %2").arg(int(kind)).arg(text);
            return kind == TAppMessageKind::Question ? Answer : int(TFormAppMessages::ResultOk);
        });
    }
    ~TMessageLog() { SetAppMessageResponder({}); }
    static QString Of(TAppMessageKind kind, const QString &text)
    {
        return QStringLiteral("%1 %2").arg(int(kind)).arg(text);
    }
    QStringList Take() { return std::exchange(Messages, {}); }

    QStringList Messages;
    int Answer = TFormAppMessages::ResultNo;
};

// Whether the view's cell at (source row, column) is editable, as the view asks.
inline bool Editable(const TGridView *view, int sourceRow, int column)
{
    const QAbstractItemModel *source = view->SourceModel();
    const QModelIndex index = view->model()->index(view->ViewRowOf(sourceRow), column);
    return source && index.isValid() && (view->model()->flags(index) & Qt::ItemIsEditable);
}

// Makes the source row the view's current row and the view the one worked in (as a click would).
inline void Pick(TGridView *view, int sourceRow, int column = 1)
{
    view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    view->setCurrentIndex(view->model()->index(view->ViewRowOf(sourceRow), column));
}

// Runs work on the next modal dialog once it is shown.
inline void OnNextModal(const std::function<void(QDialog *)> &work)
{
    QTimer::singleShot(0, [work] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            work(dialog);
    });
}

inline void DeleteLater()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sets a cell of the view's source model directly.
inline void Set(TGridView *view, int row, int column, const QVariant &value)
{
    view->SourceModel()->setData(view->SourceModel()->index(row, column), value);
}

// The base of the management window tests: each test runs on a fresh session with the frame and the message log,
// and fails on an editor handed to a view that did not open it.
// StartWindows makes them (false when the session did not open; its Error() says why); StopWindows drops them once
// the test's windows were closed, the deferred deletes run first.
class TManagementWindowTest : public QObject
{
protected:
    bool StartWindows()
    {
        FailOnForeignEditors();
        m_session = std::make_unique<TTestSession>();
        if (!m_session->IsValid())
            return false;
        m_frame = std::make_unique<TTestFrame>();
        m_log = std::make_unique<TMessageLog>();
        return true;
    }
    void StopWindows()
    {
        DeleteLater();
        m_log.reset();
        m_frame.reset();
        m_session.reset();
    }

    std::unique_ptr<TTestSession> m_session;
    std::unique_ptr<TTestFrame> m_frame;
    std::unique_ptr<TMessageLog> m_log;
};
