/*
 * Connects a camera's view to its frame source on construction and undoes this before freeing
 * both.
 */
#include "cItemCameraGrabber.h"

#include "uCameraFrameSource.h"
#include "uCameraView.h"

TCameraGrabber::TCameraGrabber(int cameraNumber, TCameraFrameSource *source, TCameraView *view)
    : m_cameraNumber(cameraNumber)
    , m_source(source)
    , m_view(view)
{
    if (m_view)
        m_view->SetSource(m_source);
}

TCameraGrabber::~TCameraGrabber()
{
    // The view lets go of the source before either is deleted; the QPointer is null if the view is
    // already gone.
    if (m_view)
        m_view->SetSource(nullptr);
    delete m_view;
    delete m_source;
}
