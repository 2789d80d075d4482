/*
 * Ties a toolbar's minimum width to the size hint of its layout through an event filter. The
 * filter object is a child of the bar and goes away with it.
 */
#include "uToolBarFit.h"

#include <QEvent>
#include <QLayout>
#include <QToolBar>
#include <QVariant>

namespace {

class TToolBarFit : public QObject
{
public:
    explicit TToolBarFit(QToolBar *bar)
        : QObject(bar)
        , m_bar(bar)
    {
        bar->installEventFilter(this);
        Fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
        // The filter sees an event before the bar has handled it, so a width read on ActionAdded
        // can be out of date; the layout request that follows measures again.
        case QEvent::LayoutRequest:
            Fit();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Fit()
    {
        if (m_bar->orientation() != Qt::Horizontal)
            return;
        // The layout's size hint has every visible button at full size; the bar's own minimum is one button and the
        // overflow button.
        const int width = m_bar->layout() ? m_bar->layout()->sizeHint().width() : m_bar->sizeHint().width();
        // Set only on a change, as a new minimum width asks for another layout, which would come
        // back here.
        if (width != m_bar->minimumWidth())
            m_bar->setMinimumWidth(width);
    }

    QToolBar *m_bar;
};

} // namespace

void KeepToolBarCommandsVisible(QToolBar *bar)
{
    static const char *const Fitted = "quarvelToolBarFit";
    if (!bar || bar->property(Fitted).toBool())
        return;
    // The mark keeps a second call from installing a second filter.
    bar->setProperty(Fitted, true);
    new TToolBarFit(bar);
}
