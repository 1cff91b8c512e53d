#include "screens/message_bar.h"
#include "screens/overlay_host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace {

// Stands in for the timer screen: counts the keys that reach it and has a
// focus node of its own.
class FakeScreen : public QWidget {
public:
    FakeScreen()
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x40, 0x80, 0xC0));
        setPalette(pal);
        focusNode = new QWidget(this);
        focusNode->setFocusPolicy(Qt::StrongFocus);
        focusNode->setGeometry(0, 0, 10, 10);
        resize(800, 600);
    }
    QWidget *focusNode;
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

// Content of a given height with two buttons to tab between.
QWidget *content(int height, QPushButton **first = nullptr)
{
    auto *w = new QWidget;
    w->setFixedHeight(height);
    auto *layout = new QVBoxLayout(w);
    auto *a = new QPushButton(QStringLiteral("one"), w);
    auto *b = new QPushButton(QStringLiteral("two"), w);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addStretch();
    if (first)
        *first = a;
    return w;
}

} // namespace

class OverlayHostTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeScreen> screen;
    OverlayHost *host = nullptr;
    QList<OverlayResult> results;

    OverlayHost::ClosedCallback record()
    {
        return [this](const OverlayResult &r) { results.append(r); };
    }

    static OverlayTimings fast()
    {
        OverlayTimings t;
        t.sheetEnterMs = t.sheetExitMs = t.dialogEnterMs = t.dialogExitMs = t.settleMs = 30;
        t.toastEnterMs = t.toastExitMs = 20;
        return t;
    }

    // Sends a press, moves and a release to whatever is under the points,
    // the way a real pointer's events travel.
    void drag(QPoint from, const QList<QPoint> &moves, int pauseMs, int holdBeforeReleaseMs = 0)
    {
        QWidget *target = screen->childAt(from);
        QVERIFY(target);
        auto local = [&](QPoint p) { return target->mapFrom(screen.get(), p); };
        QTest::mousePress(target, Qt::LeftButton, {}, local(from));
        for (QPoint p : moves) {
            if (pauseMs)
                QTest::qWait(pauseMs);
            QMouseEvent move(QEvent::MouseMove, local(p), target->mapToGlobal(local(p)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        }
        if (holdBeforeReleaseMs)
            QTest::qWait(holdBeforeReleaseMs);
        QTest::mouseRelease(target, Qt::LeftButton, {}, local(moves.isEmpty() ? from : moves.last()));
    }

    void clickAt(QPoint p) { drag(p, {}, 0); }

    static bool settledSheet(OverlayLayer *layer)
    {
        return layer->panel()->geometry().bottom() == layer->height() - 1;
    }

private slots:
    void init()
    {
        screen = std::make_unique<FakeScreen>();
        host = new OverlayHost(screen.get());
        host->setTimings(fast());
        results.clear();
        screen->show();
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->focusNode->setFocus();
        QCOMPARE(QApplication::focusWidget(), screen->focusNode);
    }

    void cleanup() { screen.reset(); }

    void sheetSlidesInAndClosesWithItsValue()
    {
        QPushButton *button = nullptr;
        QPointer<OverlayLayer> sheet = host->showSheet(content(200, &button), {}, record());
        QCOMPARE(host->overlayCount(), 1);
        // It starts below the edge and slides up until its bottom meets the window's.
        QVERIFY(sheet->panel()->y() >= screen->height() - 10);
        QTRY_VERIFY(settledSheet(sheet));
        QCOMPARE(sheet->panel()->geometry(), QRect(80, 400, 640, 200));

        // Keys typed in the sheet never reach the screen behind it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(screen->keys, 0);

        QVERIFY(host->close(button, 42));
        QVERIFY(!host->close(button, 43)); // once only
        QCOMPARE(results.size(), 1);
        QCOMPARE(results[0].how, OverlayDismissal::Closed);
        QCOMPARE(results[0].value, QVariant(42));
        QCOMPARE(host->overlayCount(), 0);
        // It slides away and is gone; clicks reach the screen again at once.
        QVERIFY(screen->childAt(QPoint(400, 100)) != sheet.data());
        QTRY_VERIFY(sheet.isNull());
        QCOMPARE(results.size(), 1);
    }

    void tapOutsideDismisses_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("sheet") << true << true;
        QTest::newRow("dialog") << false << true;
        QTest::newRow("sheet that must be answered") << true << false;
        QTest::newRow("dialog that must be answered") << false << false;
    }

    void tapOutsideDismisses()
    {
        QFETCH(bool, sheet);
        QFETCH(bool, dismissible);
        SheetOptions so;
        so.dismissible = dismissible;
        DialogOptions dopt;
        dopt.dismissible = dismissible;
        QPointer<OverlayLayer> layer = sheet ? host->showSheet(content(200), so, record())
                                             : host->showDialog(content(200), dopt, record());
        QTest::qWait(60);
        // A tap on the panel itself keeps it.
        clickAt(layer->panel()->geometry().center());
        QVERIFY(results.isEmpty());
        clickAt(QPoint(20, 20));
        if (dismissible) {
            QCOMPARE(results.size(), 1);
            QCOMPARE(results[0].how, OverlayDismissal::TapOutside);
            QVERIFY(results[0].dismissed());
            QTRY_VERIFY(layer.isNull());
        } else {
            QVERIFY(results.isEmpty());
            QCOMPARE(host->overlayCount(), 1);
        }
        QCOMPARE(screen->keys, 0);
    }

    void dragDownDismissesSheet_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("closes");
        QTest::newRow("slow, past half the sheet") << 220 << 40 << true;
        QTest::newRow("slow, a little way") << 90 << 40 << false;
        QTest::newRow("a quick flick") << 70 << 5 << true;
    }

    void dragDownDismissesSheet()
    {
        QFETCH(int, distance);
        QFETCH(int, pauseMs);
        QFETCH(bool, closes);
        QPointer<OverlayLayer> sheet = host->showSheet(content(400), {}, record());
        QTRY_VERIFY(settledSheet(sheet));
        // Grabbed on an empty part of the content, away from the buttons.
        const QPoint from(400, 560);
        QList<QPoint> moves;
        for (int i = 1; i <= 4; ++i)
            moves.append(from + QPoint(0, distance * i / 4));
        drag(from, moves, pauseMs, closes ? 0 : 150);
        if (closes) {
            QCOMPARE(results.size(), 1);
            QCOMPARE(results[0].how, OverlayDismissal::DragDown);
            QTRY_VERIFY(sheet.isNull());
        } else {
            QVERIFY(results.isEmpty());
            QTRY_VERIFY(settledSheet(sheet));
        }
    }

    void dialogsAndFixedSheetsDoNotDrag()
    {
        QPointer<OverlayLayer> dialog = host->showDialog(content(200), {}, record());
        QTest::qWait(60);
        const QPoint c = dialog->panel()->geometry().center() + QPoint(0, 60);
        const QRect before = dialog->panel()->geometry();
        drag(c, {c + QPoint(0, 80), c + QPoint(0, 160)}, 5);
        QCOMPARE(dialog->panel()->geometry(), before);
        QVERIFY(results.isEmpty());
        dialog->close();

        SheetOptions fixed;
        fixed.enableDrag = false;
        QPointer<OverlayLayer> sheet = host->showSheet(content(300), fixed, record());
        QTRY_VERIFY(settledSheet(sheet));
        drag(QPoint(400, 560), {QPoint(400, 600), QPoint(400, 700)}, 5);
        QVERIFY(settledSheet(sheet));
        QCOMPARE(results.size(), 1); // only the dialog's close
    }

    void escapeClosesTheTopOverlayAndFocusComesBack()
    {
        QPushButton *sheetButton = nullptr;
        QPointer<OverlayLayer> sheet = host->showSheet(content(300, &sheetButton), {}, record());
        QVERIFY(QApplication::focusWidget() != screen->focusNode);
        sheetButton->setFocus();
        // Tab cycles through the sheet's two buttons and nothing else.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(host->overlayOf(QApplication::focusWidget()) == sheet);
            QCOMPARE(QApplication::focusWidget() == sheetButton, i % 2 == 1);
        }
        // The screen cannot take focus back while the sheet is up.
        screen->focusNode->setFocus();
        QVERIFY(host->overlayOf(QApplication::focusWidget()) == sheet);
        sheetButton->setFocus();

        DialogOptions must;
        must.dismissible = false;
        QPointer<OverlayLayer> locked = host->showDialog(content(100), must, record());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(host->overlayCount(), 2); // a dialog that must be answered stays
        locked->close(QStringLiteral("ok"));
        QCOMPARE(QApplication::focusWidget(), sheetButton); // back where it was in the sheet

        QPointer<OverlayLayer> dialog = host->showDialog(content(100), {}, record());
        QVERIFY(host->overlayOf(QApplication::focusWidget()) == dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(host->overlayCount(), 1);
        QCOMPARE(results.last().how, OverlayDismissal::Escape);
        QVERIFY(host->overlayOf(QApplication::focusWidget()) == sheet);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(host->overlayCount(), 0);
        QCOMPARE(QApplication::focusWidget(), screen->focusNode);
        QCOMPARE(results.size(), 3);
        QCOMPARE(screen->keys, 0);
        QTRY_VERIFY(sheet.isNull() && dialog.isNull() && locked.isNull());
        // With everything gone, keys reach the screen again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        QCOMPARE(screen->keys, 1);
    }

    void closingSheetCanOpenTheNextDialog()
    {
        // As the settings sheet does with the language dialog.
        QPointer<OverlayLayer> dialog;
        QPointer<OverlayLayer> sheet = host->showSheet(content(300), {}, [&](const OverlayResult &) {
            dialog = host->showDialog(content(120), {}, record());
        });
        sheet->close();
        QVERIFY(dialog);
        QCOMPARE(host->overlayCount(), 1);
        QVERIFY(host->overlayOf(QApplication::focusWidget()) == dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), screen->focusNode);
    }

    void sheetSizeFollowsItsOptions_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<double>("maxFraction");
        QTest::addColumn<bool>("scrollable");
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("short content, own height") << QSize(800, 600) << 200 << 9.0 / 16 << true << QRect(80, 400, 640, 200) << false;
        QTest::newRow("tall content, default limit") << QSize(800, 600) << 2000 << 9.0 / 16 << true << QRect(80, 263, 640, 337) << true;
        QTest::newRow("tall content, full height") << QSize(800, 600) << 2000 << 1.0 << true << QRect(80, 0, 640, 600) << true;
        QTest::newRow("85 percent, narrow window") << QSize(500, 800) << 2000 << 0.85 << true << QRect(0, 120, 500, 680) << true;
        QTest::newRow("tall content, cut off") << QSize(800, 600) << 2000 << 0.5 << false << QRect(80, 300, 640, 300) << false;
    }

    void sheetSizeFollowsItsOptions()
    {
        QFETCH(QSize, window);
        QFETCH(int, contentHeight);
        QFETCH(double, maxFraction);
        QFETCH(bool, scrollable);
        QFETCH(QRect, panel);
        QFETCH(bool, scrolls);
        screen->resize(window);
        SheetOptions o;
        o.maxHeightFraction = maxFraction;
        o.scrollable = scrollable;
        QWidget *c = content(contentHeight);
        OverlayLayer *sheet = host->showSheet(c, o);
        QTRY_VERIFY(settledSheet(sheet));
        QCOMPARE(sheet->panel()->geometry(), panel);
        auto *scroll = sheet->findChild<QScrollArea *>();
        QCOMPARE(scroll && scroll->verticalScrollBar()->maximum() > 0, scrolls);
        if (scrolls)
            QCOMPARE(scroll->verticalScrollBar()->maximum(), contentHeight - panel.height());
        // The sheet follows the window when it is resized.
        screen->resize(window + QSize(0, 100));
        QTRY_VERIFY(settledSheet(sheet));
        QCOMPARE(sheet->panel()->width(), panel.width());
    }

    void dialogIsCentredAndTheScrimDarkensTheScreen()
    {
        DialogOptions o;
        o.width = 320;
        o.backgroundColor = QColor(0x20, 0x20, 0x20);
        const QImage before = screen->grab().toImage();
        OverlayLayer *dialog = host->showDialog(content(150), o);
        QTRY_COMPARE(dialog->panel()->geometry(), QRect(240, 201, 320, 198));
        auto pixel = [&](QPoint p) { return screen->grab().toImage().pixelColor(p); };
        // Away from the panel the screen shows through, darkened by the default scrim.
        const QColor under = before.pixelColor(50, 50);
        QTRY_COMPARE(pixel(QPoint(50, 50)).blue(), qRound(under.blue() * (1 - 0x8A / 255.0)));
        QCOMPARE(pixel(QPoint(400, 300)).rgb(), QColor(0x20, 0x20, 0x20).rgb());

        // The first-launch picker's heavier scrim is an option.
        dialog->close();
        QTRY_COMPARE(host->overlayCount(), 0);
        DialogOptions heavy;
        heavy.scrimColor = QColor(0, 0, 0, 0xDD);
        host->showDialog(content(150), heavy);
        QTRY_COMPARE(pixel(QPoint(50, 50)).blue(), qRound(under.blue() * (1 - 0xDD / 255.0)));
    }

    void toastShowsTextForThreeSeconds()
    {
        // The real duration: three seconds once the bar has come in.
        host->setTimings(OverlayTimings{});
        host->showToast(QStringLiteral("🌱"), QStringLiteral("Achievement Unlocked!"), QStringLiteral("First Steps"));
        QWidget *first = host->currentToast();
        QVERIFY(first);
        QStringList texts;
        for (QLabel *l : first->findChildren<QLabel *>())
            texts << l->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("🌱"), QStringLiteral("Achievement Unlocked!"), QStringLiteral("First Steps")}));
        QCOMPARE(host->toastRemainingMs(), -1); // still coming in
        QTRY_VERIFY(host->toastRemainingMs() > 0);
        QVERIFY2(host->toastRemainingMs() > 2800 && host->toastRemainingMs() <= 3000,
                 qPrintable(QString::number(host->toastRemainingMs())));
    }

    void toastsQueueOneAtATime()
    {
        ToastOptions brief;
        brief.durationMs = 120;
        QStringList shown;
        QList<qint64> starts;
        QElapsedTimer clock;
        clock.start();
        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            host->showToast({}, {}, name, brief);
        QCOMPARE(host->pendingToastCount(), 2);
        QWidget *last = nullptr;
        while (shown.size() < 3 || host->currentToast()) {
            QVERIFY2(clock.elapsed() < 5000, "toasts stalled");
            QCOMPARE(screen->findChildren<MessageBar *>().size() <= 1, true);
            if (QWidget *now = host->currentToast(); now && now != last) {
                shown << now->findChild<QLabel *>()->text();
                starts << clock.elapsed();
                last = now;
            }
            QTest::qWait(5);
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        // Each stays its full time before the next one starts.
        for (int i = 1; i < starts.size(); ++i)
            QVERIFY(starts[i] - starts[i - 1] >= 20 + 120 + 20);
    }

    void toastStaysUnderModalLayers()
    {
        host->showToast({}, {}, QStringLiteral("behind"));
        QTRY_VERIFY(host->toastRemainingMs() > 0);
        auto *bar = screen->findChild<MessageBar *>();
        const QPoint onBar = bar->geometry().center();
        QCOMPARE(host->overlayOf(screen->childAt(onBar)), nullptr);
        OverlayLayer *dialog = host->showDialog(content(100));
        // A click where the toast is hits the dialog's scrim.
        QCOMPARE(host->overlayOf(screen->childAt(onBar)), dialog);
        host->showToast({}, {}, QStringLiteral("queued"));
        QCOMPARE(host->pendingToastCount(), 1);
    }
};

QTEST_MAIN(OverlayHostTest)
#include "test_overlay_host.moc"
