/*
 * Walks the backup keys in order, taking the first free one or stopping at one already holding
 * this exact text, so repeated failures never duplicate a backup.
 */
#include "providers/stored_text_backup.h"

#include "platform/preference_store.h"

QString keepUnreadableText(PreferenceStore &prefs, const QString &key, const QString &text)
{
    for (int n = 1;; ++n) {
        QString backup = key + QStringLiteral(".unreadable");
        if (n > 1)
            backup += QLatin1Char('.') + QString::number(n);
        if (!prefs.contains(backup)) {
            prefs.setString(backup, text);
            prefs.flush();
            return backup;
        }
        if (prefs.getString(backup) == text)
            return backup;
    }
}
