/*
 * Draws a text into an item view whose model has no rows. Paint does the drawing and must run
 * during a paint event of the viewport; for other views Attach adds a TPainter, an event filter
 * that calls Paint once the viewport has painted. The painter is a child of the view, goes with
 * it, and is found again by its object name.
 */
#include "uNoDataText.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

namespace NoDataText {

namespace {

// Lets the viewport paint itself, then draws the text over it.
class TPainter : public QObject
{
public:
    TPainter(QAbstractItemView *view, const QString &text)
        : QObject(view)
        , Text(text)
        , m_view(view)
    {
        setObjectName(QStringLiteral("NoDataText"));
        view->viewport()->installEventFilter(this);
    }

    QString Text;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sending the event again brings it back to this filter, and m_painting lets that inner
        // pass through to the view. The outer pass returns true because the event has been
        // delivered by then.
        if (event->type() != QEvent::Paint || m_painting || watched != m_view->viewport())
            return false;
        m_painting = true;
        QCoreApplication::sendEvent(watched, event);
        m_painting = false;
        Paint(m_view, Text);
        return true;
    }

private:
    QAbstractItemView *m_view;
    bool m_painting = false;
};

} // namespace

void Paint(QAbstractItemView *view, const QString &text)
{
    // Rows are counted under the view's root index, so a tree rooted at an empty branch shows the
    // text too.
    if (text.isEmpty() || !view->model() || view->model()->rowCount(view->rootIndex()) > 0)
        return;
    QPainter painter(view->viewport());
    painter.setPen(view->palette().color(QPalette::PlaceholderText));
    painter.drawText(view->viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
}

void Attach(QAbstractItemView *view, const QString &text)
{
    // TPainter has no Q_OBJECT, so findChild cannot tell it from other objects by type; the object
    // name has to stay unique among the view's children.
    if (auto *painter = view->findChild<TPainter *>(QStringLiteral("NoDataText"), Qt::FindDirectChildrenOnly))
        painter->Text = text;
    else
        new TPainter(view, text);
    view->viewport()->update();
}

QString Of(const QAbstractItemView *view)
{
    const auto *painter = view->findChild<TPainter *>(QStringLiteral("NoDataText"), Qt::FindDirectChildrenOnly);
    return painter ? painter->Text : QString();
}

} // namespace NoDataText
