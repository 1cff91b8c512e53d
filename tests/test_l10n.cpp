/*
 * Checks how a stored language setting and the system's preferred languages resolve to one
 * supported code, how a locale picks its set of texts, and that every supported language's texts
 * are complete, keep their numbers and key letters, and keep distinct names by position or id.
 * Each data-driven slot has a *_data twin that fills rows, which the slot reads back with QFETCH,
 * so each row runs as its own case. Most tests loop over supportedLanguages() and fetch texts
 * through lookupS, whose result must be the very object SDelegate::load returns. L10nHelper turns
 * ids, weekday and theme positions and millisecond counts into those texts.
 */
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <optional>

// Registers std::optional<QString> with Qt's meta-type system; without it QTest::addColumn and
// QFETCH cannot hold the optional setting column.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using Text = QString (S::*)() const;
// Pairs a key's name, used in failure messages and in the upper-case check, with a pointer to the
// matching parameterless const member, so one loop can call every plain text of every language
// through (s.*key.text)().
struct PlainKey {
    const char *name;
    Text text;
};

// Every plain key of the catalogue.
const PlainKey kPlainKeys[] = {
    {"breakTime", &S::breakTime}, {"dayStreak", &S::dayStreak},
    {"keyboardHints", &S::keyboardHints}, {"settings", &S::settings},
    {"focusDuration", &S::focusDuration}, {"breakDuration", &S::breakDuration},
    {"longBreakDuration", &S::longBreakDuration}, {"longBreakInterval", &S::longBreakInterval},
    {"dailyGoal", &S::dailyGoal}, {"dailyGoalTimes", &S::dailyGoalTimes}, {"theme", &S::theme},
    {"language", &S::language}, {"set", &S::set}, {"chooseTheme", &S::chooseTheme},
    {"themeMidnight", &S::themeMidnight}, {"themeOcean", &S::themeOcean},
    {"themeForest", &S::themeForest}, {"themeSunset", &S::themeSunset},
    {"themeLavender", &S::themeLavender}, {"themeRose", &S::themeRose},
    {"themeCoffee", &S::themeCoffee}, {"themeArctic", &S::themeArctic},
    {"themeNeon", &S::themeNeon}, {"themeCherry", &S::themeCherry},
    {"themeBlackWhite", &S::themeBlackWhite}, {"selectCategory", &S::selectCategory},
    {"categoryLongPressHint", &S::categoryLongPressHint}, {"newCategory", &S::newCategory},
    {"categoryNameHint", &S::categoryNameHint}, {"add", &S::add}, {"cancel", &S::cancel},
    {"remove", &S::remove}, {"removeCategoryConfirm", &S::removeCategoryConfirm},
    {"categoryStudy", &S::categoryStudy}, {"categoryWork", &S::categoryWork},
    {"categoryExercise", &S::categoryExercise}, {"categoryReading", &S::categoryReading},
    {"categoryCoding", &S::categoryCoding}, {"categoryCreative", &S::categoryCreative},
    {"statistics", &S::statistics}, {"today", &S::today}, {"thisWeek", &S::thisWeek},
    {"allTime", &S::allTime}, {"streak", &S::streak}, {"days", &S::days},
    {"focusTime", &S::focusTime}, {"times", &S::times}, {"total", &S::total},
    {"todayLabel", &S::todayLabel}, {"allTimeLabel", &S::allTimeLabel},
    {"byCategory", &S::byCategory}, {"noCategoryData", &S::noCategoryData},
    {"monAbbr", &S::monAbbr}, {"tueAbbr", &S::tueAbbr}, {"wedAbbr", &S::wedAbbr},
    {"thuAbbr", &S::thuAbbr}, {"friAbbr", &S::friAbbr}, {"satAbbr", &S::satAbbr},
    {"sunAbbr", &S::sunAbbr}, {"achievements", &S::achievements},
    {"achievementUnlocked", &S::achievementUnlocked}, {"achieveFirstSteps", &S::achieveFirstSteps},
    {"achieveFirstStepsDesc", &S::achieveFirstStepsDesc}, {"achieveOnFire", &S::achieveOnFire},
    {"achieveOnFireDesc", &S::achieveOnFireDesc}, {"achieveUnstoppable", &S::achieveUnstoppable},
    {"achieveUnstoppableDesc", &S::achieveUnstoppableDesc}, {"achieveLegend", &S::achieveLegend},
    {"achieveLegendDesc", &S::achieveLegendDesc}, {"achieveFocused", &S::achieveFocused},
    {"achieveFocusedDesc", &S::achieveFocusedDesc}, {"achieveDedicated", &S::achieveDedicated},
    {"achieveDedicatedDesc", &S::achieveDedicatedDesc}, {"achieveMaster", &S::achieveMaster},
    {"achieveMasterDesc", &S::achieveMasterDesc}, {"achieveGoalCrusher", &S::achieveGoalCrusher},
    {"achieveGoalCrusherDesc", &S::achieveGoalCrusherDesc},
    {"achieveEarlyBird", &S::achieveEarlyBird}, {"achieveEarlyBirdDesc", &S::achieveEarlyBirdDesc},
    {"rateTitle", &S::rateTitle}, {"rateMessage", &S::rateMessage}, {"rateNow", &S::rateNow},
    {"rateLater", &S::rateLater}, {"rateNever", &S::rateNever},
    {"updateAvailable", &S::updateAvailable}, {"updateMessage", &S::updateMessage},
    {"updateNow", &S::updateNow}, {"selectDisplay", &S::selectDisplay},
    {"primaryDisplay", &S::primaryDisplay}, {"chooseLanguage", &S::chooseLanguage},
    {"notifyFocusComplete", &S::notifyFocusComplete}, {"notifyFocusCompleteBody", &S::notifyFocusCompleteBody},
    {"notifyBreakOver", &S::notifyBreakOver}, {"notifyBreakOverBody", &S::notifyBreakOverBody},
    {"savingWorksAgain", &S::savingWorksAgain}, {"settingsNotOpened", &S::settingsNotOpened},
    {"duringSleepOrLock", &S::duringSleepOrLock}, {"keepCounting", &S::keepCounting},
    {"pauseFocus", &S::pauseFocus}, {"pausedWhileAway", &S::pausedWhileAway},
    {"pressSpaceToResume", &S::pressSpaceToResume},
    {"syncFolder", &S::syncFolder}, {"syncOff", &S::syncOff},
    {"syncChooseAnotherFolder", &S::syncChooseAnotherFolder}, {"syncStop", &S::syncStop},
    {"syncFolderDialogTitle", &S::syncFolderDialogTitle},
    {"panelFocus", &S::panelFocus}, {"panelBreak", &S::panelBreak}, {"panelPaused", &S::panelPaused},
    {"panelStart", &S::panelStart}, {"panelPause", &S::panelPause}, {"panelResume", &S::panelResume},
    {"panelReset", &S::panelReset}, {"panelShowTimer", &S::panelShowTimer}, {"panelQuit", &S::panelQuit},
    {"notifyStartBreak", &S::notifyStartBreak}, {"notifyStartFocus", &S::notifyStartFocus},
    {"showInPanel", &S::showInPanel}, {"notifications", &S::notifications},
    {"settingOn", &S::settingOn}, {"settingOff", &S::settingOff},
};

