#pragma once

#include "platform/platform.h"
#include "store_container.h"
#include "theme/app_theme.h"

#include <QObject>
#include <QWidget>

class QVariantAnimation;
class SettingsProvider;

// The home of the frame: shows the timer screen and, once after the first
// frame, starts the work that must not delay it.
class AppRoot : public QWidget {
    Q_OBJECT
public:
    AppRoot(StoreContainer &stores, Platform &platform, QWidget *parent = nullptr);

signals:
    void firstFrameDrawn();

private:
    void afterFirstFrame();

    StoreContainer &m_stores;
    Platform &m_platform;
    QWidget *m_screen = nullptr;
};

// The root: owns the stores for the life of the process and builds the frame
// (title, theme, language) inside the host's view. The frame follows the
// settings store: the current category's theme (a change fades over 200 ms,
// or shows at once with motion reduced)
// and the chosen language with its layout direction, which also become the
// defaults of any window opened later. With "auto" it follows a change of the
// system's languages too.
class QTranslator;
enum class AnimationsSetting;

// Whether the interface moves less: as the Animations setting says, and with
// System as the desktop asks (an unknown answer animates).
bool motionReduced(AnimationsSetting setting, MotionPreference::Answer desktop);

class BorritTimerApp : public QObject {
    Q_OBJECT
public:
    BorritTimerApp(Platform &platform, QWidget *frame, QObject *parent = nullptr);
    ~BorritTimerApp() override;

    StoreContainer &stores() { return m_stores; }
    AppRoot *home() const { return m_home; }

    // The language of the frame: the stored choice, or with "auto" the first
    // supported one of the system's preferred languages.
    QString languageCode() const { return m_languageCode; }
    // The theme the frame shows right now; between two themes while fading.
    const AppThemeData &shownTheme() const { return m_shown; }
    // The fade between two themes; exposed so tests can step through it.
    QVariantAnimation *themeAnimation() const { return m_themeAnimation; }

    static constexpr int kThemeChangeMs = 200;

signals:
    // The frame's language changed; every text must be read again.
    void languageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void declareStores();
    void buildFrame();
    void onSettingsChanged();
    void applyTheme(const AppThemeData &theme);
    QString resolveLanguageCode() const;
    void applyLanguage(const QString &code);
    // Applies the language the setting and the system's languages give now.
    void followLanguage();
    // Sets the process's reduced-motion flag from the setting and the desktop.
    void followMotion();

    Platform &m_platform;
    QWidget *m_frame;
    StoreContainer m_stores;
    AppRoot *m_home = nullptr;
    SettingsProvider *m_settings = nullptr;
    QVariantAnimation *m_themeAnimation = nullptr;
    AppThemeData m_from;
    AppThemeData m_target;
    AppThemeData m_shown;
    bool m_settingsWereLoaded = false;
    QString m_languageCode;
    QTranslator *m_qtTranslator = nullptr;
};
