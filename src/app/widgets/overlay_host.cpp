#include "widgets/overlay_host.h"

#include "widgets/message_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

OverlayHost::OverlayHost(QWidget *surface) : QObject(surface), m_surface(surface)
{
    connect(qApp, &QApplication::focusChanged, this, &OverlayHost::onFocusChanged);
    surface->installEventFilter(this);
    // The surface's own widgets may be raised at any time (a relayout, a
    // widget added later): each move is watched so the overlays go back on top.
    for (QObject *child : surface->children())
        if (child->isWidgetType())
            child->installEventFilter(this);
}

bool OverlayHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface) {
        if (event->type() == QEvent::Resize) {
            for (OverlayLayer *layer : stackedLayers())
                layer->setGeometry(m_surface->rect());
            if (m_toast)
                m_toast->layoutBar();
        } else if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType()) {
                child->installEventFilter(this);
                // A new widget starts on top of its siblings.
                restack();
            }
        }
    } else if (event->type() == QEvent::ZOrderChange && !isOverlay(watched)) {
        restack();
    }
    return QObject::eventFilter(watched, event);
}

bool OverlayHost::isOverlay(const QObject *o) const
{
    if (auto *layer = qobject_cast<const OverlayLayer *>(o))
        return layer->m_host == this;
    return o == m_toast;
}

QList<OverlayLayer *> OverlayHost::stackedLayers() const
{
    // Also the layers still leaving, bottom to top.
    QList<OverlayLayer *> layers;
    if (m_surface)
        for (QObject *child : m_surface->children())
            if (auto *layer = qobject_cast<OverlayLayer *>(child); layer && layer->m_host == this)
                layers << layer;
    return layers;
}

void OverlayHost::restack()
{
    if (m_restacking || !m_surface)
        return;
    const QList<OverlayLayer *> layers = stackedLayers();
    if (layers.isEmpty() && !m_toast)
        return;
    m_restacking = true;
    // The toast above the screen's widgets, the modal layers above the toast,
    // in the order they were stacked.
    if (m_toast)
        m_toast->raise();
    for (OverlayLayer *layer : layers)
        layer->raise();
    m_restacking = false;
}

OverlayHost::~OverlayHost()
{
    for (OverlayLayer *layer : std::as_const(m_layers))
        layer->m_host = nullptr;
}

bool OverlayHost::isInside(const QWidget *w, const QWidget *ancestor) const
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

OverlayLayer *OverlayHost::overlayOf(const QWidget *w) const
{
    for (; w; w = w->parentWidget())
        if (auto *layer = qobject_cast<const OverlayLayer *>(w); layer && layer->m_host == this)
            return const_cast<OverlayLayer *>(layer);
    return nullptr;
}

OverlayLayer *OverlayHost::showSheet(QWidget *content, const SheetOptions &options, ClosedCallback onClosed)
{
    auto *layer = new OverlayLayer(this, OverlayLayer::Kind::Sheet, content, m_surface);
    layer->m_sheet = options;
    layer->m_onClosed = std::move(onClosed);
    layer->buildPanel(options.backgroundColor, options.topCornerRadius, options.scrollable);
    return push(layer);
}

OverlayLayer *OverlayHost::showDialog(QWidget *content, const DialogOptions &options, ClosedCallback onClosed)
{
    auto *layer = new OverlayLayer(this, OverlayLayer::Kind::Dialog, content, m_surface);
    layer->m_dialog = options;
    layer->m_onClosed = std::move(onClosed);
    layer->buildPanel(options.backgroundColor, options.cornerRadius, options.scrollable);
    return push(layer);
}

OverlayLayer *OverlayHost::push(OverlayLayer *layer)
{
    QWidget *focus = m_surface->window()->focusWidget();
    if (m_layers.isEmpty())
        m_screenFocus = (focus && !overlayOf(focus)) ? focus : m_surface.data();
    else if (OverlayLayer *below = m_layers.last(); focus && isInside(focus, below))
        below->m_lastFocus = focus;
    m_layers.append(layer);
    layer->m_content->installEventFilter(layer);
    layer->m_content->show();
    layer->setGeometry(m_surface->rect());
    layer->setPresence(0.0);
    layer->show();
    // Creating the layer restacked the others above it (it was not a layer
    // yet when it was added): the newest one goes back on top first.
    layer->raise();
    restack();
    layer->setFocus(Qt::PopupFocusReason);
    const bool sheet = layer->kind() == OverlayLayer::Kind::Sheet;
    layer->animateTo(1.0, sheet ? m_timings.sheetEnterMs : m_timings.dialogEnterMs, true);
    return layer;
}

bool OverlayHost::close(QWidget *insideOverlay, const QVariant &value)
{
    OverlayLayer *layer = overlayOf(insideOverlay);
    if (!layer || layer->isClosing())
        return false;
    layer->close(value);
    return true;
}

void OverlayHost::layerClosing(OverlayLayer *layer)
{
    const bool wasTop = !m_layers.isEmpty() && m_layers.last() == layer;
    m_layers.removeOne(layer);
    if (!wasTop)
        return;
    // Focus goes back to the layer now on top, or to the screen.
    if (OverlayLayer *top = topOverlay()) {
        if (top->m_lastFocus && top->m_lastFocus->isVisible() && top->m_lastFocus->isEnabled())
            top->m_lastFocus->setFocus(Qt::PopupFocusReason);
        else
            top->setFocus(Qt::PopupFocusReason);
    } else if (m_surface) {
        QWidget *target = m_screenFocus ? m_screenFocus.data() : m_surface.data();
        // A control that went inert meanwhile (the category chip of a
        // running timer) gives it to the screen, not to its neighbour.
        if (!target->isVisible() || !target->isEnabled() || target->focusPolicy() == Qt::NoFocus)
            target = m_surface;
        target->setFocus(Qt::PopupFocusReason);
        m_screenFocus = nullptr;
    }
}

void OverlayHost::onFocusChanged(QWidget *, QWidget *now)
{
    OverlayLayer *top = topOverlay();
    if (!top || !now || !m_surface || now->window() != m_surface->window())
        return;
    if (isInside(now, top)) {
        top->m_lastFocus = now;
        return;
    }
    // The screen or a lower layer took focus while a modal layer is up: take
    // it back to where it was in the layer (a text field keeps its typing).
    QWidget *back = top->m_lastFocus;
    if (!back || !isInside(back, top) || !back->isVisible() || !back->isEnabled())
        back = top;
    back->setFocus(Qt::PopupFocusReason);
}

// ---------------------------------------------------------------------------
// Message bar

void OverlayHost::showToast(QWidget *content, const ToastOptions &options)
{
    content->hide();
    content->setParent(m_surface);
    m_toastQueue.append(PendingToast{content, options});
    if (!m_toast)
        nextToast();
}

void OverlayHost::showToast(const QString &emoji, const QString &heading, const QString &text, const ToastOptions &options)
{
    showToast(MessageBar::textContent(emoji, heading, text, options.textColor), options);
}

QWidget *OverlayHost::currentToast() const
{
    return m_toast ? m_toast->content() : nullptr;
}

int OverlayHost::toastRemainingMs() const
{
    return m_toast ? m_toast->remainingMs() : -1;
}

void OverlayHost::nextToast()
{
    m_toast = nullptr;
    while (!m_toastQueue.isEmpty() && m_surface) {
        PendingToast next = m_toastQueue.takeFirst();
        if (!next.content)
            continue;
        m_toast = new MessageBar(this, next.content, next.options, m_surface);
        restack();
        m_toast->start();
        return;
    }
}
