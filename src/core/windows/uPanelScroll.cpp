/*
 * Builds the scroll area for stacked panels and scrolls it from the owner's event filter.
 */
#include "uPanelScroll.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

bool ScrollPanelsByWheel(QScrollArea *area, const QObject *watched, QEvent *event)
{
    if (!area || watched != area->viewport() || event->type() != QEvent::Wheel)
        return false;
    QScrollBar *bar = area->verticalScrollBar();
    // A positive delta means the wheel turned away from the user, so subtracting moves the view
    // up. A delta of 8 gives 1.6, rounded to 2; the bar itself keeps the value within its range.
    bar->setValue(bar->value() - int(std::lround(static_cast<QWheelEvent *>(event)->angleDelta().y() / 5.0)));
    return true;
}

QScrollArea *NewPanelScrollArea(QWidget *parent, QObject *wheelFilter, QVBoxLayout **panels)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scrollBoxData"));
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::StrongFocus);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scrollBoxDataContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    area->setWidget(content);
    // Wheel events arrive at the viewport, not at the area, which is why ScrollPanelsByWheel
    // compares with the viewport.
    area->viewport()->installEventFilter(wheelFilter);
    if (panels)
        *panels = layout;
    return area;
}
