/*
 * Gives the platform's writable per-application data directory through QStandardPaths.
 */
#include "platform/standard_directories.h"

#include <QStandardPaths>

QString QtStandardDirectories::applicationSupportDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
