/*
 * Supplies the Turkish text for the strings of the S interface as one immutable catalogue object,
 * which sTr() hands out. Each override returns a QString built from a compile-time literal, and
 * methods that take numbers or names fill the %1 and %2 markers with QString::arg. Unlike the
 * Russian catalogue, no method here picks a word form by number. Turkish keeps the noun singular
 * after a numeral, so each count goes into a single template. The catalogue holds no state, so its
 * methods can be called in any order and as often as needed.
 */
#include "l10n/app_localizations_languages.h"

// Turkish.
class STr final : public S {
public:
    // Returns a language code rather than text for the user; the Russian catalogue returns "ru"
    // from the same override.
    QString localeName() const override { return QStringLiteral("tr"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("MOLA"); }
    QString dayStreak() const override { return QStringLiteral("günlük seri"); }
    // Space is spelled out as Boşluk while R, F and M stay as key letters; the separators and
    // spacing match the Russian hint.
    QString keyboardHints() const override { return QStringLiteral("Boşluk: Başlat/Durdur  •  R: Sıfırla  •  F: Tam Ekran  •  M: Monitör"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Ayarlar"); }
    QString focusDuration() const override { return QStringLiteral("Odak Süresi"); }
    QString breakDuration() const override { return QStringLiteral("Mola Süresi"); }
    QString longBreakDuration() const override { return QStringLiteral("Uzun Mola"); }
    QString longBreakInterval() const override { return QStringLiteral("Uzun Mola Sıklığı"); }
    QString dailyGoal() const override { return QStringLiteral("Günlük Hedef"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Günlük Hedef (kez)"); }
    QString theme() const override { return QStringLiteral("Tema"); }
    QString language() const override { return QStringLiteral("Dil"); }
    // The unit word is fixed whatever n is, so n=1 and n=25 both get "dk", as in "25 dk".
    // nSessions and nTimes follow the same pattern.
    QString nMin(int n) const override { return QStringLiteral("%1 dk").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 oturum").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 kez").arg(n); }
    QString set() const override { return QStringLiteral("Ayarla"); }
    // max only fills the upper bound and the lower bound 1 is part of the literal, so max=60 gives
    // "Özel (1-60)".
    QString customRange(int max) const override { return QStringLiteral("Özel (1-%1)").arg(max); }
    QString customMinRange(int max) const override
    {
        // max=120 gives "Özel (1-120 dk)".
        return QStringLiteral("Özel (1-%1 dk)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Tema Seçin"); }
    // Theme names are literals written directly in Turkish capitals, including the dotted İ in
    // ARKTİK, KİRAZ and SİYAH, so no case conversion happens at run time.
    QString themeMidnight() const override { return QStringLiteral("GECE YARISI"); }
    QString themeOcean() const override { return QStringLiteral("OKYANUS"); }
    QString themeForest() const override { return QStringLiteral("ORMAN"); }
    QString themeSunset() const override { return QStringLiteral("GÜN BATIMI"); }
    QString themeLavender() const override { return QStringLiteral("LAVANTA"); }
    QString themeRose() const override { return QStringLiteral("GÜL"); }
    QString themeCoffee() const override { return QStringLiteral("KAHVE"); }
    QString themeArctic() const override { return QStringLiteral("ARKTİK"); }
    QString themeNeon() const override { return QStringLiteral("NEON"); }
    QString themeCherry() const override { return QStringLiteral("KİRAZ"); }
    QString themeBlackWhite() const override { return QStringLiteral("SİYAH BEYAZ"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Kategori Seçin"); }
    QString categoryLongPressHint() const override { return QStringLiteral("Silmek için bir kategoriye uzun basın"); }
    QString newCategory() const override { return QStringLiteral("Yeni Kategori"); }
    QString categoryNameHint() const override { return QStringLiteral("Kategori adı"); }
    QString add() const override { return QStringLiteral("Ekle"); }
    QString cancel() const override { return QStringLiteral("İptal"); }
    QString remove() const override { return QStringLiteral("Kaldır"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("Bu kategori kaldırılsın mı?"); }
    // These return fixed names. categoryChipName and timerFocusName further down instead receive
    // the category text from their caller.
    QString categoryStudy() const override { return QStringLiteral("Ders"); }
    QString categoryWork() const override { return QStringLiteral("İş"); }
    QString categoryExercise() const override { return QStringLiteral("Egzersiz"); }
    QString categoryReading() const override { return QStringLiteral("Okuma"); }
    QString categoryCoding() const override { return QStringLiteral("Kodlama"); }
    QString categoryCreative() const override { return QStringLiteral("Yaratıcılık"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("İstatistikler"); }
    QString today() const override { return QStringLiteral("Bugün"); }
    QString thisWeek() const override { return QStringLiteral("BU HAFTA"); }
    QString allTime() const override { return QStringLiteral("TÜM ZAMANLAR"); }
    QString streak() const override { return QStringLiteral("Seri"); }
    QString days() const override { return QStringLiteral("gün"); }
    // This is the same text as focusDuration in the settings section, but the two are separate
    // overrides and can change independently.
    QString focusTime() const override { return QStringLiteral("Odak Süresi"); }
    QString times() const override { return QStringLiteral("kez"); }
    QString total() const override { return QStringLiteral("Toplam"); }
    QString todayLabel() const override { return QStringLiteral("bugün"); }
    QString allTimeLabel() const override { return QStringLiteral("tüm zamanlar"); }
    QString byCategory() const override { return QStringLiteral("KATEGORİYE GÖRE"); }
    QString noCategoryData() const override { return QStringLiteral("Henüz kategori verisi yok"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // The chained arg calls fill %1 with hours and then %2 with minutes. hours=2, minutes=5
        // gives "2s 5d", where s and d are the first letters of saat and dakika. Minutes are not
        // padded to two digits.
        return QStringLiteral("%1s %2d").arg(hours).arg(minutes);
    }
    // durationM(45) gives "45d". Values of 60 or more are not split into hours here.
    QString durationM(int minutes) const override { return QStringLiteral("%1d").arg(minutes); }
    // These are weekday abbreviations from Monday (Pt) to Sunday (Pz), with one override per day.
    QString monAbbr() const override { return QStringLiteral("Pt"); }
    QString tueAbbr() const override { return QStringLiteral("Sa"); }
    QString wedAbbr() const override { return QStringLiteral("Ça"); }
    QString thuAbbr() const override { return QStringLiteral("Pe"); }
    QString friAbbr() const override { return QStringLiteral("Cu"); }
    QString satAbbr() const override { return QStringLiteral("Ct"); }
    QString sunAbbr() const override { return QStringLiteral("Pz"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Başarımlar"); }
    QString achievementUnlocked() const override { return QStringLiteral("Başarım Açıldı!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("İlk Adımlar"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("İlk odak oturumunuzu tamamlayın"); }
    QString achieveOnFire() const override { return QStringLiteral("Alev Alev"); }
    // The counts in achievement descriptions are literal text, not parameters, so a changed
    // threshold needs editing here and in the Russian catalogue.
    QString achieveOnFireDesc() const override { return QStringLiteral("3 günlük seri"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Durdurulamaz"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("7 günlük seri"); }
    QString achieveLegend() const override { return QStringLiteral("Efsane"); }
    QString achieveLegendDesc() const override { return QStringLiteral("30 günlük seri"); }
    QString achieveFocused() const override { return QStringLiteral("Odaklanmış"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("10 odak oturumu tamamlayın"); }
    QString achieveDedicated() const override { return QStringLiteral("Kararlı"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("50 odak oturumu tamamlayın"); }
    QString achieveMaster() const override { return QStringLiteral("Usta"); }
    QString achieveMasterDesc() const override { return QStringLiteral("100 odak oturumu tamamlayın"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Hedef Avcısı"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Günlük hedefinize ulaşın"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Erkenci Kuş"); }
    // The apostrophe before the suffix in 7'den is ordinary text inside the literal and needs no
    // escaping in a C++ string.
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Saat 7'den önce odaklanmaya başlayın"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("BorritTimer'ı Beğendiniz mi?"); }
    QString rateMessage() const override { return QStringLiteral("Uygulamayı beğendiyseniz lütfen bir dakikanızı ayırıp puan verin. Geri bildiriminiz bize çok yardımcı oluyor!"); }
    QString rateNow() const override { return QStringLiteral("Şimdi Puanla"); }
    QString rateLater() const override { return QStringLiteral("Daha Sonra"); }
    QString rateNever() const override { return QStringLiteral("Hayır, Teşekkürler"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Güncelleme Mevcut"); }
    QString updateMessage() const override { return QStringLiteral("Yeni bir sürüm sizi bekliyor!"); }
    QString updateNow() const override { return QStringLiteral("Güncelle"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Ekran Seçin"); }
    QString primaryDisplay() const override { return QStringLiteral("Ana Ekran"); }
    // The number is printed as passed, so displayN(2) gives "Ekran 2".
    QString displayN(int n) const override { return QStringLiteral("Ekran %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // width=1920, height=1080 gives "1920 × 1080", the same format as the Russian catalogue.
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Dilinizi Seçin"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Odak oturumu tamamlandı"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("Mola zamanı."); }
    QString notifyBreakOver() const override { return QStringLiteral("Mola bitti"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("Yeniden odaklanmaya hazır mısınız?"); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Kapat"); }
    QString fullScreen() const override { return QStringLiteral("Tam ekran"); }
    QString exitFullScreen() const override { return QStringLiteral("Tam ekrandan çık"); }
    QString noSound() const override { return QStringLiteral("Ses yok"); }
    QString addSound() const override { return QStringLiteral("Ses ekle"); }
    QString volume() const override { return QStringLiteral("Ses düzeyi"); }
    QString soundRain() const override { return QStringLiteral("Yağmur"); }
    QString soundOceanWaves() const override { return QStringLiteral("Okyanus dalgaları"); }
    QString soundForestBirds() const override { return QStringLiteral("Orman kuşları"); }
    QString soundFireplace() const override { return QStringLiteral("Şömine"); }
    QString soundWind() const override { return QStringLiteral("Rüzgâr"); }
    QString soundNightCrickets() const override { return QStringLiteral("Gece cırcır böcekleri"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason is inserted verbatim after the colon; an empty reason leaves the sentence ending
        // in ": ".
        return QStringLiteral("İlerlemeniz kaydedilemiyor: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("Kaydetme yeniden çalışıyor"); }
    QString settingsNotOpened() const override
    {
        // This is a fixed sentence with no reason parameter, so it reads the same whatever made
        // the file fail to open.
        return QStringLiteral("Ayarlar dosyanız açılamadı; bu oturumdaki değişiklikler kaydedilmeyecek.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("Uyku veya ekran kilidi sırasında"); }
    QString keepCounting() const override { return QStringLiteral("Saymaya devam et"); }
    QString pauseFocus() const override { return QStringLiteral("Odağı duraklat"); }
    QString pausedWhileAway() const override { return QStringLiteral("Siz yokken odak duraklatıldı"); }
    // The Space key is named as Boşluk here too, matching keyboardHints.
    QString pressSpaceToResume() const override { return QStringLiteral("Devam etmek için Boşluk tuşuna basın"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Odak, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("Mola"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // One template serves every count because the noun stays singular after a number:
        // minutes=1, seconds=30 gives "1 dakika 30 saniye kaldı". The chained arg calls fill %1
        // and then %2, and a negative value is printed with its minus sign.
        return QStringLiteral("%1 dakika %2 saniye kaldı").arg(minutes).arg(seconds);
    }
    // The state word comes before the time, as in "Duraklatıldı, 4 dakika 0 saniye kaldı", whereas
    // the Russian override puts the time first. Both receive the finished timeLeft text.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("Duraklatıldı, %1").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("Durduruldu, %1").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Başlat"); }
    QString actionPause() const override { return QStringLiteral("Duraklat"); }
    QString actionReset() const override { return QStringLiteral("Sıfırla"); }
    QString actionSkipBreak() const override { return QStringLiteral("Molayı atla"); }
    QString streakChipName(int days) const override
    {
        // days=5 gives "İstatistikler, 5 günlük seri". No plural handling is needed, so a single
        // arg call does what the Russian override needs its lambda for.
        return QStringLiteral("İstatistikler, %1 günlük seri").arg(days);
    }
    // category is inserted as given after the colon, so an empty category leaves "Kategori: " with
    // nothing after it.
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Kategori: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Animasyonlar"); }
    QString animationsSystem() const override { return QStringLiteral("Sistem"); }
    QString animationsOn() const override { return QStringLiteral("Açık"); }
    QString animationsOff() const override { return QStringLiteral("Kapalı"); }
    QString syncFolder() const override { return QStringLiteral("Senkronizasyon klasörü"); }
    // This is the same word as animationsOff and settingOff, but each stays a separate override,
    // so one can change without the others.
    QString syncOff() const override { return QStringLiteral("Kapalı"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Başka bir klasör seç"); }
    QString syncStop() const override { return QStringLiteral("Senkronizasyonu durdur"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("Senkronizasyon hizmetinizin paylaştığı bir klasör seçin"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Odak"); }
    QString panelBreak() const override { return QStringLiteral("Mola"); }
    // The time comes before kaldı, as Turkish word order needs, so "12:30" gives "12:30 kaldı".
    // The caller formats the time.
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("%1 kaldı").arg(time); }
    QString panelPaused() const override { return QStringLiteral("Duraklatıldı"); }
    // This is the same text as actionStart; panel actions and screen actions are separate
    // overrides.
    QString panelStart() const override { return QStringLiteral("Başlat"); }
    QString panelPause() const override { return QStringLiteral("Duraklat"); }
    QString panelResume() const override { return QStringLiteral("Devam et"); }
    QString panelReset() const override { return QStringLiteral("Sıfırla"); }
    QString panelShowTimer() const override { return QStringLiteral("Zamanlayıcıyı göster"); }
    QString panelQuit() const override { return QStringLiteral("Çık"); }
    QString notifyStartBreak() const override { return QStringLiteral("Molayı başlat"); }
    QString notifyStartFocus() const override { return QStringLiteral("Odaklanmayı başlat"); }
    QString showInPanel() const override { return QStringLiteral("Panelde göster"); }
    QString notifications() const override { return QStringLiteral("Bildirimler"); }
    // This is the same word as animationsOn, kept as its own override so the panel and
    // notification settings can be worded separately.
    QString settingOn() const override { return QStringLiteral("Açık"); }
    QString settingOff() const override { return QStringLiteral("Kapalı"); }
};

// Returns the one Turkish catalogue. It is created on the first call and kept until the program
// exits, so the returned reference stays valid for the rest of the run.
const S &sTr()
{
    // This function-local static is built the first time sTr runs, and C++ makes that
    // initialisation happen once even if several threads make the first call together.
    static const STr catalogue;
    return catalogue;
}
