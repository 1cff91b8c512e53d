#include "platform/motion_preference.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMotion, "borrit.motion")

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kReducedMotion = QStringLiteral("reduced-motion");
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");
const QString kEnableAnimations = QStringLiteral("enable-animations");

// Read wraps the value in one variant more than the signature says (a
// variant holding the variant); ReadOne and SettingChanged in one. Any depth
// is unwrapped.
QVariant unwrap(QVariant value)
{
    for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// Errors that say there is no portal to ask, rather than no such setting.
bool portalMissing(const QDBusError &error)
{
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::AccessDenied:
        return true;
    default:
        return false;
    }
}
} // namespace

PortalMotionPreference::PortalMotionPreference(QDBusConnection bus, QObject *parent)
    : MotionPreference(parent), m_bus(std::move(bus))
{
    if (!m_bus.isConnected()) {
        giveUp(QStringLiteral("no session bus"));
        return;
    }
    // The slot's argument types are found by name, and QDBusVariant has a
    // name only once registered: without this the connection silently fails
    // until something else in the process has used the type.
    qRegisterMetaType<QDBusVariant>();
    // No service name in the match: naming one would make Qt look up its
    // owner with a blocking call. The sender is checked on arrival instead.
    if (!m_bus.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
                       SLOT(onSettingChanged(QString, QString, QDBusVariant, QDBusMessage))))
        qCWarning(lcMotion).noquote() << "Cannot follow the desktop's settings:" << m_bus.lastError().message();
    // A portal started (or restarted) later is asked again; the watcher only
    // adds a match rule.
    auto *watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &PortalMotionPreference::onOwnerChanged);
    readAppearance();
}

void PortalMotionPreference::readAppearance()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kAppearance << kReducedMotion;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            const QDBusError error(reply);
            if (portalMissing(error))
                giveUp(error.message());
            else
                readGnome(); // a portal without the appearance key
            return;
        }
        m_owner = reply.service();
        if (!take(Source::Appearance, reply.arguments().value(0)))
            readGnome();
    });
}

void PortalMotionPreference::readGnome()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kGnome << kEnableAnimations;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            giveUp(QDBusError(reply).message());
            return;
        }
        m_owner = reply.service();
        // The appearance key may have come meanwhile; it stays in charge.
        if (m_source == Source::Appearance)
            return;
        if (!take(Source::Gnome, reply.arguments().value(0)))
            giveUp(QStringLiteral("the portal has neither setting"));
    });
}

bool PortalMotionPreference::take(Source source, const QVariant &wrapped)
{
    const QVariant value = unwrap(wrapped);
    Answer answer = Answer::Unknown;
    if (source == Source::Appearance) {
        // 0 no preference, 1 reduce; a value from a later version is not ours
        // to guess.
        if (value.metaType() != QMetaType::fromType<uint>())
            return false;
        const uint v = value.toUInt();
        if (v > 1)
            return false;
        answer = v == 1 ? Answer::Reduce : Answer::Full;
    } else {
        if (value.metaType() != QMetaType::fromType<bool>())
            return false;
        answer = value.toBool() ? Answer::Full : Answer::Reduce;
    }
    m_source = source;
    setAnswer(answer);
    return true;
}

void PortalMotionPreference::onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value,
                                              const QDBusMessage &message)
{
    if (m_owner.isEmpty() || message.service() != m_owner)
        return;
    if (ns == kAppearance && key == kReducedMotion)
        take(Source::Appearance, value.variant());
    else if (ns == kGnome && key == kEnableAnimations && m_source != Source::Appearance)
        take(Source::Gnome, value.variant());
}

void PortalMotionPreference::onOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    m_owner.clear();
    m_source = Source::None;
    if (newOwner.isEmpty())
        return; // gone: the last answer stands until another portal says otherwise
    m_loggedFailure = false;
    readAppearance();
}

void PortalMotionPreference::setAnswer(Answer answer)
{
    if (answer == m_answer)
        return;
    m_answer = answer;
    emit changed();
}

void PortalMotionPreference::giveUp(const QString &why)
{
    if (std::exchange(m_loggedFailure, true))
        return;
    qCInfo(lcMotion).noquote() << "The desktop's motion preference is unknown (" + why
            + "): animations follow the Animations setting";
}
