#include "platform/panel_item.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QIcon>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/windowing_system.h"
#include "platform/x11_window_system.h"

Q_LOGGING_CATEGORY(lcPanel, "borrit.panel")

namespace {
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kHostProperty = QStringLiteral("IsStatusNotifierHostRegistered");
constexpr int kProbeTimeoutMs = 5000;

QDBusMessage askForHostMessage()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcherService << kHostProperty;
    return get;
}

// The watcher's answer: whether a host is registered. No watcher, or an
// answer of another shape, is no host.
bool hostIn(const QDBusPendingCall &call)
{
    const QDBusPendingReply<QDBusVariant> reply(call);
    return !reply.isError() && reply.value().variant().toBool();
}

// Near black on a bright colour, white otherwise: the glyph on a filled icon.
QColor onColour(const QColor &c)
{
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double l = 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    return l > 0.5 ? QColor(0x12, 0x12, 0x12) : QColor(Qt::white);
}
} // namespace

QImage PanelItem::drawIcon(const PanelIconLook &look, int px)
{
    // The shapes, inside a margin for the halo that keeps them apart from a
    // panel of about their own colour.
    const int margin = std::max(1, int(std::lround(px / 22.0)));
    QImage shapes = drawShapes(look, px, margin);
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (int dx = -margin; dx <= margin; ++dx)
        for (int dy = -margin; dy <= margin; ++dy)
            if (dx || dy)
                p.drawImage(dx, dy, shapes);
    QColor halo = onColour(look.accent);
    halo.setAlphaF(0.5);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), halo);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, shapes);
    return image;
}

QImage PanelItem::drawShapes(const PanelIconLook &look, int px, int margin)
{
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(margin, margin);
    const double side = px - 2 * margin;
    const double pen = std::max(1.5, side / 9.0);
    const QRectF ring = QRectF(0, 0, side, side).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    QColor glyph = look.accent;
    if (look.attention) {
        // Asking to be looked at: the whole disc filled, the glyph cut out of it.
        p.setPen(Qt::NoPen);
        p.setBrush(look.accent);
        p.drawEllipse(QRectF(0, 0, side, side));
        glyph = onColour(look.accent);
    } else {
        QColor track = look.accent;
        track.setAlphaF(look.glyph == PanelIconLook::Glyph::Stopped ? 0.9 : 0.35);
        p.setPen(QPen(track, pen));
        p.setBrush(Qt::NoBrush);
        // Drawn onto nothing, a translucent colour comes out the same copied
        // as blended; a blend of many spans Qt's raster engine hands to its
        // thread pool, which woke the pool on every step of the ring, seen or
        // not.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawEllipse(ring);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (look.glyph != PanelIconLook::Glyph::Stopped) {
            // What is left of the period, clockwise from twelve o'clock.
            const double left = std::clamp(1.0 - look.progress, 0.0, 1.0);
            p.setPen(QPen(look.accent, pen, Qt::SolidLine, Qt::FlatCap));
            p.drawArc(ring, 90 * 16, -int(std::lround(left * 360 * 16)));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(glyph);
    const QPointF c(side / 2, side / 2);
    const double r = side * 0.2; // the glyph's half size
    switch (look.glyph) {
    case PanelIconLook::Glyph::Stopped: {
        // A play mark: ready to start.
        QPainterPath path;
        path.moveTo(c.x() - r * 0.7, c.y() - r);
        path.lineTo(c.x() + r, c.y());
        path.lineTo(c.x() - r * 0.7, c.y() + r);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case PanelIconLook::Glyph::Focus:
        p.drawEllipse(c, r, r);
        break;
    case PanelIconLook::Glyph::Break: {
        // A crescent: resting.
        QPainterPath moon;
        moon.addEllipse(c, r * 1.1, r * 1.1);
        QPainterPath bite;
        bite.addEllipse(c + QPointF(r * 0.75, -r * 0.45), r * 0.95, r * 0.95);
        p.drawPath(moon.subtracted(bite));
        break;
    }
    case PanelIconLook::Glyph::Paused: {
        const double w = r * 0.6;
        p.drawRect(QRectF(c.x() - r * 0.9, c.y() - r, w, 2 * r));
        p.drawRect(QRectF(c.x() + r * 0.9 - w, c.y() - r, w, 2 * r));
        break;
    }
    }
    return image;
}

struct QtPanelItem::Tray {
    QMenu menu; // outlives the icon that shows it
    QSystemTrayIcon icon;
    QAction *toggle = nullptr;
    QAction *reset = nullptr;
    QAction *show = nullptr;
    QAction *quit = nullptr;
};

// Hears an XEmbed tray manager come and go on X11.
class QtPanelItem::TrayFilter final : public QAbstractNativeEventFilter {
public:
    explicit TrayFilter(QtPanelItem *owner) : m_owner(owner) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const int change = x11::trayManagerChange(message, m_owner->m_trayManager);
        if (change == 0) {
            m_owner->m_trayManager = 0;
            m_owner->updateShown();
        } else if (change == 1) {
            // Its window is asked for after this event, not inside its delivery.
            QMetaObject::invokeMethod(m_owner, [owner = m_owner] { owner->watchTray(); }, Qt::QueuedConnection);
        }
        return false; // Qt's own tray code listens too
    }

private:
    QtPanelItem *m_owner;
};

QtPanelItem::QtPanelItem(QObject *parent) : PanelItem(parent) {}

QtPanelItem::~QtPanelItem()
{
    if (m_trayFilter && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_trayFilter.get());
}

void QtPanelItem::create()
{
    m_tray = std::make_unique<Tray>();
    Tray &t = *m_tray;
    t.toggle = t.menu.addAction(m_texts.toggle);
    t.reset = t.menu.addAction(m_texts.reset);
    t.show = t.menu.addAction(m_texts.show);
    t.menu.addSeparator();
    t.quit = t.menu.addAction(m_texts.quit);
    connect(t.toggle, &QAction::triggered, this, [this] { emit triggered(MenuEntry::Toggle); });
    connect(t.reset, &QAction::triggered, this, [this] { emit triggered(MenuEntry::Reset); });
    connect(t.show, &QAction::triggered, this, [this] { emit triggered(MenuEntry::Show); });
    connect(t.quit, &QAction::triggered, this, [this] { emit triggered(MenuEntry::Quit); });
    t.icon.setContextMenu(&t.menu);
    connect(&t.icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The menu has its own button; a click or double click shows the window.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit activated();
    });
}

