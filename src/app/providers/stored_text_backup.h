#pragma once

#include <QString>

class PreferenceStore;

// Keeps a stored text that could not be read, so the next save of its key
// cannot destroy it: under key + ".unreadable", or ".unreadable.2", ".3", ...
// when an earlier, different text already sits there. A text kept before is
// not kept twice. Flushes, and returns the key that holds the text.
QString keepUnreadableText(PreferenceStore &prefs, const QString &key, const QString &text);
