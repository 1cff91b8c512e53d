#pragma once

#include "providers/store.h"
#include "theme/app_theme.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

class PreferenceStore;

// One category's rhythm and look. The defaults are the record of a category
// the user adds.
struct CategorySettings {
    int focusDuration = 25;
    int breakDuration = 5;
    int longBreakDuration = 15;
    int longBreakInterval = 4;
    int dailyGoal = 2;
    AppThemeType theme = AppThemeType::blackWhite;

    bool operator==(const CategorySettings &) const = default;
};

// What sleep and a locked screen do to a running focus period: it counts on
// (time away is spent), or it pauses until the user is back and resumes it.
enum class AwayPolicy { KeepCounting, PauseFocus };
// How the interface moves: as the desktop asks (System), always, or never.
enum class AnimationsSetting { System, On, Off };

// The user's settings: the categories with their per-category settings, the
// current category, the language choice and the first-launch flag. Every
// accessor of the current category falls back to the default record when the
// current id has none.
class SettingsProvider : public Store {
    Q_OBJECT
public:
    explicit SettingsProvider(PreferenceStore &prefs, QObject *parent = nullptr);

    int focusDuration() const { return current().focusDuration; }
    int breakDuration() const { return current().breakDuration; }
    int longBreakDuration() const { return current().longBreakDuration; }
    int longBreakInterval() const { return current().longBreakInterval; }
    int dailyGoal() const { return current().dailyGoal; }
    AppThemeType currentTheme() const { return current().theme; }

    QStringList allCategories() const { return m_categories; }
    QString currentCategory() const { return m_currentCategory; }
    // The chosen language code; nullopt follows the system.
    std::optional<QString> locale() const { return m_locale; }
    // The chosen language, else the first of the system's preferred languages.
    QLocale effectiveLocale() const;
    bool isFirstLaunch() const { return m_isFirstLaunch; }
    bool isLoaded() const { return m_isLoaded; }

    // Carried through load and save; no operation changes them.
    bool silenceNotifications() const { return m_silenceNotifications; }
    QString currentSound() const { return m_currentSound; }
    double volume() const { return m_volume; }

    // Setters of the current category's record. No range is enforced here;
    // without a record nothing changes, but the save and notification happen.
    void setFocusDuration(int minutes);
    void setBreakDuration(int minutes);
    void setLongBreakDuration(int minutes);
    void setLongBreakInterval(int value);
    void setDailyGoal(int value);
    void setTheme(AppThemeType theme);

    // Makes id current; it is not checked against the list.
    void setCategory(const QString &id);
    // Appends the trimmed name with a default record; empty or already listed
    // (exact, case-sensitive) names are refused silently.
    void addCategory(const QString &name);
    // Removes id and its record; the last category is never removed. When id
    // is current, the first other listed id becomes current.
    void removeCategory(const QString &id);
    // nullopt (or "auto") follows the system.
    void setLocale(const std::optional<QString> &languageCode);
    void markFirstLaunchDone();

    // Global, not per category; stored under a key of its own.
    AwayPolicy awayPolicy() const { return m_awayPolicy; }
    void setAwayPolicy(AwayPolicy policy);
    // Whether the interface animates: System follows the desktop's preference.
    AnimationsSetting animations() const { return m_animations; }
    void setAnimations(AnimationsSetting animations);
    // The folder a sync engine shares between machines; empty: sync is off.
    QString syncFolder() const { return m_syncFolder; }
    // This profile's device id in that folder; made once, when sync is
    // first turned on, and kept from then on.
    QString syncDeviceId() const { return m_syncDeviceId; }
    // An empty folder turns sync off; the device id stays.
    void setSyncFolder(const QString &folder);
    // The item in the desktop's panel; on unless turned off.
    bool showInPanel() const { return m_showInPanel; }
    void setShowInPanel(bool on);
    // Desktop notifications when a period ends unseen; on unless turned off.
    // Independent of silenceNotifications, which stays as stored.
    bool desktopNotifications() const { return m_desktopNotifications; }
    void setDesktopNotifications(bool on);

private:
    const CategorySettings &current() const;
    CategorySettings *currentRecord();
    void updateCurrent(int CategorySettings::*field, int value);
    void loadSettings();
    void saveSettings();
    void ensureLoaded();
    void commit();

    PreferenceStore &m_prefs;
    QStringList m_categories;
    QHash<QString, CategorySettings> m_categorySettings;
    QString m_currentCategory;
    std::optional<QString> m_locale;
    bool m_isFirstLaunch = true;
    bool m_isLoaded = false;
    bool m_loadStarted = false;
    bool m_silenceNotifications = true;
    QString m_currentSound = QStringLiteral("none");
    double m_volume = 0.5;
    AwayPolicy m_awayPolicy = AwayPolicy::KeepCounting;
    AnimationsSetting m_animations = AnimationsSetting::System;
    QString m_syncFolder;
    bool m_syncFolderStored = false; // once stored, an empty folder is stored too
    QString m_syncDeviceId;
    bool m_showInPanel = true;
    bool m_desktopNotifications = true;
};
