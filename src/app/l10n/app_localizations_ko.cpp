/*
 * Supplies the Korean text for every message the app asks of the S interface. SKo overrides each
 * virtual getter with a fixed literal, and the getters that take numbers or strings splice them in
 * with QString::arg. The sKo accessor builds one SKo on its first call and hands out references to
 * that single object, so every caller reads the same catalogue and none of them owns or frees it.
 * The class holds no mutable state, so the getters can be called in any order and any number of
 * times.
 */
#include "l10n/app_localizations_languages.h"

// Korean.
class SKo final : public S {
public:
    // SKo is final, so these overrides are the last word on Korean text. localeName returns the
    // bare tag "ko" rather than text meant for display. The Korean literals depend on the compiler
    // reading this file as UTF-8.
    QString localeName() const override { return QStringLiteral("ko"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("휴식 시간"); }
    QString dayStreak() const override { return QStringLiteral("일 연속"); }
    // The key letters and the word for Space are plain text inside one literal. Nothing here ties
    // them to the actual key handling, so editing them changes only what is shown.
    QString keyboardHints() const override { return QStringLiteral("스페이스: 시작/정지  •  R: 초기화  •  F: 전체 화면  •  M: 모니터"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("설정"); }
    QString focusDuration() const override { return QStringLiteral("집중 시간"); }
    // This returns the same text as breakTime, and set returns the same text as settings. They are
    // still separate overrides, so either one can be reworded without touching its twin.
    QString breakDuration() const override { return QStringLiteral("휴식 시간"); }
    QString longBreakDuration() const override { return QStringLiteral("긴 휴식"); }
    QString longBreakInterval() const override { return QStringLiteral("긴 휴식 간격"); }
    QString dailyGoal() const override { return QStringLiteral("일일 목표"); }
    QString dailyGoalTimes() const override { return QStringLiteral("일일 목표 (횟수)"); }
    QString theme() const override { return QStringLiteral("테마"); }
    QString language() const override { return QStringLiteral("언어"); }
    // Korean attaches the unit straight to the number, with no space and no plural form, so
    // nMin(25) gives "25분" and the pattern is the same for 0 and 1. nTimes works the same way,
    // while nSessions keeps a space before its noun.
    QString nMin(int n) const override { return QStringLiteral("%1분").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 세션").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1회").arg(n); }
    QString set() const override { return QStringLiteral("설정"); }
    // Only the upper bound comes from the caller. The lower bound 1 is fixed text, so
    // customRange(120) reads "사용자 지정 (1-120)". customMinRange below is the same template with the
    // minutes unit added inside the parentheses.
    QString customRange(int max) const override { return QStringLiteral("사용자 지정 (1-%1)").arg(max); }
    QString customMinRange(int max) const override
    {
        return QStringLiteral("사용자 지정 (1-%1분)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("테마 선택"); }
    QString themeMidnight() const override { return QStringLiteral("미드나잇"); }
    QString themeOcean() const override { return QStringLiteral("오션"); }
    QString themeForest() const override { return QStringLiteral("포레스트"); }
    QString themeSunset() const override { return QStringLiteral("선셋"); }
    QString themeLavender() const override { return QStringLiteral("라벤더"); }
    QString themeRose() const override { return QStringLiteral("로즈"); }
    QString themeCoffee() const override { return QStringLiteral("커피"); }
    QString themeArctic() const override { return QStringLiteral("아틱"); }
    QString themeNeon() const override { return QStringLiteral("네온"); }
    QString themeCherry() const override { return QStringLiteral("체리"); }
    // Korean has no letter case, so these theme names show exactly as written, while the Dutch
    // catalogue writes its theme names in capitals.
    QString themeBlackWhite() const override { return QStringLiteral("흑백"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("카테고리 선택"); }
    QString categoryLongPressHint() const override { return QStringLiteral("카테고리를 길게 누르면 삭제할 수 있습니다"); }
    QString newCategory() const override { return QStringLiteral("새 카테고리"); }
    QString categoryNameHint() const override { return QStringLiteral("카테고리 이름"); }
    QString add() const override { return QStringLiteral("추가"); }
    QString cancel() const override { return QStringLiteral("취소"); }
    QString remove() const override { return QStringLiteral("삭제"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("이 카테고리를 삭제할까요?"); }
    QString categoryStudy() const override { return QStringLiteral("공부"); }
    QString categoryWork() const override { return QStringLiteral("업무"); }
    QString categoryExercise() const override { return QStringLiteral("운동"); }
    QString categoryReading() const override { return QStringLiteral("독서"); }
    QString categoryCoding() const override { return QStringLiteral("코딩"); }
    QString categoryCreative() const override { return QStringLiteral("창작"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("통계"); }
    QString today() const override { return QStringLiteral("오늘"); }
    QString thisWeek() const override { return QStringLiteral("이번 주"); }
    QString allTime() const override { return QStringLiteral("전체 기간"); }
    QString streak() const override { return QStringLiteral("연속 기록"); }
    QString days() const override { return QStringLiteral("일"); }
    QString focusTime() const override { return QStringLiteral("집중 시간"); }
    QString times() const override { return QStringLiteral("회"); }
    QString total() const override { return QStringLiteral("합계"); }
    QString todayLabel() const override { return QStringLiteral("오늘"); }
    QString allTimeLabel() const override { return QStringLiteral("전체 기간"); }
    QString byCategory() const override { return QStringLiteral("카테고리별"); }
    QString noCategoryData() const override { return QStringLiteral("아직 카테고리 데이터가 없습니다"); }
    // hours is a qint64, so it goes through the 64-bit overload of arg and large totals are not
    // cut down to int. Each chained arg fills the lowest remaining placeholder, so hours lands in
    // %1 and minutes in %2. Minutes are not zero-padded, so durationHM(2, 5) gives "2시간 5분".
    QString durationHM(qint64 hours, int minutes) const override
    {
        return QStringLiteral("%1시간 %2분").arg(hours).arg(minutes);
    }
    // For the same number this gives the same text as nMin, but the two are separate overrides and
    // can diverge.
    QString durationM(int minutes) const override { return QStringLiteral("%1분").arg(minutes); }
    QString monAbbr() const override { return QStringLiteral("월"); }
    QString tueAbbr() const override { return QStringLiteral("화"); }
    QString wedAbbr() const override { return QStringLiteral("수"); }
    QString thuAbbr() const override { return QStringLiteral("목"); }
    QString friAbbr() const override { return QStringLiteral("금"); }
    QString satAbbr() const override { return QStringLiteral("토"); }
    // This returns the same syllable as days. Each has its own override, so changing the weekday
    // abbreviation leaves the unit word alone.
    QString sunAbbr() const override { return QStringLiteral("일"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("업적"); }
    QString achievementUnlocked() const override { return QStringLiteral("업적 달성!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("첫걸음"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("첫 집중 세션 완료하기"); }
    QString achieveOnFire() const override { return QStringLiteral("불타는 열정"); }
    QString achieveOnFireDesc() const override { return QStringLiteral("3일 연속"); }
    QString achieveUnstoppable() const override { return QStringLiteral("거침없는 질주"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("7일 연속"); }
    QString achieveLegend() const override { return QStringLiteral("전설"); }
    QString achieveLegendDesc() const override { return QStringLiteral("30일 연속"); }
    QString achieveFocused() const override { return QStringLiteral("몰입"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("집중 세션 10회 완료하기"); }
    QString achieveDedicated() const override { return QStringLiteral("꾸준함"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("집중 세션 50회 완료하기"); }
    QString achieveMaster() const override { return QStringLiteral("마스터"); }
    QString achieveMasterDesc() const override { return QStringLiteral("집중 세션 100회 완료하기"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("목표 달성왕"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("일일 목표 달성하기"); }
    QString achieveEarlyBird() const override { return QStringLiteral("얼리버드"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("오전 7시 전에 집중 시작하기"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("BorritTimer가 마음에 드시나요?"); }
    QString rateMessage() const override { return QStringLiteral("앱이 마음에 드셨다면 잠시 시간을 내어 평가해 주세요. 여러분의 피드백이 큰 힘이 됩니다!"); }
    QString rateNow() const override { return QStringLiteral("지금 평가하기"); }
    QString rateLater() const override { return QStringLiteral("나중에"); }
    QString rateNever() const override { return QStringLiteral("괜찮습니다"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("업데이트 가능"); }
    QString updateMessage() const override { return QStringLiteral("새 버전이 준비되었습니다!"); }
    QString updateNow() const override { return QStringLiteral("업데이트"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("디스플레이 선택"); }
    QString primaryDisplay() const override { return QStringLiteral("기본 디스플레이"); }
    // n is printed as given, with no offset added, so whether displays are numbered from 0 or from
    // 1 depends on the caller.
    QString displayN(int n) const override { return QStringLiteral("디스플레이 %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // The template has no Korean words and matches the Dutch one. It uses the multiplication
        // sign rather than the letter x, with width in %1 and height in %2, so (1920, 1080) gives
        // "1920 × 1080".
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("언어를 선택하세요"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("집중 세션 완료"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("휴식할 시간이에요."); }
    QString notifyBreakOver() const override { return QStringLiteral("휴식 끝"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("다시 집중할 준비가 되셨나요?"); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("닫기"); }
    QString fullScreen() const override { return QStringLiteral("전체 화면"); }
    QString exitFullScreen() const override { return QStringLiteral("전체 화면 종료"); }
    QString noSound() const override { return QStringLiteral("소리 없음"); }
    QString addSound() const override { return QStringLiteral("소리 추가"); }
    QString volume() const override { return QStringLiteral("볼륨"); }
    QString soundRain() const override { return QStringLiteral("빗소리"); }
    QString soundOceanWaves() const override { return QStringLiteral("파도 소리"); }
    QString soundForestBirds() const override { return QStringLiteral("숲속 새소리"); }
    QString soundFireplace() const override { return QStringLiteral("벽난로"); }
    QString soundWind() const override { return QStringLiteral("바람"); }
    QString soundNightCrickets() const override { return QStringLiteral("밤 귀뚜라미"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // The reason is inserted verbatim after the colon. arg does not rescan text it has just
        // inserted, so a reason that itself contains "%1" is shown literally.
        return QStringLiteral("진행 상황을 저장할 수 없습니다: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("다시 저장할 수 있습니다"); }
    QString settingsNotOpened() const override
    {
        return QStringLiteral("설정 파일을 열 수 없어 이번 세션의 변경 사항은 저장되지 않습니다.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("절전 또는 화면 잠금 중"); }
    QString keepCounting() const override { return QStringLiteral("계속 진행"); }
    QString pauseFocus() const override { return QStringLiteral("집중 일시정지"); }
    QString pausedWhileAway() const override { return QStringLiteral("자리를 비운 동안 집중을 일시정지했습니다"); }
    QString pressSpaceToResume() const override { return QStringLiteral("스페이스를 눌러 다시 시작"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("집중, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("휴식"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // Korean needs no plural forms, so both values go in as plain numbers. timeLeft(0, 7)
        // gives "0분 7초 남음": zero minutes are still spoken rather than dropped, and seconds are not
        // zero-padded.
        return QStringLiteral("%1분 %2초 남음").arg(minutes).arg(seconds);
    }
    // This getter and timerStoppedAt take a time string that is already formatted and put the
    // state word in front of it. The Dutch catalogue puts the state word after the time instead,
    // so callers must not build these phrases themselves.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("일시정지됨, %1").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("정지됨, %1").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("시작"); }
    QString actionPause() const override { return QStringLiteral("일시정지"); }
    QString actionReset() const override { return QStringLiteral("초기화"); }
    QString actionSkipBreak() const override { return QStringLiteral("휴식 건너뛰기"); }
    QString streakChipName(int days) const override
    {
        // One template serves every value of days, including 0 and 1, because Korean counts take
        // no plural. streakChipName(3) reads "통계, 3일 연속".
        return QStringLiteral("통계, %1일 연속").arg(days);
    }
    QString categoryChipName(const QString &category) const override { return QStringLiteral("카테고리: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("애니메이션"); }
    QString animationsSystem() const override { return QStringLiteral("시스템 설정"); }
    QString animationsOn() const override { return QStringLiteral("켜짐"); }
    QString animationsOff() const override { return QStringLiteral("꺼짐"); }
    QString syncFolder() const override { return QStringLiteral("동기화 폴더"); }
    // animationsOff uses a different word for "off" than this getter and settingOff do. They are
    // independent overrides, so making the wording uniform means editing each one.
    QString syncOff() const override { return QStringLiteral("끔"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("다른 폴더 선택"); }
    QString syncStop() const override { return QStringLiteral("동기화 중지"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("동기화 서비스가 공유하는 폴더를 선택하세요"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("집중"); }
    QString panelBreak() const override { return QStringLiteral("휴식"); }
    // time arrives already formatted and is placed before the word for "left", so this template
    // only adds the suffix.
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("%1 남음").arg(time); }
    QString panelPaused() const override { return QStringLiteral("일시정지됨"); }
    QString panelStart() const override { return QStringLiteral("시작"); }
    QString panelPause() const override { return QStringLiteral("일시정지"); }
    QString panelResume() const override { return QStringLiteral("계속"); }
    QString panelReset() const override { return QStringLiteral("초기화"); }
    QString panelShowTimer() const override { return QStringLiteral("타이머 보기"); }
    QString panelQuit() const override { return QStringLiteral("종료"); }
    QString notifyStartBreak() const override { return QStringLiteral("휴식 시작"); }
    QString notifyStartFocus() const override { return QStringLiteral("집중 시작"); }
    QString showInPanel() const override { return QStringLiteral("패널에 표시"); }
    QString notifications() const override { return QStringLiteral("알림"); }
    QString settingOn() const override { return QStringLiteral("켬"); }
    QString settingOff() const override { return QStringLiteral("끔"); }
};

const S &sKo()
{
    // This is a function-local static. It is built on the first call, C++11 guarantees that
    // concurrent first calls construct it only once, and it is destroyed at program exit.
    // References handed out must not be used after that point.
    static const SKo catalogue;
    return catalogue;
}
