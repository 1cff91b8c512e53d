/*
 * Holds the list of category ids, each with a record of five integer settings and a theme, plus
 * app-wide choices such as sound, locale, animations, away policy and sync, all mirrored in the
 * preference store. The constructor seeds six built-in ids and queues loadSettings. The setters
 * below each call ensureLoaded first, so the stored values are read before anything is written.
 * Most of them then change a member and call commit, which rewrites every setting through
 * saveSettings, flushes and emits changed; setAwayPolicy writes only its own key. The kIntFields
 * table drives both the reading and the writing of the per-category integers.
 */
#include "providers/settings_provider.h"

#include "platform/preference_store.h"
#include "providers/device_record.h"
#include "providers/stored_values.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>

Q_LOGGING_CATEGORY(lcSettings, "borrit.settings")

namespace {
const QString kCategories = QStringLiteral("categories");
const QString kFocusDuration = QStringLiteral("_focusDuration");
const QString kBreakDuration = QStringLiteral("_breakDuration");
const QString kLongBreakDuration = QStringLiteral("_longBreakDuration");
const QString kLongBreakInterval = QStringLiteral("_longBreakInterval");
const QString kDailyGoal = QStringLiteral("_dailyGoal");
const QString kTheme = QStringLiteral("_theme");
const QString kSilenceNotifications = QStringLiteral("silenceNotifications");
const QString kCurrentSound = QStringLiteral("currentSound");
const QString kVolume = QStringLiteral("volume");
const QString kCurrentCategory = QStringLiteral("currentCategory");
const QString kLocale = QStringLiteral("locale");
const QString kIsFirstLaunch = QStringLiteral("isFirstLaunch");
// Stored under the locale key when no language is chosen; on load, normaliseLocale turns it back
// into none.
const QString kAuto = QStringLiteral("auto");
const QString kAwayPolicy = QStringLiteral("awayPolicy");
const QString kKeepCounting = QStringLiteral("keepCounting");
const QString kPauseFocus = QStringLiteral("pauseFocus");
const QString kAnimations = QStringLiteral("animations");

// The stored names of the Animations setting, by its values' order.
const QStringList &animationsNames()
{
    // Name i stands for AnimationsSetting value i, both on load (indexOf) and on save (at), so
    // this order must follow the enum's order.
    static const QStringList names{QStringLiteral("system"), QStringLiteral("on"), QStringLiteral("off")};
    return names;
}

const QString kSyncFolder = QStringLiteral("syncFolder");
const QString kSyncDeviceId = QStringLiteral("syncDeviceId");
const QString kShowInPanel = QStringLiteral("showInPanel");
const QString kDesktopNotifications = QStringLiteral("desktopNotifications");

// The integer fields in stored order, with the range their pickers allow;
// the theme follows them.
struct IntField {
    // The stored key is the category id followed by this suffix, for example
    // "Study_focusDuration".
    const QString *suffix;
    // A pointer to a member, so one loop can read or write every integer field of a record.
    int CategorySettings::*field;
    // The bounds are passed to storedIntIn only when reading; saveSettings writes whatever the
    // record holds.
    int min;
    int max;
};
const IntField kIntFields[] = {
    {&kFocusDuration, &CategorySettings::focusDuration, 1, 180},
    {&kBreakDuration, &CategorySettings::breakDuration, 1, 180},
    {&kLongBreakDuration, &CategorySettings::longBreakDuration, 1, 180},
    {&kLongBreakInterval, &CategorySettings::longBreakInterval, 1, 10},
    {&kDailyGoal, &CategorySettings::dailyGoal, 1, 50},
};

// Returned by current() when the current id has no record; its static lifetime keeps the returned
// reference valid.
const CategorySettings kDefaultRecord{};

// Records for the six ids the constructor lists. A stored list that names them keeps these values
// as its defaults.
QHash<QString, CategorySettings> builtInRecords()
{
    using T = AppThemeType;
    return {
        {QStringLiteral("Study"), {25, 5, 15, 4, 4, T::blackWhite}},
        {QStringLiteral("Work"), {50, 10, 20, 4, 6, T::ocean}},
        {QStringLiteral("Exercise"), {30, 5, 15, 4, 2, T::neon}},
        {QStringLiteral("Reading"), {45, 10, 20, 4, 3, T::forest}},
        {QStringLiteral("Coding"), {45, 10, 20, 4, 5, T::arctic}},
        {QStringLiteral("Creative"), {30, 5, 15, 4, 3, T::lavender}},
    };
}

// "auto" and an empty code both mean: follow the system.
std::optional<QString> normaliseLocale(const std::optional<QString> &code)
{
    // Example: none, "" and "auto" all give none; "de" stays "de".
    if (!code || code->isEmpty() || *code == kAuto)
        return std::nullopt;
    return code;
}
} // namespace

