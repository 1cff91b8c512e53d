#pragma once

#include "theme/app_theme.h"

#include <QWidget>
#include <optional>

class AudioProvider;
class QTimer;
class QAbstractButton;
class SoundChoice;
class QVariantAnimation;
class VolumePanel;

// The ambient-sound control: a bar of sound choices with an add button, and
// after a choice a small volume panel above it for a short while. The panel
// takes no room while hidden: it grows out of the bar and shrinks back.
// Every choice is a Tab stop named after its sound; Return on a sound opens
// the panel with the keyboard in it, where the arrow keys set the volume.
// The panel stays while the pointer is over it or it has the keyboard.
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
    bool isHoveringVolume() const { return m_hoveringVolume; }
    bool isHideTimerActive() const;
    VolumePanel *volumePanel() const { return m_panel; }
    QVariantAnimation *panelAnimation() const { return m_panelAnimation; }
    // The bar's buttons, in the order of buttonIds().
    QList<QAbstractButton *> choices() const;
    // The Tab stops in visual order: the panel above, then the buttons in
    // reading order.
    QList<QWidget *> focusOrder() const;
    // Taps by button id, as a user's click would.
    void handleSoundTap(const std::optional<QString> &id);
    void showVolumeForDuration();

    QSize sizeHint() const override;
    static constexpr int kHideAfterMs = 2000;
    static constexpr int kHideAfterLeaveMs = 500;
    static constexpr int kPanelAnimationMs = 200;

signals:
    // Buttons came or went: the Tab order needs them placed again.
    void controlsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Button {
        QString id;   // as in buttonIds()
        QString icon;
    };
    QList<Button> buttons() const;
    QRect barRect() const;
    QRect buttonRect(int index) const;
    void placePanel();
    void placeChoices();
    // Brings the buttons in line with buttons(): ids, icons, names, highlight.
    void syncChoices();
    void onChoice(int index);
    void render();
    // The panel keeps showing while hovered or focused.
    bool panelHeld() const;
    void animatePanel(bool show);
    // Forgets the panel, the hover and the timer, as when the control is replaced.
    void discardState();

    AudioProvider &m_audio;
    AppColors m_colors;
    bool m_showVolume = false;
    bool m_hoveringVolume = false;
    QTimer *m_hideTimer;
    VolumePanel *m_panel;
    QVariantAnimation *m_panelAnimation;
    qreal m_panelPresence = 0; // 0 hidden, 1 shown
    bool m_panelWanted = false; // where the panel's animation goes
    QList<SoundChoice *> m_choices;
};
