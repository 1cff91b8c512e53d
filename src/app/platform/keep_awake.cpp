/*
 * Holds at most one idle inhibition on a D-Bus connection, keeping what the caller wants
 * (m_wanted) apart from what is held (m_held). enable and disable only record the wish and call
 * reconcile, which either starts an Inhibit call or releases the held inhibition. While an Inhibit
 * call is in flight nothing new starts, and its reply handler calls reconcile again, so a wish
 * that changed meanwhile is applied then. The portal is tried first; the ScreenSaver service is
 * asked only after the portal answers with an error.
 */
#include "platform/keep_awake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcKeepAwake, "borrit.keepawake")

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const uint kInhibitIdle = 8;
const QString kReason = QStringLiteral("A focus period is running");
} // namespace

DBusKeepAwake::DBusKeepAwake(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus)) {}

DBusKeepAwake::~DBusKeepAwake()
{
    m_wanted = false;
    // Releases directly rather than through reconcile, which would return early while an Inhibit
    // call is still in flight.
    releaseHeld();
}

void DBusKeepAwake::enable()
{
    m_wanted = true;
    reconcile();
}

void DBusKeepAwake::disable()
{
    m_wanted = false;
    reconcile();
}

void DBusKeepAwake::reconcile()
{
    if (m_pending)
        return; // the reply handler reconciles again
    if (m_wanted && m_held == Held::None)
        inhibitPortal();
    else if (!m_wanted && m_held != Held::None)
        releaseHeld();
}

void DBusKeepAwake::inhibitPortal()
{
    // Without a connection nothing is asked and nothing is marked pending, so the next enable
    // tries again.
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                       QStringLiteral("Inhibit"));
    call << QString() << kInhibitIdle << QVariantMap{{QStringLiteral("reason"), kReason}};
    // Set before the call goes out, so an enable or disable that arrives before the reply waits
    // for it.
    m_pending = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            qCDebug(lcKeepAwake).noquote() << "Portal inhibit unavailable:" << reply.error().message();
            // m_pending stays set here, since the fallback sets it again at once and its own
            // handler clears it; if the wish was withdrawn meanwhile, that handler's reconcile
            // gives the new inhibition back.
            inhibitScreenSaver();
            return;
        }
        m_pending = false;
        m_held = Held::Portal;
        // The returned object path is the request handle that releaseHeld later closes.
        m_portalHandle = reply.value().path();
        // Gives the new inhibition back at once if disable came while the call was in flight.
        reconcile();
    });
}

void DBusKeepAwake::inhibitScreenSaver()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                                       kScreenSaverService, QStringLiteral("Inhibit"));
    call << QStringLiteral("BorritTimer") << kReason;
    m_pending = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        // Cleared before the error check, unlike the portal handler, because no further call
        // follows an error here.
        m_pending = false;
        QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            qCDebug(lcKeepAwake).noquote() << "ScreenSaver inhibit unavailable:" << reply.error().message();
            return; // no service: nothing is held, nothing to leak
        }
        m_held = Held::ScreenSaver;
        // The cookie is what UnInhibit needs to identify this inhibition.
        m_cookie = reply.value();
        reconcile();
    });
}

void DBusKeepAwake::releaseHeld()
{
    if (m_held == Held::Portal) {
        // Release calls are sent without waiting for or checking their replies.
        m_bus.asyncCall(QDBusMessage::createMethodCall(kPortalService, m_portalHandle,
                                                     QStringLiteral("org.freedesktop.portal.Request"),
                                                     QStringLiteral("Close")));
    } else if (m_held == Held::ScreenSaver) {
        QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                                           kScreenSaverService, QStringLiteral("UnInhibit"));
        call << m_cookie;
        m_bus.asyncCall(call);
    }
    // State is cleared at once, whatever the release replies, so a following enable can start a
    // fresh inhibition.
    m_held = Held::None;
    m_portalHandle.clear();
    m_cookie = 0;
}
