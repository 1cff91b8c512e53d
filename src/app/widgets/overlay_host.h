#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

class QScrollArea;
class QTimer;
class QVariantAnimation;
class MessageBar;
class OverlayHost;

// How an overlay went away: closed by its own content (with a value), or
// dismissed by the user.
enum class OverlayDismissal { Closed, TapOutside, DragDown, Escape };

struct OverlayResult {
    OverlayDismissal how = OverlayDismissal::Closed;
    QVariant value; // what close() was given; empty when dismissed
    bool dismissed() const { return how != OverlayDismissal::Closed; }
};

struct SheetOptions {
    QColor backgroundColor = Qt::transparent;
    qreal topCornerRadius = 0;
    qreal maxHeightFraction = 9.0 / 16.0; // 1.0: may take the full height
    int maxWidth = 640;                   // wider windows centre the sheet
    bool scrollable = true;               // scroll when the content is taller than the sheet
    bool dismissible = true;              // tap outside, drag down, Escape
    bool enableDrag = true;
    QColor scrimColor = QColor(0, 0, 0, 0x8A);
};

struct DialogOptions {
    QColor backgroundColor = QColor(0x2A, 0x2A, 0x3E);
    qreal cornerRadius = 24;
    QMargins padding{24, 24, 24, 24};
    int width = 0;     // panel width including padding; 0: the content's preferred width
    int maxHeight = 0; // 0: as tall as the window allows
    bool dismissible = true; // tap outside, Escape
    QColor scrimColor = QColor(0, 0, 0, 0x8A);
    // A content taller than the room scrolls as a whole; false for one that
    // scrolls a list of its own and takes the height it is given.
    bool scrollable = true;
};

struct ToastOptions {
    QColor backgroundColor = QColor(0x32, 0x32, 0x3A);
    QColor textColor = Qt::white;
    int durationMs = 3000; // time fully shown, between the entrance and the exit
};

// Animation lengths; tests shorten them.
struct OverlayTimings {
    int sheetEnterMs = 250;
    int sheetExitMs = 200;
    int dialogEnterMs = 220;
    int dialogExitMs = 150;
    int settleMs = 200; // a released drag settling back
    int toastEnterMs = 250;
    int toastExitMs = 200;
};

// One modal layer over the surface: a scrim across the whole surface and a
// panel holding the caller's content. Deletes itself after its exit.
class OverlayLayer : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Sheet, Dialog };

    Kind kind() const { return m_kind; }
    QWidget *content() const { return m_content; }
    QWidget *panel() const { return m_panel; }
    bool isClosing() const { return m_closing; }
    // Closes with a value (answer of a dialog, choice of a sheet).
    void close(const QVariant &value = {});
    // Closes as if the user had dismissed it; ignored when not dismissible.
    void dismiss(OverlayDismissal how);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class OverlayHost;
    OverlayLayer(OverlayHost *host, Kind kind, QWidget *content, QWidget *surface);
    // The rounded box behind the content, scrolling it when asked.
    void buildPanel(QColor background, qreal radius, bool scrollable);

    void setPresence(qreal t);
    void animateTo(qreal target, int ms, bool easeOut);
    void layoutPanel();
    QSize panelSize() const;
    void finish(OverlayDismissal how, const QVariant &value);
    bool dismissible() const;

    OverlayHost *m_host;
    Kind m_kind;
    SheetOptions m_sheet;
    DialogOptions m_dialog;
    QWidget *m_panel = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVariantAnimation *m_anim = nullptr;
    qreal m_presence = 0; // 0 away, 1 fully shown (after easing)
    bool m_closing = false;
    std::function<void(const OverlayResult &)> m_onClosed;
    QPointer<QWidget> m_lastFocus;
    QImage m_shadow;
    QSize m_shadowSize;

    // Pointer gestures on the scrim and on the sheet's panel.
    enum class Press { None, Scrim, Panel };
    Press m_press = Press::None;
    bool m_dragging = false;
    qreal m_pressY = 0;
    qreal m_pressPresence = 1;
    QElapsedTimer m_clock;
    QList<QPair<qint64, qreal>> m_samples;
};

// Modal bottom sheets, centred dialogs and the message bar for toasts, all
// drawn inside one surface widget (the screen) as child layers, so the app
// stays one window. Layers stack in opening order; Escape and taps outside
// reach the top one only; keyboard focus returns to where it was once the
// last layer goes. Whatever the surface does with its own widgets, the
// overlays stay above them.
class OverlayHost : public QObject {
    Q_OBJECT
public:
    using ClosedCallback = std::function<void(const OverlayResult &)>;

    // Create with new: the surface owns the host, as it owns the layers.
    explicit OverlayHost(QWidget *surface);
    ~OverlayHost() override;

    QWidget *surface() const { return m_surface; }

    // The host takes the content. onClosed runs once, as the overlay starts to
    // leave; it is not run when the surface itself is destroyed.
    OverlayLayer *showSheet(QWidget *content, const SheetOptions &options = {}, ClosedCallback onClosed = {});
    OverlayLayer *showDialog(QWidget *content, const DialogOptions &options = {}, ClosedCallback onClosed = {});
    // Closes the overlay that holds this widget; false when none does.
    bool close(QWidget *insideOverlay, const QVariant &value = {});

    int overlayCount() const { return int(m_layers.size()); }
    OverlayLayer *topOverlay() const { return m_layers.isEmpty() ? nullptr : m_layers.last(); }
    // The layer holding w, or nullptr.
    OverlayLayer *overlayOf(const QWidget *w) const;

    // Message bar: one toast at a time, later ones wait their turn.
    void showToast(QWidget *content, const ToastOptions &options = {});
    // An emoji (optional) beside a bold heading (optional) above a line of text.
    void showToast(const QString &emoji, const QString &heading, const QString &text, const ToastOptions &options = {});
    QWidget *currentToast() const;
    int pendingToastCount() const { return int(m_toastQueue.size()); }
    // Time left before the current toast starts to leave; -1 while none is fully shown.
    int toastRemainingMs() const;

    void setTimings(const OverlayTimings &timings) { m_timings = timings; }
    const OverlayTimings &timings() const { return m_timings; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class OverlayLayer;
    friend class MessageBar;
    OverlayLayer *push(OverlayLayer *layer);
    void layerClosing(OverlayLayer *layer);
    void onFocusChanged(QWidget *old, QWidget *now);
    bool isInside(const QWidget *w, const QWidget *ancestor) const;
    void nextToast();
    // Puts the toast above the surface's own widgets and the modal layers above it.
    void restack();
    QList<OverlayLayer *> stackedLayers() const;
    bool isOverlay(const QObject *o) const;

    QPointer<QWidget> m_surface;
    QList<OverlayLayer *> m_layers;
    QPointer<QWidget> m_screenFocus;
    OverlayTimings m_timings;

    struct PendingToast {
        QPointer<QWidget> content;
        ToastOptions options;
    };
    QList<PendingToast> m_toastQueue;
    QPointer<MessageBar> m_toast;
    bool m_restacking = false;
};
