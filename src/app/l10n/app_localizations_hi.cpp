/*
 * Supplies the Hindi text for the app: SHi overrides the string-returning methods of S with
 * literals that are mostly in Devanagari, filling %1/%2 markers through QString::arg where a
 * method takes a value, and sHi hands out one shared instance. The class has no fields, so each
 * call only builds a new QString and calls may come in any order. Unlike the French catalogue, no
 * method here branches on a count: words such as मिनट, सेकंड and दिन are used in one form for
 * every number.
 */
#include "l10n/app_localizations_languages.h"

// Hindi.
class SHi final : public S {
public:
    // Gives the short language code; the text below keeps Latin letters only for key names and the
    // app's name.
    QString localeName() const override { return QStringLiteral("hi"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("ब्रेक"); }
    QString dayStreak() const override { return QStringLiteral("दिन लगातार"); }
    // The key letters R, F and M stay in Latin script because they name keyboard keys, while the
    // space bar is written out in Hindi. The layout, with a bullet between two double spaces,
    // matches the French hint.
    QString keyboardHints() const override { return QStringLiteral("स्पेस: शुरू/रोकें  •  R: रीसेट  •  F: फ़ुलस्क्रीन  •  M: मॉनिटर"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("सेटिंग्स"); }
    QString focusDuration() const override { return QStringLiteral("फ़ोकस अवधि"); }
    QString breakDuration() const override { return QStringLiteral("ब्रेक अवधि"); }
    QString longBreakDuration() const override { return QStringLiteral("लंबा ब्रेक"); }
    QString longBreakInterval() const override { return QStringLiteral("लंबा ब्रेक हर"); }
    QString dailyGoal() const override { return QStringLiteral("दैनिक लक्ष्य"); }
    QString dailyGoalTimes() const override { return QStringLiteral("दैनिक लक्ष्य (बार)"); }
    QString theme() const override { return QStringLiteral("थीम"); }
    QString language() const override { return QStringLiteral("भाषा"); }
    // nMin(25) gives "25 मिनट"; nMin, nSessions and nTimes use one wording for every n, including
    // 0 and negative values.
    QString nMin(int n) const override { return QStringLiteral("%1 मिनट").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 सत्र").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 बार").arg(n); }
    QString set() const override { return QStringLiteral("सेट करें"); }
    // The lower bound 1 is fixed in the literal and only max is filled in, so customRange(60)
    // gives "कस्टम (1-60)".
    QString customRange(int max) const override { return QStringLiteral("कस्टम (1-%1)").arg(max); }
    QString customMinRange(int max) const override
    {
        // customMinRange(120) gives "कस्टम (1-120 मिनट)", with the minute word inside the
        // parentheses.
        return QStringLiteral("कस्टम (1-%1 मिनट)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("थीम चुनें"); }
    // Devanagari has no capital letters, so theme names are returned as ordinary words, whereas
    // the French catalogue returns its theme names in upper case.
    QString themeMidnight() const override { return QStringLiteral("आधी रात"); }
    QString themeOcean() const override { return QStringLiteral("महासागर"); }
    QString themeForest() const override { return QStringLiteral("जंगल"); }
    QString themeSunset() const override { return QStringLiteral("सूर्यास्त"); }
    QString themeLavender() const override { return QStringLiteral("लैवेंडर"); }
    QString themeRose() const override { return QStringLiteral("गुलाब"); }
    QString themeCoffee() const override { return QStringLiteral("कॉफ़ी"); }
    QString themeArctic() const override { return QStringLiteral("आर्कटिक"); }
    QString themeNeon() const override { return QStringLiteral("नियॉन"); }
    QString themeCherry() const override { return QStringLiteral("चेरी"); }
    QString themeBlackWhite() const override { return QStringLiteral("श्वेत-श्याम"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("श्रेणी चुनें"); }
    // Full sentence with no final danda, like the other hint and label texts in this class.
    QString categoryLongPressHint() const override { return QStringLiteral("किसी श्रेणी को हटाने के लिए उसे देर तक दबाएँ"); }
    QString newCategory() const override { return QStringLiteral("नई श्रेणी"); }
    QString categoryNameHint() const override { return QStringLiteral("श्रेणी का नाम"); }
    QString add() const override { return QStringLiteral("जोड़ें"); }
    QString cancel() const override { return QStringLiteral("रद्द करें"); }
    QString remove() const override { return QStringLiteral("हटाएँ"); }
    // A question ending with an ASCII question mark and no space before it, unlike the French
    // version.
    QString removeCategoryConfirm() const override { return QStringLiteral("यह श्रेणी हटाएँ?"); }
    QString categoryStudy() const override { return QStringLiteral("अध्ययन"); }
    QString categoryWork() const override { return QStringLiteral("काम"); }
    QString categoryExercise() const override { return QStringLiteral("व्यायाम"); }
    QString categoryReading() const override { return QStringLiteral("पढ़ना"); }
    QString categoryCoding() const override { return QStringLiteral("कोडिंग"); }
    QString categoryCreative() const override { return QStringLiteral("रचनात्मक"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("आँकड़े"); }
    // today() and todayLabel() return the same text here, as do allTime() and allTimeLabel(); they
    // remain separate overrides, and the French catalogue gives each pair different text.
    QString today() const override { return QStringLiteral("आज"); }
    // thisWeek and byCategory are ordinary Devanagari words, since the script has no upper-case
    // forms like the French headings.
    QString thisWeek() const override { return QStringLiteral("इस सप्ताह"); }
    QString allTime() const override { return QStringLiteral("अब तक"); }
    QString streak() const override { return QStringLiteral("लगातार दिन"); }
    QString days() const override { return QStringLiteral("दिन"); }
    QString focusTime() const override { return QStringLiteral("फ़ोकस समय"); }
    QString times() const override { return QStringLiteral("बार"); }
    QString total() const override { return QStringLiteral("कुल"); }
    QString todayLabel() const override { return QStringLiteral("आज"); }
    QString allTimeLabel() const override { return QStringLiteral("अब तक"); }
    QString byCategory() const override { return QStringLiteral("श्रेणी के अनुसार"); }
    QString noCategoryData() const override { return QStringLiteral("अभी तक कोई श्रेणी डेटा नहीं"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // Chained arg calls put hours in %1 and then minutes in %2. Each number is followed
        // directly by a short unit with no space, and minutes are not padded, so durationHM(1, 5)
        // gives "1घं 5मि". hours is qint64, so a large total reaches the text without narrowing to
        // int.
        return QStringLiteral("%1घं %2मि").arg(hours).arg(minutes);
    }
    // durationM(45) gives "45मि", using the same short minute unit as durationHM.
    QString durationM(int minutes) const override { return QStringLiteral("%1मि").arg(minutes); }
    // All seven weekday labels are different from one another, unlike the French set, where
    // Tuesday and Wednesday share "M"; most are two characters and Saturday and Sunday are one.
    QString monAbbr() const override { return QStringLiteral("सो"); }
    QString tueAbbr() const override { return QStringLiteral("मं"); }
    QString wedAbbr() const override { return QStringLiteral("बु"); }
    QString thuAbbr() const override { return QStringLiteral("गु"); }
    QString friAbbr() const override { return QStringLiteral("शु"); }
    QString satAbbr() const override { return QStringLiteral("श"); }
    QString sunAbbr() const override { return QStringLiteral("र"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("उपलब्धियाँ"); }
    QString achievementUnlocked() const override { return QStringLiteral("उपलब्धि अनलॉक हुई!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("पहला क़दम"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("अपना पहला फ़ोकस सत्र पूरा करें"); }
    QString achieveOnFire() const override { return QStringLiteral("जोश में"); }
    // Streak lengths 3, 7 and 30 and the session counts 10, 50 and 100 are written into the
    // literals rather than passed in.
    QString achieveOnFireDesc() const override { return QStringLiteral("लगातार 3 दिन"); }
    QString achieveUnstoppable() const override { return QStringLiteral("अजेय"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("लगातार 7 दिन"); }
    QString achieveLegend() const override { return QStringLiteral("दिग्गज"); }
    QString achieveLegendDesc() const override { return QStringLiteral("लगातार 30 दिन"); }
    QString achieveFocused() const override { return QStringLiteral("एकाग्र"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("10 फ़ोकस सत्र पूरे करें"); }
    QString achieveDedicated() const override { return QStringLiteral("समर्पित"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("50 फ़ोकस सत्र पूरे करें"); }
    QString achieveMaster() const override { return QStringLiteral("महारथी"); }
    QString achieveMasterDesc() const override { return QStringLiteral("100 फ़ोकस सत्र पूरे करें"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("लक्ष्य विजेता"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("अपना दैनिक लक्ष्य पूरा करें"); }
    QString achieveEarlyBird() const override { return QStringLiteral("सुबह का पंछी"); }
    // The hour is fixed in the literal as 7 बजे, with सुबह marking it as morning.
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("सुबह 7 बजे से पहले फ़ोकस शुरू करें"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("BorritTimer पसंद है?"); }
    // Two sentences in one literal: the first ends with the danda । and the second with an
    // exclamation mark.
    QString rateMessage() const override { return QStringLiteral("अगर आपको ऐप पसंद है, तो कृपया एक पल निकालकर इसे रेटिंग दें। आपकी राय से हमें बहुत मदद मिलती है!"); }
    QString rateNow() const override { return QStringLiteral("अभी रेटिंग दें"); }
    QString rateLater() const override { return QStringLiteral("बाद में"); }
    QString rateNever() const override { return QStringLiteral("नहीं, धन्यवाद"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("अपडेट उपलब्ध है"); }
    QString updateMessage() const override { return QStringLiteral("आपके लिए एक नया संस्करण तैयार है!"); }
    QString updateNow() const override { return QStringLiteral("अपडेट करें"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("डिस्प्ले चुनें"); }
    QString primaryDisplay() const override { return QStringLiteral("मुख्य डिस्प्ले"); }
    // displayN(2) gives "डिस्प्ले 2"; the number is printed as passed.
    QString displayN(int n) const override { return QStringLiteral("डिस्प्ले %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // Same layout as the French version, e.g. displayResolution(2560, 1440) gives "2560 ×
        // 1440" with the U+00D7 sign.
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("अपनी भाषा चुनें"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("फ़ोकस सत्र पूरा हुआ"); }
    // Bodies end with a danda or a question mark, while titles such as notifyBreakOver have no
    // final punctuation.
    QString notifyFocusCompleteBody() const override { return QStringLiteral("अब ब्रेक का समय है।"); }
    QString notifyBreakOver() const override { return QStringLiteral("ब्रेक समाप्त"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("फिर से फ़ोकस करने के लिए तैयार हैं?"); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("बंद करें"); }
    QString fullScreen() const override { return QStringLiteral("पूर्ण स्क्रीन"); }
    QString exitFullScreen() const override { return QStringLiteral("पूर्ण स्क्रीन से बाहर निकलें"); }
    QString noSound() const override { return QStringLiteral("कोई ध्वनि नहीं"); }
    QString addSound() const override { return QStringLiteral("ध्वनि जोड़ें"); }
    QString volume() const override { return QStringLiteral("वॉल्यूम"); }
    QString soundRain() const override { return QStringLiteral("बारिश"); }
    QString soundOceanWaves() const override { return QStringLiteral("समुद्र की लहरें"); }
    QString soundForestBirds() const override { return QStringLiteral("जंगल के पक्षी"); }
    QString soundFireplace() const override { return QStringLiteral("अंगीठी"); }
    QString soundWind() const override { return QStringLiteral("हवा"); }
    QString soundNightCrickets() const override { return QStringLiteral("रात के झींगुर"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason is placed after the colon unchanged; one arg call replaces %1 and its result is
        // not scanned again, so any % sign inside reason stays as written.
        return QStringLiteral("आपकी प्रगति सहेजी नहीं जा सकती: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("सहेजना फिर से काम कर रहा है"); }
    QString settingsNotOpened() const override
    {
        // Takes no argument, so the cause of the failure does not appear in this message, unlike
        // cannotSaveProgress.
        return QStringLiteral("आपकी सेटिंग्स फ़ाइल खोली नहीं जा सकी, इसलिए इस सत्र में किए गए बदलाव सहेजे नहीं जाएँगे।");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("स्लीप या स्क्रीन लॉक के दौरान"); }
    QString keepCounting() const override { return QStringLiteral("गिनती जारी रखें"); }
    QString pauseFocus() const override { return QStringLiteral("फ़ोकस रोकें"); }
    QString pausedWhileAway() const override { return QStringLiteral("आपकी अनुपस्थिति में फ़ोकस रोक दिया गया"); }
    QString pressSpaceToResume() const override { return QStringLiteral("फिर से शुरू करने के लिए स्पेस दबाएँ"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("फ़ोकस, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("ब्रेक"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // One literal for every count, with no singular/plural branch: timeLeft(1, 1) gives "1
        // मिनट 1 सेकंड बाकी" and timeLeft(0, 30) gives "0 मिनट 30 सेकंड बाकी". Chained arg puts
        // minutes in %1 and seconds in %2; the arguments are ints, so the first call's digits
        // can't be mistaken for a marker.
        return QStringLiteral("%1 मिनट %2 सेकंड बाकी").arg(minutes).arg(seconds);
    }
    // The state comes first, followed by a comma and the text passed in, the reverse of the French
    // order, which appends the state.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("रुका हुआ, %1").arg(timeLeft); }
    // बंद is also the text of animationsOff, syncOff, settingOff and panel-free off labels, so
    // these methods can't be told apart by their output.
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("बंद, %1").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("शुरू करें"); }
    QString actionPause() const override { return QStringLiteral("रोकें"); }
    QString actionReset() const override { return QStringLiteral("रीसेट करें"); }
    QString actionSkipBreak() const override { return QStringLiteral("ब्रेक छोड़ें"); }
    QString streakChipName(int days) const override
    {
        // One form for every count, with the number between लगातार and दिन: streakChipName(1)
        // gives "आँकड़े, लगातार 1 दिन" and 30 gives "आँकड़े, लगातार 30 दिन".
        return QStringLiteral("आँकड़े, लगातार %1 दिन").arg(days);
    }
    // An ordinary colon with a space after it and none before it, so no no-break space is needed
    // as it is in French.
    QString categoryChipName(const QString &category) const override { return QStringLiteral("श्रेणी: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("ऐनिमेशन"); }
    // Reads as "according to the system" rather than only the word for system.
    QString animationsSystem() const override { return QStringLiteral("सिस्टम के अनुसार"); }
    // animationsOn and animationsOff return the same two words as settingOn and settingOff, चालू
    // and बंद.
    QString animationsOn() const override { return QStringLiteral("चालू"); }
    QString animationsOff() const override { return QStringLiteral("बंद"); }
    QString syncFolder() const override { return QStringLiteral("सिंक फ़ोल्डर"); }
    QString syncOff() const override { return QStringLiteral("बंद"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("दूसरा फ़ोल्डर चुनें"); }
    QString syncStop() const override { return QStringLiteral("सिंक करना बंद करें"); }
    // Full instruction used as a dialog title rather than a short label.
    QString syncFolderDialogTitle() const override { return QStringLiteral("वह फ़ोल्डर चुनें जिसे आपकी सिंक सेवा साझा करती है"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("फ़ोकस"); }
    QString panelBreak() const override { return QStringLiteral("ब्रेक"); }
    // The time comes first and बाकी after it, so panelTimeLeft("12:00") gives "12:00 बाकी", the
    // reverse of the French order.
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("%1 बाकी").arg(time); }
    QString panelPaused() const override { return QStringLiteral("रुका हुआ"); }
    // panelStart, panelPause and panelReset match actionStart, actionPause and actionReset word
    // for word but are separate overrides, so one group can be reworded without changing the
    // other.
    QString panelStart() const override { return QStringLiteral("शुरू करें"); }
    QString panelPause() const override { return QStringLiteral("रोकें"); }
    QString panelResume() const override { return QStringLiteral("फिर से शुरू करें"); }
    QString panelReset() const override { return QStringLiteral("रीसेट करें"); }
    QString panelShowTimer() const override { return QStringLiteral("टाइमर दिखाएँ"); }
    QString panelQuit() const override { return QStringLiteral("बाहर निकलें"); }
    // The notification buttons use the polite imperative करें, like the other actions in this
    // class.
    QString notifyStartBreak() const override { return QStringLiteral("ब्रेक शुरू करें"); }
    QString notifyStartFocus() const override { return QStringLiteral("फ़ोकस शुरू करें"); }
    QString showInPanel() const override { return QStringLiteral("पैनल में दिखाएँ"); }
    QString notifications() const override { return QStringLiteral("सूचनाएँ"); }
    QString settingOn() const override { return QStringLiteral("चालू"); }
    QString settingOff() const override { return QStringLiteral("बंद"); }
};

// Returns the Hindi catalogue as the base type S, so callers reach it only through the virtual
// methods.
const S &sHi()
{
    // A function-local static is built on the first call, once even if threads reach this line
    // together (a C++11 rule), and lasts until static destruction at program exit, so the returned
    // reference stays valid until then.
    static const SHi catalogue;
    return catalogue;
}
