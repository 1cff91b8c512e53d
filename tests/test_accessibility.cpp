#include "l10n/app_localizations.h"
#include "providers/audio_provider.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/choice_picker.h"
#include "screens/settings_sheet.h"
#include "screens/sound_button.h"
#include "screens/timer_screen.h"
#include "screens/timer_screen_controls.h"
#include "screens/volume_panel.h"
#include "support/app_harness.h"
#include "support/virtual_display.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_ring.h"
#include "widgets/message_bar.h"
#include "widgets/overlay_host.h"
#include "widgets/update_banner.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// Every event the widgets send to assistive technology, as (object, type).
QList<QPair<QObject *, QAccessible::Event>> g_events;

void recordEvent(QAccessibleEvent *event)
{
    g_events.append({event->object(), event->type()});
}

int eventCount(QObject *object, QAccessible::Event type)
{
    return int(std::count(g_events.begin(), g_events.end(), qMakePair(object, type)));
}

// The tree below `iface`, as a screen reader walks it.
void collect(QAccessibleInterface *iface, QList<QAccessibleInterface *> &out, int depth = 0)
{
    if (!iface || depth > 64)
        return;
    out << iface;
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), out, depth + 1);
}

const char *const kChildVariable = "BORRIT_ATSPI_CHILD";
const QString kLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
// Pickers opened otherwise than from a settings row.
constexpr int kCategoryPicker = -1;
constexpr int kDisplayPicker = -2;
constexpr int kFirstLaunch = -3;

} // namespace

// The program as a screen reader sees it through Qt's accessibility layer.
class AccessibilityTest : public QObject, public AppHarness {
    Q_OBJECT

    TimerProvider *timer() { return store<TimerProvider>(); }
    SettingsProvider *settings() { return store<SettingsProvider>(); }