void QtPanelItem::setVisible(bool visible)
{
    m_wanted = visible;
    if (visible == isVisible())
        return;
    if (!visible) {
        m_tray.reset(); // gone from the panel, and nothing left to keep up to date
        updateShown();
        return;
    }
    if (m_probe == Probe::Answered)
        show();
    else if (m_probe == Probe::NotAsked)
        probe();
}

void QtPanelItem::probe()
{
    // Qt decides between the StatusNotifierItem and the XEmbed tray with
    // blocking calls to the panel's watcher, once per run. Asked here first,
    // without waiting: a watcher that answered answers Qt at once too, and
    // one that does not answer gets no item rather than a frozen window.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_probe = Probe::Answered;
        show();
        return;
    }
    m_probe = Probe::Asking;
    const quint64 ask = ++m_hostAsk;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(askForHostMessage(), kProbeTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, ask](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusError error = w->error();
        if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout
            || error.type() == QDBusError::TimedOut) {
            m_probe = Probe::Silent;
            qCWarning(lcPanel).noquote() << "The panel's StatusNotifierItem watcher does not answer; the timer is"
                                            " not shown in the panel this run";
            return;
        }
        m_probe = Probe::Answered;
        if (ask == m_hostAsk)
            m_sniHost = hostIn(*w);
        // Hosts come and go with the panel: each change is asked about again.
        // Any sender may say so; the answer comes from the watcher's name.
        QDBusConnection bus = QDBusConnection::sessionBus();
        for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
            bus.connect(QString(), kWatcherPath, kWatcherService, QString::fromLatin1(signal), this,
                        SLOT(askForHost()));
        if (m_wanted)
            show();
    });
}

void QtPanelItem::askForHost()
{
    const quint64 ask = ++m_hostAsk;
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(askForHostMessage(), kProbeTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, ask](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (ask != m_hostAsk)
            return;
        m_sniHost = hostIn(*w);
        updateShown();
    });
}

void QtPanelItem::watchTray()
{
    if (!isX11())
        return;
    if (!m_trayFilter && QCoreApplication::instance()) {
        m_trayFilter = std::make_unique<TrayFilter>(this);
        QCoreApplication::instance()->installNativeEventFilter(m_trayFilter.get());
    }
    m_trayManager = x11::trayManager();
    updateShown();
}

void QtPanelItem::updateShown()
{
    const bool shown = m_tray && (m_sniHost || m_trayManager);
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown)
        drawLook(); // what changed while nobody could see it
    emit shownChanged(shown);
}

bool QtPanelItem::isShown() const
{
    return m_shown;
}

void QtPanelItem::show()
{
    if (m_tray)
        return;
    create();
    // Drawn once whatever shows it: Qt will not show an item without an icon.
    m_lookDrawn = false;
    drawLook();
    m_tray->icon.setToolTip(m_toolTip);
    m_tray->icon.show();
    if (!m_trayFilter)
        watchTray();
    updateShown();
    // Told from what the watcher and the tray's selection said: Qt's own
    // answer comes from its watcher of the watcher, which may not have heard yet.
    if (!m_shown && !std::exchange(m_toldUnavailable, true))
        qCInfo(lcPanel).noquote() << "No panel to show the timer in (no StatusNotifierItem watcher and no system"
                                     " tray); it appears once the desktop starts one";
}

bool QtPanelItem::isVisible() const
{
    return m_tray != nullptr;
}

void QtPanelItem::setIcon(const PanelIconLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    m_lookDrawn = false;
    // Unseen, the icon waits: it is drawn as a panel comes to show it.
    if (m_shown)
        drawLook();
}

void QtPanelItem::drawLook()
{
    if (m_lookDrawn || !m_tray)
        return;
    m_lookDrawn = true;
    const PanelIconLook &look = m_look;
    QIcon icon;
    for (const int px : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(drawIcon(look, px)));
    m_tray->icon.setIcon(icon);
}

void QtPanelItem::setToolTip(const QString &text)
{
    if (text == m_toolTip)
        return;
    m_toolTip = text;
    if (m_tray)
        m_tray->icon.setToolTip(text);
}

void QtPanelItem::setMenuTexts(const PanelMenuTexts &texts)
{
    if (texts == m_texts)
        return;
    m_texts = texts;
    if (!m_tray)
        return;
    m_tray->toggle->setText(texts.toggle);
    m_tray->reset->setText(texts.reset);
    m_tray->show->setText(texts.show);
    m_tray->quit->setText(texts.quit);
}
