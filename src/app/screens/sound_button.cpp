#include "screens/sound_button.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/audio_provider.h"
#include "screens/timer_screen_controls.h"
#include "screens/volume_panel.h"
#include "widgets/material_icon.h"
#include "widgets/reduced_motion.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {
const int kButton = 36; // 20 px icon and 8 px padding
const int kBarPad = 4;
const int kPanelW = VolumePanel::kWidth;
const int kPanelH = VolumePanel::kHeight;
const int kPanelGap = 6;
} // namespace

// One button of the bar: its icon, on the accent while it stands for the
// current choice.
class SoundChoice : public ScreenButton {
public:
    explicit SoundChoice(QWidget *parent) : ScreenButton(parent) { setAttribute(Qt::WA_Hover); }

    void set(const QString &icon, bool highlighted, const AppColors &colors)
    {
        if (icon == m_icon && highlighted == m_highlighted && colors == m_colors)
            return;
        m_icon = icon;
        m_highlighted = highlighted;
        m_colors = colors;
        update();
    }
    void setName(const QString &name)
    {
        if (name == toolTip())
            return;
        setToolTip(name);
        setAccessibleName(name);
    }
    QString id;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_highlighted || underMouse()) {
            QColor bg = m_colors.accent;
            bg.setAlphaF(m_highlighted ? 0.3 : 0.1);
            QPainterPath box;
            box.addRoundedRect(QRectF(rect()), 12, 12);
            p.fillPath(box, bg);
        }
        MaterialIcon::paint(p, rect(), m_icon, m_highlighted ? m_colors.accent : AppTheme::mutedWhite(), 20);
        paintFocusRing(p, 12);
    }

private:
    QString m_icon;
    bool m_highlighted = false;
    AppColors m_colors;
};

SoundButton::SoundButton(AudioProvider &audio, QWidget *parent) : QWidget(parent), m_audio(audio)
{
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, [this] {
        if (!panelHeld()) {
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
        if (!panelHeld())
            m_hideTimer->start(kHideAfterLeaveMs); // restarts a running one
    });
    // The keyboard holds it the same way; a volume set by key starts no timer.
    connect(m_panel, &VolumePanel::focusLeft, this, [this] {
        if (!panelHeld())
            m_hideTimer->start(kHideAfterLeaveMs);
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

bool SoundButton::panelHeld() const
{
    return m_hoveringVolume || m_panel->hasFocus();
}

QList<QAbstractButton *> SoundButton::choices() const
{
    QList<QAbstractButton *> out;
    for (SoundChoice *c : m_choices)
        out << c;
    return out;
}

QList<QWidget *> SoundButton::focusOrder() const
{
    // The panel is listed while hidden too (Tab passes over hidden widgets),
    // so it has its place the moment it shows.
    QList<QWidget *> out{m_panel};
    // Placed in reading order already: the first is the leading one.
    for (SoundChoice *c : m_choices)
        out << c;
    return out;
}

void SoundButton::syncChoices()
{
    const QList<Button> all = buttons();
    const bool countChanged = all.size() != m_choices.size();
    while (m_choices.size() < all.size()) {
        auto *choice = new SoundChoice(this);
        const int index = int(m_choices.size());
        connect(choice, &QAbstractButton::clicked, this, [this, index] { onChoice(index); });
        choice->show();
        m_choices << choice;
    }
    while (m_choices.size() > all.size()) {
        // It may be the one whose click brought this change.
        SoundChoice *gone = m_choices.takeLast();
        gone->hide();
        gone->deleteLater();
    }
    const S &s = S::of(this);
    m_panel->setAccessibleName(s.volume());
    const QList<SoundItem> &sounds = m_audio.sounds();
    const QString highlighted = highlightedId();
    for (int i = 0; i < all.size(); ++i) {
        SoundChoice *c = m_choices[i];
        const QString &id = all[i].id;
        c->id = id;
        c->set(all[i].icon, id == highlighted && id != QLatin1String("+"), m_colors);
        // Read out, a sound is a switch that is on while it is the choice.
        c->setCheckable(id != QLatin1String("+"));
        c->setChecked(id == highlighted);
        QString name;
        if (id.isEmpty()) {
            name = s.noSound();
        } else if (id == QLatin1String("+")) {
            name = s.addSound();
        } else {
            // A built-in sound by its translated name, the user's own by its file name.
            const auto it = std::find_if(sounds.begin(), sounds.end(), [&](const SoundItem &x) { return x.id == id; });
            if (it != sounds.end() && !it->isBuiltIn)
                name = QFileInfo(it->filePath).fileName();
            else if (name = L10nHelper::builtInSoundName(s, id); name.isEmpty())
                name = it != sounds.end() ? it->name : id;
        }
        c->setName(name);
    }
    if (countChanged) {
        placeChoices();
        emit controlsChanged();
    }
}

void SoundButton::placeChoices()
{
    for (int i = 0; i < m_choices.size(); ++i)
        m_choices[i]->setGeometry(buttonRect(i));
}

void SoundButton::onChoice(int index)
{
    if (index >= m_choices.size())
        return;
    SoundChoice *choice = m_choices[index];
    if (choice->id == QLatin1String("+")) {
        m_audio.addSound();
        return;
    }
    const bool byKey = choice->hasFocus();
    handleSoundTap(choice->id.isEmpty() ? std::nullopt : std::optional<QString>(choice->id));
    // Chosen from the keyboard: the keyboard goes on into the panel.
    if (byKey && m_panelWanted) {
        m_panel->show();
        m_panel->setFocus(Qt::TabFocusReason);
    }
}

void SoundButton::setColors(const AppColors &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    m_panel->setColors(colors);
    syncChoices();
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
    // Shown from its first frame on, so the keyboard can go into it at once.
    m_panel->setVisible(h > 0 || m_panelWanted);
}

void SoundButton::render()
{
    // The panel shows only while wanted and a sound is chosen.
    const bool shown = m_showVolume && m_audio.selectedSoundId().has_value();
    animatePanel(shown);
    m_panel->setValue(m_audio.volume());
    syncChoices();
    updateGeometry();
    update();
}

void SoundButton::animatePanel(bool show)
{
    const qreal target = show ? 1.0 : 0.0;
    const bool wasWanted = m_panelWanted;
    m_panelWanted = show;
    if (wasWanted != show)
        emit controlsChanged();
    if (m_panelPresence == target && m_panelAnimation->state() != QAbstractAnimation::Running)
        return;
    if (m_panelAnimation->state() == QAbstractAnimation::Running && m_panelAnimation->endValue().toDouble() == target)
        return;
    m_panelAnimation->stop();
    if (ReducedMotion::isOn()) {
        // The panel is at its full size, or gone, at once.
        m_panelPresence = target;
        placePanel();
        updateGeometry();
        return;
    }
    m_panelAnimation->setStartValue(m_panelPresence);
    m_panelAnimation->setEndValue(target);
    m_panelAnimation->start();
}

void SoundButton::resizeEvent(QResizeEvent *)
{
    placePanel();
    placeChoices();
}

void SoundButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        syncChoices();
    else if (event->type() == QEvent::LayoutDirectionChange) {
        placeChoices();
        emit controlsChanged();
    }
    QWidget::changeEvent(event);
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
    m_panelAnimation->stop();
    m_panelPresence = 0;
    m_panelWanted = false;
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
