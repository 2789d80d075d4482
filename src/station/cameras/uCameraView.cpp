/*
 * Paints a source's current picture on demand. New frames and failures merely schedule a repaint;
 * the picture is fetched while painting, so frames arriving faster than the widget repaints are
 * never fetched.
 */
#include "uCameraView.h"

#include "uCameraFrameSource.h"

#include <QPainter>

TCameraView::TCameraView(QWidget *parent)
    : QWidget(parent)
{
    // Promises Qt that every pixel gets painted, which the black fill in paintEvent() keeps.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TCameraView::~TCameraView() = default;

void TCameraView::SetSource(TCameraFrameSource *source)
{
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (source) {
        connect(source, &TCameraFrameSource::frameReady, this, qOverload<>(&QWidget::update));
        connect(source, &TCameraFrameSource::failed, this, qOverload<>(&QWidget::update));
    }
    update();
}

void TCameraView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_source)
        return;
    const QImage frame = m_source->LatestFrame();
    if (!frame.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretched to the whole widget, without keeping the aspect ratio.
        painter.drawImage(rect(), frame);
    } else if (m_source->HasFailed()) {
        painter.setPen(Qt::red);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("VIDEO ERROR"));
    }
}
