#pragma once

#include "theme/app_theme.h"

#include <QImage>
#include <QWidget>

class FilledButton;
class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;
class UpdateChecker;

// The notice of a newer published version: the topmost layer of the timer
// screen, a dimmed window with a card offering the download. Until an update
// is found it is hidden and lets all input through; once shown it stays for
// the rest of the run, takes every click, and leaves the keys to the screen.
class UpdateBanner : public QWidget {
    Q_OBJECT
public:
    // Asks the checker at once; a null checker never finds anything.
    UpdateBanner(const AppColors &colors, UpdateChecker *checker, QWidget *parent);

    void setColors(const AppColors &colors);
    bool showBanner() const { return m_showBanner; }
    // Drives the fade-in, 0 to 1.
    QVariantAnimation *slideController() const { return m_slideController; }
    // The overlay's opacity: the controller through an ease-out curve.
    qreal fadeAnimation() const;
    FilledButton *updateButton() const { return m_button; }

    // The action of the update button: the checker opens the download.
    void openStore();

    static constexpr int kFadeMs = 350;
    static constexpr int kCardWidth = 340;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkForUpdate();
    void retranslate();

    UpdateChecker *m_checker;
    AppColors m_colors;
    bool m_showBanner = false;
    QVariantAnimation *m_slideController;
    QGraphicsOpacityEffect *m_opacity;
    QWidget *m_card;
    QWidget *m_badge;
    QLabel *m_title;
    QLabel *m_message;
    FilledButton *m_button;
    QImage m_shadow; // built once per card size: blurring is too slow for a frame
    QSize m_shadowFor;
};
