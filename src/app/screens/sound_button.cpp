#include "screens/sound_button.h"

#include "providers/audio_provider.h"
#include "screens/volume_panel.h"
#include "widgets/material_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

namespace {
const int kButton = 36; // 20 px icon and 8 px padding
const int kBarPad = 4;
const int kPanelW = VolumePanel::kWidth;
const int kPanelH = VolumePanel::kHeight;
const int kPanelGap = 6;
} // namespace

SoundButton::SoundButton(AudioProvider &audio, QWidget *parent) : QWidget(parent), m_audio(audio)
{
    setMouseTracking(true);
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, [this] {
        if (!m_hoveringVolume) {
            m_showVolume = false;
            render();
        }
    });
    m_panel = new VolumePanel(this);
    m_panel->hide();
    // Every change the user makes goes to the store.
    connect(m_panel, &VolumePanel::valueChanged, this, [this](double v) { m_audio.setVolume(v); });
    connect(m_panel, &VolumePanel::dragStarted, m_hideTimer, &QTimer::stop);
    connect(m_panel, &VolumePanel::dragFinished, this, &SoundButton::showVolumeForDuration);
    // Hover counts over the whole panel, glyph and slider alike.
    connect(m_panel, &VolumePanel::hoverChanged, this, [this](bool hovering) {
        m_hoveringVolume = hovering;
        if (!hovering)
            m_hideTimer->start(kHideAfterLeaveMs); // restarts a running one
    });
    m_panelAnimation = new QVariantAnimation(this);
    m_panelAnimation->setDuration(kPanelAnimationMs);
    m_panelAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    // Size and opacity move together; the control's height follows the panel's.
    connect(m_panelAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_panelPresence = v.toDouble();
        placePanel();
        updateGeometry();
    });
    connect(&m_audio, &Store::changed, this, &SoundButton::render);
    render();
}

void SoundButton::setColors(const AppColors &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    m_panel->setColors(colors);
    update();
}

QList<SoundButton::Button> SoundButton::buttons() const
{
    QList<Button> out{{QString(), QStringLiteral("volume_off")}};
    const QList<SoundItem> &sounds = m_audio.sounds();
    int builtIn = 0;
    const SoundItem *user = nullptr;
    for (const SoundItem &s : sounds) {
        if (s.isBuiltIn) {
            if (builtIn++ < 4)
                out.append({s.id, s.icon});
        } else if (!user || s.id == m_audio.selectedSoundId()) {
            user = &s;
        }
    }
    if (user)
        out.append({user->id, QStringLiteral("music_note")});
    out.append({QStringLiteral("+"), QStringLiteral("add_circle_outline")});
    return out;
}

QStringList SoundButton::buttonIds() const
{
    QStringList ids;
    for (const Button &b : buttons())
        ids << b.id;
    return ids;
}

QString SoundButton::highlightedId() const
{
    const std::optional<QString> selected = m_audio.selectedSoundId();
    for (const Button &b : buttons()) {
        if (b.id == QLatin1String("+"))
            continue;
        if (selected ? b.id == *selected : b.id.isEmpty())
            return b.id;
    }
    return QStringLiteral("+"); // nothing highlighted: the add button never is
}

QSize SoundButton::sizeHint() const
{
    const int bar = int(buttons().size()) * kButton + 2 * kBarPad;
    const int panel = int(std::round((kPanelH + kPanelGap) * m_panelPresence));
    return {std::max(bar, kPanelW), kButton + 2 * kBarPad + panel};
}

bool SoundButton::isHideTimerActive() const
{
    return m_hideTimer->isActive();
}

QRect SoundButton::barRect() const
{
    const int w = int(buttons().size()) * kButton + 2 * kBarPad;
    const int h = kButton + 2 * kBarPad;
    return {(width() - w) / 2, height() - h, w, h};
}

QRect SoundButton::buttonRect(int index) const
{
    const QRect bar = barRect();
    const int n = int(buttons().size());
    // Left to right in reading order.
    const int slot = layoutDirection() == Qt::RightToLeft ? n - 1 - index : index;
    return {bar.left() + kBarPad + slot * kButton, bar.top() + kBarPad, kButton, kButton};
}

