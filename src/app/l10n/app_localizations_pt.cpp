/*
 * Supplies the Portuguese text for the S interface, one catalogue for all regions, as a final
 * subclass whose overrides return literals or templates filled with QString::arg. It has no
 * fields, so every call builds a fresh QString and the order of calls does not matter. sPt hands
 * out one shared, immutable instance that is created on first use. The choice of plural is a plain
 * test for exactly one, used only in timeLeft and streakChipName; every other count is put into a
 * single fixed form.
 */
#include "l10n/app_localizations_languages.h"

// Portuguese (one catalogue for every region).
class SPt final : public S {
public:
    // A bare language code with no region, matching the single catalogue used for every Portuguese
    // region.
    QString localeName() const override { return QStringLiteral("pt"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("INTERVALO"); }
    QString dayStreak() const override { return QStringLiteral("dias seguidos"); }
    // The key letters stay R, F and M even though the words beside them are translated, because
    // they name the actual keys and not the words.
    QString keyboardHints() const override { return QStringLiteral("Espaço: Iniciar/Parar  •  R: Reiniciar  •  F: Tela Cheia  •  M: Monitor"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Configurações"); }
    QString focusDuration() const override { return QStringLiteral("Duração do Foco"); }
    QString breakDuration() const override { return QStringLiteral("Duração do Intervalo"); }
    QString longBreakDuration() const override { return QStringLiteral("Intervalo Longo"); }
    QString longBreakInterval() const override { return QStringLiteral("Intervalo Longo a cada"); }
    QString dailyGoal() const override { return QStringLiteral("Meta Diária"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Meta Diária (vezes)"); }
    QString theme() const override { return QStringLiteral("Tema"); }
    QString language() const override { return QStringLiteral("Idioma"); }
    // %1 is replaced by n in decimal, e.g. n = 25 gives "25 min".
    QString nMin(int n) const override { return QStringLiteral("%1 min").arg(n); }
    // One fixed plural form for every n, e.g. n = 4 gives "4 sessões"; only timeLeft and
    // streakChipName below choose a form by number.
    QString nSessions(int n) const override { return QStringLiteral("%1 sessões").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 vezes").arg(n); }
    QString set() const override { return QStringLiteral("Definir"); }
    // Only the upper bound comes from the caller and the lower bound 1 is fixed text, e.g. max =
    // 120 gives "Personalizado (1-120)".
    QString customRange(int max) const override
    {
        return QStringLiteral("Personalizado (1-%1)").arg(max);
    }
    // Same shape as customRange with a minutes unit after the bound, e.g. max = 90 gives
    // "Personalizado (1-90 min)".
    QString customMinRange(int max) const override
    {
        return QStringLiteral("Personalizado (1-%1 min)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Escolha seu Tema"); }
    // Theme names are upper case in the literals themselves, since no case conversion is done
    // here, so a new theme name should be written the same way.
    QString themeMidnight() const override { return QStringLiteral("MEIA-NOITE"); }
    QString themeOcean() const override { return QStringLiteral("OCEANO"); }
    QString themeForest() const override { return QStringLiteral("FLORESTA"); }
    QString themeSunset() const override { return QStringLiteral("PÔR DO SOL"); }
    QString themeLavender() const override { return QStringLiteral("LAVANDA"); }
    QString themeRose() const override { return QStringLiteral("ROSA"); }
    QString themeCoffee() const override { return QStringLiteral("CAFÉ"); }
    QString themeArctic() const override { return QStringLiteral("ÁRTICO"); }
    QString themeNeon() const override { return QStringLiteral("NEON"); }
    QString themeCherry() const override { return QStringLiteral("CEREJA"); }
    QString themeBlackWhite() const override { return QStringLiteral("PRETO E BRANCO"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Escolha uma Categoria"); }
    QString categoryLongPressHint() const override { return QStringLiteral("Mantenha uma categoria pressionada para removê-la"); }
    QString newCategory() const override { return QStringLiteral("Nova Categoria"); }
    QString categoryNameHint() const override { return QStringLiteral("Nome da categoria"); }
    QString add() const override { return QStringLiteral("Adicionar"); }
    QString cancel() const override { return QStringLiteral("Cancelar"); }
    QString remove() const override { return QStringLiteral("Remover"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("Remover esta categoria?"); }
    QString categoryStudy() const override { return QStringLiteral("Estudo"); }
    QString categoryWork() const override { return QStringLiteral("Trabalho"); }
    QString categoryExercise() const override { return QStringLiteral("Exercício"); }
    QString categoryReading() const override { return QStringLiteral("Leitura"); }
    QString categoryCoding() const override { return QStringLiteral("Programação"); }
    QString categoryCreative() const override { return QStringLiteral("Criatividade"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("Estatísticas"); }
    QString today() const override { return QStringLiteral("Hoje"); }
    QString thisWeek() const override { return QStringLiteral("ESTA SEMANA"); }
    // An upper-case section header; allTimeLabel below is a separate lower-case string with
    // different wording ("no total").
    QString allTime() const override { return QStringLiteral("DESDE O INÍCIO"); }
    QString streak() const override { return QStringLiteral("Sequência"); }
    QString days() const override { return QStringLiteral("dias"); }
    QString focusTime() const override { return QStringLiteral("Tempo de Foco"); }
    QString times() const override { return QStringLiteral("vezes"); }
    QString total() const override { return QStringLiteral("Total"); }
    QString todayLabel() const override { return QStringLiteral("hoje"); }
    QString allTimeLabel() const override { return QStringLiteral("no total"); }
    QString byCategory() const override { return QStringLiteral("POR CATEGORIA"); }
    QString noCategoryData() const override { return QStringLiteral("Ainda não há dados por categoria"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // hours uses the qint64 overload of arg; the first arg fills %1 and the second fills %2,
        // with no zero padding, e.g. hours = 1, minutes = 7 gives "1h 7m".
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    }
    // No hours part at all, e.g. minutes = 45 gives "45m".
    QString durationM(int minutes) const override { return QStringLiteral("%1m").arg(minutes); }
    // The single-letter labels repeat: Monday, Friday and Saturday are all "S", and Wednesday and
    // Thursday are both "Q", so the text alone cannot tell those days apart and only their
    // position separates them.
    QString monAbbr() const override { return QStringLiteral("S"); }
    QString tueAbbr() const override { return QStringLiteral("T"); }
    QString wedAbbr() const override { return QStringLiteral("Q"); }
    QString thuAbbr() const override { return QStringLiteral("Q"); }
    QString friAbbr() const override { return QStringLiteral("S"); }
    QString satAbbr() const override { return QStringLiteral("S"); }
    QString sunAbbr() const override { return QStringLiteral("D"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Conquistas"); }
    QString achievementUnlocked() const override { return QStringLiteral("Conquista Desbloqueada!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("Primeiros Passos"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("Conclua sua primeira sessão de foco"); }
    QString achieveOnFire() const override { return QStringLiteral("Pegando Fogo"); }
    // The day counts in these descriptions are literal text rather than arguments, so they change
    // only when the strings are edited.
    QString achieveOnFireDesc() const override { return QStringLiteral("Sequência de 3 dias"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Imparável"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("Sequência de 7 dias"); }
    QString achieveLegend() const override { return QStringLiteral("Lenda"); }
    QString achieveLegendDesc() const override { return QStringLiteral("Sequência de 30 dias"); }
    QString achieveFocused() const override { return QStringLiteral("Focado"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("Conclua 10 sessões de foco"); }
    QString achieveDedicated() const override { return QStringLiteral("Dedicado"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("Conclua 50 sessões de foco"); }
    QString achieveMaster() const override { return QStringLiteral("Mestre"); }
    QString achieveMasterDesc() const override { return QStringLiteral("Conclua 100 sessões de foco"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Batedor de Metas"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Atinja sua meta diária"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Madrugador"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Comece a focar antes das 7h"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("Gostando do BorritTimer?"); }
    QString rateMessage() const override { return QStringLiteral("Se você gosta do app, reserve um momento para avaliá-lo. Sua opinião ajuda muito!"); }
    QString rateNow() const override { return QStringLiteral("Avaliar Agora"); }
    QString rateLater() const override { return QStringLiteral("Mais Tarde"); }
    QString rateNever() const override { return QStringLiteral("Não, Obrigado"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Atualização Disponível"); }
    QString updateMessage() const override { return QStringLiteral("Uma nova versão está pronta para você!"); }
    QString updateNow() const override { return QStringLiteral("Atualizar"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Escolha uma Tela"); }
    QString primaryDisplay() const override { return QStringLiteral("Tela Principal"); }
    // n is inserted as given, e.g. n = 2 gives "Tela 2"; any numbering base is the caller's
    // choice.
    QString displayN(int n) const override { return QStringLiteral("Tela %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // Uses the multiplication sign U+00D7 between the numbers, e.g. 1920 and 1080 give "1920 ×
        // 1080".
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Escolha seu Idioma"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Sessão de foco concluída"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("Hora de fazer um intervalo."); }
    QString notifyBreakOver() const override { return QStringLiteral("Fim do intervalo"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("Hora de voltar a focar."); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Fechar"); }
    QString fullScreen() const override { return QStringLiteral("Tela cheia"); }
    QString exitFullScreen() const override { return QStringLiteral("Sair da tela cheia"); }
    QString noSound() const override { return QStringLiteral("Sem som"); }
    QString addSound() const override { return QStringLiteral("Adicionar som"); }
    QString volume() const override { return QStringLiteral("Volume"); }
    QString soundRain() const override { return QStringLiteral("Chuva"); }
    QString soundOceanWaves() const override { return QStringLiteral("Ondas do mar"); }
    QString soundForestBirds() const override { return QStringLiteral("Pássaros da floresta"); }
    QString soundFireplace() const override { return QStringLiteral("Lareira"); }
    QString soundWind() const override { return QStringLiteral("Vento"); }
    QString soundNightCrickets() const override { return QStringLiteral("Grilos noturnos"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason is inserted after the colon as given; an empty reason leaves the text ending in
        // ": ".
        return QStringLiteral("Não foi possível salvar seu progresso: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("O salvamento voltou a funcionar"); }
    QString settingsNotOpened() const override
    {
        return QStringLiteral("Não foi possível abrir seu arquivo de configurações, então as alterações desta sessão não serão salvas.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("Durante suspensão ou bloqueio de tela"); }
    QString keepCounting() const override { return QStringLiteral("Continuar contando"); }
    QString pauseFocus() const override { return QStringLiteral("Pausar o foco"); }
    QString pausedWhileAway() const override { return QStringLiteral("Foco pausado enquanto você estava ausente"); }
    QString pressSpaceToResume() const override { return QStringLiteral("Pressione Espaço para retomar"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Foco, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("Intervalo"); }
    // Only exactly 1 takes the singular, so 0 gives "0 minutos" and 21 gives "21 minutos"; the
    // parts are joined with "e", e.g. minutes = 1, seconds = 30 gives "Tempo restante: 1 minuto e
    // 30 segundos".
    QString timeLeft(int minutes, int seconds) const override
    {
        // Each part gets its number here, before the outer template is filled, so the number sits
        // inside the chosen phrase.
        const QString m = minutes == 1 ? QStringLiteral("%1 minuto").arg(minutes) : QStringLiteral("%1 minutos").arg(minutes);
        const QString s = seconds == 1 ? QStringLiteral("%1 segundo").arg(seconds) : QStringLiteral("%1 segundos").arg(seconds);
        // The two-argument arg fills %1 and %2 in one pass, so nothing inside m is read again as a
        // marker.
        return QStringLiteral("Tempo restante: %1 e %2").arg(m, s);
    }
    // Appends a state word after whatever text the caller passes, e.g. "Tempo restante: 1 minuto e
    // 30 segundos" gives "Tempo restante: 1 minuto e 30 segundos, pausado".
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("%1, pausado").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("%1, parado").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Iniciar"); }
    QString actionPause() const override { return QStringLiteral("Pausar"); }
    QString actionReset() const override { return QStringLiteral("Reiniciar"); }
    QString actionSkipBreak() const override { return QStringLiteral("Pular o intervalo"); }
    QString streakChipName(int days) const override
    {
        // The conditional picks the template first and the shared arg then fills it, so both
        // branches get the same number, e.g. days = 1 gives "Estatísticas, 1 dia seguido", while 0
        // or 5 gives the plural.
        return (days == 1 ? QStringLiteral("Estatísticas, %1 dia seguido") : QStringLiteral("Estatísticas, %1 dias seguidos")).arg(days);
    }
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Categoria: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Animações"); }
    // These end in -adas, unlike syncOff (-ada) and settingOn and settingOff (-ado); each ending
    // is its own override, so one shared string would not fit all of them.
    QString animationsSystem() const override { return QStringLiteral("Sistema"); }
    QString animationsOn() const override { return QStringLiteral("Ativadas"); }
    QString animationsOff() const override { return QStringLiteral("Desativadas"); }
    QString syncFolder() const override { return QStringLiteral("Pasta de sincronização"); }
    QString syncOff() const override { return QStringLiteral("Desativada"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Escolher outra pasta"); }
    QString syncStop() const override { return QStringLiteral("Parar de sincronizar"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("Escolha uma pasta compartilhada pelo seu serviço de sincronização"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Foco"); }
    QString panelBreak() const override { return QStringLiteral("Intervalo"); }
    // time arrives already formatted and is placed after the word, e.g. "12:30" gives "faltam
    // 12:30".
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("faltam %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("Em pausa"); }
    QString panelStart() const override { return QStringLiteral("Iniciar"); }
    QString panelPause() const override { return QStringLiteral("Pausar"); }
    QString panelResume() const override { return QStringLiteral("Retomar"); }
    QString panelReset() const override { return QStringLiteral("Reiniciar"); }
    QString panelShowTimer() const override { return QStringLiteral("Mostrar temporizador"); }
    QString panelQuit() const override { return QStringLiteral("Sair"); }
    QString notifyStartBreak() const override { return QStringLiteral("Iniciar intervalo"); }
    QString notifyStartFocus() const override { return QStringLiteral("Iniciar foco"); }
    QString showInPanel() const override { return QStringLiteral("Mostrar no painel"); }
    QString notifications() const override { return QStringLiteral("Notificações"); }
    QString settingOn() const override { return QStringLiteral("Ativado"); }
    QString settingOff() const override { return QStringLiteral("Desativado"); }
};

// Callers get a reference to const, so they can only read strings through the S interface.
const S &sPt()
{
    // Built on the first call to sPt with initialisation the language makes thread-safe, and
    // destroyed at program exit; every later call returns this same object.
    static const SPt catalogue;
    return catalogue;
}
