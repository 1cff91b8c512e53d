#include "support/log_capture.h"

#include <QStringList>

namespace {
LogCapture *g_active = nullptr;
}

LogCapture::LogCapture(const char *category) : m_category(category)
{
    Q_ASSERT(!g_active);
    g_active = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_active = nullptr;
}

QStringList LogCapture::texts() const
{
    QStringList out;
    for (const Line &line : lines)
        out.append(line.text);
    return out;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_active && context.category && g_active->m_category == context.category) {
        g_active->lines.append({type, message});
        return;
    }
    if (g_active && g_active->m_previous)
        g_active->m_previous(type, context, message);
}