void SoundButton::placePanel()
{
    const int h = int(std::round(kPanelH * m_panelPresence));
    const int gap = int(std::round(kPanelGap * m_panelPresence));
    m_panel->setGeometry((width() - kPanelW) / 2, barRect().top() - gap - h, kPanelW, h);
    m_panel->setOpacity(m_panelPresence);
    m_panel->setVisible(h > 0);
}

void SoundButton::render()
{
    // The panel shows only while wanted and a sound is chosen.
    const bool shown = m_showVolume && m_audio.selectedSoundId().has_value();
    animatePanel(shown);
    m_panel->setValue(m_audio.volume());
    updateGeometry();
    update();
}

void SoundButton::animatePanel(bool show)
{
    const qreal target = show ? 1.0 : 0.0;
    if (m_panelPresence == target && m_panelAnimation->state() != QAbstractAnimation::Running)
        return;
    if (m_panelAnimation->state() == QAbstractAnimation::Running && m_panelAnimation->endValue().toDouble() == target)
        return;
    m_panelAnimation->stop();
    m_panelAnimation->setStartValue(m_panelPresence);
    m_panelAnimation->setEndValue(target);
    m_panelAnimation->start();
}

void SoundButton::resizeEvent(QResizeEvent *)
{
    placePanel();
}

void SoundButton::hideEvent(QHideEvent *event)
{
    // Replaced by the break label (or gone with the screen): nothing of the
    // panel is kept for the next time the control shows.
    if (!event->spontaneous())
        discardState();
}

void SoundButton::discardState()
{
    m_hideTimer->stop();
    m_showVolume = false;
    m_hoveringVolume = false;
    m_hovered = -1;
    m_panelAnimation->stop();
    m_panelPresence = 0;
    placePanel();
    updateGeometry();
}

void SoundButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(barRect()), 25, 25);
    p.fillPath(bar, m_colors.surface);
    const QList<Button> all = buttons();
    const QString highlighted = highlightedId();
    for (int i = 0; i < all.size(); ++i) {
        const QRect r = buttonRect(i);
        const bool on = all[i].id == highlighted && all[i].id != QLatin1String("+");
        if (on || i == m_hovered) {
            QColor bg = m_colors.accent;
            bg.setAlphaF(on ? 0.3 : 0.1);
            QPainterPath box;
            box.addRoundedRect(QRectF(r), 12, 12);
            p.fillPath(box, bg);
        }
        MaterialIcon::paint(p, r, all[i].icon, on ? m_colors.accent : AppTheme::mutedWhite(), 20);
    }
}

void SoundButton::mouseMoveEvent(QMouseEvent *event)
{
    int hovered = -1;
    for (int i = 0; i < buttons().size(); ++i)
        if (buttonRect(i).contains(event->position().toPoint()))
            hovered = i;
    if (hovered != m_hovered) {
        m_hovered = hovered;
        setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void SoundButton::leaveEvent(QEvent *)
{
    m_hovered = -1;
    update();
}

void SoundButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QList<Button> all = buttons();
    for (int i = 0; i < all.size(); ++i) {
        if (!buttonRect(i).contains(event->position().toPoint()))
            continue;
        if (all[i].id == QLatin1String("+"))
            m_audio.addSound();
        else
            handleSoundTap(all[i].id.isEmpty() ? std::nullopt : std::optional<QString>(all[i].id));
        return;
    }
}

void SoundButton::handleSoundTap(const std::optional<QString> &id)
{
    m_hideTimer->stop();
    if (id != m_audio.selectedSoundId() || !id)
        m_audio.selectSound(id);
    if (!id) {
        m_showVolume = false;
        render();
        return;
    }
    showVolumeForDuration();
}

void SoundButton::showVolumeForDuration()
{
    m_hideTimer->stop();
    m_showVolume = true;
    render();
    m_hideTimer->start(kHideAfterMs);
}
