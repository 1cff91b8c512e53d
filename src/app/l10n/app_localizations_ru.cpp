/*
 * Supplies the Russian text for the strings of the S interface as one immutable catalogue object,
 * which sRu() hands out. Each override returns a QString built from a compile-time literal. The
 * methods that take numbers or names fill the %1 and %2 markers with QString::arg, so callers pass
 * raw values and get finished text back. The catalogue holds no state, so its methods can be
 * called in any order and any number of times. Only timeLeft and streakChipName choose a word form
 * by number, and each carries its own copy of the same plural-selection lambda, so a change to
 * that rule has to be made in both.
 */
#include "l10n/app_localizations_languages.h"

// Russian.
class SRu final : public S {
public:
    // Returns a language code rather than text for the user; the Turkish catalogue returns "tr"
    // from the same override.
    QString localeName() const override { return QStringLiteral("ru"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("ПЕРЕРЫВ"); }
    QString dayStreak() const override { return QStringLiteral("дней подряд"); }
    // The key letters R, F and M stay Latin and only the words around them are translated; the
    // bullet separators and double spaces match the Turkish hint.
    QString keyboardHints() const override { return QStringLiteral("Пробел: Старт/Стоп  •  R: Сброс  •  F: Полный экран  •  M: Монитор"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Настройки"); }
    QString focusDuration() const override { return QStringLiteral("Длительность фокуса"); }
    QString breakDuration() const override { return QStringLiteral("Длительность перерыва"); }
    QString longBreakDuration() const override { return QStringLiteral("Длинный перерыв"); }
    QString longBreakInterval() const override { return QStringLiteral("Длинный перерыв каждые"); }
    QString dailyGoal() const override { return QStringLiteral("Цель на день"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Цель на день (раз)"); }
    QString theme() const override { return QStringLiteral("Тема"); }
    QString language() const override { return QStringLiteral("Язык"); }
    // nMin, nSessions and nTimes put the count in front of a fixed word with one arg call, so n=25
    // gives "25 мин". The word does not change with n, unlike the forms that timeLeft chooses.
    QString nMin(int n) const override { return QStringLiteral("%1 мин").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 сессий").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 раз").arg(n); }
    QString set() const override { return QStringLiteral("Готово"); }
    // max only fills the upper bound and the lower bound 1 is part of the literal, so max=60 gives
    // "Своё (1-60)".
    QString customRange(int max) const override { return QStringLiteral("Своё (1-%1)").arg(max); }
    QString customMinRange(int max) const override
    {
        // This is the same pattern with a minutes unit inside the brackets: max=120 gives "Своё
        // (1-120 мин)".
        return QStringLiteral("Своё (1-%1 мин)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Выберите тему"); }
    // Theme names are written directly in capitals, as they are in the Turkish catalogue, so no
    // case conversion happens at run time.
    QString themeMidnight() const override { return QStringLiteral("ПОЛНОЧЬ"); }
    QString themeOcean() const override { return QStringLiteral("ОКЕАН"); }
    QString themeForest() const override { return QStringLiteral("ЛЕС"); }
    QString themeSunset() const override { return QStringLiteral("ЗАКАТ"); }
    QString themeLavender() const override { return QStringLiteral("ЛАВАНДА"); }
    QString themeRose() const override { return QStringLiteral("РОЗА"); }
    QString themeCoffee() const override { return QStringLiteral("КОФЕ"); }
    QString themeArctic() const override { return QStringLiteral("АРКТИКА"); }
    QString themeNeon() const override { return QStringLiteral("НЕОН"); }
    QString themeCherry() const override { return QStringLiteral("ВИШНЯ"); }
    QString themeBlackWhite() const override { return QStringLiteral("ЧЁРНО-БЕЛАЯ"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Выберите категорию"); }
    QString categoryLongPressHint() const override { return QStringLiteral("Удерживайте категорию, чтобы удалить её"); }
    QString newCategory() const override { return QStringLiteral("Новая категория"); }
    QString categoryNameHint() const override { return QStringLiteral("Название категории"); }
    QString add() const override { return QStringLiteral("Добавить"); }
    QString cancel() const override { return QStringLiteral("Отмена"); }
    QString remove() const override { return QStringLiteral("Удалить"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("Удалить эту категорию?"); }
    // These return fixed names. categoryChipName and timerFocusName further down instead receive
    // the category text from their caller.
    QString categoryStudy() const override { return QStringLiteral("Учёба"); }
    QString categoryWork() const override { return QStringLiteral("Работа"); }
    QString categoryExercise() const override { return QStringLiteral("Спорт"); }
    QString categoryReading() const override { return QStringLiteral("Чтение"); }
    QString categoryCoding() const override { return QStringLiteral("Программирование"); }
    QString categoryCreative() const override { return QStringLiteral("Творчество"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("Статистика"); }
    QString today() const override { return QStringLiteral("Сегодня"); }
    // thisWeek, allTime and byCategory are in capitals, while today, todayLabel and allTimeLabel
    // are not; each is a separate override with its own casing.
    QString thisWeek() const override { return QStringLiteral("ЭТА НЕДЕЛЯ"); }
    QString allTime() const override { return QStringLiteral("ЗА ВСЁ ВРЕМЯ"); }
    QString streak() const override { return QStringLiteral("Серия"); }
    QString days() const override { return QStringLiteral("дней"); }
    QString focusTime() const override { return QStringLiteral("Время фокуса"); }
    QString times() const override { return QStringLiteral("раз"); }
    QString total() const override { return QStringLiteral("Всего"); }
    QString todayLabel() const override { return QStringLiteral("сегодня"); }
    QString allTimeLabel() const override { return QStringLiteral("за всё время"); }
    QString byCategory() const override { return QStringLiteral("ПО КАТЕГОРИЯМ"); }
    QString noCategoryData() const override { return QStringLiteral("Пока нет данных по категориям"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // The chained arg calls fill %1 with hours and then %2 with minutes, so hours=2, minutes=5
        // gives "2ч 5м". hours is qint64, so a large total is printed in full, while minutes is
        // not padded to two digits.
        return QStringLiteral("%1ч %2м").arg(hours).arg(minutes);
    }
    // durationM(45) gives "45м". No hour part is split off here, even for 60 or more.
    QString durationM(int minutes) const override { return QStringLiteral("%1м").arg(minutes); }
    QString monAbbr() const override { return QStringLiteral("Пн"); }
    QString tueAbbr() const override { return QStringLiteral("Вт"); }
    QString wedAbbr() const override { return QStringLiteral("Ср"); }
    QString thuAbbr() const override { return QStringLiteral("Чт"); }
    QString friAbbr() const override { return QStringLiteral("Пт"); }
    QString satAbbr() const override { return QStringLiteral("Сб"); }
    QString sunAbbr() const override { return QStringLiteral("Вс"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Достижения"); }
    QString achievementUnlocked() const override { return QStringLiteral("Достижение получено!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("Первые шаги"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("Завершите первую сессию фокуса"); }
    QString achieveOnFire() const override { return QStringLiteral("В ударе"); }
    // The day and session counts in the achievement descriptions are literal text, not parameters,
    // so changing a threshold also means editing these strings in every catalogue.
    QString achieveOnFireDesc() const override { return QStringLiteral("Серия из 3 дней"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Неудержимый"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("Серия из 7 дней"); }
    QString achieveLegend() const override { return QStringLiteral("Легенда"); }
    QString achieveLegendDesc() const override { return QStringLiteral("Серия из 30 дней"); }
    QString achieveFocused() const override { return QStringLiteral("Сосредоточенный"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("Завершите 10 сессий фокуса"); }
    QString achieveDedicated() const override { return QStringLiteral("Целеустремлённый"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("Завершите 50 сессий фокуса"); }
    QString achieveMaster() const override { return QStringLiteral("Мастер"); }
    QString achieveMasterDesc() const override { return QStringLiteral("Завершите 100 сессий фокуса"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Покоритель целей"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Выполните дневную цель"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Ранняя пташка"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Начните фокусироваться до 7 утра"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("Нравится BorritTimer?"); }
    QString rateMessage() const override { return QStringLiteral("Если вам нравится приложение, пожалуйста, найдите минутку, чтобы его оценить. Ваш отзыв очень нам помогает!"); }
    QString rateNow() const override { return QStringLiteral("Оценить"); }
    QString rateLater() const override { return QStringLiteral("Позже"); }
    QString rateNever() const override { return QStringLiteral("Нет, спасибо"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Доступно обновление"); }
    QString updateMessage() const override { return QStringLiteral("Новая версия уже готова!"); }
    QString updateNow() const override { return QStringLiteral("Обновить"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Выберите дисплей"); }
    QString primaryDisplay() const override { return QStringLiteral("Основной дисплей"); }
    // The number is printed as passed: displayN(2) gives "Дисплей 2", and the caller decides
    // whether numbering starts at 0 or 1.
    QString displayN(int n) const override { return QStringLiteral("Дисплей %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // A multiplication sign sits between the two numbers: 1920 and 1080 give "1920 × 1080".
        // The Turkish catalogue uses the same format.
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Выберите язык"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Сессия фокуса завершена"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("Пора сделать перерыв."); }
    QString notifyBreakOver() const override { return QStringLiteral("Перерыв окончен"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("Пора снова сосредоточиться."); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Закрыть"); }
    QString fullScreen() const override { return QStringLiteral("Полноэкранный режим"); }
    QString exitFullScreen() const override { return QStringLiteral("Выйти из полноэкранного режима"); }
    QString noSound() const override { return QStringLiteral("Без звука"); }
    QString addSound() const override { return QStringLiteral("Добавить звук"); }
    QString volume() const override { return QStringLiteral("Громкость"); }
    QString soundRain() const override { return QStringLiteral("Дождь"); }
    QString soundOceanWaves() const override { return QStringLiteral("Морские волны"); }
    QString soundForestBirds() const override { return QStringLiteral("Лесные птицы"); }
    QString soundFireplace() const override { return QStringLiteral("Камин"); }
    QString soundWind() const override { return QStringLiteral("Ветер"); }
    QString soundNightCrickets() const override { return QStringLiteral("Ночные сверчки"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason is inserted verbatim after the colon; an empty reason leaves the text ending in
        // ": ".
        return QStringLiteral("Не удаётся сохранить ваш прогресс: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("Сохранение снова работает"); }
    QString settingsNotOpened() const override
    {
        // This takes no reason, unlike cannotSaveProgress, so the same sentence appears whatever
        // made the file fail to open.
        return QStringLiteral("Не удалось открыть файл настроек, поэтому изменения в этом сеансе не будут сохранены.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("Во время сна или блокировки экрана"); }
    QString keepCounting() const override { return QStringLiteral("Продолжать отсчёт"); }
    QString pauseFocus() const override { return QStringLiteral("Ставить фокус на паузу"); }
    QString pausedWhileAway() const override { return QStringLiteral("Фокус приостановлен, пока вас не было"); }
    // The Space key is named in words, matching the Пробел in keyboardHints.
    QString pressSpaceToResume() const override { return QStringLiteral("Нажмите Пробел, чтобы продолжить"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Фокус, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("Перерыв"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // One, few (2-4 but not 12-14) and many, by the last digits.
        const auto form = [](int n, const char16_t *one, const char16_t *few, const char16_t *many) {
            // 21 and 101 take the one form, but 11 and 111 do not, because their last two digits
            // are 11.
            const bool isOne = n % 10 == 1 && n % 100 != 11;
            // A last digit of 2 to 4 gives the few form unless the last two digits are 12 to 14:
            // 22 gives "22 минуты", but 12 gives "12 минут".
            const bool isFew = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
            // Everything else falls to the many form, including 0, 5 to 20, and negative values,
            // whose remainders are negative in C++. For example, 0 gives "0 минут".
            return QString::fromUtf16(isOne ? one : isFew ? few : many).arg(n);
        };
        // Both parts go into one multi-argument arg call, which replaces %1 and %2 in a single
        // pass, so text already substituted is not scanned again. minutes=1, seconds=22 gives
        // "Осталось: 1 минута 22 секунды".
        return QStringLiteral("Осталось: %1 %2").arg(form(minutes, u"%1 минута", u"%1 минуты", u"%1 минут"),
                                        form(seconds, u"%1 секунда", u"%1 секунды", u"%1 секунд"));
    }
    // The time comes first and the state after it, while the Turkish override puts the state
    // first. Callers only pass the finished timeLeft text and leave the order to the catalogue.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("%1, на паузе").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("%1, остановлен").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Старт"); }
    QString actionPause() const override { return QStringLiteral("Пауза"); }
    QString actionReset() const override { return QStringLiteral("Сбросить"); }
    QString actionSkipBreak() const override { return QStringLiteral("Пропустить перерыв"); }
    QString streakChipName(int days) const override
    {
        // One, few (2-4 but not 12-14) and many, by the last digits.
        const auto form = [](int n, const char16_t *one, const char16_t *few, const char16_t *many) {
            // This is the same rule as in timeLeft, applied to days: 31 gives "31 день", and 111
            // gives "111 дней".
            const bool isOne = n % 10 == 1 && n % 100 != 11;
            const bool isFew = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
            return QString::fromUtf16(isOne ? one : isFew ? few : many).arg(n);
        };
        // days=24 picks the few form and yields "Статистика, серия: 24 дня"; days=1 gives
        // "Статистика, серия: 1 день".
        return QStringLiteral("Статистика, серия: %1").arg(form(days, u"%1 день", u"%1 дня", u"%1 дней"));
    }
    // category is inserted as given after the colon, so an empty category leaves "Категория: "
    // with nothing after it.
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Категория: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Анимация"); }
    // The feminine Включена and Выключена agree with Анимация, which is why they are separate from
    // settingOn and settingOff below.
    QString animationsSystem() const override { return QStringLiteral("Как в системе"); }
    QString animationsOn() const override { return QStringLiteral("Включена"); }
    QString animationsOff() const override { return QStringLiteral("Выключена"); }
    QString syncFolder() const override { return QStringLiteral("Папка синхронизации"); }
    QString syncOff() const override { return QStringLiteral("Выкл."); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Выбрать другую папку"); }
    QString syncStop() const override { return QStringLiteral("Остановить синхронизацию"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("Выберите папку, которую использует ваша служба синхронизации"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Фокус"); }
    QString panelBreak() const override { return QStringLiteral("Перерыв"); }
    // time is inserted as given after the word, so "12:30" gives "осталось 12:30". The caller
    // formats the time itself.
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("осталось %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("На паузе"); }
    QString panelStart() const override { return QStringLiteral("Начать"); }
    QString panelPause() const override { return QStringLiteral("Пауза"); }
    QString panelResume() const override { return QStringLiteral("Продолжить"); }
    QString panelReset() const override { return QStringLiteral("Сбросить"); }
    QString panelShowTimer() const override { return QStringLiteral("Показать таймер"); }
    QString panelQuit() const override { return QStringLiteral("Выйти"); }
    QString notifyStartBreak() const override { return QStringLiteral("Начать перерыв"); }
    QString notifyStartFocus() const override { return QStringLiteral("Начать фокус"); }
    QString showInPanel() const override { return QStringLiteral("Показывать на панели"); }
    QString notifications() const override { return QStringLiteral("Уведомления"); }
    // These are neuter forms, unlike the feminine pair used for animations, so each setting keeps
    // its own pair of overrides instead of sharing one.
    QString settingOn() const override { return QStringLiteral("Включено"); }
    QString settingOff() const override { return QStringLiteral("Выключено"); }
};

// Hands out the single Russian catalogue. The reference points to an object that lives until the
// program exits, so callers can keep it without copying.
const S &sRu()
{
    // The static is built on the first call only, and C++ runs that initialisation once even if
    // several threads make the first call together.
    static const SRu catalogue;
    return catalogue;
}
