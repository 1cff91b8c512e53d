#pragma once

#include "theme/app_theme.h"

#include <QWidget>
#include <optional>

class AudioProvider;
class QSlider;
class QTimer;
class QVariantAnimation;

// The ambient-sound control: a bar of sound choices with an add button, and
// after a choice a small volume panel above it for a short while.
class SoundButton : public QWidget {
    Q_OBJECT
public:
    SoundButton(AudioProvider &audio, QWidget *parent = nullptr);

    void setColors(const AppColors &colors);
    // One entry per button, left to right: a sound id, "" for no sound,
    // "+" for the add button.
    QStringList buttonIds() const;
    QString highlightedId() const;
    bool isVolumeShown() const { return m_showVolume; }
    // Taps by button id, as a user's click would.
    void handleSoundTap(const std::optional<QString> &id);
    void showVolumeForDuration();

    QSize sizeHint() const override;
    static constexpr int kHideAfterMs = 2000;
    static constexpr int kHideAfterLeaveMs = 500;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Button {
        QString id;   // as in buttonIds()
        QString icon;
    };
    QList<Button> buttons() const;
    QRect barRect() const;
    QRect buttonRect(int index) const;
    QRect panelRect() const;
    void render();
    void animatePanel(bool show);

    AudioProvider &m_audio;
    AppColors m_colors;
    bool m_showVolume = false;
    bool m_hoveringVolume = false;
    QTimer *m_hideTimer;
    QSlider *m_slider;
    QVariantAnimation *m_panelAnimation;
    qreal m_panelPresence = 0; // 0 hidden, 1 shown
    int m_hovered = -1;
};
