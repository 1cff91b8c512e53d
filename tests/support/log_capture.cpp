#include "support/log_capture.h"

#include <QLoggingCategory>
#include <QtGlobal>

namespace {
LogCapture *g_capture = nullptr;
QByteArray g_category;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_capture && context.category && g_category == context.category) {
        g_capture->lines << message;
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

LogCapture::LogCapture(const char *category) : m_category(category)
{
    g_capture = this;
    g_category = m_category;
    g_previous = qInstallMessageHandler(capture);
    QLoggingCategory::setFilterRules(QString::fromLatin1(m_category) + QStringLiteral(".debug=true"));
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(g_previous);
    g_capture = nullptr;
}

QStringList LogCapture::matching(const QString &prefix) const
{
    QStringList out;
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            out << line;
    return out;
}
