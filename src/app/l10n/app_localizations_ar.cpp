/*
 * Holds the Arabic text for every user-facing string that the S interface asks for. SAr overrides
 * each S method and returns either fixed text or a pattern whose %1 and %2 placeholders are filled
 * through QString::arg. Counted phrases in timeLeft and streakChipName go through arabicCount,
 * which picks the Arabic noun form from the number. sAr hands out one shared SAr, built on its
 * first call. SAr has no fields and every method is const, so its methods can be called in any
 * order and from any number of places.
 */
#include "l10n/app_localizations_languages.h"

// Arabic.
namespace {
// A count with its noun: one, two, a few (3-10), many (11-99) and the rest,
// by the last two digits.
QString arabicCount(int n, const char16_t *one, const char16_t *two, const char16_t *few, const char16_t *many)
{
    // Only the last two digits decide between few and many. For example, 103 gives r = 3 and 111
    // gives r = 11. For a negative n, C++ % gives a remainder between -99 and 0, so r never lands
    // in 3..10 and the many form is used.
    const int r = n % 100;
    // The one and two checks test the whole n, not r, so 101 and 102 fall through to the last
    // line, where r is 1 or 2 and the many form is used. The one and two texts are returned as
    // they stand, so they carry no digits.
    if (n == 1)
        return QString::fromUtf16(one);
    if (n == 2)
        return QString::fromUtf16(two);
    // The few and many patterns each carry a %1, which arg fills with the decimal digits of n.
    // Traces: n = 5 gives r = 5 and the few form; n = 25 gives r = 25 and the many form; n = 0
    // gives r = 0 and the many form; n = 110 gives r = 10 and the few form.
    return QString::fromUtf16(r >= 3 && r <= 10 ? few : many).arg(n);
}
} // namespace

