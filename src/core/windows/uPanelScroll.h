#pragma once

class QEvent;
class QObject;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Panels stacked in a scroll area (the weighing panel and the attribute editors, an element's attribute panels, the
// licence lines). The wheel moves the view by a fifth of its turn: 24 pixels for a notch of 120.

// True when the event was the wheel over the area's viewport and the area scrolled; for the owner's event filter.
bool ScrollPanelsByWheel(QScrollArea *area, const QObject *watched, QEvent *event);

// A scroll area ("scrollBoxData", its content "scrollBoxDataContent") whose panels stack from the top; the wheel over
// it goes to wheelFilter's event filter, which passes it to ScrollPanelsByWheel.
QScrollArea *NewPanelScrollArea(QWidget *parent, QObject *wheelFilter, QVBoxLayout **panels);
