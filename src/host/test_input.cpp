/*
 * Watches standard input with a socket notifier, gathers the bytes into lines and runs each
 * non-empty line as one command against the widget's native window. A command reports the window's
 * size and screen, closes the window, or feeds it synthetic key presses and releases. Every
 * command gets exactly one reply line, and text after the last newline waits for the next read.
 */
#include "test_input.h"

#include <QKeySequence>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

// Qt's entry for synthetic key events into the window-system queue (the one
// QTest uses); exported by Qt GUI.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text = QString(), bool autorep = false, ushort count = 1);

namespace {
void answer(const QByteArray &text)
{
    std::fprintf(stdout, "%s\n", text.constData());
    // Flushed at once because standard output to a pipe is fully buffered, so a reader might
    // otherwise not see the reply until much later.
    std::fflush(stdout);
}

// The key and the text a keyboard would give for a name such as "F" or "Space".
bool parseKey(const QByteArray &name, int *key, Qt::KeyboardModifiers *modifiers, QString *text)
{
    const QKeySequence sequence = QKeySequence::fromString(QString::fromUtf8(name), QKeySequence::PortableText);
    if (sequence.isEmpty())
        return false;
    // Only the first key of a multi-key sequence is used. For "F" the key is Qt::Key_F, whose
    // value is the code of 'F', so the text becomes "f"; "Ctrl+Q" and "Escape" get no text.
    const QKeyCombination combination = sequence[0];
    *key = combination.key();
    *modifiers = combination.keyboardModifiers();
    text->clear();
    if (*key == Qt::Key_Space)
        *text = QStringLiteral(" ");
    else if (*key >= Qt::Key_A && *key <= Qt::Key_Z && !(*modifiers & ~Qt::ShiftModifier))
        *text = QChar(*key).toLower();
    else if (*key >= Qt::Key_0 && *key <= Qt::Key_9 && !*modifiers)
        *text = QChar(*key);
    return true;
}
} // namespace

TestInput::TestInput(QWidget *window)
    : QObject(window), m_window(window), m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &TestInput::readLine);
}

void TestInput::readLine()
{
    char chunk[256];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    // Zero means end of input and a negative value means an error; switching the notifier off
    // stops it signalling a descriptor with nothing more to read.
    if (n <= 0) {
        m_notifier->setEnabled(false); // the writer is gone
        return;
    }
    m_buffer.append(chunk, n);
    // One read can hold several lines or part of one: "key F\ngeom" runs "key F" and keeps "geom"
    // until a later read completes it.
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
        const QByteArray line = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        if (!line.isEmpty())
            run(line);
    }
}

void TestInput::run(const QByteArray &line)
{
    // Null once the widget is destroyed, or while it has no native window yet.
    QWindow *window = m_window ? m_window->windowHandle() : nullptr;
    if (!window) {
        answer("error no window");
        return;
    }
    const QList<QByteArray> words = line.split(' ');
    const QByteArray &command = words.first();
    if (command == "geometry") {
        const QScreen *screen = window->screen();
        answer(QStringLiteral("geometry %1x%2 fullscreen=%3 output=%4 %5x%6")
                   .arg(m_window->width())
                   .arg(m_window->height())
                   .arg(m_window->isFullScreen() ? 1 : 0)
                   .arg(screen ? screen->name() : QStringLiteral("?"))
                   .arg(screen ? screen->geometry().width() : 0)
                   .arg(screen ? screen->geometry().height() : 0)
                   .toUtf8());
        return;
    }
    if (command == "close") {
        window->close();
        answer("ok close");
        return;
    }
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    if ((command == "key" || command == "hold") && words.size() >= 2 && parseKey(words.at(1), &key, &modifiers, &text)) {
        // toInt gives 0 for a missing or non-numeric count, so "hold F x" acts like "key F". "hold
        // Space 3" sends a press, three release-press pairs marked as auto-repeat, then a final
        // release.
        const int repeats = command == "hold" && words.size() >= 3 ? words.at(2).toInt() : 0;
        qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
        for (int i = 0; i < repeats; ++i) {
            qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, true);
            qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, true);
        }
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
        answer("ok " + line);
        return;
    }
    answer("error " + line);
}
