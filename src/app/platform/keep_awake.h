#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Keeps the display from sleeping while a period runs. Requests and releases
// may come any number of times in any order; failures are ignored.
class KeepAwake {
public:
    KeepAwake() = default;
    virtual ~KeepAwake() = default;
    KeepAwake(const KeepAwake &) = delete;
    KeepAwake &operator=(const KeepAwake &) = delete;

    // Ask for the display to stay awake; returns at once.
    virtual void enable() = 0;
    // Let the display sleep again; returns at once.
    virtual void disable() = 0;
};

// Inhibits idle through the desktop portal, else the ScreenSaver service, on
// the session bus. Every call is asynchronous: at most one inhibition is held,
// and one that arrives after a release is given back at once.
class DBusKeepAwake final : public QObject, public KeepAwake {
    Q_OBJECT
public:
    explicit DBusKeepAwake(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~DBusKeepAwake() override;

    void enable() override;
    void disable() override;

    // For diagnostics: whether an inhibition is currently held.
    bool isHeld() const { return m_held != Held::None; }

private:
    enum class Held { None, Portal, ScreenSaver };
    void reconcile();
    void inhibitPortal();
    void inhibitScreenSaver();
    void releaseHeld();

    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_pending = false;  // an Inhibit call is in flight
    Held m_held = Held::None;
    QString m_portalHandle;
    uint m_cookie = 0;
};
