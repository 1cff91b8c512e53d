#include "screens/sound_button.h"

#include "providers/audio_provider.h"
#include "widgets/material_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QTimer>
#include <QVariantAnimation>

namespace {
const int kButton = 36; // 20 px icon and 8 px padding
const int kBarPad = 4;
const int kPanelW = 180;
const int kPanelH = 32;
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
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, 1000);
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->installEventFilter(this);
    m_slider->hide();
    // Every change the user makes; render() blocks the slider's signals.
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) { m_audio.setVolume(v / 1000.0); });
    connect(m_slider, &QSlider::sliderPressed, m_hideTimer, &QTimer::stop);
    connect(m_slider, &QSlider::sliderReleased, this, &SoundButton::showVolumeForDuration);
    m_panelAnimation = new QVariantAnimation(this);
    m_panelAnimation->setDuration(200);
    m_panelAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_panelAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_panelPresence = v.toDouble();
        m_slider->setVisible(m_panelPresence > 0.5);
        update();
    });
    connect(&m_audio, &Store::changed, this, &SoundButton::render);
    render();
}

void SoundButton::setColors(const AppColors &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    m_slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 3px; background: rgba(255,255,255,77); border-radius: 1px; }"
                       "QSlider::sub-page:horizontal { background: %1; border-radius: 1px; }"
                       "QSlider::handle:horizontal { background: %1; width: 10px; height: 10px; margin: -4px 0; border-radius: 5px; }")
            .arg(colors.accent.name()));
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
    return {std::max(bar, kPanelW), kButton + 2 * kBarPad + kPanelH + kPanelGap};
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

QRect SoundButton::panelRect() const
{
    const QRect bar = barRect();
    return {(width() - kPanelW) / 2, bar.top() - kPanelGap - kPanelH, kPanelW, kPanelH};
}

void SoundButton::render()
{
    // The panel shows only while wanted and a sound is chosen.
    const bool shown = m_showVolume && m_audio.selectedSoundId().has_value();
    animatePanel(shown);
    const QSignalBlocker block(m_slider);
    m_slider->setValue(qRound(m_audio.volume() * 1000));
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
    const QRect p = panelRect();
    m_slider->setGeometry(p.left() + 30, p.top(), p.width() - 40, p.height());
}

void SoundButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_panelPresence > 0) {
        p.save();
        p.setOpacity(m_panelPresence);
        QPainterPath panel;
        panel.addRoundedRect(QRectF(panelRect()), 16, 16);
        p.fillPath(panel, m_colors.surface);
        const QRect icon(panelRect().left() + 6, panelRect().top() + 7, 18, 18);
        MaterialIcon::paint(p, icon, m_audio.volume() > 0 ? QStringLiteral("volume_up") : QStringLiteral("volume_off"),
                            AppTheme::mutedWhite(), 18);
        p.restore();
    }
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

bool SoundButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slider) {
        if (event->type() == QEvent::Enter) {
            m_hoveringVolume = true;
        } else if (event->type() == QEvent::Leave) {
            m_hoveringVolume = false;
            m_hideTimer->start(kHideAfterLeaveMs); // restarts a running one
        }
    }
    return QWidget::eventFilter(watched, event);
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