SettingsProvider::SettingsProvider(PreferenceStore &prefs, QObject *parent)
    : Store(parent),
      m_prefs(prefs),
      m_categories{QStringLiteral("Study"),   QStringLiteral("Work"),   QStringLiteral("Exercise"),
                   QStringLiteral("Reading"), QStringLiteral("Coding"), QStringLiteral("Creative")},
      m_categorySettings(builtInRecords()),
      m_currentCategory(QStringLiteral("Study"))
{
    // Queued so that construction finishes first; an earlier setter runs the load through
    // ensureLoaded.
    QMetaObject::invokeMethod(this, &SettingsProvider::loadSettings, Qt::QueuedConnection);
}

QLocale SettingsProvider::effectiveLocale() const
{
    if (m_locale)
        return QLocale(*m_locale);
    // With no chosen code, the first of the system's preferred UI languages is used, or the system
    // locale when that list is empty.
    const QStringList system = QLocale::system().uiLanguages();
    return system.isEmpty() ? QLocale::system() : QLocale(system.first());
}

const CategorySettings &SettingsProvider::current() const
{
    const auto it = m_categorySettings.constFind(m_currentCategory);
    return it == m_categorySettings.constEnd() ? kDefaultRecord : it.value();
}

CategorySettings *SettingsProvider::currentRecord()
{
    const auto it = m_categorySettings.find(m_currentCategory);
    // Null when the current id has no record; callers then change nothing.
    return it == m_categorySettings.end() ? nullptr : &it.value();
}

void SettingsProvider::updateCurrent(int CategorySettings::*field, int value)
{
    ensureLoaded();
    // With no record for the current id the value is dropped, but commit still saves and signals.
    if (CategorySettings *record = currentRecord())
        record->*field = value;
    commit();
}

void SettingsProvider::setFocusDuration(int minutes) { updateCurrent(&CategorySettings::focusDuration, minutes); }
void SettingsProvider::setBreakDuration(int minutes) { updateCurrent(&CategorySettings::breakDuration, minutes); }
void SettingsProvider::setLongBreakDuration(int minutes)
{
    updateCurrent(&CategorySettings::longBreakDuration, minutes);
}
void SettingsProvider::setLongBreakInterval(int value) { updateCurrent(&CategorySettings::longBreakInterval, value); }
void SettingsProvider::setDailyGoal(int value) { updateCurrent(&CategorySettings::dailyGoal, value); }

void SettingsProvider::setTheme(AppThemeType theme)
{
    ensureLoaded();
    if (CategorySettings *record = currentRecord())
        record->theme = theme;
    commit();
}

void SettingsProvider::setCategory(const QString &id)
{
    ensureLoaded();
    // The id is not checked here. On the next load, a stored current id missing from the list
    // falls back to the first category.
    m_currentCategory = id;
    commit();
}

void SettingsProvider::addCategory(const QString &name)
{
    ensureLoaded();
    const QString id = name.trimmed();
    // A blank name or an id already listed changes nothing and is not saved.
    if (id.isEmpty() || m_categories.contains(id))
        return;
    m_categories.append(id);
    // A new category starts from a default record, not from a built-in one.
    m_categorySettings.insert(id, CategorySettings{});
    commit();
}

void SettingsProvider::removeCategory(const QString &id)
{
    ensureLoaded();
    // The last category is never removed.
    if (m_categories.size() <= 1)
        return;
    // Finds the first id that is not the one being removed; it becomes current if needed. Example:
    // with ["A","B"], removing the current "A" makes "B" current.
    const auto other =
        std::find_if(m_categories.cbegin(), m_categories.cend(), [&id](const QString &c) { return c != id; });
    // A hand-edited list may repeat one id; removing it must still leave one.
    if (other == m_categories.cend())
        return;
    if (id == m_currentCategory)
        m_currentCategory = *other;
    // removeAll drops every copy, so ["A","B","A"] without "A" leaves ["B"].
    m_categories.removeAll(id);
    m_categorySettings.remove(id);
    commit();
}

