#pragma once

#include <QString>
#include <QStringList>

// Collects the messages of one logging category while it lives (debug lines
// included); other messages go on to the previous handler.
class LogCapture {
public:
    explicit LogCapture(const char *category);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines;
    // Lines that start with the prefix.
    QStringList matching(const QString &prefix) const;
    void clear() { lines.clear(); }

private:
    QByteArray m_category;
    QString m_oldRules;
};
