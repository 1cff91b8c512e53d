#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusMessage;
class QDBusVariant;

// The desktop's answer to "should the interface move less?".
class MotionPreference : public QObject {
    Q_OBJECT
public:
    // Unknown: the desktop gave no answer (no portal, no such setting).
    enum class Answer { Unknown, Reduce, Full };
    Q_ENUM(Answer)

    using QObject::QObject;
    ~MotionPreference() override = default;

    virtual Answer answer() const = 0;

signals:
    // The answer changed.
    void changed();
};

// The freedesktop settings portal on the session bus: the appearance
// namespace's "reduced-motion" where the portal has it, otherwise GNOME's
// "enable-animations"; changes are followed through SettingChanged from the
// portal itself. Every call is asynchronous, so a portal that hangs leaves
// the answer unknown and the window running; without a portal, one log line.
class PortalMotionPreference final : public MotionPreference {
    Q_OBJECT
public:
    explicit PortalMotionPreference(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    Answer answer() const override { return m_answer; }

private slots:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value, const QDBusMessage &message);
    void onOwnerChanged(const QString &service, const QString &oldOwner, const QString &newOwner);

private:
    enum class Source { None, Appearance, Gnome };
    void readAppearance();
    void readGnome();
    // Takes a value of `source`'s key; false when it is not one that key holds.
    bool take(Source source, const QVariant &value);
    void setAnswer(Answer answer);
    void giveUp(const QString &why);

    QDBusConnection m_bus;
    Answer m_answer = Answer::Unknown;
    Source m_source = Source::None;
    // The portal's unique bus name: the only sender believed about a change.
    QString m_owner;
    bool m_loggedFailure = false;
};
