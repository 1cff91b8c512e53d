/*
 * Filters the access log down to set and remove entries, in call order, leaving out reads and
 * flushes.
 */
#include "support/fake_preference_store.h"

QStringList FakePreferenceStore::writes() const
{
    QStringList out;
    for (const QString &entry : log)
        if (entry.startsWith(QLatin1String("set:")) || entry.startsWith(QLatin1String("remove:")))
            out.append(entry);
    return out;
}
