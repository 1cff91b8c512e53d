/*
 * Installs a process-wide Qt message handler. Messages of one category are appended to the active
 * capture, and every other message goes to the handler installed before. g_active points at the
 * single live capture. Construction turns on debug output for the category, and destruction puts
 * the previous handler back.
 */
#include "support/log_capture.h"

#include <QLoggingCategory>

namespace {
LogCapture *g_active = nullptr;
}

LogCapture::LogCapture(const char *category) : m_category(category)
{
    Q_ASSERT(!g_active);
    g_active = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
    QLoggingCategory::setFilterRules(QString::fromLatin1(m_category) + QStringLiteral(".debug=true"));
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

QStringList LogCapture::matching(const QString &prefix) const
{
    QStringList out;
    for (const Line &line : lines)
        if (line.text.startsWith(prefix))
            out.append(line.text);
    return out;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // QByteArray compared with a const char* compares content, so any category pointer with the
    // same name matches.
    if (g_active && context.category && g_active->m_category == context.category) {
        g_active->lines.append({type, message});
        return;
    }
    if (g_active && g_active->m_previous)
        g_active->m_previous(type, context, message);
}
