#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

// What the panel icon shows: the state, how far the period has gone, the
// colour, and whether the item asks to be looked at.
struct PanelIconLook {
    enum class Glyph { Stopped, Focus, Break, Paused };
    Glyph glyph = Glyph::Stopped;
    double progress = 0.0; // elapsed share of the period, 0 to 1
    QColor accent = Qt::white;
    bool attention = false;

    bool operator==(const PanelIconLook &) const = default;
};

// The texts of the item's menu, in order.
struct PanelMenuTexts {
    QString toggle; // Start, Pause or Resume, following the state
    QString reset;
    QString show;
    QString quit;

    bool operator==(const PanelMenuTexts &) const = default;
};

// The program's item in the desktop's panel (system tray): an icon with a
// tooltip and a menu. Nothing is shown, and nothing costs, until it is made
// visible.
class PanelItem : public QObject {
    Q_OBJECT
public:
    enum class MenuEntry { Toggle, Reset, Show, Quit };

    using QObject::QObject;
    ~PanelItem() override = default;
    PanelItem(const PanelItem &) = delete;
    PanelItem &operator=(const PanelItem &) = delete;

    // Puts the item into the panel or takes it out.
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // Whether a panel can show the visible item now: the desktop runs a
    // StatusNotifierItem host or an XEmbed system tray. Without one, what
    // the item shows is seen by nobody. Errs towards true where unsure.
    virtual bool isShown() const = 0;
    // Redraws the icon; the same look again costs nothing.
    virtual void setIcon(const PanelIconLook &look) = 0;
    virtual void setToolTip(const QString &text) = 0;
    virtual void setMenuTexts(const PanelMenuTexts &texts) = 0;

    // The icon at a side of px pixels (device pixels), as every item draws it.
    static QImage drawIcon(const PanelIconLook &look, int px);

signals:
    // A menu entry was chosen.
    void triggered(PanelItem::MenuEntry entry);
    // The icon was clicked.
    void activated();
    // isShown() changed: a panel came or went, or the item was put in or taken out.
    void shownChanged(bool shown);

private:
    static QImage drawShapes(const PanelIconLook &look, int px, int margin);
};

// The item through QSystemTrayIcon: a StatusNotifierItem on the session bus
// where the desktop runs a watcher, the XEmbed tray otherwise. Without either,
// one log line says so and the program carries on. The item appears once the
// watcher, if any, has answered a first question. Whether a panel shows it
// follows the watcher's word on its hosts and, on X11, the tray manager's
// selection; the icon is drawn only while one does.
class QtPanelItem final : public PanelItem {
    Q_OBJECT
public:
    explicit QtPanelItem(QObject *parent = nullptr);
    ~QtPanelItem() override;

    void setVisible(bool visible) override;
    bool isVisible() const override;
    bool isShown() const override;
    void setIcon(const PanelIconLook &look) override;
    void setToolTip(const QString &text) override;
    void setMenuTexts(const PanelMenuTexts &texts) override;

private slots:
    void askForHost();

private:
    enum class Probe { NotAsked, Asking, Answered, Silent };
    class TrayFilter;
    void probe();
    void show();
    void create();
    void watchTray();
    void updateShown();
    void drawLook();

    struct Tray;
    std::unique_ptr<Tray> m_tray;
    PanelIconLook m_look;
    bool m_lookDrawn = false; // m_look is what the tray shows
    QString m_toolTip;
    PanelMenuTexts m_texts;
    bool m_toldUnavailable = false;
    bool m_wanted = false;
    Probe m_probe = Probe::NotAsked;
    // What could show the item: a StatusNotifierItem host, an XEmbed tray
    // (its manager's window, 0 without one).
    bool m_sniHost = false;
    unsigned long m_trayManager = 0;
    bool m_shown = false;
    quint64 m_hostAsk = 0; // the newest question on the hosts; older answers are dropped
    std::unique_ptr<TrayFilter> m_trayFilter;
};
