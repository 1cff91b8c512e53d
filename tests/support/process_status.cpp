/*
 * Reads /proc/self/status and returns the first number after the given field, colon included; -1
 * when the file cannot be read or the field is absent.
 */
#include "support/process_status.h"

#include <QByteArray>
#include <QFile>

long processStatusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}
