#include "standard_controls_translator.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// The contexts of Qt's widgets and of the platform theme's labels, sorted.
// A context missing here only leaves a control in English; one too many
// would put a translated error into the log.
constexpr const char *kShownContexts[] = {
    "CloseButton",
    "QAbstractFileIconProvider",
    "QAbstractSpinBox",
    "QAccessibleActionInterface",
    "QColorDialog",
    "QComboBox",
    "QDialog",
    "QDialogButtonBox",
    "QDockWidget",
    "QErrorMessage",
    "QFileDialog",
    "QFileSystemModel",
    "QFontDialog",
    "QGnomeTheme",
    "QInputDialog",
    "QKeySequenceEdit",
    "QLineEdit",
    "QMdiArea",
    "QMdiSubWindow",
    "QMessageBox",
    "QPlatformTheme",
    "QProgressDialog",
    "QScrollBar",
    "QShortcut",
    "QSpiAccessibleBridge",
    "QTabBar",
    "QUnicodeControlCharacterMenu",
    "QWhatsThisAction",
    "QWidget",
    "QWidgetTextControl",
    "QWizard",
};
} // namespace

bool StandardControlsTranslator::isShownOnScreen(const char *context)
{
    if (!context)
        return false;
    return std::binary_search(std::begin(kShownContexts), std::end(kShownContexts), context,
                              [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
}

QString StandardControlsTranslator::translate(const char *context, const char *sourceText, const char *disambiguation,
                                              int n) const
{
    if (!isShownOnScreen(context))
        return {};
    return QTranslator::translate(context, sourceText, disambiguation, n);
}