void SettingsProvider::setLocale(const std::optional<QString> &languageCode)
{
    ensureLoaded();
    m_locale = normaliseLocale(languageCode);
    commit();
}

void SettingsProvider::setAnimations(AnimationsSetting animations)
{
    ensureLoaded();
    m_animations = animations;
    commit();
}

void SettingsProvider::markFirstLaunchDone()
{
    ensureLoaded();
    m_isFirstLaunch = false;
    commit();
}

void SettingsProvider::setAwayPolicy(AwayPolicy policy)
{
    ensureLoaded();
    m_awayPolicy = policy;
    // Written alone: the key is absent until the user first chooses.
    m_prefs.setString(kAwayPolicy, policy == AwayPolicy::PauseFocus ? kPauseFocus : kKeepCounting);
    // Flushed at once, since no commit follows.
    m_prefs.flush();
    emit changed();
}

void SettingsProvider::setSyncFolder(const QString &folder)
{
    ensureLoaded();
    m_syncFolder = folder;
    // The first non-empty folder creates a device id. Clearing the folder later keeps the id, and
    // saveSettings still writes it.
    if (!m_syncFolder.isEmpty() && m_syncDeviceId.isEmpty())
        m_syncDeviceId = DeviceRecord::newDeviceId();
    commit();
}

void SettingsProvider::setShowInPanel(bool on)
{
    ensureLoaded();
    m_showInPanel = on;
    commit();
}

void SettingsProvider::setDesktopNotifications(bool on)
{
    ensureLoaded();
    m_desktopNotifications = on;
    commit();
}

void SettingsProvider::commit()
{
    saveSettings();
    // Every commit rewrites all settings, not only the one that changed, and saves before the
    // signal goes out.
    emit changed();
}

// An operation that arrives before the queued load would otherwise save the
// built-in values over the user's stored ones; the load runs first instead.
void SettingsProvider::ensureLoaded()
{
    if (!m_loadStarted)
        loadSettings();
}

