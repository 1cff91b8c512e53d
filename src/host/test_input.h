#pragma once

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

// For tests and screenshots only, where no input device exists (a headless
// Wayland compositor has no seat): with BORRIT_TEST_INPUT_ON_STDIN=1 set,
// the program reads one command a line from standard input and answers each
// on standard output. The key events enter through Qt's window-system
// interface, the way the platform plug-in delivers real ones, so they pass
// the same filters and shortcuts.
//
//   key <name>            a press and a release ("F", "Space", "Escape", "Ctrl+Q")
//   hold <name> <n>       a press, n repeats as Qt's Wayland plug-in makes
//                         them (a release and a press, both marked as
//                         repeats), then the release
//   geometry              "geometry <w>x<h> fullscreen=<0|1> output=<name> <w>x<h>"
//   close                 the window's close request, as the compositor sends it
class TestInput : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kVariable = "BORRIT_TEST_INPUT_ON_STDIN";

    explicit TestInput(QWidget *window);

private:
    void readLine();
    void run(const QByteArray &line);

    QPointer<QWidget> m_window;
    QSocketNotifier *m_notifier;
    QByteArray m_buffer;
};
