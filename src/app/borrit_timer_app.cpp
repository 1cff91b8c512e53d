#include "borrit_timer_app.h"

#include "providers/timer_provider.h"
#include "screens/temporary_timer_view.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

AppRoot::AppRoot(StoreContainer &stores, Platform &platform, QWidget *parent)
    : QWidget(parent), m_stores(stores), m_platform(platform)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_screen = new TemporaryTimerView(m_stores, this);
    layout->addWidget(m_screen);
    setFocusProxy(m_screen);
}

bool AppRoot::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_firstFrameSeen) {
        m_firstFrameSeen = true;
        // Queued, so it runs once the first frame is on screen.
        QTimer::singleShot(0, this, &AppRoot::afterFirstFrame);
    }
    return handled;
}

void AppRoot::afterFirstFrame()
{
    emit firstFrameDrawn();
}

BorritTimerApp::BorritTimerApp(Platform &platform, QWidget *frame, QObject *parent)
    : QObject(parent), m_platform(platform), m_frame(frame)
{
    declareStores();
    buildFrame();
}

BorritTimerApp::~BorritTimerApp()
{
    // Views go first so nothing renders from a disposed store.
    delete m_home;
    m_stores.disposeAll();
}

void BorritTimerApp::declareStores()
{
    // Declared in the order of the root's store table; each is built on first read.
    m_stores.declare<TimerProvider>([this] {
        return new TimerProvider(*m_platform.clock, *m_platform.prefs, *m_platform.keepAwake);
    });
}

void BorritTimerApp::buildFrame()
{
    m_frame->window()->setWindowTitle(QStringLiteral("BorritTimer"));
    if (!m_frame->layout()) {
        auto *layout = new QVBoxLayout(m_frame);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    m_home = new AppRoot(m_stores, m_platform, m_frame);
    m_frame->layout()->addWidget(m_home);
    m_home->setFocus();
}