void SettingsProvider::loadSettings()
{
    if (m_loadStarted)
        return;
    // Set before reading, so ensureLoaded and a second queued call both return at once.
    m_loadStarted = true;

    // An absent or unreadable list gives an empty one, which keeps the built-in ids below.
    QStringList stored = storedStringList(m_prefs, kCategories, lcSettings()).value_or(QStringList());
    // An id is never blank; one in a hand-edited list could not be shown or chosen.
    const qsizetype blanks = stored.removeIf([](const QString &id) { return id.trimmed().isEmpty(); });
    if (blanks > 0)
        qCWarning(lcSettings).noquote() << "Dropped" << blanks << "blank ids from the stored \"categories\"";
    // An empty list keeps the built-in ids, so m_categories always has an element for first()
    // below.
    if (!stored.isEmpty()) {
        m_categories = stored;
        for (const QString &id : stored) {
            // Ids that match a built-in record keep its values; new ids get defaults.
            if (!m_categorySettings.contains(id))
                m_categorySettings.insert(id, CategorySettings{});
        }
    }
    for (const QString &id : std::as_const(m_categories)) {
        // Every listed id already has a record here, so the subscript finds it.
        CategorySettings &record = m_categorySettings[id];
        for (const IntField &f : kIntFields) {
            // When storedIntIn gives nothing, the record keeps its built-in or default value.
            if (const auto v = storedIntIn(m_prefs, id + *f.suffix, f.min, f.max, lcSettings()))
                record.*f.field = *v;
        }
        if (const auto index = storedInt(m_prefs, id + kTheme, lcSettings())) {
            // An index that names no theme leaves the record's theme unchanged.
            if (const auto theme = appThemeTypeFromIndex(*index))
                record.theme = *theme;
        }
    }

    // Absent values take these defaults: silence on, sound "none", volume 0.5.
    m_silenceNotifications = storedBool(m_prefs, kSilenceNotifications, lcSettings()).value_or(true);
    m_currentSound = storedString(m_prefs, kCurrentSound, lcSettings()).value_or(QStringLiteral("none"));
    m_volume = storedDoubleIn(m_prefs, kVolume, 0.0, 1.0, lcSettings()).value_or(0.5);

    const QString current = storedString(m_prefs, kCurrentCategory, lcSettings()).value_or(m_categories.first());
    // A stored id that is no longer listed falls back to the first category.
    m_currentCategory = m_categories.contains(current) ? current : m_categories.first();

    m_locale = normaliseLocale(storedString(m_prefs, kLocale, lcSettings()));
    m_isFirstLaunch = storedBool(m_prefs, kIsFirstLaunch, lcSettings()).value_or(true);
    // An absent key keeps the initial policy. "keepCounting" also leaves it unchanged, and any
    // other text is logged and ignored.
    if (const auto policy = storedString(m_prefs, kAwayPolicy, lcSettings())) {
        if (*policy == kPauseFocus)
            m_awayPolicy = AwayPolicy::PauseFocus;
        else if (*policy != kKeepCounting)
            qCWarning(lcSettings).noquote()
                << QStringLiteral("Ignoring the stored value under \"%1\": \"%2\" is no known choice").arg(kAwayPolicy, *policy);
    }
    if (const auto animations = storedString(m_prefs, kAnimations, lcSettings())) {
        // indexOf gives -1 for an unknown name, which is logged and ignored.
        const qsizetype index = animationsNames().indexOf(*animations);
        if (index >= 0)
            m_animations = AnimationsSetting(index);
        else
            qCWarning(lcSettings).noquote() << "Ignored an unknown stored \"animations\":" << *animations;
    }
    const std::optional<QString> syncFolder = storedString(m_prefs, kSyncFolder, lcSettings());
    // Records whether the key exists at all, even with an empty text; saveSettings uses this to
    // decide whether to write the key.
    m_syncFolderStored = syncFolder.has_value();
    m_syncFolder = syncFolder.value_or(QString());
    m_syncDeviceId = storedString(m_prefs, kSyncDeviceId, lcSettings()).value_or(QString());
    // An id names a file: one edited into anything else is made anew.
    static const QRegularExpression validId(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (!m_syncDeviceId.isEmpty() && !validId.match(m_syncDeviceId).hasMatch()) {
        qCWarning(lcSettings).noquote() << "The stored sync device id is not one; a new one is made";
        m_syncDeviceId = DeviceRecord::newDeviceId();
    }
    // A sync folder needs a device id, so one is made if none is stored.
    if (!m_syncFolder.isEmpty() && m_syncDeviceId.isEmpty())
        m_syncDeviceId = DeviceRecord::newDeviceId();
    m_showInPanel = storedBool(m_prefs, kShowInPanel, lcSettings()).value_or(true);
    m_desktopNotifications = storedBool(m_prefs, kDesktopNotifications, lcSettings()).value_or(true);

    // Marked loaded only after every value has been read.
    m_isLoaded = true;
    emit changed();
}

void SettingsProvider::saveSettings()
{
    m_prefs.setStringList(kCategories, m_categories);
    for (const QString &id : std::as_const(m_categories)) {
        const auto it = m_categorySettings.constFind(id);
        // An id with no record is skipped, so it writes no per-category keys.
        if (it == m_categorySettings.constEnd())
            continue;
        for (const IntField &f : kIntFields)
            m_prefs.setInt(id + *f.suffix, it.value().*f.field);
        // Stored as its integer value, which appThemeTypeFromIndex reads back on load.
        m_prefs.setInt(id + kTheme, static_cast<int>(it.value().theme));
    }
    m_prefs.setBool(kSilenceNotifications, m_silenceNotifications);
    m_prefs.setString(kCurrentSound, m_currentSound);
    m_prefs.setDouble(kVolume, m_volume);
    m_prefs.setString(kCurrentCategory, m_currentCategory);
    // No chosen locale is written as "auto".
    m_prefs.setString(kLocale, m_locale.value_or(kAuto));
    m_prefs.setBool(kIsFirstLaunch, m_isFirstLaunch);
    m_prefs.setString(kAnimations, animationsNames().at(int(m_animations)));
    // Written only once sync was ever used, so a profile without it keeps its file as it was.
    if (!m_syncFolder.isEmpty() || m_syncFolderStored) {
        m_prefs.setString(kSyncFolder, m_syncFolder);
        m_syncFolderStored = true;
    }
    // An empty device id is never written.
    if (!m_syncDeviceId.isEmpty())
        m_prefs.setString(kSyncDeviceId, m_syncDeviceId);
    m_prefs.setBool(kShowInPanel, m_showInPanel);
    m_prefs.setBool(kDesktopNotifications, m_desktopNotifications);
    // A single flush after all the writes.
    m_prefs.flush();
}
