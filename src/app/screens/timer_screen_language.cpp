// The language tables and the two language pickers the screen opens: the
// first-launch question and the settings' language dialog.
#include "screens/timer_screen.h"

#include "l10n/app_localizations.h"
#include "providers/settings_provider.h"
#include "screens/language_picker.h"
#include "widgets/overlay_host.h"

#include <QTimer>

namespace {

struct Language {
    const char *code;
    const char *country; // whose flag stands for it
    const char *nativeName;
    const char *englishName;
};

// In the order of the supported languages.
constexpr Language kLanguages[] = {
    {"ar", "SA", "العربية", "Arabic"},     {"de", "DE", "Deutsch", "German"},
    {"en", "US", "English", "English"},    {"es", "ES", "Español", "Spanish"},
    {"fr", "FR", "Français", "French"},    {"hi", "IN", "हिन्दी", "Hindi"},
    {"it", "IT", "Italiano", "Italian"},   {"ja", "JP", "日本語", "Japanese"},
    {"ko", "KR", "한국어", "Korean"},       {"nl", "NL", "Nederlands", "Dutch"},
    {"pl", "PL", "Polski", "Polish"},      {"pt", "BR", "Português", "Portuguese"},
    {"ru", "RU", "Русский", "Russian"},    {"tr", "TR", "Türkçe", "Turkish"},
    {"zh", "CN", "中文", "Chinese"},
};

const Language *languageOf(const QString &code)
{
    for (const Language &l : kLanguages)
        if (code == QLatin1String(l.code))
            return &l;
    return nullptr;
}

} // namespace

QString TimerScreen::getLanguageFlag(const QString &code)
{
    const Language *l = languageOf(code);
    if (!l)
        return QString::fromUcs4(U"\U0001F3F3\uFE0F"); // white flag
    // A flag is the country's two letters as regional indicator symbols.
    const char32_t pair[] = {U'\U0001F1E6' + char32_t(l->country[0] - 'A'),
                             U'\U0001F1E6' + char32_t(l->country[1] - 'A')};
    return QString::fromUcs4(pair, 2);
}

QString TimerScreen::getLanguageNativeName(const QString &code)
{
    const Language *l = languageOf(code);
    return l ? QString::fromUtf8(l->nativeName) : code;
}

QString TimerScreen::getLanguageEnglishName(const QString &code)
{
    const Language *l = languageOf(code);
    return l ? QString::fromUtf8(l->englishName) : code;
}

void TimerScreen::checkFirstLaunch()
{
    // The timer dies with the screen, so a removed screen stops waiting.
    if (!m_settings->isLoaded()) {
        QTimer::singleShot(100, this, &TimerScreen::checkFirstLaunch);
        return;
    }
    if (m_settings->isFirstLaunch())
        showFirstLaunchLanguagePicker();
}

void TimerScreen::showFirstLaunchLanguagePicker()
{
    if (m_firstLaunchPicker)
        return;
    const AppColors c = AppTheme::getColors(m_settings->currentTheme());
    auto *picker = new FirstLaunchLanguagePicker(systemLanguageCode(), c);
    DialogOptions o;
    o.backgroundColor = c.surface;
    o.cornerRadius = 24;
    o.width = FirstLaunchLanguagePicker::kWidth;
    o.maxHeight = FirstLaunchLanguagePicker::kMaxHeight;
    o.dismissible = false;
    o.scrimColor = QColor::fromRgba(0xDD000000);
    OverlayLayer *layer = m_overlays->showDialog(picker, o);
    m_firstLaunchPicker = layer;
    connect(picker, &FirstLaunchLanguagePicker::confirmed, layer, [this, layer](const QString &code) {
        if (layer->isClosing())
            return;
        m_settings->setLocale(code);
        m_settings->markFirstLaunchDone();
        layer->close(code);
    });
    // The keys stay with the list, also after a tap on the dimmed area.
    layer->setFocusProxy(picker);
    picker->setFocus();
}

void TimerScreen::showLanguagePickerDialog(const AppColors &colors)
{
    const std::optional<QString> chosen = m_settings->locale();
    auto *dialog = new LanguageDialog(chosen ? languageCodeOf(*chosen) : systemLanguageCode(), colors);
    DialogOptions o;
    o.backgroundColor = colors.surface;
    o.scrollable = false; // its list scrolls, in a short window too
    OverlayLayer *layer = m_overlays->showDialog(dialog, o);
    connect(dialog, &LanguageDialog::chosen, layer, [this, layer](const QString &code) {
        if (layer->isClosing())
            return;
        m_settings->setLocale(code);
        layer->close(code);
    });
    LanguageRow *start = dialog->currentRow();
    (start ? start : dialog->rows().constFirst())->setFocus();
}
