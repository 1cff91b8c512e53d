#include "platform/media_backend.h"

#include <QList>
#include <QMediaFormat>

bool QtMediaBackend::initialize()
{
    if (m_done)
        return m_ok;
    m_done = true;
    // GStreamer is the back-end this app is built and tested against.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // Asking for formats loads the back-end plug-in; none means no back-end.
    m_ok = !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
    if (!m_ok)
        m_error = QStringLiteral("no Qt Multimedia back-end could be loaded (QT_MEDIA_BACKEND=%1)")
                      .arg(QString::fromLocal8Bit(qgetenv("QT_MEDIA_BACKEND")));
    return m_ok;
}
