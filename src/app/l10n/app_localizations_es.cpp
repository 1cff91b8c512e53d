/*
 * Supplies the Spanish text for the S string catalogue: SEs overrides the same virtual methods as
 * the English catalogue, returning fixed literals or formats filled by QString::arg. Callers reach
 * it through sEs(), which builds one SEs on first use and hands back the same reference
 * afterwards. Several methods arrange their words differently from English: the state follows the
 * time, the verb precedes it, or the form changes for a count of 1. Adjectives agree in gender and
 * number with the setting they describe, which is why separate on/off methods are kept. The object
 * holds no data, so calls need no order.
 */
#include "l10n/app_localizations_languages.h"

// Spanish.
class SEs final : public S {
public:
    // Two-letter language code for this catalogue, in the same form as the English "en".
    QString localeName() const override { return QStringLiteral("es"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("DESCANSO"); }
    QString dayStreak() const override { return QStringLiteral("días seguidos"); }
    // Only the action words are translated. The key names R, F and M stay as in the English string
    // even though the Spanish words begin with other letters, and Space becomes "Espacio".
    QString keyboardHints() const override { return QStringLiteral("Espacio: Iniciar/Detener  •  R: Reiniciar  •  F: Pantalla Completa  •  M: Monitor"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Ajustes"); }
    QString focusDuration() const override { return QStringLiteral("Duración del Enfoque"); }
    QString breakDuration() const override { return QStringLiteral("Duración del Descanso"); }
    QString longBreakDuration() const override { return QStringLiteral("Descanso Largo"); }
    QString longBreakInterval() const override { return QStringLiteral("Descanso Largo cada"); }
    QString dailyGoal() const override { return QStringLiteral("Meta Diaria"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Meta Diaria (veces)"); }
    QString theme() const override { return QStringLiteral("Tema"); }
    QString language() const override { return QStringLiteral("Idioma"); }
    // nMin(25) gives "25 min", the same abbreviation as in English. nSessions(4) gives "4
    // sesiones", with the number only replacing %1.
    QString nMin(int n) const override { return QStringLiteral("%1 min").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 sesiones").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 veces").arg(n); }
    QString set() const override { return QStringLiteral("Aplicar"); }
    // max fills only the upper bound: customRange(60) gives "Personalizado (1-60)". customMinRange
    // adds the unit, giving "Personalizado (1-60 min)".
    QString customRange(int max) const override
    {
        return QStringLiteral("Personalizado (1-%1)").arg(max);
    }
    QString customMinRange(int max) const override
    {
        return QStringLiteral("Personalizado (1-%1 min)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Elige tu Tema"); }
    // Capitals are in the literals, and the accented capitals Ó, É and Á are written directly
    // rather than produced by upper-casing at run time.
    QString themeMidnight() const override { return QStringLiteral("MEDIANOCHE"); }
    QString themeOcean() const override { return QStringLiteral("OCÉANO"); }
    QString themeForest() const override { return QStringLiteral("BOSQUE"); }
    QString themeSunset() const override { return QStringLiteral("ATARDECER"); }
    QString themeLavender() const override { return QStringLiteral("LAVANDA"); }
    QString themeRose() const override { return QStringLiteral("ROSA"); }
    QString themeCoffee() const override { return QStringLiteral("CAFÉ"); }
    QString themeArctic() const override { return QStringLiteral("ÁRTICO"); }
    QString themeNeon() const override { return QStringLiteral("NEÓN"); }
    QString themeCherry() const override { return QStringLiteral("CEREZA"); }
    QString themeBlackWhite() const override { return QStringLiteral("BLANCO Y NEGRO"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Elige una Categoría"); }
    QString categoryLongPressHint() const override { return QStringLiteral("Mantén pulsada una categoría para eliminarla"); }
    QString newCategory() const override { return QStringLiteral("Nueva Categoría"); }
    QString categoryNameHint() const override { return QStringLiteral("Nombre de la categoría"); }
    QString add() const override { return QStringLiteral("Añadir"); }
    QString cancel() const override { return QStringLiteral("Cancelar"); }
    QString remove() const override { return QStringLiteral("Eliminar"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("¿Eliminar esta categoría?"); }
    // Translated names of the built-in categories; the same methods return the English words in
    // the English catalogue.
    QString categoryStudy() const override { return QStringLiteral("Estudio"); }
    QString categoryWork() const override { return QStringLiteral("Trabajo"); }
    QString categoryExercise() const override { return QStringLiteral("Ejercicio"); }
    QString categoryReading() const override { return QStringLiteral("Lectura"); }
    QString categoryCoding() const override { return QStringLiteral("Programación"); }
    QString categoryCreative() const override { return QStringLiteral("Creatividad"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("Estadísticas"); }
    QString today() const override { return QStringLiteral("Hoy"); }
    // The capitalised headings and the lower-case labels are separate methods. todayLabel and
    // allTimeLabel use their own wording, such as "en total", rather than a lower-cased form of
    // the heading.
    QString thisWeek() const override { return QStringLiteral("ESTA SEMANA"); }
    QString allTime() const override { return QStringLiteral("HISTÓRICO"); }
    QString streak() const override { return QStringLiteral("Racha"); }
    QString days() const override { return QStringLiteral("días"); }
    QString focusTime() const override { return QStringLiteral("Tiempo de Enfoque"); }
    QString times() const override { return QStringLiteral("veces"); }
    QString total() const override { return QStringLiteral("Total"); }
    QString todayLabel() const override { return QStringLiteral("hoy"); }
    QString allTimeLabel() const override { return QStringLiteral("en total"); }
    QString byCategory() const override { return QStringLiteral("POR CATEGORÍA"); }
    QString noCategoryData() const override { return QStringLiteral("Aún no hay datos por categoría"); }
    // Kept identical to the English format, with chained arg calls filling %1 then %2:
    // durationHM(1, 30) gives "1h 30m". hours goes through the qint64 overload of arg.
    QString durationHM(qint64 hours, int minutes) const override
    {
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    }
    QString durationM(int minutes) const override { return QStringLiteral("%1m").arg(minutes); }
    // Unlike the English labels, all seven letters here differ. Wednesday is "X" because "M" is
    // already Tuesday (martes), and Sunday is "D".
    QString monAbbr() const override { return QStringLiteral("L"); }
    QString tueAbbr() const override { return QStringLiteral("M"); }
    QString wedAbbr() const override { return QStringLiteral("X"); }
    QString thuAbbr() const override { return QStringLiteral("J"); }
    QString friAbbr() const override { return QStringLiteral("V"); }
    QString satAbbr() const override { return QStringLiteral("S"); }
    QString sunAbbr() const override { return QStringLiteral("D"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Logros"); }
    QString achievementUnlocked() const override { return QStringLiteral("¡Logro Desbloqueado!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("Primeros Pasos"); }
    // As in English, the thresholds in these descriptions are fixed text, not parameters.
    QString achieveFirstStepsDesc() const override { return QStringLiteral("Completa tu primera sesión de enfoque"); }
    QString achieveOnFire() const override { return QStringLiteral("En Llamas"); }
    QString achieveOnFireDesc() const override { return QStringLiteral("Racha de 3 días"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Imparable"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("Racha de 7 días"); }
    QString achieveLegend() const override { return QStringLiteral("Leyenda"); }
    QString achieveLegendDesc() const override { return QStringLiteral("Racha de 30 días"); }
    QString achieveFocused() const override { return QStringLiteral("Concentrado"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("Completa 10 sesiones de enfoque"); }
    QString achieveDedicated() const override { return QStringLiteral("Constante"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("Completa 50 sesiones de enfoque"); }
    QString achieveMaster() const override { return QStringLiteral("Maestro"); }
    QString achieveMasterDesc() const override { return QStringLiteral("Completa 100 sesiones de enfoque"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Cazador de Metas"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Alcanza tu meta diaria"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Madrugador"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Empieza a concentrarte antes de las 7 a. m."); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("¿Te gusta BorritTimer?"); }
    QString rateMessage() const override { return QStringLiteral("Si te gusta la app, tómate un momento para valorarla. ¡Tu opinión nos ayuda mucho!"); }
    QString rateNow() const override { return QStringLiteral("Valorar Ahora"); }
    QString rateLater() const override { return QStringLiteral("Más Tarde"); }
    QString rateNever() const override { return QStringLiteral("No, Gracias"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Actualización Disponible"); }
    QString updateMessage() const override { return QStringLiteral("¡Hay una nueva versión lista para ti!"); }
    QString updateNow() const override { return QStringLiteral("Actualizar"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Elige una Pantalla"); }
    QString primaryDisplay() const override { return QStringLiteral("Pantalla Principal"); }
    // displayN(3) gives "Pantalla 3". displayResolution keeps the multiplication sign with a space
    // on each side, as in English.
    QString displayN(int n) const override { return QStringLiteral("Pantalla %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Elige tu Idioma"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Sesión de enfoque completada"); }
    // Title and body are separate methods, so each side of a notification can be reworded without
    // touching the other.
    QString notifyFocusCompleteBody() const override { return QStringLiteral("Es hora de descansar."); }
    QString notifyBreakOver() const override { return QStringLiteral("Se acabó el descanso"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("Es hora de volver a concentrarte."); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Cerrar"); }
    QString fullScreen() const override { return QStringLiteral("Pantalla completa"); }
    QString exitFullScreen() const override { return QStringLiteral("Salir de pantalla completa"); }
    QString noSound() const override { return QStringLiteral("Sin sonido"); }
    QString addSound() const override { return QStringLiteral("Añadir sonido"); }
    QString volume() const override { return QStringLiteral("Volumen"); }
    QString soundRain() const override { return QStringLiteral("Lluvia"); }
    QString soundOceanWaves() const override { return QStringLiteral("Olas del mar"); }
    QString soundForestBirds() const override { return QStringLiteral("Pájaros del bosque"); }
    QString soundFireplace() const override { return QStringLiteral("Chimenea"); }
    QString soundWind() const override { return QStringLiteral("Viento"); }
    QString soundNightCrickets() const override { return QStringLiteral("Grillos nocturnos"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason is inserted as given after the colon: "disco lleno" gives "No se puede guardar tu
        // progreso: disco lleno". Because there is only one arg call, % markers inside reason stay
        // as they are.
        return QStringLiteral("No se puede guardar tu progreso: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("Ya se puede guardar de nuevo"); }
    QString settingsNotOpened() const override
    {
        return QStringLiteral("No se pudo abrir tu archivo de ajustes, así que los cambios de esta sesión no se guardarán.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("Al suspender o bloquear la pantalla"); }
    // Options for the setting titled by duringSleepOrLock(). The infinitive forms match how the
    // other setting choices in this catalogue are worded.
    QString keepCounting() const override { return QStringLiteral("Seguir contando"); }
    QString pauseFocus() const override { return QStringLiteral("Pausar el enfoque"); }
    QString pausedWhileAway() const override { return QStringLiteral("Enfoque en pausa mientras no estabas"); }
    QString pressSpaceToResume() const override { return QStringLiteral("Pulsa Espacio para continuar"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Enfoque, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("Descanso"); }
    // Only exactly 1 takes the singular, so 0 and negative values read as plural. The two parts
    // are joined with "y" and prefixed with "Tiempo restante:". timeLeft(2, 1) gives "Tiempo
    // restante: 2 minutos y 1 segundo". The single multi-argument arg fills both placeholders in
    // one pass.
    QString timeLeft(int minutes, int seconds) const override
    {
        const QString m = minutes == 1 ? QStringLiteral("%1 minuto").arg(minutes) : QStringLiteral("%1 minutos").arg(minutes);
        const QString s = seconds == 1 ? QStringLiteral("%1 segundo").arg(seconds) : QStringLiteral("%1 segundos").arg(seconds);
        return QStringLiteral("Tiempo restante: %1 y %2").arg(m, s);
    }
    // Here the state follows the time, the reverse of the English order. timerPausedAt("2
    // minutos") gives "2 minutos, en pausa", and timerStoppedAt gives "2 minutos, detenido". The
    // parameter timeLeft hides the method of the same name inside these bodies.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("%1, en pausa").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("%1, detenido").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Iniciar"); }
    QString actionPause() const override { return QStringLiteral("Pausar"); }
    QString actionReset() const override { return QStringLiteral("Reiniciar"); }
    QString actionSkipBreak() const override { return QStringLiteral("Saltar el descanso"); }
    // The wording is chosen before arg runs: only 1 selects the singular. streakChipName(1) gives
    // "Estadísticas, 1 día seguido", while streakChipName(0) and streakChipName(4) use "días
    // seguidos".
    QString streakChipName(int days) const override
    {
        return (days == 1 ? QStringLiteral("Estadísticas, %1 día seguido") : QStringLiteral("Estadísticas, %1 días seguidos")).arg(days);
    }
    // categoryChipName("Trabajo") gives "Categoría: Trabajo"; the colon and space come from the
    // literal.
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Categoría: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Animaciones"); }
    QString animationsSystem() const override { return QStringLiteral("Sistema"); }
    // The feminine plural endings agree with "Animaciones". syncOff uses the feminine singular to
    // agree with "carpeta", and settingOn and settingOff use the plain masculine form. This is why
    // these on/off texts live in separate methods even where English repeats one word.
    QString animationsOn() const override { return QStringLiteral("Activadas"); }
    QString animationsOff() const override { return QStringLiteral("Desactivadas"); }
    QString syncFolder() const override { return QStringLiteral("Carpeta de sincronización"); }
    QString syncOff() const override { return QStringLiteral("Desactivada"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Elegir otra carpeta"); }
    QString syncStop() const override { return QStringLiteral("Dejar de sincronizar"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("Elige una carpeta que comparta tu servicio de sincronización"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Enfoque"); }
    QString panelBreak() const override { return QStringLiteral("Descanso"); }
    // The verb comes before the time and starts in lower case: panelTimeLeft("12:34") gives
    // "quedan 12:34". "quedan" is fixed whatever the time text says.
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("quedan %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("En pausa"); }
    QString panelStart() const override { return QStringLiteral("Iniciar"); }
    QString panelPause() const override { return QStringLiteral("Pausar"); }
    // panelResume uses a different verb ("Reanudar") from panelStart ("Iniciar"), so the menu can
    // distinguish starting from resuming.
    QString panelResume() const override { return QStringLiteral("Reanudar"); }
    QString panelReset() const override { return QStringLiteral("Reiniciar"); }
    QString panelShowTimer() const override { return QStringLiteral("Mostrar temporizador"); }
    QString panelQuit() const override { return QStringLiteral("Salir"); }
    // Button labels for the notification's actions; they reuse "Iniciar" with the noun for the
    // next phase.
    QString notifyStartBreak() const override { return QStringLiteral("Iniciar descanso"); }
    QString notifyStartFocus() const override { return QStringLiteral("Iniciar enfoque"); }
    QString showInPanel() const override { return QStringLiteral("Mostrar en el panel"); }
    QString notifications() const override { return QStringLiteral("Notificaciones"); }
    QString settingOn() const override { return QStringLiteral("Activado"); }
    QString settingOff() const override { return QStringLiteral("Desactivado"); }
};

// Returns the one Spanish catalogue. The function-local static is created on the first call, with
// initialisation made thread-safe by C++11, and destroyed at program exit. Every call returns a
// reference to that same object.
const S &sEs()
{
    static const SEs catalogue;
    return catalogue;
}
