/*
 * Sends one D-Bus call on the session bus to a running copy, either a control method of the timer
 * interface or Properties.GetAll for its status, and turns the reply into an exit code and
 * optional output. Status becomes a readable line or a compact JSON object; errors become one line
 * on standard error and exit code 1.
 */
#include "remote_control.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
const QString kService = QStringLiteral(BORRIT_APP_ID);
const QString kInterface = QStringLiteral("io.github.borrittimer.Timer1");
// A running copy answers at once; this only bounds a hung one.
constexpr int kTimeoutMs = 5000;

void printLine(FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stream);
    std::fflush(stream);
}

int failed(const QString &why)
{
    printLine(stderr, QStringLiteral("BorritTimer: ") + why);
    return 1;
}

// "18:42", or "1:05:00" from an hour on.
QString clockText(int seconds)
{
    // Negative input counts as zero. Example: 3900 gives 3900/3600 = 1 hour and (3900/60)%60 = 5
    // minutes, so "1:05:00"; 59 gives "00:59".
    seconds = std::max(0, seconds);
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return seconds >= 3600 ? QString::number(seconds / 3600) + u':' + minutesSeconds : minutesSeconds;
}

QString statusLine(const QVariantMap &p)
{
    // State, break or focus, and remaining time always come first; a non-empty category is
    // appended, all joined with " · ".
    QStringList parts{p.value(QStringLiteral("State")).toString(),
                      p.value(QStringLiteral("IsBreak")).toBool() ? QStringLiteral("break") : QStringLiteral("focus"),
                      clockText(p.value(QStringLiteral("RemainingSeconds")).toInt()) + QStringLiteral(" left")};
    const QString category = p.value(QStringLiteral("Category")).toString();
    if (!category.isEmpty())
        parts << category;
    return parts.join(QStringLiteral(" · "));
}

QJsonObject statusJson(const QVariantMap &p)
{
    QJsonObject o;
    // Missing properties become "", false or 0 instead of being left out, so each object carries
    // the same keys.
    for (const char *text : {"State", "Category"})
        o.insert(QLatin1String(text), p.value(QLatin1String(text)).toString());
    o.insert(QStringLiteral("IsBreak"), p.value(QStringLiteral("IsBreak")).toBool());
    for (const char *number : {"RemainingSeconds", "TotalSeconds", "TodayPomodoros", "DailyGoal"})
        o.insert(QLatin1String(number), p.value(QLatin1String(number)).toInt());
    // Unix milliseconds stay exact in a JSON number (below 2^53).
    o.insert(QStringLiteral("EndTime"), p.value(QStringLiteral("EndTime")).toLongLong());
    return o;
}
} // namespace

namespace {
int talk(QDBusConnection bus, RemoteCommand command, bool json)
{
    if (!bus.isConnected())
        return failed(QStringLiteral("no session bus, so no running copy can be reached: %1")
                          .arg(bus.lastError().message()));
    // The object path is the service name with its dots turned into slashes after a leading one,
    // e.g. a.b.C gives /a/b/C.
    const QString path = u'/' + QString(kService).replace(u'.', u'/');
    QDBusMessage call;
    switch (command) {
    case RemoteCommand::Toggle:
    case RemoteCommand::Start:
    case RemoteCommand::Pause:
    case RemoteCommand::Reset: {
        static const char *const names[] = {"Toggle", "Start", "Pause", "Reset"};
        // Indexes by the enum's value, so the names follow the enum's order, Toggle 0 through
        // Reset 3.
        call = QDBusMessage::createMethodCall(kService, path, kInterface, QLatin1String(names[int(command)]));
        break;
    }
    case RemoteCommand::Status:
        call = QDBusMessage::createMethodCall(kService, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                              QStringLiteral("GetAll"));
        // GetAll takes the interface name as its only argument and answers with that interface's
        // properties as a map.
        call << kInterface;
        break;
    }
    // Nothing on the bus starts the program for a control command.
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QString error = reply.errorName();
        // Both errors mean nobody owns the name, so they are reported as no running copy rather
        // than as a failed call.
        if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
            || error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            return failed(QStringLiteral("no running copy to control; start the timer first."));
        return failed(QStringLiteral("the running copy did not answer: %1").arg(reply.errorMessage()));
    }
    if (command != RemoteCommand::Status)
        return 0;
    // The first reply argument carries the property map; an empty one counts as no status.
    const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    if (properties.isEmpty())
        return failed(QStringLiteral("the running copy sent no status."));
    if (json)
        printLine(stdout, QString::fromUtf8(QJsonDocument(statusJson(properties)).toJson(QJsonDocument::Compact)));
    else
        printLine(stdout, statusLine(properties));
    return 0;
}
} // namespace

void runRemoteCommand(RemoteCommand command, bool json)
{
    const int code = talk(QDBusConnection::sessionBus(), command, json);
    // Qt's bus thread may still be dispatching the bus's greeting while the
    // static objects are destroyed at exit, and then prints warnings about
    // types it no longer knows after the answer. The answer is out: the
    // process ends here, with nothing left to write or release.
    std::fflush(nullptr);
    // _Exit skips static destructors and atexit handlers, hence the flush of every stream just
    // before.
    std::_Exit(code);
}
