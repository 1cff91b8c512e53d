/*
 * Supplies the Chinese texts of the catalogue interface S. Each override returns a fixed string,
 * and those that take arguments fill numbered %1/%2 placeholders through QString::arg. SZh holds
 * no state, and sZh() hands out one shared instance to read texts from. The L10nHelper functions
 * turn stored ids into calls on it. Several distinct accessors return identical text, so any one
 * of them can be reworded without touching the others.
 */
#include "l10n/app_localizations_languages.h"

// Chinese, in simplified characters (one catalogue for every region and script).
class SZh final : public S {
public:
    // Identifies the catalogue by the bare code "zh", without a region or script suffix.
    QString localeName() const override { return QStringLiteral("zh"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("休息时间"); }
    // Takes no count and holds no placeholder, so any number shown with this text stays outside
    // the string.
    QString dayStreak() const override { return QStringLiteral("天连续专注"); }
    // The Space, R, F and M key names stay in Latin letters to match the keys themselves. The
    // full-width colons and bullet separators are part of one string, so reordering the hints
    // means editing the whole text.
    QString keyboardHints() const override { return QStringLiteral("空格：开始/停止  •  R：重置  •  F：全屏  •  M：显示器"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("设置"); }
    // Same text as focusTime(), but a separate override, so changing one leaves the other as it
    // is.
    QString focusDuration() const override { return QStringLiteral("专注时长"); }
    QString breakDuration() const override { return QStringLiteral("休息时长"); }
    QString longBreakDuration() const override { return QStringLiteral("长休息"); }
    QString longBreakInterval() const override { return QStringLiteral("长休息间隔"); }
    QString dailyGoal() const override { return QStringLiteral("每日目标"); }
    QString dailyGoalTimes() const override { return QStringLiteral("每日目标（次数）"); }
    QString theme() const override { return QStringLiteral("主题"); }
    QString language() const override { return QStringLiteral("语言"); }
    // The digits join the unit with no space, so nMin(25) gives "25分钟". QString::arg(int) applies
    // no locale grouping, so 1500 stays "1500".
    QString nMin(int n) const override { return QStringLiteral("%1分钟").arg(n); }
    // Unlike nMin() and nTimes(), a space separates the number from the text: nSessions(4) gives
    // "4 个专注".
    QString nSessions(int n) const override { return QStringLiteral("%1 个专注").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1次").arg(n); }
    QString set() const override { return QStringLiteral("确定"); }
    // Only the upper bound is an argument, and the lower bound 1 is fixed in the text.
    // customRange(8) gives "自定义（1-8）", with full-width parentheses.
    QString customRange(int max) const override { return QStringLiteral("自定义（1-%1）").arg(max); }
    QString customMinRange(int max) const override
    {
        // Same pattern as customRange(), with the minute unit inside the parentheses: max 120
        // gives "自定义（1-120分钟）".
        return QStringLiteral("自定义（1-%1分钟）").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("选择主题"); }
    // L10nHelper::themeName() picks one of these theme names from an AppThemeType value.
    QString themeMidnight() const override { return QStringLiteral("午夜"); }
    QString themeOcean() const override { return QStringLiteral("海洋"); }
    QString themeForest() const override { return QStringLiteral("森林"); }
    QString themeSunset() const override { return QStringLiteral("日落"); }
    QString themeLavender() const override { return QStringLiteral("薰衣草"); }
    QString themeRose() const override { return QStringLiteral("玫瑰"); }
    QString themeCoffee() const override { return QStringLiteral("咖啡"); }
    QString themeArctic() const override { return QStringLiteral("极地"); }
    QString themeNeon() const override { return QStringLiteral("霓虹"); }
    QString themeCherry() const override { return QStringLiteral("樱桃"); }
    QString themeBlackWhite() const override { return QStringLiteral("黑白"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("选择类别"); }
    QString categoryLongPressHint() const override { return QStringLiteral("长按类别即可删除"); }
    QString newCategory() const override { return QStringLiteral("新建类别"); }
    QString categoryNameHint() const override { return QStringLiteral("类别名称"); }
    QString add() const override { return QStringLiteral("添加"); }
    QString cancel() const override { return QStringLiteral("取消"); }
    QString remove() const override { return QStringLiteral("删除"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("删除此类别？"); }
    // These six names are what L10nHelper::categoryName() returns for the built-in ids. A category
    // the user added never reaches these accessors.
    QString categoryStudy() const override { return QStringLiteral("学习"); }
    QString categoryWork() const override { return QStringLiteral("工作"); }
    QString categoryExercise() const override { return QStringLiteral("运动"); }
    QString categoryReading() const override { return QStringLiteral("阅读"); }
    QString categoryCoding() const override { return QStringLiteral("编程"); }
    QString categoryCreative() const override { return QStringLiteral("创作"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("统计"); }
    // today() and todayLabel(), like allTime() and allTimeLabel(), share their text but stay
    // separate overrides.
    QString today() const override { return QStringLiteral("今天"); }
    QString thisWeek() const override { return QStringLiteral("本周"); }
    QString allTime() const override { return QStringLiteral("累计"); }
    QString streak() const override { return QStringLiteral("连续天数"); }
    QString days() const override { return QStringLiteral("天"); }
    QString focusTime() const override { return QStringLiteral("专注时长"); }
    QString times() const override { return QStringLiteral("次"); }
    QString total() const override { return QStringLiteral("总计"); }
    QString todayLabel() const override { return QStringLiteral("今天"); }
    QString allTimeLabel() const override { return QStringLiteral("累计"); }
    QString byCategory() const override { return QStringLiteral("按类别"); }
    QString noCategoryData() const override { return QStringLiteral("暂无类别数据"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // The arg() calls are chained: the first fills %1 and the second fills %2. durationHM(2,
        // 5) gives "2小时5分钟", and the minutes are not zero-padded.
        return QStringLiteral("%1小时%2分钟").arg(hours).arg(minutes);
    }
    // Same format as nMin(). L10nHelper::formatDuration() uses it when the duration is under an
    // hour.
    QString durationM(int minutes) const override { return QStringLiteral("%1分钟").arg(minutes); }
    // One-character weekday labels, reached through L10nHelper::dayAbbr() with 1 for Monday
    // through 7 for Sunday.
    QString monAbbr() const override { return QStringLiteral("一"); }
    QString tueAbbr() const override { return QStringLiteral("二"); }
    QString wedAbbr() const override { return QStringLiteral("三"); }
    QString thuAbbr() const override { return QStringLiteral("四"); }
    QString friAbbr() const override { return QStringLiteral("五"); }
    QString satAbbr() const override { return QStringLiteral("六"); }
    QString sunAbbr() const override { return QStringLiteral("日"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("成就"); }
    QString achievementUnlocked() const override { return QStringLiteral("成就已解锁！"); }
    QString achieveFirstSteps() const override { return QStringLiteral("初出茅庐"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("完成第一次专注"); }
    QString achieveOnFire() const override { return QStringLiteral("火力全开"); }
    // The counts in these achievement descriptions are literal text, not arguments, so they change
    // only by editing the strings.
    QString achieveOnFireDesc() const override { return QStringLiteral("连续专注 3 天"); }
    QString achieveUnstoppable() const override { return QStringLiteral("势不可挡"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("连续专注 7 天"); }
    QString achieveLegend() const override { return QStringLiteral("传奇"); }
    QString achieveLegendDesc() const override { return QStringLiteral("连续专注 30 天"); }
    QString achieveFocused() const override { return QStringLiteral("专注达人"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("完成 10 次专注"); }
    QString achieveDedicated() const override { return QStringLiteral("全情投入"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("完成 50 次专注"); }
    QString achieveMaster() const override { return QStringLiteral("专注大师"); }
    QString achieveMasterDesc() const override { return QStringLiteral("完成 100 次专注"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("目标终结者"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("达成每日目标"); }
    QString achieveEarlyBird() const override { return QStringLiteral("早起的鸟儿"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("早上 7 点前开始专注"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("喜欢 BorritTimer 吗？"); }
    QString rateMessage() const override { return QStringLiteral("如果你喜欢这款应用，请花点时间为它评分。你的反馈对我们帮助很大！"); }
    QString rateNow() const override { return QStringLiteral("立即评分"); }
    QString rateLater() const override { return QStringLiteral("以后再说"); }
    QString rateNever() const override { return QStringLiteral("不用了"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("有可用更新"); }
    QString updateMessage() const override { return QStringLiteral("新版本已为你准备好！"); }
    QString updateNow() const override { return QStringLiteral("更新"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("选择显示器"); }
    QString primaryDisplay() const override { return QStringLiteral("主显示器"); }
    // displayN(2) gives "显示器 2", with a space before the number.
    QString displayN(int n) const override { return QStringLiteral("显示器 %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // Uses the multiplication sign, not the letter x: displayResolution(1920, 1080) gives
        // "1920 × 1080", with no digit grouping.
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("选择语言"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("专注完成"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("该休息一下了。"); }
    QString notifyBreakOver() const override { return QStringLiteral("休息结束"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("准备好再次专注了吗？"); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("关闭"); }
    QString fullScreen() const override { return QStringLiteral("全屏"); }
    QString exitFullScreen() const override { return QStringLiteral("退出全屏"); }
    QString noSound() const override { return QStringLiteral("无声音"); }
    QString addSound() const override { return QStringLiteral("添加声音"); }
    QString volume() const override { return QStringLiteral("音量"); }
    QString soundRain() const override { return QStringLiteral("雨声"); }
    QString soundOceanWaves() const override { return QStringLiteral("海浪"); }
    QString soundForestBirds() const override { return QStringLiteral("林间鸟鸣"); }
    QString soundFireplace() const override { return QStringLiteral("壁炉"); }
    QString soundWind() const override { return QStringLiteral("风声"); }
    QString soundNightCrickets() const override { return QStringLiteral("夏夜虫鸣"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // The reason is inserted verbatim after a full-width colon, in whatever language the
        // caller produced it.
        return QStringLiteral("无法保存你的进度：%1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("已恢复保存"); }
    QString settingsNotOpened() const override
    {
        return QStringLiteral("无法打开设置文件，本次所做的更改将不会被保存。");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("睡眠或锁屏时"); }
    QString keepCounting() const override { return QStringLiteral("继续计时"); }
    QString pauseFocus() const override { return QStringLiteral("暂停专注"); }
    QString pausedWhileAway() const override { return QStringLiteral("离开期间专注已暂停"); }
    QString pressSpaceToResume() const override { return QStringLiteral("按空格键继续"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("专注，%1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("休息"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // Neither part is zero-padded: timeLeft(4, 5) gives "剩余4分5秒".
        return QStringLiteral("剩余%1分%2秒").arg(minutes).arg(seconds);
    }
    // Takes an already formatted remaining-time text such as timeLeft() returns. With "剩余4分5秒"
    // this gives "已暂停，剩余4分5秒", and timerStoppedAt() below works the same way.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("已暂停，%1").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("已停止，%1").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("开始"); }
    QString actionPause() const override { return QStringLiteral("暂停"); }
    QString actionReset() const override { return QStringLiteral("重置"); }
    QString actionSkipBreak() const override { return QStringLiteral("跳过休息"); }
    QString streakChipName(int days) const override
    {
        // streakChipName(3) gives "统计，连续3天".
        return QStringLiteral("统计，连续%1天").arg(days);
    }
    QString categoryChipName(const QString &category) const override { return QStringLiteral("类别：%1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("动画"); }
    // This is the option that follows the desktop's setting instead of forcing animations on or
    // off.
    QString animationsSystem() const override { return QStringLiteral("跟随系统"); }
    QString animationsOn() const override { return QStringLiteral("开启"); }
    // animationsOff(), syncOff(), settingOff() and closeWindow() all return "关闭". Keeping them as
    // separate overrides lets one change without the others.
    QString animationsOff() const override { return QStringLiteral("关闭"); }
    QString syncFolder() const override { return QStringLiteral("同步文件夹"); }
    QString syncOff() const override { return QStringLiteral("关闭"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("选择其他文件夹"); }
    QString syncStop() const override { return QStringLiteral("停止同步"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("选择由同步服务共享的文件夹"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("专注"); }
    QString panelBreak() const override { return QStringLiteral("休息"); }
    // Unlike timeLeft(), a space follows the prefix and the time arrives preformatted: a time text
    // "12:34" gives "剩余 12:34".
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("剩余 %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("已暂停"); }
    QString panelStart() const override { return QStringLiteral("开始"); }
    QString panelPause() const override { return QStringLiteral("暂停"); }
    QString panelResume() const override { return QStringLiteral("继续"); }
    QString panelReset() const override { return QStringLiteral("重置"); }
    QString panelShowTimer() const override { return QStringLiteral("显示计时器"); }
    QString panelQuit() const override { return QStringLiteral("退出"); }
    // These two notification button labels name the phase that starts next.
    QString notifyStartBreak() const override { return QStringLiteral("开始休息"); }
    QString notifyStartFocus() const override { return QStringLiteral("开始专注"); }
    QString showInPanel() const override { return QStringLiteral("在面板中显示"); }
    QString notifications() const override { return QStringLiteral("通知"); }
    QString settingOn() const override { return QStringLiteral("开启"); }
    QString settingOff() const override { return QStringLiteral("关闭"); }
};

const S &sZh()
{
    // A function-local static: it is built on the first call, with initialization that C++ makes
    // thread-safe, and destroyed at program exit. Every call returns a reference to this same
    // object.
    static const SZh catalogue;
    return catalogue;
}