// Kept in the order that namesFollowPositionsAndIds compares the English names and descriptions
// in; reordering these nine ids means reordering those expected lists too.
const char *const kAchievementIds[] = {"first_focus", "streak_3",   "streak_7",
                                       "streak_30",   "pomo_10",    "pomo_50",
                                       "pomo_100",    "daily_goal", "early_bird"};

// The runs of digits in a text, in order; a digit outside 0-9 (Arabic-Indic,
// Devanagari, full-width...) shows up as "?" so that it fails any comparison.
QStringList numbersIn(const QString &text)
{
    // runs holds the finished runs and run the one being read; for "a12b3" the result is {"12",
    // "3"}.
    QStringList runs;
    QString run;
    for (const QChar c : text) {
        // Only U+0030 to U+0039 pass through unchanged; any other character QChar::isDigit accepts
        // still extends the run, but as "?".
        const bool ascii = c >= u'0' && c <= u'9';
        if (ascii || c.isDigit()) {
            run += ascii ? c : QChar(u'?');
        } else if (!run.isEmpty()) {
            runs << run;
            run.clear();
        }
    }
    // Flushes a run that reaches the end of the text, such as the "1440" of "2560 × 1440".
    if (!run.isEmpty())
        runs << run;
    return runs;
}

} // namespace

