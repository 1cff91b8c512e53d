/*
 * Turns locale texts into one of the fifteen language catalogues. languageCodeOf cuts a locale to
 * its lower-cased language part, and supportedLanguages gives the list that lookupS indexes,
 * one-to-one, into its table of catalogue accessors. resolveLocale picks a code from the setting
 * or the preferred locales, and S::of picks one from a widget's locale, falling back to the
 * system's languages.
 */
#include "l10n/app_localizations.h"

#include "l10n/app_localizations_languages.h"

#include <QLocale>
#include <QWidget>

Qt::LayoutDirection S::textDirection() const
{
    return localeName() == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight;
}

const S &S::of(const QWidget *context)
{
    if (context) {
        // A widget locale outside the list, such as Swedish, skips lookupS and so never throws.
        const QString code = QLocale::languageToCode(context->locale().language());
        if (SDelegate().isSupported(code))
            return lookupS(code);
    }
    // resolveLocale only returns listed codes, so this lookup cannot throw.
    return lookupS(resolveLocale(std::nullopt));
}

const QStringList &supportedLanguages()
{
    static const QStringList codes{
        QStringLiteral("ar"), QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("es"),
        QStringLiteral("fr"), QStringLiteral("hi"), QStringLiteral("it"), QStringLiteral("ja"),
        QStringLiteral("ko"), QStringLiteral("nl"), QStringLiteral("pl"), QStringLiteral("pt"),
        QStringLiteral("ru"), QStringLiteral("tr"), QStringLiteral("zh"),
    };
    return codes;
}

QString languageCodeOf(const QString &locale)
{
    // BCP 47 ("zh-Hant-TW") and POSIX ("pt_BR.UTF-8@euro") forms alike.
    // Asked for on every text a screen draws: scanned by hand, not by a pattern.
    const QStringView separators = u"-_.@";
    qsizetype end = 0;
    // "pt_BR.UTF-8" stops at '_' with end 2, giving "pt"; an empty text gives "".
    while (end < locale.size() && !separators.contains(locale.at(end)))
        ++end;
    return locale.left(end).trimmed().toLower();
}

const S &lookupS(const QString &locale)
{
    const QString code = languageCodeOf(locale);
    using Accessor = const S &(*)();
    // Entries must stay in supportedLanguages' order, since its index selects the accessor.
    static const Accessor catalogues[] = {sAr, sDe, sEn, sEs, sFr, sHi, sIt, sJa,
                                          sKo, sNl, sPl, sPt, sRu, sTr, sZh};
    const qsizetype index = supportedLanguages().indexOf(code);
    if (index >= 0)
        return catalogues[index]();
    throw UnsupportedLocaleError(
        QStringLiteral("S.delegate failed to load unsupported locale \"%1\". This is likely an "
                       "issue with the localizations generation tool. Please file an issue with "
                       "a reproducible sample and the localization configuration that was used.")
            .arg(locale)
            .toStdString());
}

bool SDelegate::isSupported(const QString &locale) const
{
    return supportedLanguages().contains(languageCodeOf(locale));
}

const S &SDelegate::load(const QString &locale) const
{
    return lookupS(locale);
}

bool SDelegate::shouldReload(const SDelegate &) const
{
    return false;
}

QString resolveLocale(const std::optional<QString> &setting, const QStringList &preferred)
{
    const bool followSystem = !setting || setting->trimmed().isEmpty()
                              || setting->trimmed() == QLatin1String("auto");
    // An explicit setting is the only candidate: an unsupported one like "sv-SE" never falls back
    // to the system's languages.
    const QStringList candidates = followSystem ? preferred : QStringList{*setting};
    for (const QString &locale : candidates) {
        const QString code = languageCodeOf(locale);
        if (supportedLanguages().contains(code))
            return code;
    }
    // That is "ar" whenever no candidate's language is supported.
    return supportedLanguages().constFirst();
}

QString resolveLocale(const std::optional<QString> &setting)
{
    return resolveLocale(setting, QLocale::system().uiLanguages());
}
