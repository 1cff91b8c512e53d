#pragma once

#include <QTranslator>

// Qt's own translations, for the texts its standard controls show (file
// dialog, text field menus, button boxes, key names, screen-reader names)
// and nothing else: Qt's error texts (network, files, JSON) end up in the
// log, which stays in English whatever the interface language.
class StandardControlsTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;

    // Whether texts of this translation context appear on screen.
    static bool isShownOnScreen(const char *context);
};