// QTest runs the private slots in declaration order; a slot whose name ends in _data supplies rows
// to the slot of the same name without that suffix.
class L10nTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the stored setting, the system's preferred list in priority order, and the
    // code that must come out; both inputs are explicit so the result does not depend on the
    // machine.
    void resolvesTheInterfaceLanguage_data()
    {
        QTest::addColumn<std::optional<QString>>("setting");
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("expected");
        // none means no stored setting at all; like "auto", it defers to the preferred list.
        const std::optional<QString> none;
        const std::optional<QString> autoSetting = QStringLiteral("auto");
        // "sv-SE" is unsupported and skipped, so the next entry, "de-DE", decides.
        QTest::newRow("Swedish then German") << autoSetting << QStringList{"sv-SE", "de-DE"} << "de";
        // When no entry of the list is supported the fallback is "ar", not the first list entry or
        // English.
        QTest::newRow("Swedish alone") << autoSetting << QStringList{"sv-SE", "sv"} << "ar";
        QTest::newRow("French of Canada") << autoSetting << QStringList{"fr-CA"} << "fr";
        QTest::newRow("no preferred languages") << none << QStringList{} << "ar";
        QTest::newRow("system order kept") << none << QStringList{"ja-JP", "en-US"} << "ja";
        // Only the language part before the first "_" or "-" counts, whatever script or region
        // follows, so "zh_Hant_TW" gives "zh".
        QTest::newRow("script and POSIX forms")
            << none << QStringList{"zh_Hant_TW", "en"} << "zh";
        QTest::newRow("encoding suffix") << none << QStringList{"pt_PT.UTF-8"} << "pt";
        QTest::newRow("modifier suffix") << none << QStringList{"nl@euro"} << "nl";
        // The code is trimmed before and around the separator, so " tr -TR" still yields "tr".
        QTest::newRow("spaces about the code") << none << QStringList{" tr -TR"} << "tr";
        QTest::newRow("upper-case code") << none << QStringList{"KO"} << "ko";
        // A stored supported code wins over the whole preferred list.
        QTest::newRow("stored de beats the system")
            << std::optional<QString>(QStringLiteral("de")) << QStringList{"en-US", "ja"} << "de";
        // An empty stored string is treated like no setting and follows the list.
        QTest::newRow("empty setting follows the system")
            << std::optional<QString>(QString()) << QStringList{"it-IT"} << "it";
        // A stored code replaces the system's list, even when unsupported.
        QTest::newRow("stored unsupported code")
            << std::optional<QString>(QStringLiteral("sv")) << QStringList{"de"} << "ar";
    }
    // Compares the resolved code for one row with its expected value.
    void resolvesTheInterfaceLanguage()
    {
        QFETCH(std::optional<QString>, setting);
        QFETCH(QStringList, preferred);
        QFETCH(QString, expected);
        QCOMPARE(resolveLocale(setting, preferred), expected);
    }

    // With only nullopt the system's own list is read, so the exact code cannot be asserted; only
    // that it lies in supportedLanguages(), and that a stored "ja" wins on any machine.
    void systemLanguagesResolveToASupportedCatalogue()
    {
        const QString resolved = resolveLocale(std::nullopt);
        QVERIFY2(supportedLanguages().contains(resolved), qPrintable(resolved));
        QCOMPARE(resolveLocale(QStringLiteral("ja")), QStringLiteral("ja"));
    }

    // locale is what is asked for and code what localeName() must report; the last two rows show
    // region and script variants falling back to the base language, so "zh-Hant-TW" gets the same
    // text as "zh".
    void catalogueIsChosenByLanguageCode_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("chooseLanguage");
        QTest::newRow("ar") << "ar" << "ar" << "اختر لغتك";
        QTest::newRow("de") << "de" << "de" << "Wähle deine Sprache";
        QTest::newRow("en") << "en" << "en" << "Choose Your Language";
        QTest::newRow("es") << "es" << "es" << "Elige tu Idioma";
        QTest::newRow("fr") << "fr" << "fr" << "Choisissez votre Langue";
        QTest::newRow("hi") << "hi" << "hi" << "अपनी भाषा चुनें";
        QTest::newRow("it") << "it" << "it" << "Scegli la tua Lingua";
        QTest::newRow("ja") << "ja" << "ja" << "言語を選択";
        QTest::newRow("ko") << "ko" << "ko" << "언어를 선택하세요";
        QTest::newRow("nl") << "nl" << "nl" << "Kies je Taal";
        QTest::newRow("pl") << "pl" << "pl" << "Wybierz swój Język";
        QTest::newRow("pt") << "pt" << "pt" << "Escolha seu Idioma";
        QTest::newRow("ru") << "ru" << "ru" << "Выберите язык";
        QTest::newRow("tr") << "tr" << "tr" << "Dilinizi Seçin";
        QTest::newRow("zh") << "zh" << "zh" << "选择语言";
        QTest::newRow("Portuguese of Portugal") << "pt_PT" << "pt" << "Escolha seu Idioma";
        QTest::newRow("traditional Chinese") << "zh-Hant-TW" << "zh" << "选择语言";
    }
    void catalogueIsChosenByLanguageCode()
    {
        QFETCH(QString, locale);
        QFETCH(QString, code);
        QFETCH(QString, chooseLanguage);
        const SDelegate delegate;
        QVERIFY(delegate.isSupported(locale));
        // load hands back a reference that the next lines compare by value and by address.
        const S &s = delegate.load(locale);
        QCOMPARE(s.localeName(), code);
        QCOMPARE(s.chooseLanguage(), chooseLanguage);
        // Compares addresses, so lookupS must return the same object that load gave for this
        // locale, not an equal copy.
        QCOMPARE(&lookupS(locale), &s);
        // Two freshly made delegates must not ask for a reload.
        QVERIFY(!delegate.shouldReload(SDelegate()));
    }

    // Locales that isSupported must reject: a region variant of an unsupported language, the empty
    // string, and "iw".
    void unsupportedLanguageFailsNamingTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("Swedish of Sweden") << "sv_SE";
        QTest::newRow("empty") << "";
        QTest::newRow("withdrawn Hebrew code") << "iw";
    }
    void unsupportedLanguageFailsNamingTheLocale()
    {
        QFETCH(QString, locale);
        QVERIFY(!SDelegate().isSupported(locale));
        // %1 takes the locale verbatim, so the empty row expects a pair of quotes with nothing
        // between them.
        const QString start =
            QStringLiteral("S.delegate failed to load unsupported locale \"%1\".").arg(locale);
        // lookupS must throw UnsupportedLocaleError; reaching QFAIL means it returned, and an
        // exception of any other type escapes the catch and fails the test.
        try {
            lookupS(locale);
            QFAIL("an unsupported locale was loaded");
        } catch (const UnsupportedLocaleError &e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.startsWith(start), qPrintable(message));
            // More than 20 characters past the fixed start show that the message goes on to
            // explain itself after naming the locale.
            QVERIFY2(message.size() > start.size() + 20, "the explanation is missing");
        }
    }

    // For each language and each plain key the text must be non-empty, have no leading or trailing
    // white space and hold no unfilled "%" or "{" placeholder.
    void everyCatalogueHasEveryText()
    {
        // The fifteen keys whose English texts are in capitals; their texts must equal their own
        // upper-case form.
        const QSet<QString> upperCase{"breakTime",   "thisWeek",    "allTime",     "byCategory",
                                      "themeMidnight", "themeOcean", "themeForest", "themeSunset",
                                      "themeLavender", "themeRose",  "themeCoffee", "themeArctic",
                                      "themeNeon",   "themeCherry", "themeBlackWhite"};
        for (const QString &code : supportedLanguages()) {
            const S &s = lookupS(code);
            for (const PlainKey &key : kPlainKeys) {
                // Calls the key's member on this language's object through the stored pointer.
                const QString text = (s.*key.text)();
                const QString where = code + QLatin1Char(' ') + QLatin1String(key.name);
                QVERIFY2(!text.isEmpty(), qPrintable(where));
                QVERIFY2(text.trimmed() == text, qPrintable(where + ": stray white space"));
                QVERIFY2(!text.contains(u'%') && !text.contains(u'{'),
                         qPrintable(where + ": placeholder left: " + text));
                // Latin and Cyrillic keep the English upper-case labels; other
                // scripts have no case and pass unchanged.
                if (upperCase.contains(QLatin1String(key.name)))
                    QVERIFY2(text.toUpper() == text, qPrintable(where + ": " + text));
            }
            // The save-failure text must embed the reason verbatim, add more than five characters
            // around it and leave no "%" behind.
            const QString reason = QStringLiteral("No space left on device");
            const QString saveFailed = s.cannotSaveProgress(reason);
            QVERIFY2(saveFailed.contains(reason) && saveFailed.size() > reason.size() + 5 && !saveFailed.contains(u'%'),
                     qPrintable(code + ": " + saveFailed));
        }
    }

    // Under locale grouping 1234567 would read "1,234,567", which numbersIn splits into three
    // runs, so each text must print its numbers as plain ASCII digits with no separators. Ranges
    // expect the lower bound "1" too, since it appears in the text itself, and "18:42" yields two
    // runs.
    void parameterisedTextsShowTheirNumbers()
    {
        for (const QString &code : supportedLanguages()) {
            const S &s = lookupS(code);
            // Large values would show grouping separators if formatted by locale.
            QList<std::tuple<QString, QString, QStringList>> cases{
                {"nMin", s.nMin(1234567), {"1234567"}},
                {"nSessions", s.nSessions(4), {"4"}},
                {"nTimes", s.nTimes(12345), {"12345"}},
                {"customRange", s.customRange(50), {"1", "50"}},
                {"customMinRange", s.customMinRange(180), {"1", "180"}},
                {"durationHM", s.durationHM(25, 7), {"25", "7"}},
                {"durationM", s.durationM(59), {"59"}},
                {"displayN", s.displayN(2), {"2"}},
                {"displayResolution", s.displayResolution(2560, 1440), {"2560", "1440"}},
                {"panelTimeLeft", s.panelTimeLeft(QStringLiteral("18:42")), {"18", "42"}},
            };
            // Descriptions that carry their threshold as a number.
            const QList<QPair<QString, QString>> thresholds{
                {"streak_3", "3"}, {"streak_7", "7"},   {"streak_30", "30"}, {"pomo_10", "10"},
                {"pomo_50", "50"}, {"pomo_100", "100"}, {"early_bird", "7"}};
            // first_focus and daily_goal are left out because their descriptions carry no number;
            // early_bird's threshold is 7.
            for (const auto &[id, number] : thresholds)
                cases.append({id, L10nHelper::achievementDescription(s, id), {number}});
            // The failure message names the language, the key and the text that failed.
            for (const auto &[key, text, numbers] : cases)
                QVERIFY2(numbersIn(text) == numbers, qPrintable(code + ' ' + key + ": " + text));
            // Beyond its digits, the resolution must read exactly "2560 × 1440", with spaces
            // around the sign, in every language.
            QCOMPARE(s.displayResolution(2560, 1440), QStringLiteral("2560 × 1440"));
        }
    }

    // Each language's hints must split on two spaces, a bullet and two spaces into exactly four
    // parts; part 0 is not checked, and parts 1 to 3 must open with R, F and M in that order.
    void keyboardHintsKeepTheKeyLetters()
    {
        // Static so the pattern is compiled once; it takes the letter, an optional space, an ASCII
        // or full-width colon, an optional space, then any non-space, so "R: Reset" captures "R".
        static const QRegularExpression keyLetter(QStringLiteral("^([RFM]) ?[:：] ?\\S"));
        for (const QString &code : supportedLanguages()) {
            const QStringList parts = lookupS(code).keyboardHints().split(QStringLiteral("  •  "));
            QCOMPARE(parts.size(), 4);
            QString letters;
            for (qsizetype i = 1; i < parts.size(); ++i) {
                const QRegularExpressionMatch m = keyLetter.match(parts.at(i));
                QVERIFY2(m.hasMatch(), qPrintable(code + ": " + parts.at(i)));
                letters += m.captured(1);
            }
            QCOMPARE(letters, QStringLiteral("RFM"));
        }
        QCOMPARE(lookupS("en").keyboardHints(),
                 QStringLiteral("Space: Start/Stop  •  R: Reset  •  F: Fullscreen  •  M: Monitor"));
    }

    // Seconds are truncated, hours appear only from one hour on and are not wrapped at 24, and a
    // negative count shows as "0m".
    void formatsDurations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing") << "en" << qint64(0) << "0m";
        QTest::newRow("seconds are dropped") << "en" << qint64(59999) << "0m";
        QTest::newRow("just under an hour") << "en" << qint64(3599999) << "59m";
        QTest::newRow("one hour") << "en" << qint64(3600000) << "1h 0m";
        QTest::newRow("an hour and a half") << "en" << qint64(5400000) << "1h 30m";
        // 90061000 ms is 90061 s, which is 25 h, 1 min and 1 s; the second is dropped, giving "25h
        // 1m".
        QTest::newRow("past a day") << "en" << qint64(90061000) << "25h 1m";
        // 9000000000000000 / 3600000 is 2500000000 hours, above the 32-bit int maximum of
        // 2147483647, so hours must be counted in 64 bits.
        QTest::newRow("beyond int hours") << "en" << qint64(9000000000000000) << "2500000000h 0m";
        QTest::newRow("negative") << "en" << qint64(-60000) << "0m";
        QTest::newRow("Japanese") << "ja" << qint64(5400000) << "1時間30分";
        QTest::newRow("Arabic") << "ar" << qint64(5400000) << "1س 30د";
        QTest::newRow("Hindi minutes") << "hi" << qint64(2700000) << "45मि";
    }
    void formatsDurations()
    {
        QFETCH(QString, language);
        QFETCH(qint64, milliseconds);
        QFETCH(QString, expected);
        QCOMPARE(L10nHelper::formatDuration(lookupS(language), milliseconds), expected);
    }

    // Day 1 is Monday and 7 Sunday; 0, 8 and -1 must give an empty string rather than wrap around.
    void abbreviatesWeekdaysFromMonday_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("week");
        QTest::newRow("en") << "en" << QStringList{"M", "T", "W", "T", "F", "S", "S"};
        QTest::newRow("ja") << "ja" << QStringList{"月", "火", "水", "木", "金", "土", "日"};
        QTest::newRow("tr") << "tr" << QStringList{"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pz"};
    }
    void abbreviatesWeekdaysFromMonday()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, week);
        const S &s = lookupS(language);
        QStringList shown;
        for (int day = 1; day <= 7; ++day)
            shown << L10nHelper::dayAbbr(s, day);
        QCOMPARE(shown, week);
        QCOMPARE(L10nHelper::dayAbbr(s, 0), QString());
        QCOMPARE(L10nHelper::dayAbbr(s, 8), QString());
        QCOMPARE(L10nHelper::dayAbbr(s, -1), QString());
    }

    // Only an exact built-in id is translated; a different case, trailing white space or any user
    // name comes back unchanged, whatever the script or language.
    void namesCategories_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("built-in in German") << "de" << "Work" << "Arbeit";
        QTest::newRow("built-in in Japanese") << "ja" << "Creative" << "クリエイティブ";
        QTest::newRow("case matters") << "en" << "study" << "study";
        QTest::newRow("user category") << "de" << "Piano" << "Piano";
        QTest::newRow("white space matters") << "de" << "Work " << "Work ";
        QTest::newRow("user category in Arabic") << "ar" << "Клавир" << "Клавир";
    }
    void namesCategories()
    {
        QFETCH(QString, language);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QCOMPARE(L10nHelper::categoryName(lookupS(language), id), expected);
    }

    // Names are looked up by position or id: a slip shows as two entries
    // sharing a name in some language, or as a name out of order.
    void namesFollowPositionsAndIds()
    {
        // The six built-in category ids, in the order of the German names compared below.
        const QStringList categories{"Study", "Work", "Exercise", "Reading", "Coding", "Creative"};
        for (const QString &code : supportedLanguages()) {
            const S &s = lookupS(code);
            QSet<QString> themes, names, descriptions, categoryNames;
            // Themes are read by positions 0 to 10; collecting every name into a QSet means two
            // positions, ids or descriptions sharing a text shrink the set below its count.
            for (int i = 0; i <= 10; ++i)
                themes << L10nHelper::themeName(s, static_cast<AppThemeType>(i));
            for (const char *id : kAchievementIds) {
                names << L10nHelper::achievementName(s, QLatin1String(id));
                descriptions << L10nHelper::achievementDescription(s, QLatin1String(id));
            }
            for (const QString &id : categories)
                categoryNames << L10nHelper::categoryName(s, id);
            // 11 themes, 9 achievements and 6 categories are expected, so each set must keep all
            // its entries distinct.
            QVERIFY2(themes.size() == 11, qPrintable(code));
            QVERIFY2(names.size() == 9, qPrintable(code));
            QVERIFY2(descriptions.size() == 9, qPrintable(code));
            QVERIFY2(categoryNames.size() == 6, qPrintable(code));
        }
        // The order of positions and ids, read in English (categories in German,
        // where names and ids differ).
        const S &en = lookupS("en");
        QStringList themes, names, descriptions, categoryNames;
        // Goes one position past the eleven themes to pin what position 11 shows.
        for (int i = 0; i <= 11; ++i)
            themes << L10nHelper::themeName(en, static_cast<AppThemeType>(i));
        for (const char *id : kAchievementIds) {
            names << L10nHelper::achievementName(en, QLatin1String(id));
            descriptions << L10nHelper::achievementDescription(en, QLatin1String(id));
        }
        for (const QString &id : categories)
            categoryNames << L10nHelper::categoryName(lookupS("de"), id);
        // Position 11 is past the list and is drawn as blackWhite.
        QCOMPARE(themes, (QStringList{"MIDNIGHT", "OCEAN", "FOREST", "SUNSET", "LAVENDER", "ROSE",
                                      "COFFEE", "ARCTIC", "NEON", "CHERRY", "BLACK WHITE",
                                      "BLACK WHITE"}));
        QCOMPARE(names, (QStringList{"First Steps", "On Fire", "Unstoppable", "Legend", "Focused",
                                     "Dedicated", "Master", "Goal Crusher", "Early Bird"}));
        QCOMPARE(descriptions,
                 (QStringList{"Complete your first focus session", "3 day streak", "7 day streak",
                              "30 day streak", "Complete 10 focus sessions",
                              "Complete 50 focus sessions", "Complete 100 focus sessions",
                              "Hit your daily goal", "Start focusing before 7 AM"}));
        QCOMPARE(categoryNames, (QStringList{"Lernen", "Arbeit", "Sport", "Lesen", "Programmieren",
                                             "Kreativ"}));
        // An id without a name comes back as given, and ids are case-sensitive, so "Early_Bird" is
        // not "early_bird".
        QCOMPARE(L10nHelper::achievementName(en, "pomo_1000"), QStringLiteral("pomo_1000"));
        QCOMPARE(L10nHelper::achievementDescription(en, "Early_Bird"), QStringLiteral("Early_Bird"));
        // nTimes has no singular form; the English text for 1 is pinned as "1 times".
        QCOMPARE(en.nTimes(1), QStringLiteral("1 times"));
    }

    // Among all supported codes only "ar" may report RightToLeft.
    void onlyArabicIsRightToLeft()
    {
        for (const QString &code : supportedLanguages()) {
            const Qt::LayoutDirection expected =
                code == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight;
            QVERIFY2(lookupS(code).textDirection() == expected, qPrintable(code));
        }
    }

    // S::of must follow the widget's effective locale, which the child inherits from its window
    // until it gets its own; Austrian German gives "de" and Egyptian Arabic gives "ar".
    void widgetsReadTheCatalogueOfTheirWindow()
    {
        QWidget window;
        auto *child = new QWidget(&window);
        window.setLocale(QLocale(QLocale::German, QLocale::Austria));
        QCOMPARE(S::of(child).localeName(), QStringLiteral("de"));
        window.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
        QCOMPARE(S::of(child).localeName(), QStringLiteral("ar"));
        QCOMPARE(S::of(child).textDirection(), Qt::RightToLeft);
        // A widget outside any supported language falls back to the system's.
        child->setLocale(QLocale(QLocale::Swedish));
        QCOMPARE(S::of(child).localeName(), resolveLocale(std::nullopt));
        QCOMPARE(S::of(nullptr).localeName(), resolveLocale(std::nullopt));
    }
};

// Creates the application object the QWidget test needs and runs every slot; the .moc include is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(L10nTest)
#include "test_l10n.moc"