    void listSounds()
    {
        fake->assets.files[QStringLiteral("assets/sounds/manifest.json")] =
            R"({"sounds": [{"name": "rain", "ext": "flac"}, {"name": "ocean_waves", "ext": "flac"}]})";
        fake->assets.files[QStringLiteral("assets/sounds/rain.flac")] = "rain";
        fake->assets.files[QStringLiteral("assets/sounds/ocean_waves.flac")] = "ocean";
    }
    void start(const QString &language = QStringLiteral("en"))
    {
        listSounds();
        fake->prefs.setString(QStringLiteral("locale"), language);
        show({1440, 900});
        QTRY_COMPARE(screen->soundButton()->choices().size(), 4);
    }
    QList<QAccessibleInterface *> tree(QWidget *root)
    {
        QList<QAccessibleInterface *> out;
        collect(QAccessible::queryAccessibleInterface(root), out);
        return out;
    }
    // The interface of w as reached by walking the tree from the window;
    // nullptr when the walk never meets it.
    QAccessibleInterface *reached(QWidget *w)
    {
        for (QAccessibleInterface *i : tree(frame.get()))
            if (i->object() == w)
                return i;
        return nullptr;
    }
    QAbstractButton *soundChoice(const QString &id)
    {
        const int index = int(screen->soundButton()->buttonIds().indexOf(id));
        return index < 0 ? nullptr : screen->soundButton()->choices().value(index);
    }
    QWidget *control(const QString &id)
    {
        if (id == QLatin1String("face"))
            return screen->face();
        if (id == QLatin1String("streak"))
            return screen->streakChip();
        if (id == QLatin1String("category"))
            return screen->categoryChip();
        if (id == QLatin1String("fullscreen"))
            return screen->fullscreenButton();
        if (id.startsWith(QLatin1String("sound:")))
            return soundChoice(id.mid(6));
        for (IconButton *b : screen->findChildren<IconButton *>())
            if (b->iconName() == id)
                return b;
        return nullptr;
    }
    // Events reach an update handler only while the platform's accessibility
    // is on, which takes an AT-SPI bus: the offscreen platform has none. A
    // case that counts events runs again in a child on a virtual X display,
    // with a session bus and an AT-SPI bus of its own. True here, in the
    // *done tells the parent, where the child ran it (or it was skipped), that
    // the case is over; in the child it stays false.
    void runInAtspiChild(const char *function, bool *done)
    {
        *done = !qEnvironmentVariableIsSet(kChildVariable);
        if (!*done)
            return;
        const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (session.isEmpty() || !QFile::exists(kLauncher)) {
            QSKIP("counting events needs dbus-run-session and the AT-SPI bus (Debian: dbus-daemon, at-spi2-core)");
        }
        VirtualDisplay x;
        QString why;
        if (!x.start(QStringLiteral("1440x900"), &why)) {
            QSKIP(qPrintable(why));
        }
        QProcessEnvironment env = x.environment();
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(session, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                              kLauncher + QStringLiteral(" --launch-immediately & exec \"$0\" \"$1\""),
                              QCoreApplication::applicationFilePath(), QString::fromLatin1(function)});
        const bool finished = child.waitForStarted() && child.waitForFinished(90000);
        if (!finished)
            child.kill(), child.waitForFinished(5000);
        const QString output = QString::fromUtf8(child.readAll());
        const bool passed = finished && child.exitCode() == 0 &&
                            output.contains(QStringLiteral("PASS   : AccessibilityTest::") + QString::fromLatin1(function));
        if (!passed)
            for (const QString &line : output.split(QLatin1Char('\n')))
                qInfo().noquote() << line;
        QVERIFY2(passed, "the case failed in the child; its output is above");
    }
    // One tick of the timer, and the turn of the event loop after it.
    void tick(int ms)
    {
        fake->clock.advanceMs(ms);
        timer()->tick();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet(kChildVariable))
            return;
        // A screen reader listens: events are sent, and recorded here instead.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        QAccessible::installUpdateHandler(recordEvent);
    }
    void init()
    {
        initHarness();
        g_events.clear();
    }
    void cleanup() { resetHarness(); }

    // Each control of the screen, found by walking the tree from the window:
    // its role, its name in the interface language, its checked state (-1:
    // not a switch) and its value.
    void screenControlsSpeak_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("value");
        const int button = QAccessible::Button;
        const int progress = QAccessible::ProgressBar;
        QTest::newRow("en settings") << "en" << "settings" << button << "Settings" << -1 << "";
        QTest::newRow("en achievements") << "en" << "emoji_events" << button << "Achievements" << -1 << "";
        QTest::newRow("en close") << "en" << "close" << button << "Close" << -1 << "";
        QTest::newRow("en full screen") << "en" << "fullscreen" << button << "Full screen" << 1 << "";
        QTest::newRow("en streak") << "en" << "streak" << button << "Statistics, 0 day streak" << -1 << "";
        QTest::newRow("en category") << "en" << "category" << button << "Category: Study" << -1 << "";
        QTest::newRow("en no sound") << "en" << "sound:" << button << "No sound" << 1 << "";
        QTest::newRow("en rain") << "en" << "sound:rain" << button << "Rain" << 0 << "";
        QTest::newRow("en add sound") << "en" << "sound:+" << button << "Add sound" << -1 << "";
        QTest::newRow("en face") << "en" << "face" << progress << "Focus, Study" << -1
                                 << "Stopped, 25 minutes 0 seconds left";
        QTest::newRow("de settings") << "de" << "settings" << button << "Einstellungen" << -1 << "";
        QTest::newRow("de full screen") << "de" << "fullscreen" << button << "Vollbild" << 1 << "";
        QTest::newRow("de streak") << "de" << "streak" << button << "Statistiken, 0 Tage in Folge" << -1 << "";
        QTest::newRow("de category") << "de" << "category" << button << "Kategorie: Lernen" << -1 << "";
        QTest::newRow("de rain") << "de" << "sound:rain" << button << "Regen" << 0 << "";
        QTest::newRow("de face") << "de" << "face" << progress << "Fokus, Lernen" << -1
                                 << "Noch 25 Minuten 0 Sekunden, angehalten";
        QTest::newRow("ar face") << "ar" << "face" << progress << "تركيز، دراسة" << -1
                                 << "متوقف، المتبقي 25 دقيقة و0 ثانية";
        QTest::newRow("ar category") << "ar" << "category" << button << "الفئة: دراسة" << -1 << "";
    }
    void screenControlsSpeak()
    {
        QFETCH(QString, language);
        QFETCH(QString, id);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, checked);
        QFETCH(QString, value);
        start(language);
        QWidget *w = control(id);
        QVERIFY(w);
        QAccessibleInterface *iface = reached(w);
        QVERIFY2(iface, "not in the tree");
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->state().checkable, checked >= 0);
        QCOMPARE(iface->state().checked, checked == 1);
        if (!value.isEmpty())
            QCOMPARE(iface->text(QAccessible::Value), value);
        // Each control can be pressed through its accessible action.
        QVERIFY(iface->actionInterface());
        QVERIFY(!iface->actionInterface()->actionNames().isEmpty());
    }

    // The face is the only element that shows the time: the ring and the
    // face's own parts (eyes, nose, mouth) never appear in the tree.
    void theFaceIsTheOnlyTimeElement()
    {
        start();
        int progress = 0;
        for (QAccessibleInterface *i : tree(frame.get())) {
            QObject *o = i->object();
            QVERIFY2(!qobject_cast<BorritRing *>(o), "the ring is in the tree");
            QVERIFY2(!o || o == screen->face() || !screen->face()->isAncestorOf(qobject_cast<QWidget *>(o)),
                     qPrintable(QString::fromLatin1(o->metaObject()->className())));
            progress += i->role() == QAccessible::ProgressBar;
        }
        QCOMPARE(progress, 1);
        // The full-screen switch follows the window.
        QAccessibleInterface *full = reached(screen->fullscreenButton());
        QVERIFY(full->state().checked);
        screen->toggleFullscreen();
        QTRY_VERIFY(!full->state().checked);
        QCOMPARE(full->text(QAccessible::Name), QStringLiteral("Full screen"));
    }

    // The nose's tap and long press are the face's actions; the value reads
    // the time left and the state, and the value interface the seconds.
    void faceActionsDriveTheTimer()
    {
        start();
        QAccessibleInterface *face = reached(screen->face());
        QAccessibleActionInterface *actions = face->actionInterface();
        QVERIFY(actions);
        const QStringList names = actions->actionNames();
        QCOMPARE(names.size(), 2);
        QCOMPARE(actions->localizedActionName(names[0]), QStringLiteral("Start"));
        QCOMPARE(actions->localizedActionName(names[1]), QStringLiteral("Reset"));

        actions->doAction(names[0]);
        QVERIFY(timer()->isRunning());
        QCOMPARE(actions->localizedActionName(names[0]), QStringLiteral("Pause"));
        tick(6 * 60 * 1000 + 18 * 1000);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("18 minutes 42 seconds left"));
        QCOMPARE(face->valueInterface()->currentValue().toInt(), 18 * 60 + 42);
        QCOMPARE(face->valueInterface()->maximumValue().toInt(), 25 * 60);

        actions->doAction(names[0]);
        QVERIFY(!timer()->isRunning());
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("Paused, 18 minutes 42 seconds left"));

        actions->doAction(names[1]);
        QCOMPARE(timer()->remainingSeconds(), 25 * 60);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("Stopped, 25 minutes 0 seconds left"));

        // In a break the long press skips it, and says so.
        timer()->skipSession(25, 5);
        QTRY_COMPARE(face->text(QAccessible::Name), QStringLiteral("Break"));
        QCOMPARE(actions->localizedActionName(names[1]), QStringLiteral("Skip break"));
    }

    // Running, the face announces the turn of each minute and nothing in
    // between, however often the timer ticks; every start, pause, reset and
    // end of a period is announced once.
    void announcementsOncePerMinuteAndPerChange()
    {
        bool done = false;
        runInAtspiChild("announcementsOncePerMinuteAndPerChange", &done);
        if (done)
            return;
        start();
        QObject *face = screen->face();
        const auto announced = [&] { return eventCount(face, QAccessible::ValueChanged); };
        QCOMPARE(announced(), 0);

        timer()->toggleTimer(); // start: 1
        QTRY_COMPARE(announced(), 1);
        for (int i = 0; i < 1190; ++i) // to 23:01, ticking ten times a second
            tick(100);
        QCOMPARE(announced(), 2); // 24:00
        QCOMPARE(screen->face()->speech().value, QStringLiteral("23 minutes 1 second left"));
        for (int i = 0; i < 10; ++i)
            tick(100);
        QCOMPARE(announced(), 3); // 23:00
        QCOMPARE(screen->face()->speech().value, QStringLiteral("23 minutes 0 seconds left"));

        timer()->toggleTimer(); // pause
        QTRY_COMPARE(announced(), 4);
        tick(5 * 60 * 1000); // paused: time passes unheard
        QCOMPARE(announced(), 4);
        screen->resetAction(); // reset
        QTRY_COMPARE(announced(), 5);

        // A whole period, one tick a second: the start, each of the 24
        // minutes' turns, and its end.
        timer()->toggleTimer();
        for (int i = 0; i < 1500; ++i)
            tick(1000);
        QVERIFY(timer()->isBreak());
        QCOMPARE(announced(), 5 + 1 + 24 + 1);
        QCOMPARE(screen->face()->speech().name, QStringLiteral("Break"));
    }

    // Values of single entries in languages whose numbers change the words.
    void timeLeftInEveryNumber_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("en one") << "en" << 1 << 1 << "1 minute 1 second left";
        QTest::newRow("de") << "de" << 1 << 30 << "Noch 1 Minute 30 Sekunden";
        QTest::newRow("fr zero") << "fr" << 0 << 1 << "Il reste 0 minute et 1 seconde";
        QTest::newRow("ru 21 2") << "ru" << 21 << 2 << "Осталось: 21 минута 2 секунды";
        QTest::newRow("ru 12 5") << "ru" << 12 << 5 << "Осталось: 12 минут 5 секунд";
        QTest::newRow("pl 22 15") << "pl" << 22 << 15 << "Pozostało: 22 minuty 15 sekund";
        QTest::newRow("pl 1 12") << "pl" << 1 << 12 << "Pozostało: 1 minuta 12 sekund";
        QTest::newRow("ar 2 11") << "ar" << 2 << 11 << "المتبقي دقيقتان و11 ثانية";
        QTest::newRow("ar 3 1") << "ar" << 3 << 1 << "المتبقي 3 دقائق وثانية واحدة";
        QTest::newRow("ja") << "ja" << 18 << 42 << "残り18分42秒";
    }
    void timeLeftInEveryNumber()
    {
        QFETCH(QString, language);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(lookupS(language).timeLeft(minutes, seconds), text);
    }

    // Sheets and dialogs: a dialog named by its title, holding the keyboard
    // focus while open, and giving it back to the control that opened it.
    void sheetsAreNamedDialogsThatTakeAndReturnFocus_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("title");
        QTest::newRow("settings") << "settings" << "Settings";
        QTest::newRow("achievements") << "emoji_events" << "Achievements";
        QTest::newRow("statistics") << "streak" << "Statistics";
        QTest::newRow("category") << "category" << "Select Category";
    }
    void sheetsAreNamedDialogsThatTakeAndReturnFocus()
    {
        QFETCH(QString, opener);
        QFETCH(QString, title);
        start();
        QWidget *button = control(opener);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        OverlayLayer *layer = screen->overlays()->topOverlay();
        QVERIFY(layer);
        QAccessibleInterface *dialog = reached(layer);
        QVERIFY2(dialog, "the sheet is not in the tree");
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QCOMPARE(dialog->text(QAccessible::Name), title);
        QVERIFY(dialog->state().modal);
        QTRY_VERIFY(QApplication::focusWidget() && layer->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->state().focused);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(screen->overlays()->overlayCount(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        QVERIFY(QAccessible::queryAccessibleInterface(button)->state().focused);
    }

    // The pickers are lists whose items are selected while they are the
    // value in force (the display picker has none: it moves the window).
    void pickersAreListsWithTheSelectedItem_data()
    {
        QTest::addColumn<int>("row"); // a settings row, or one of the openers below
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("selected");
        using Row = SettingsSheet::Row;
        QTest::newRow("focus duration") << int(Row::Focus) << "Focus Duration" << QStringList{"25 min"};
        QTest::newRow("daily goal") << int(Row::DailyGoal) << "Daily Goal (times)" << QStringList{"4"};
        QTest::newRow("theme") << int(Row::Theme) << "Choose Theme" << QStringList{"BLACK WHITE"};
        QTest::newRow("language") << int(Row::Language) << "Choose Your Language" << QStringList{"English"};
        QTest::newRow("category") << kCategoryPicker << "Select Category" << QStringList{"Study"};
        QTest::newRow("display") << kDisplayPicker << "Select Display" << QStringList{};
        QTest::newRow("first launch") << kFirstLaunch << "Choose Your Language" << QStringList{"English"};
    }
    void pickersAreListsWithTheSelectedItem()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(QStringList, selected);
        if (row == kDisplayPicker)
            fake->displays.list.append(DisplayInfo{QStringLiteral("second"), QSizeF(1280, 1024), QPointF(1920, 0),
                                                   QSizeF(1280, 1024), QPointF(1920, 0)});
        if (row == kFirstLaunch)
            fake->prefs.setBool(QStringLiteral("isFirstLaunch"), true);
        start();
        if (row == kCategoryPicker) {
            screen->openCategoryPicker();
        } else if (row == kDisplayPicker) {
            screen->showMonitorPicker();
        } else if (row == kFirstLaunch) {
            QTRY_VERIFY(screen->overlays()->topOverlay());
        } else {
            screen->openSettings();
            auto *sheet = qobject_cast<SettingsSheet *>(screen->overlays()->topOverlay()->content());
            QVERIFY(sheet);
            sheet->tile(SettingsSheet::Row(row))->click();
        }
        OverlayLayer *layer = screen->overlays()->topOverlay();
        QAccessibleInterface *dialog = reached(layer);
        QVERIFY(dialog);
        QCOMPARE(dialog->text(QAccessible::Name), title);
        int lists = 0;
        QStringList items, chosen;
        for (QAccessibleInterface *i : tree(layer)) {
            lists += i->role() == QAccessible::List;
            if (i->role() != QAccessible::ListItem)
                continue;
            QCOMPARE(int(i->parent()->role()), int(QAccessible::List));
            QVERIFY(i->state().selectable);
            items << i->text(QAccessible::Name);
            if (i->state().selected)
                chosen << i->text(QAccessible::Name);
        }
        QCOMPARE(lists, 1);
        QVERIFY2(items.size() > 1, qPrintable(items.join(u',')));
        QCOMPARE(chosen, selected);
    }

    // A choice in a list moves the selected state with the value in force.
    void choosingMovesTheSelection()
    {
        start();
        screen->openSettings();
        auto *sheet = qobject_cast<SettingsSheet *>(screen->overlays()->topOverlay()->content());
        sheet->tile(SettingsSheet::Row::Theme)->click();
        OverlayLayer *layer = screen->overlays()->topOverlay();
        QAccessibleInterface *second = nullptr;
        for (QAccessibleInterface *i : tree(layer))
            if (i->role() == QAccessible::ListItem && !i->state().selected && !second)
                second = i;
        QVERIFY(second);
        const QString name = second->text(QAccessible::Name);
        const AppThemeType before = settings()->currentTheme();
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(settings()->currentTheme() != before);
        QTRY_COMPARE(screen->overlays()->overlayCount(), 1); // back on the settings sheet
        sheet->tile(SettingsSheet::Row::Theme)->click();
        QStringList chosen;
        for (QAccessibleInterface *i : tree(screen->overlays()->topOverlay()))
            if (i->role() == QAccessible::ListItem && i->state().selected)
                chosen << i->text(QAccessible::Name);
        QCOMPARE(chosen, QStringList{name});
    }

    // The volume panel is a slider in percent; set through its interface,
    // the store follows, and each change is announced.
    void volumeIsASlider()
    {
        bool done = false;
        runInAtspiChild("volumeIsASlider", &done);
        if (done)
            return;
        start();
        store<AudioProvider>()->setVolume(0.6);
        soundChoice(QStringLiteral("rain"))->click();
        VolumePanel *panel = screen->soundButton()->volumePanel();
        QTRY_VERIFY(panel->isVisible());
        QAccessibleInterface *slider = reached(panel);
        QVERIFY(slider);
        QCOMPARE(slider->role(), QAccessible::Slider);
        QCOMPARE(slider->text(QAccessible::Name), QStringLiteral("Volume"));
        QCOMPARE(slider->text(QAccessible::Value), QStringLiteral("60%"));
        QCOMPARE(slider->valueInterface()->currentValue().toInt(), 60);
        QCOMPARE(slider->valueInterface()->maximumValue().toInt(), 100);
        QVERIFY(reached(soundChoice(QStringLiteral("rain")))->state().checked);
        const int before = eventCount(panel, QAccessible::ValueChanged);
        slider->valueInterface()->setCurrentValue(35);
        QCOMPARE(store<AudioProvider>()->volume(), 0.35);
        QCOMPARE(eventCount(panel, QAccessible::ValueChanged), before + 1);
    }

    // A toast and the update notice are alerts, announced once as they show.
    void toastsAndTheUpdateNoticeAlertOnce()
    {
        bool done = false;
        runInAtspiChild("toastsAndTheUpdateNoticeAlertOnce", &done);
        if (done)
            return;
        fake->updates.available = true;
        start();
        UpdateBanner *banner = screen->updateBanner();
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(eventCount(banner, QAccessible::Alert), 1);
        QAccessibleInterface *notice = reached(banner);
        QVERIFY(notice);
        QCOMPARE(notice->role(), QAccessible::AlertMessage);
        QVERIFY2(notice->text(QAccessible::Name).startsWith(lookupS(QStringLiteral("en")).updateAvailable()),
                 qPrintable(notice->text(QAccessible::Name)));

        screen->overlays()->showToast(QString(), QStringLiteral("Saving works again"), QStringLiteral("All good"));
        QWidget *toast = screen->overlays()->currentToast();
        QVERIFY(toast);
        QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(toast);
        if (!qobject_cast<MessageBar *>(toast))
            alert = alert->parent();
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Saving works again\nAll good"));
        QTRY_COMPARE(eventCount(alert->object(), QAccessible::Alert), 1);
        QTest::qWait(50);
        QCOMPARE(eventCount(alert->object(), QAccessible::Alert), 1);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
