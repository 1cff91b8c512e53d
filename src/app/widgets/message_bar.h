#pragma once

#include "widgets/overlay_host.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QTimer;
class QVariantAnimation;

// One toast of the overlay host's message bar: rises from the bottom edge of
// the surface, stays for its duration, then sinks away and hands over to
// the next one in the queue.
class MessageBar : public QWidget {
    Q_OBJECT
public:
    MessageBar(OverlayHost *host, QWidget *content, const ToastOptions &options, QWidget *surface);

    // An emoji beside a bold heading above a line of text; empty parts are left out.
    static QWidget *textContent(const QString &emoji, const QString &heading, const QString &text, QColor color);

    QWidget *content() const { return m_content; }
    int remainingMs() const;
    void start();
    void layoutBar();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setPresence(qreal t);
    void animateTo(qreal target, int ms);
    void leave();

    QPointer<OverlayHost> m_host;
    QWidget *m_content;
    ToastOptions m_options;
    QVariantAnimation *m_anim;
    QTimer *m_timer;
    qreal m_presence = 0;
    bool m_leaving = false;
    QImage m_shadow;
    QSize m_shadowSize;
};
