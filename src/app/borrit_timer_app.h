#pragma once

#include "platform/platform.h"
#include "store_container.h"

#include <QObject>
#include <QWidget>

// The home of the frame: shows the timer screen and, once after the first
// frame, starts the work that must not delay it.
class AppRoot : public QWidget {
    Q_OBJECT
public:
    AppRoot(StoreContainer &stores, Platform &platform, QWidget *parent = nullptr);

signals:
    void firstFrameDrawn();

protected:
    bool event(QEvent *event) override;

private:
    void afterFirstFrame();

    StoreContainer &m_stores;
    Platform &m_platform;
    QWidget *m_screen = nullptr;
    bool m_firstFrameSeen = false;
};

// The root: owns the stores for the life of the process and builds the frame
// (title, theme, language) inside the host's view.
class BorritTimerApp : public QObject {
    Q_OBJECT
public:
    BorritTimerApp(Platform &platform, QWidget *frame, QObject *parent = nullptr);
    ~BorritTimerApp() override;

    StoreContainer &stores() { return m_stores; }
    AppRoot *home() const { return m_home; }

private:
    void declareStores();
    void buildFrame();

    Platform &m_platform;
    QWidget *m_frame;
    StoreContainer m_stores;
    AppRoot *m_home = nullptr;
};
