/*
 * Supplies the Japanese text for the strings the abstract catalogue S asks for. Each const
 * override returns either a fixed literal or a template filled by QString::arg. Japanese needs no
 * singular/plural split, so every numeric method substitutes its number into one template.
 * Full-width punctuation such as （）, ：, 、 and ！ appears where Japanese uses it. sJa() returns a
 * reference to a single instance created on its first call.
 */
#include "l10n/app_localizations_languages.h"

// Japanese.
class SJa final : public S {
public:
    // Bare language code with no region part, matching the Italian catalogue's "it".
    QString localeName() const override { return QStringLiteral("ja"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("休憩中"); }
    // Begins with the day counter 日, the same shape streakChipName builds as "%1日連続", so it reads
    // as a phrase when a number precedes it.
    QString dayStreak() const override { return QStringLiteral("日連続"); }
    // The space key is written in katakana, while R, F and M stay as Latin letters. The bullet
    // separators match the Italian line.
    QString keyboardHints() const override { return QStringLiteral("スペース: 開始/停止  •  R: リセット  •  F: 全画面  •  M: モニター"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("設定"); }
    // Same text as focusTime, but kept as a separate method, so either can change alone.
    QString focusDuration() const override { return QStringLiteral("集中時間"); }
    QString breakDuration() const override { return QStringLiteral("休憩時間"); }
    QString longBreakDuration() const override { return QStringLiteral("長い休憩"); }
    QString longBreakInterval() const override { return QStringLiteral("長い休憩の間隔"); }
    QString dailyGoal() const override { return QStringLiteral("1日の目標"); }
    // Uses full-width parentheses around the unit, not ASCII ones.
    QString dailyGoalTimes() const override { return QStringLiteral("1日の目標（回数）"); }
    QString theme() const override { return QStringLiteral("テーマ"); }
    QString language() const override { return QStringLiteral("言語"); }
    // No space comes before 分, so nMin(25) gives "25分". By contrast, nSessions keeps a space
    // before its katakana word, so nSessions(4) gives "4 セッション".
    QString nMin(int n) const override { return QStringLiteral("%1分").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 セッション").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1回").arg(n); }
    QString set() const override { return QStringLiteral("決定"); }
    // Full-width parentheses surround an ASCII hyphen. For example, customRange(60) gives
    // "カスタム（1-60）".
    QString customRange(int max) const override { return QStringLiteral("カスタム（1-%1）").arg(max); }
    QString customMinRange(int max) const override
    {
        // The minute counter sits inside the parentheses. For example, customMinRange(120) gives
        // "カスタム（1-120分）".
        return QStringLiteral("カスタム（1-%1分）").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("テーマを選択"); }
    // Theme names are katakana loanwords. The script has no letter case, so nothing here mirrors
    // the Italian capitals.
    QString themeMidnight() const override { return QStringLiteral("ミッドナイト"); }
    QString themeOcean() const override { return QStringLiteral("オーシャン"); }
    QString themeForest() const override { return QStringLiteral("フォレスト"); }
    QString themeSunset() const override { return QStringLiteral("サンセット"); }
    QString themeLavender() const override { return QStringLiteral("ラベンダー"); }
    QString themeRose() const override { return QStringLiteral("ローズ"); }
    QString themeCoffee() const override { return QStringLiteral("コーヒー"); }
    QString themeArctic() const override { return QStringLiteral("アークティック"); }
    QString themeNeon() const override { return QStringLiteral("ネオン"); }
    QString themeCherry() const override { return QStringLiteral("チェリー"); }
    // Uses the single word for monochrome rather than naming both colours.
    QString themeBlackWhite() const override { return QStringLiteral("モノクロ"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("カテゴリを選択"); }
    QString categoryLongPressHint() const override { return QStringLiteral("カテゴリを長押しすると削除できます"); }
    QString newCategory() const override { return QStringLiteral("新しいカテゴリ"); }
    QString categoryNameHint() const override { return QStringLiteral("カテゴリ名"); }
    QString add() const override { return QStringLiteral("追加"); }
    QString cancel() const override { return QStringLiteral("キャンセル"); }
    QString remove() const override { return QStringLiteral("削除"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("このカテゴリを削除しますか？"); }
    QString categoryStudy() const override { return QStringLiteral("勉強"); }
    QString categoryWork() const override { return QStringLiteral("仕事"); }
    QString categoryExercise() const override { return QStringLiteral("運動"); }
    QString categoryReading() const override { return QStringLiteral("読書"); }
    QString categoryCoding() const override { return QStringLiteral("コーディング"); }
    QString categoryCreative() const override { return QStringLiteral("クリエイティブ"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("統計"); }
    QString today() const override { return QStringLiteral("今日"); }
    // With no letter case, today and todayLabel both return 今日, and allTime and allTimeLabel both
    // return 累計. Italian separates each pair by case or wording.
    QString thisWeek() const override { return QStringLiteral("今週"); }
    QString allTime() const override { return QStringLiteral("累計"); }
    QString streak() const override { return QStringLiteral("連続記録"); }
    // Same character as sunAbbr. The two methods return equal strings but mean different things.
    QString days() const override { return QStringLiteral("日"); }
    QString focusTime() const override { return QStringLiteral("集中時間"); }
    QString times() const override { return QStringLiteral("回"); }
    QString total() const override { return QStringLiteral("合計"); }
    QString todayLabel() const override { return QStringLiteral("今日"); }
    QString allTimeLabel() const override { return QStringLiteral("累計"); }
    QString byCategory() const override { return QStringLiteral("カテゴリ別"); }
    QString noCategoryData() const override { return QStringLiteral("カテゴリのデータはまだありません"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // hours fills %1 and minutes fills %2, with no spaces and no padding. For example,
        // durationHM(2, 5) gives "2時間5分". hours is qint64, so large totals still format.
        return QStringLiteral("%1時間%2分").arg(hours).arg(minutes);
    }
    // Returns the same text as nMin for the same number. For example, both give "45分" for 45.
    QString durationM(int minutes) const override { return QStringLiteral("%1分").arg(minutes); }
    // Each weekday has its own kanji, so all seven initials are distinct, unlike the repeated "M"
    // in Italian.
    QString monAbbr() const override { return QStringLiteral("月"); }
    QString tueAbbr() const override { return QStringLiteral("火"); }
    QString wedAbbr() const override { return QStringLiteral("水"); }
    QString thuAbbr() const override { return QStringLiteral("木"); }
    QString friAbbr() const override { return QStringLiteral("金"); }
    QString satAbbr() const override { return QStringLiteral("土"); }
    QString sunAbbr() const override { return QStringLiteral("日"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("実績"); }
    QString achievementUnlocked() const override { return QStringLiteral("実績を解除しました！"); }
    QString achieveFirstSteps() const override { return QStringLiteral("はじめの一歩"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("最初の集中セッションを完了する"); }
    QString achieveOnFire() const override { return QStringLiteral("絶好調"); }
    // Counts such as 3, 7 and 30 are fixed in these literals rather than passed in.
    QString achieveOnFireDesc() const override { return QStringLiteral("3日連続"); }
    QString achieveUnstoppable() const override { return QStringLiteral("止まらない"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("7日連続"); }
    QString achieveLegend() const override { return QStringLiteral("レジェンド"); }
    QString achieveLegendDesc() const override { return QStringLiteral("30日連続"); }
    QString achieveFocused() const override { return QStringLiteral("集中力"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("集中セッションを10回完了する"); }
    QString achieveDedicated() const override { return QStringLiteral("ひたむき"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("集中セッションを50回完了する"); }
    QString achieveMaster() const override { return QStringLiteral("マスター"); }
    QString achieveMasterDesc() const override { return QStringLiteral("集中セッションを100回完了する"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("目標達成"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("1日の目標を達成する"); }
    QString achieveEarlyBird() const override { return QStringLiteral("早起き"); }
    // The hour is fixed text as well: before 7 a.m., written with the morning marker.
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("午前7時前に集中を始める"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("BorritTimerを気に入りましたか？"); }
    QString rateMessage() const override { return QStringLiteral("アプリを気に入っていただけたら、ぜひ評価をお願いします。皆さまのフィードバックが大きな励みになります！"); }
    QString rateNow() const override { return QStringLiteral("今すぐ評価"); }
    QString rateLater() const override { return QStringLiteral("あとで"); }
    QString rateNever() const override { return QStringLiteral("結構です"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("アップデートがあります"); }
    QString updateMessage() const override { return QStringLiteral("新しいバージョンの準備ができました！"); }
    QString updateNow() const override { return QStringLiteral("アップデート"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("ディスプレイを選択"); }
    QString primaryDisplay() const override { return QStringLiteral("メインディスプレイ"); }
    // A space separates the word from the number. For example, displayN(2) gives "ディスプレイ 2".
    QString displayN(int n) const override { return QStringLiteral("ディスプレイ %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // Same template as the Italian catalogue. For example, displayResolution(1920, 1080) gives
        // "1920 × 1080".
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("言語を選択"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("集中セッション完了"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("休憩の時間です。"); }
    QString notifyBreakOver() const override { return QStringLiteral("休憩終了"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("また集中を始めましょう。"); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("閉じる"); }
    QString fullScreen() const override { return QStringLiteral("全画面表示"); }
    QString exitFullScreen() const override { return QStringLiteral("全画面表示を終了"); }
    QString noSound() const override { return QStringLiteral("サウンドなし"); }
    QString addSound() const override { return QStringLiteral("サウンドを追加"); }
    QString volume() const override { return QStringLiteral("音量"); }
    QString soundRain() const override { return QStringLiteral("雨"); }
    QString soundOceanWaves() const override { return QStringLiteral("波の音"); }
    QString soundForestBirds() const override { return QStringLiteral("森の鳥"); }
    QString soundFireplace() const override { return QStringLiteral("暖炉"); }
    QString soundWind() const override { return QStringLiteral("風"); }
    QString soundNightCrickets() const override { return QStringLiteral("夜の虫の声"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason follows a full-width colon with no space. A single arg call inserts it verbatim,
        // without rescanning it.
        return QStringLiteral("進捗を保存できません：%1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("保存できるようになりました"); }
    QString settingsNotOpened() const override
    {
        // A fixed sentence explaining that this session's changes will not be saved. It takes no
        // argument.
        return QStringLiteral("設定ファイルを開けなかったため、今回の変更は保存されません。");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("スリープ・画面ロック中"); }
    QString keepCounting() const override { return QStringLiteral("カウントを続ける"); }
    QString pauseFocus() const override { return QStringLiteral("集中を一時停止"); }
    QString pausedWhileAway() const override { return QStringLiteral("離席中に集中を一時停止しました"); }
    QString pressSpaceToResume() const override { return QStringLiteral("スペースキーで再開"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("集中、%1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("休憩"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // One template covers every count, since the counters do not inflect. minutes fills %1,
        // then seconds fills %2. For example, timeLeft(1, 30) gives "残り1分30秒", and timeLeft(0, 5)
        // gives "残り0分5秒", with no zero padding.
        return QStringLiteral("残り%1分%2秒").arg(minutes).arg(seconds);
    }
    // The state comes before the time text, the reverse of Italian. For example,
    // timerPausedAt(timeLeft(2, 0)) gives "一時停止中、残り2分0秒".
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("一時停止中、%1").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("停止中、%1").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("開始"); }
    QString actionPause() const override { return QStringLiteral("一時停止"); }
    QString actionReset() const override { return QStringLiteral("リセット"); }
    QString actionSkipBreak() const override { return QStringLiteral("休憩をスキップ"); }
    QString streakChipName(int days) const override
    {
        // No singular branch is needed. For example, streakChipName(1) gives "統計、1日連続", and 5
        // gives "統計、5日連続".
        return QStringLiteral("統計、%1日連続").arg(days);
    }
    // A full-width colon with no following space separates the label from the category.
    QString categoryChipName(const QString &category) const override { return QStringLiteral("カテゴリ：%1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("アニメーション"); }
    // Spelled out as following the system setting, longer than the Italian single word.
    QString animationsSystem() const override { return QStringLiteral("システム設定に従う"); }
    QString animationsOn() const override { return QStringLiteral("オン"); }
    QString animationsOff() const override { return QStringLiteral("オフ"); }
    QString syncFolder() const override { return QStringLiteral("同期フォルダー"); }
    // syncOff, animationsOff and settingOff all return オフ, since no agreement is needed. They
    // remain separate methods, because Italian gives them different endings.
    QString syncOff() const override { return QStringLiteral("オフ"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("別のフォルダーを選ぶ"); }
    QString syncStop() const override { return QStringLiteral("同期をやめる"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("同期サービスで共有しているフォルダーを選んでください"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("集中"); }
    QString panelBreak() const override { return QStringLiteral("休憩"); }
    // Keeps a space before the inserted time. timeLeft, by contrast, puts its numbers directly
    // after 残り.
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("残り %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("一時停止中"); }
    QString panelStart() const override { return QStringLiteral("開始"); }
    QString panelPause() const override { return QStringLiteral("一時停止"); }
    QString panelResume() const override { return QStringLiteral("再開"); }
    QString panelReset() const override { return QStringLiteral("リセット"); }
    QString panelShowTimer() const override { return QStringLiteral("タイマーを表示"); }
    QString panelQuit() const override { return QStringLiteral("終了"); }
    QString notifyStartBreak() const override { return QStringLiteral("休憩を開始"); }
    QString notifyStartFocus() const override { return QStringLiteral("集中を開始"); }
    QString showInPanel() const override { return QStringLiteral("パネルに表示"); }
    QString notifications() const override { return QStringLiteral("通知"); }
    QString settingOn() const override { return QStringLiteral("オン"); }
    QString settingOff() const override { return QStringLiteral("オフ"); }
};

// Built on first call as a function-local static, initialised once even under concurrent first
// calls, and kept until program exit. The returned reference can be stored by callers.
const S &sJa()
{
    static const SJa catalogue;
    return catalogue;
}
