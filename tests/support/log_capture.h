#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the messages of one logging category while it lives (debug lines
// included); messages of other categories pass on to the previous handler.
// One at a time.
class LogCapture {
public:
    explicit LogCapture(const char *category);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    struct Line {
        QtMsgType type;
        QString text;
    };
    QList<Line> lines;

    // The texts alone, in order.
    QStringList texts() const;
    // The texts that start with prefix.
    QStringList matching(const QString &prefix) const;
    void clear() { lines.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QByteArray m_category;
    QtMessageHandler m_previous;
};
