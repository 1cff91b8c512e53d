#include "platform/timer_service.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcTimerService, "borrit.bus")

const QString DBusTimerService::kInterface = QStringLiteral("io.github.borrittimer.Timer1");

namespace {
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kRemaining = QStringLiteral("RemainingSeconds");

// The interface as installed for other programs, compiled in: what the
// object says of itself is that file, not a second copy of it.
QString interfaceXml()
{
    static const QString xml = [] {
        QFile file(QStringLiteral(":/dbus/io.github.borrittimer.Timer1.xml"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QString all = QString::fromUtf8(file.readAll());
        const qsizetype from = all.indexOf(QStringLiteral("<interface "));
        const QString end = QStringLiteral("</interface>");
        const qsizetype to = all.indexOf(end);
        return from < 0 || to < from ? QString() : all.mid(from, to + end.size() - from) + u'\n';
    }();
    return xml;
}

std::optional<RemoteAction> actionNamed(const QString &member)
{
    static const QList<QPair<QString, RemoteAction>> methods = {
        {QStringLiteral("Toggle"), RemoteAction::Toggle}, {QStringLiteral("Start"), RemoteAction::Start},
        {QStringLiteral("Pause"), RemoteAction::Pause},   {QStringLiteral("Reset"), RemoteAction::Reset},
        {QStringLiteral("Show"), RemoteAction::Show},
    };
    for (const auto &[name, action] : methods)
        if (name == member)
            return action;
    return std::nullopt;
}
} // namespace

// The object at the service's path. Qt delivers its calls on the thread it
// lives in, the GUI thread; every answer is sent without waiting.
class DBusTimerObject final : public QDBusVirtualObject {
public:
    explicit DBusTimerObject(DBusTimerService *service) : QDBusVirtualObject(service), m_service(service) {}

    QString introspect(const QString &path) const override
    {
        return path == m_service->m_path ? interfaceXml() : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage || message.path() != m_service->m_path)
            return false;
        const QString interface = message.interface();
        if (interface == kProperties)
            return handleProperties(message, connection);
        if (!interface.isEmpty() && interface != DBusTimerService::kInterface)
            return false; // Introspectable and Peer: Qt answers those
        const std::optional<RemoteAction> action = actionNamed(message.member());
        if (!action) {
            if (interface.isEmpty())
                return false;
            reply(connection, message.createErrorReply(QDBusError::UnknownMethod,
                                                       QStringLiteral("No method %1").arg(message.member())));
            return true;
        }
        if (!message.signature().isEmpty()) {
            reply(connection, message.createErrorReply(QDBusError::InvalidArgs,
                                                       QStringLiteral("%1 takes no arguments").arg(message.member())));
            return true;
        }
        emit m_service->actionRequested(*action);
        reply(connection, message.createReply());
        return true;
    }

private:
    bool handleProperties(const QDBusMessage &message, const QDBusConnection &connection)
    {
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        const QString interface = args.value(0).toString();
        // An empty interface name means any interface.
        const bool ours = interface == DBusTimerService::kInterface || interface.isEmpty();
        if (member == QLatin1String("GetAll") && args.size() == 1) {
            reply(connection, message.createReply(QVariant::fromValue(ours ? m_service->properties() : QVariantMap())));
        } else if (member == QLatin1String("Get") && args.size() == 2) {
            const QVariantMap all = m_service->properties();
            const QString name = args.at(1).toString();
            if (!ours || !all.contains(name))
                reply(connection, message.createErrorReply(QDBusError::UnknownProperty,
                                                           QStringLiteral("No property %1.%2").arg(interface, name)));
            else
                reply(connection, message.createReply(QVariant::fromValue(QDBusVariant(all.value(name)))));
        } else if (member == QLatin1String("Set") && args.size() == 3) {
            reply(connection, message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                                                       QStringLiteral("The timer's properties are read-only")));
        } else {
            reply(connection, message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Bad call")));
        }
        return true;
    }

    static void reply(const QDBusConnection &connection, const QDBusMessage &answer)
    {
        QDBusConnection(connection).send(answer);
    }

    DBusTimerService *m_service;
};

DBusTimerService::DBusTimerService(const Clock &clock, QString serviceName, QDBusConnection bus, QObject *parent)
    : TimerService(parent), m_clock(clock), m_serviceName(std::move(serviceName)), m_bus(std::move(bus))
{
    m_path = u'/' + QString(m_serviceName).replace(u'.', u'/');
    m_announced = properties();
    if (!m_bus.isConnected()) {
        qCWarning(lcTimerService).noquote() << "The timer is not offered on the bus: no session bus";
        return;
    }
    m_object = new DBusTimerObject(this);
    // Registering is local to this process: nothing goes over the bus.
    m_registered = m_bus.registerVirtualObject(m_path, m_object, QDBusConnection::SingleNode);
    if (!m_registered) {
        qCWarning(lcTimerService).noquote() << "The timer is not offered on the bus: the path" << m_path
                                            << "is taken in this program";
        return;
    }
    // Sent to this connection alone; no sender in the match, so Qt looks no
    // owner up, and the sender is checked on arrival.
    m_bus.connect(QString(), kBusPath, kBusService, QStringLiteral("NameAcquired"), this,
                  SLOT(onNameAcquired(QString, QDBusMessage)));
    m_bus.connect(QString(), kBusPath, kBusService, QStringLiteral("NameLost"), this,
                  SLOT(onNameLost(QString, QDBusMessage)));
    requestName();
}

DBusTimerService::~DBusTimerService()
{
    if (!m_registered)
        return;
    m_bus.unregisterObject(m_path);
    if (m_ownsName) {
        // Handed back at once, so a copy started next need not wait for
        // this process to end; no answer is awaited.
        QDBusMessage release =
            QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("ReleaseName"));
        release << m_serviceName;
        m_bus.send(release);
    }
}

