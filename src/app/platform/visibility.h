#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;
class QWindow;
class SessionWatcher;

// Whether anyone can see the program's window. Nobody can while it is
// minimised or on another desktop, fully covered by other windows, or under
// the screen saver or the lock screen; a screen that knows it is unseen
// need neither draw nor move.
class Visibility : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Visibility() override = default;

    virtual bool isSeen() const = 0;

signals:
    void seenChanged(bool seen);
};

// Qt's exposure of the window (minimised, another desktop, and on Wayland a
// surface the compositor stopped drawing), the X server's VisibilityNotify
// (a window fully covered, which Qt does not report) and the session's lock
// and screen saver. Until the window has been shown it counts as seen.
class QtVisibility final : public Visibility {
    Q_OBJECT
public:
    QtVisibility(QWidget *window, SessionWatcher *session, QObject *parent = nullptr);
    ~QtVisibility() override;

    bool isSeen() const override;
    // The parts of the answer, for diagnostics and tests.
    bool isExposed() const { return m_exposed; }
    bool isCovered() const { return m_covered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class CoverFilter;
    void attach();
    void setCovered(bool covered);
    void follow();

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    QPointer<SessionWatcher> m_session;
    std::unique_ptr<CoverFilter> m_coverFilter;
    unsigned long m_coveredId = 0; // the native window whose covering is followed
    bool m_exposed = true;
    bool m_covered = false;
    bool m_seen = true;
};