// Every method is marked override and the class is final, so a signature that drifts from S fails
// to compile rather than silently adding a new method. The class holds no data members, so any two
// instances behave alike.
class SAr final : public S {
public:
    // Gives the two-letter language tag for this catalogue as plain text, with no region part.
    QString localeName() const override { return QStringLiteral("ar"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("وقت الراحة"); }
    QString dayStreak() const override { return QStringLiteral("أيام متتالية"); }
    // All hints sit in one string, separated by a bullet with two spaces on each side. The key
    // letters R, F and M stay as Latin letters inside the Arabic text.
    QString keyboardHints() const override { return QStringLiteral("مسافة: تشغيل/إيقاف  •  R: إعادة ضبط  •  F: ملء الشاشة  •  M: اختيار الشاشة"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("الإعدادات"); }
    QString focusDuration() const override { return QStringLiteral("مدة التركيز"); }
    QString breakDuration() const override { return QStringLiteral("مدة الاستراحة"); }
    QString longBreakDuration() const override { return QStringLiteral("استراحة طويلة"); }
    QString longBreakInterval() const override { return QStringLiteral("استراحة طويلة كل"); }
    QString dailyGoal() const override { return QStringLiteral("الهدف اليومي"); }
    QString dailyGoalTimes() const override { return QStringLiteral("الهدف اليومي (مرات)"); }
    QString theme() const override { return QStringLiteral("السمة"); }
    QString language() const override { return QStringLiteral("اللغة"); }
    // nMin, nSessions and nTimes put n in front of one fixed noun form, whatever n is. For
    // example, nMin(25) gives "25 دقيقة". Only timeLeft and streakChipName change the noun with
    // the count.
    QString nMin(int n) const override { return QStringLiteral("%1 دقيقة").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 جلسات").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 مرات").arg(n); }
    QString set() const override { return QStringLiteral("تعيين"); }
    // Only the upper bound is a parameter; the lower bound 1 is fixed in the text. For example,
    // max = 60 gives "مخصص (1-60)".
    QString customRange(int max) const override { return QStringLiteral("مخصص (1-%1)").arg(max); }
    QString customMinRange(int max) const override
    {
        // Works like customRange, with the minute word added inside the brackets after the bound.
        return QStringLiteral("مخصص (1-%1 دقيقة)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("اختر السمة"); }
    // Theme names are plain nouns with no placeholders. Arabic script has no letter case, so none
    // of these strings is styled in capitals.
    QString themeMidnight() const override { return QStringLiteral("منتصف الليل"); }
    QString themeOcean() const override { return QStringLiteral("المحيط"); }
    QString themeForest() const override { return QStringLiteral("الغابة"); }
    QString themeSunset() const override { return QStringLiteral("الغروب"); }
    QString themeLavender() const override { return QStringLiteral("الخزامى"); }
    QString themeRose() const override { return QStringLiteral("الورد"); }
    QString themeCoffee() const override { return QStringLiteral("القهوة"); }
    QString themeArctic() const override { return QStringLiteral("القطب الشمالي"); }
    QString themeNeon() const override { return QStringLiteral("نيون"); }
    QString themeCherry() const override { return QStringLiteral("الكرز"); }
    QString themeBlackWhite() const override { return QStringLiteral("أبيض وأسود"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("اختر الفئة"); }
    // This text describes the gesture only; it holds no key or action name of its own.
    QString categoryLongPressHint() const override { return QStringLiteral("اضغط مطولًا على فئة لحذفها"); }
    QString newCategory() const override { return QStringLiteral("فئة جديدة"); }
    QString categoryNameHint() const override { return QStringLiteral("اسم الفئة"); }
    QString add() const override { return QStringLiteral("إضافة"); }
    QString cancel() const override { return QStringLiteral("إلغاء"); }
    QString remove() const override { return QStringLiteral("حذف"); }
    // Asked as a question, to go with the add, cancel and remove labels just above.
    QString removeCategoryConfirm() const override { return QStringLiteral("هل تريد حذف هذه الفئة؟"); }
    QString categoryStudy() const override { return QStringLiteral("دراسة"); }
    QString categoryWork() const override { return QStringLiteral("عمل"); }
    QString categoryExercise() const override { return QStringLiteral("رياضة"); }
    QString categoryReading() const override { return QStringLiteral("قراءة"); }
    QString categoryCoding() const override { return QStringLiteral("برمجة"); }
    QString categoryCreative() const override { return QStringLiteral("إبداع"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("الإحصائيات"); }
    // today and todayLabel return the same text here. They are still separate methods, so another
    // catalogue can word or style the two uses differently.
    QString today() const override { return QStringLiteral("اليوم"); }
    QString thisWeek() const override { return QStringLiteral("هذا الأسبوع"); }
    QString allTime() const override { return QStringLiteral("كل الأوقات"); }
    QString streak() const override { return QStringLiteral("السلسلة"); }
    QString days() const override { return QStringLiteral("أيام"); }
    QString focusTime() const override { return QStringLiteral("وقت التركيز"); }
    QString times() const override { return QStringLiteral("مرات"); }
    QString total() const override { return QStringLiteral("الإجمالي"); }
    QString todayLabel() const override { return QStringLiteral("اليوم"); }
    QString allTimeLabel() const override { return QStringLiteral("منذ البداية"); }
    QString byCategory() const override { return QStringLiteral("حسب الفئة"); }
    QString noCategoryData() const override { return QStringLiteral("لا توجد بيانات للفئات بعد"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // Hours come in as qint64 and use the 64-bit arg overload. Neither number is padded: (1,
        // 5) gives "1س 5د" and (12, 30) gives "12س 30د".
        return QStringLiteral("%1س %2د").arg(hours).arg(minutes);
    }
    // Used for durations without an hour part, in the same unpadded style; 45 gives "45د".
    QString durationM(int minutes) const override { return QStringLiteral("%1د").arg(minutes); }
    // Each weekday abbreviation is a single Arabic letter, with one method per day from Monday to
    // Sunday.
    QString monAbbr() const override { return QStringLiteral("ن"); }
    QString tueAbbr() const override { return QStringLiteral("ث"); }
    QString wedAbbr() const override { return QStringLiteral("ر"); }
    QString thuAbbr() const override { return QStringLiteral("خ"); }
    QString friAbbr() const override { return QStringLiteral("ج"); }
    QString satAbbr() const override { return QStringLiteral("س"); }
    QString sunAbbr() const override { return QStringLiteral("ح"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("الإنجازات"); }
    QString achievementUnlocked() const override { return QStringLiteral("تم فتح إنجاز!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("الخطوات الأولى"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("أكمل أول جلسة تركيز لك"); }
    QString achieveOnFire() const override { return QStringLiteral("مشتعل"); }
    // The streak and session counts in these descriptions are fixed in the text, not passed in, so
    // they read the same whatever counts the caller tracks.
    QString achieveOnFireDesc() const override { return QStringLiteral("3 أيام متتالية"); }
    QString achieveUnstoppable() const override { return QStringLiteral("لا يُقهر"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("7 أيام متتالية"); }
    QString achieveLegend() const override { return QStringLiteral("أسطورة"); }
    QString achieveLegendDesc() const override { return QStringLiteral("30 يومًا متتاليًا"); }
    QString achieveFocused() const override { return QStringLiteral("مركّز"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("أكمل 10 جلسات تركيز"); }
    QString achieveDedicated() const override { return QStringLiteral("مثابر"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("أكمل 50 جلسة تركيز"); }
    QString achieveMaster() const override { return QStringLiteral("خبير"); }
    QString achieveMasterDesc() const override { return QStringLiteral("أكمل 100 جلسة تركيز"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("محطم الأهداف"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("حقق هدفك اليومي"); }
    QString achieveEarlyBird() const override { return QStringLiteral("الطائر المبكر"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("ابدأ التركيز قبل الساعة 7 صباحًا"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("هل تستمتع بـ BorritTimer؟"); }
    // Plain text with no placeholders; the app name appears only in rateTitle.
    QString rateMessage() const override { return QStringLiteral("إذا أعجبك التطبيق، فخصص لحظة لتقييمه. رأيك يساعدنا كثيرًا!"); }
    QString rateNow() const override { return QStringLiteral("قيّم الآن"); }
    QString rateLater() const override { return QStringLiteral("لاحقًا"); }
    QString rateNever() const override { return QStringLiteral("لا، شكرًا"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("تحديث متوفر"); }
    QString updateMessage() const override { return QStringLiteral("إصدار جديد جاهز لك!"); }
    QString updateNow() const override { return QStringLiteral("تحديث"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("اختر الشاشة"); }
    QString primaryDisplay() const override { return QStringLiteral("الشاشة الرئيسية"); }
    // n is printed exactly as given. Whether numbering starts at 0 or 1 is up to the caller.
    QString displayN(int n) const override { return QStringLiteral("شاشة %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // The multiplication sign sits between the two values with a space on each side; (1920,
        // 1080) gives "1920 × 1080".
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("اختر لغتك"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("اكتملت جلسة التركيز"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("حان وقت الاستراحة."); }
    QString notifyBreakOver() const override { return QStringLiteral("انتهت الاستراحة"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("هل أنت مستعد للتركيز من جديد؟"); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("إغلاق"); }
    QString fullScreen() const override { return QStringLiteral("ملء الشاشة"); }
    QString exitFullScreen() const override { return QStringLiteral("الخروج من ملء الشاشة"); }
    QString noSound() const override { return QStringLiteral("بلا صوت"); }
    QString addSound() const override { return QStringLiteral("إضافة صوت"); }
    QString volume() const override { return QStringLiteral("مستوى الصوت"); }
    QString soundRain() const override { return QStringLiteral("مطر"); }
    QString soundOceanWaves() const override { return QStringLiteral("أمواج البحر"); }
    QString soundForestBirds() const override { return QStringLiteral("طيور الغابة"); }
    QString soundFireplace() const override { return QStringLiteral("موقد"); }
    QString soundWind() const override { return QStringLiteral("رياح"); }
    QString soundNightCrickets() const override { return QStringLiteral("صراصير الليل"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // The caller's reason text is pasted in unchanged after the colon. An empty reason leaves
        // the text ending in ": ".
        return QStringLiteral("تعذّر حفظ تقدّمك: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("عاد الحفظ إلى العمل"); }
    QString settingsNotOpened() const override
    {
        // A single sentence with no placeholder; it warns that changes made in this session will
        // not be saved.
        return QStringLiteral("تعذّر فتح ملف الإعدادات، لذا لن تُحفظ التغييرات التي تجريها في هذه الجلسة.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("أثناء السكون أو قفل الشاشة"); }
    QString keepCounting() const override { return QStringLiteral("متابعة العدّ"); }
    QString pauseFocus() const override { return QStringLiteral("إيقاف التركيز مؤقتًا"); }
    // Fixed text with no time or duration in it.
    QString pausedWhileAway() const override { return QStringLiteral("أُوقف التركيز مؤقتًا أثناء غيابك"); }
    QString pressSpaceToResume() const override { return QStringLiteral("اضغط على مسافة للاستئناف"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("تركيز، %1").arg(category); }
    // Unlike timerFocusName, this takes no category and returns a bare label.
    QString timerBreakName() const override { return QStringLiteral("استراحة"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // arg(a, b) fills %1 and %2 in one pass, so text that arabicCount produced is never
        // scanned again for placeholders. Traces: (2, 15) gives the dual minute word followed by
        // "و" and "15 ثانية"; (1, 1) gives the two singular phrases with no digits; (0, 5) gives
        // "0 دقيقة" and "5 ثوانٍ".
        return QStringLiteral("المتبقي %1 و%2")
            .arg(arabicCount(minutes, u"دقيقة واحدة", u"دقيقتان", u"%1 دقائق", u"%1 دقيقة"),
                 arabicCount(seconds, u"ثانية واحدة", u"ثانيتان", u"%1 ثوانٍ", u"%1 ثانية"));
    }
    // Both wrappers take an already formatted time text and put it after a state label and an
    // Arabic comma; they compute no time themselves.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("متوقف مؤقتًا، %1").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("متوقف، %1").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("ابدأ"); }
    QString actionPause() const override { return QStringLiteral("إيقاف مؤقت"); }
    QString actionReset() const override { return QStringLiteral("إعادة الضبط"); }
    QString actionSkipBreak() const override { return QStringLiteral("تخطي الاستراحة"); }
    QString streakChipName(int days) const override
    {
        // The streak count goes through arabicCount. Traces: days = 1 gives "يوم واحد" with no
        // digit, 3 gives "3 أيام", 11 gives "11 يومًا", and 0 gives "0 يومًا".
        return QStringLiteral("الإحصائيات، السلسلة: %1").arg(arabicCount(days, u"يوم واحد", u"يومان", u"%1 أيام", u"%1 يومًا"));
    }
    // The category text is inserted exactly as received, including any name the user typed.
    QString categoryChipName(const QString &category) const override { return QStringLiteral("الفئة: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("الرسوم المتحركة"); }
    QString animationsSystem() const override { return QStringLiteral("حسب النظام"); }
    QString animationsOn() const override { return QStringLiteral("تشغيل"); }
    QString animationsOff() const override { return QStringLiteral("إيقاف"); }
    // The sync-folder strings sit after the animation labels and have no comment of their own.
    // syncOff is a separate method from animationsOff, even though both mean off.
    QString syncFolder() const override { return QStringLiteral("مجلد المزامنة"); }
    QString syncOff() const override { return QStringLiteral("متوقفة"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("اختيار مجلد آخر"); }
    QString syncStop() const override { return QStringLiteral("إيقاف المزامنة"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("اختر مجلدًا تشاركه خدمة المزامنة لديك"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("تركيز"); }
    QString panelBreak() const override { return QStringLiteral("استراحة"); }
    // Takes a time text that is already formatted and prefixes the remaining-time word.
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("متبقٍّ %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("متوقف مؤقتًا"); }
    QString panelStart() const override { return QStringLiteral("ابدأ"); }
    QString panelPause() const override { return QStringLiteral("إيقاف مؤقت"); }
    QString panelResume() const override { return QStringLiteral("استئناف"); }
    QString panelReset() const override { return QStringLiteral("إعادة ضبط"); }
    QString panelShowTimer() const override { return QStringLiteral("إظهار المؤقت"); }
    QString panelQuit() const override { return QStringLiteral("إنهاء"); }
    QString notifyStartBreak() const override { return QStringLiteral("ابدأ الاستراحة"); }
    QString notifyStartFocus() const override { return QStringLiteral("ابدأ التركيز"); }
    QString showInPanel() const override { return QStringLiteral("الإظهار في اللوحة"); }
    QString notifications() const override { return QStringLiteral("الإشعارات"); }
    // settingOn and settingOff are kept apart from animationsOn and animationsOff and are worded
    // differently here, so each setting row can carry its own wording.
    QString settingOn() const override { return QStringLiteral("مفعّل"); }
    QString settingOff() const override { return QStringLiteral("معطّل"); }
};

// Every call returns a reference to the same SAr. The object lives until the program exits, so the
// reference can be stored, and it must never be deleted.
const S &sAr()
{
    // A function-local static is built the first time this line runs. C++ makes that first build
    // safe when several threads call at once.
    static const SAr catalogue;
    return catalogue;
}