void DBusTimerService::requestName()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("RequestName"));
    // No flags: never taken from another owner, and queued behind one (a
    // copy still quitting, say), so the name comes once it is given up.
    call << m_serviceName << uint(0);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            qCWarning(lcTimerService).noquote() << "The timer is not offered on the bus as" << m_serviceName << ":"
                                                << reply.error().message();
            return;
        }
        constexpr uint kPrimaryOwner = 1, kAlreadyOwner = 4;
        if (reply.value() == kPrimaryOwner || reply.value() == kAlreadyOwner)
            m_ownsName = true;
        else
            qCWarning(lcTimerService).noquote() << "Another program holds" << m_serviceName
                                                << "on the bus; the timer is offered there once it lets go";
    });
}

void DBusTimerService::onNameAcquired(const QString &name, const QDBusMessage &message)
{
    if (name == m_serviceName && message.service() == kBusService)
        m_ownsName = true;
}

void DBusTimerService::onNameLost(const QString &name, const QDBusMessage &message)
{
    if (name == m_serviceName && message.service() == kBusService)
        m_ownsName = false;
}

QVariantMap DBusTimerService::properties() const
{
    const TimerSnapshot &s = m_snapshot;
    int remaining = s.remainingSeconds;
    if (s.state == TimerSnapshot::State::Running && s.endTimeMs != 0) {
        // The published snapshot is as old as the last change; the countdown
        // is read off its end now, cut to whole seconds as the window shows it.
        const qint64 left = (s.endTimeMs * 1000 - m_clock.nowMicros()) / 1000000;
        remaining = int(std::clamp<qint64>(left, 0, std::max(0, s.totalSeconds)));
    }
    return {
        {QStringLiteral("State"), TimerSnapshot::stateName(s.state)},
        {QStringLiteral("IsBreak"), s.isBreak},
        {kRemaining, remaining},
        {QStringLiteral("TotalSeconds"), s.totalSeconds},
        {QStringLiteral("EndTime"), qint64(s.state == TimerSnapshot::State::Running ? s.endTimeMs : 0)},
        {QStringLiteral("Category"), s.category},
        {QStringLiteral("TodayPomodoros"), s.todayPomodoros},
        {QStringLiteral("DailyGoal"), s.dailyGoal},
    };
}

void DBusTimerService::publish(const TimerSnapshot &snapshot)
{
    m_snapshot = snapshot;
    const QVariantMap now = properties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    m_announced = now;
    // The countdown alone is no change: it goes along with one, so that a
    // listener that paused the timer knows what is left without asking.
    if (changed.isEmpty() || (changed.size() == 1 && changed.contains(kRemaining)) || !m_registered)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(m_path, kProperties, QStringLiteral("PropertiesChanged"));
    signal << kInterface << changed << QStringList();
    m_bus.send(signal);
}
