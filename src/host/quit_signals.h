#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>

// Turns SIGTERM, SIGINT and SIGHUP (a desktop logout, kill, Ctrl+C) into a
// call on the GUI thread, so the program can quit the way a closed window
// does: the state written, the keep-awake lock released. The handler only
// writes the signal's number into a socket pair; the event loop reads it.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void(int signal)> onSignal, QObject *parent = nullptr);
    ~QuitSignals() override;

private:
    std::function<void(int)> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};
