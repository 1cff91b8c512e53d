/*
 * Tests OverlayHost's sheets, dialogs and toasts on a fake screen window that is created fresh for
 * each test. init() builds the screen and a host on it with short animation timings, then gives
 * focus to the screen's own focus node. record() supplies a close callback that appends each
 * OverlayResult, so tests can count closes and see how each overlay was dismissed. Pointer input
 * goes through drag(), which sends press, move and release events to whatever widget lies under
 * the points, so the scrim, panel and toast are hit-tested as a user would meet them. The sample
 * sheet and dialog are built only for the visual check at two window sizes, which can also save
 * PNGs.
 */
#include "widgets/message_bar.h"
#include "widgets/overlay_host.h"
#include "widgets/pomodoro_counter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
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
    // The fixed window colour lets the scrim test predict the darkened pixel: its blue channel
    // 0xC0 is what gets scaled there.
    FakeScreen()
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x40, 0x80, 0xC0));
        setPalette(pal);
        // A small child that can take focus; QWidget ignores key presses, so keys typed into it
        // propagate to the screen's keyPressEvent and are counted.
        focusNode = new QWidget(this);
        focusNode->setFocusPolicy(Qt::StrongFocus);
        focusNode->setGeometry(0, 0, 10, 10);
        // 800x600 is the window size most expected geometries below are worked out from.
        resize(800, 600);
    }
    QWidget *focusNode;
    int keys = 0;

protected:
    // Every key that reaches the screen, directly or from its focus node, adds one; tests expect
    // zero while an overlay is up.
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

// Content of a given height with two buttons to tab between.
QWidget *content(int height, QPushButton **first = nullptr)
{
    auto *w = new QWidget;
    // The fixed height is what the sheet's sizing and scrolling are tested against; the stretch
    // keeps both buttons at the top and leaves empty space below for dragging.
    w->setFixedHeight(height);
    auto *layout = new QVBoxLayout(w);
    auto *a = new QPushButton(QStringLiteral("one"), w);
    auto *b = new QPushButton(QStringLiteral("two"), w);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addStretch();
    // Hands back the first button so tests can focus it or close the overlay from it.
    if (first)
        *first = a;
    return w;
}


// A sheet like the achievements sheet: a header and a grid of cards.
QWidget *sampleSheet(QColor surfaceLight, QColor accent)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(20);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Achievements"), w);
    QFont tf = title->font();
    tf.setPixelSize(24);
    tf.setWeight(QFont::DemiBold);
    title->setFont(tf);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(new QLabel(QStringLiteral("3/9"), w));
    col->addLayout(header);
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    const QStringList emoji{QStringLiteral("🌱"), QStringLiteral("🔥"), QStringLiteral("🏆"), QStringLiteral("🌅"),
                            QStringLiteral("🦉"), QStringLiteral("⚡"), QStringLiteral("🎯"), QStringLiteral("💎"),
                            QStringLiteral("👑")};
    for (int i = 0; i < emoji.size(); ++i) {
        // Each card shows an emoji over its number; the 150 px minimum height makes the grid tall
        // enough to test the sheet's height limit.
        auto *card = new QLabel(emoji[i] + QStringLiteral("\nCard ") + QString::number(i + 1), w);
        card->setAlignment(Qt::AlignCenter);
        card->setMinimumHeight(150);
        // The first three cards get the accent at alpha 51, which is 20 percent, plus an accent
        // border; the rest use the lighter surface colour.
        const QColor bg = i < 3 ? QColor(accent.red(), accent.green(), accent.blue(), 51) : surfaceLight;
        card->setStyleSheet(QStringLiteral("background: %1; border-radius: 16px; color: white; font-size: 15px;%2")
                                .arg(bg.name(QColor::HexArgb), i < 3 ? QStringLiteral("border: 2px solid ") + accent.name() : QString()));
        // Four columns: i / 4 is the row and i % 4 the column, so the nine cards fill two rows and
        // put one card on a third.
        grid->addWidget(card, i / 4, i % 4);
    }
    col->addLayout(grid);
    return w;
}

// A dialog like the rating prompt.
QWidget *sampleDialog(QColor accent)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto *logo = new QLabel(QStringLiteral("🍅"), w);
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("font-size: 52px;"));
    auto *title = new QLabel(QStringLiteral("Enjoying BorritTimer?"), w);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: bold;"));
    auto *text = new QLabel(QStringLiteral("If you like the app, please take a moment to rate it. Your feedback helps a lot!"), w);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: rgba(255,255,255,128); font-size: 14px;"));
    auto *rate = new QPushButton(QStringLiteral("Rate Now"), w);
    rate->setStyleSheet(QStringLiteral("background: %1; color: white; border: none; border-radius: 16px; padding: 14px; "
                                       "font-size: 16px; font-weight: 600;").arg(accent.name()));
    auto *later = new QPushButton(QStringLiteral("Later"), w);
    later->setFlat(true);
    later->setStyleSheet(QStringLiteral("color: rgba(255,255,255,128); border: none; padding: 6px;"));
    // The casts give the initializer list one element type so the range-for can add the five
    // widgets in order.
    for (QWidget *x : {static_cast<QWidget *>(logo), static_cast<QWidget *>(title), static_cast<QWidget *>(text),
                       static_cast<QWidget *>(rate), static_cast<QWidget *>(later)})
        col->addWidget(x);
    return w;
}

} // namespace

class OverlayHostTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeScreen> screen;
    // Recreated by init() for each test on the fresh screen.
    OverlayHost *host = nullptr;
    QList<OverlayResult> results;

    OverlayHost::ClosedCallback record()
    {
        // Appends every result it is called with, so a second call for one overlay would show up
        // as an extra entry.
        return [this](const OverlayResult &r) { results.append(r); };
    }

    static OverlayTimings fast()
    {
        OverlayTimings t;
        // 30 ms enters, exits and settling, and 20 ms toast moves, keep the waits in the tests
        // short; the 60 ms waits below are sized against these.
        t.sheetEnterMs = t.sheetExitMs = t.dialogEnterMs = t.dialogExitMs = t.settleMs = 30;
        t.toastEnterMs = t.toastExitMs = 20;
        return t;
    }

    // Sends a press, moves and a release to whatever is under the points,
    // the way a real pointer's events travel.
    void drag(QPoint from, const QList<QPoint> &moves, int pauseMs, int holdBeforeReleaseMs = 0)
    {
        // childAt gives the deepest widget under the point, so the events go where a real
        // pointer's would, whether scrim, panel or content.
        QWidget *target = screen->childAt(from);
        QVERIFY(target);
        auto local = [&](QPoint p) { return target->mapFrom(screen.get(), p); };
        QTest::mousePress(target, Qt::LeftButton, {}, local(from));
        for (QPoint p : moves) {
            if (pauseMs)
                QTest::qWait(pauseMs);
            // Moves carry no button of their own but report the left button held, which is how a
            // drag looks to the widget.
            QMouseEvent move(QEvent::MouseMove, local(p), target->mapToGlobal(local(p)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        }
        if (holdBeforeReleaseMs)
            QTest::qWait(holdBeforeReleaseMs);
        // Released at the last move's point, or where it was pressed when there are no moves,
        // which makes this a plain click.
        QTest::mouseRelease(target, Qt::LeftButton, {}, local(moves.isEmpty() ? from : moves.last()));
    }

    void clickAt(QPoint p) { drag(p, {}, 0); }

    static bool settledSheet(OverlayLayer *layer)
    {
        // QRect::bottom() is y + height - 1, so a settled sheet's last row equals the layer's last
        // row: a 200 px panel in a 600 px window settles at y = 400, and 400 + 200 - 1 = 599.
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
        // Tests that check focus coming back assume the screen is active and its focus node has
        // focus before any overlay opens.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->focusNode->setFocus();
        QCOMPARE(QApplication::focusWidget(), screen->focusNode);
    }

    // Dropping the screen ends the test's widgets before the next init() builds new ones.
    void cleanup() { screen.reset(); }

    void sheetSlidesInAndClosesWithItsValue()
    {
        QPushButton *button = nullptr;
        QPointer<OverlayLayer> sheet = host->showSheet(content(200, &button), {}, record());
        QCOMPARE(host->overlayCount(), 1);
        // It starts below the edge and slides up until its bottom meets the window's.
        QVERIFY(sheet->panel()->y() >= screen->height() - 10);
        QTRY_VERIFY(settledSheet(sheet));
        // Width 640 centred in 800 gives x = (800 - 640) / 2 = 80; height 200 against the 600
        // bottom gives y = 400.
        QCOMPARE(sheet->panel()->geometry(), QRect(80, 400, 640, 200));

        // Keys typed in the sheet never reach the screen behind it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(screen->keys, 0);

        QVERIFY(host->close(button, 42));
        // Returns false because the overlay is already closing, and no second result is recorded.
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
        // Longer than the 30 ms enter, so the panel is in place before clicking its centre.
        QTest::qWait(60);
        // A tap on the panel itself keeps it.
        clickAt(layer->panel()->geometry().center());
        QVERIFY(results.isEmpty());
        // Point (20, 20) lies left of both panels, on the scrim.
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
        // With 5 ms between moves the 70 px is covered fast enough to close, though it is less
        // than the 90 px that fails when slow.
        QTest::newRow("a quick flick") << 70 << 5 << true;
    }

    void dragDownDismissesSheet()
    {
        QFETCH(int, distance);
        QFETCH(int, pauseMs);
        QFETCH(bool, closes);
        QPointer<OverlayLayer> sheet = host->showSheet(content(400), {}, record());
        // content(400) settles as a 400 px panel from y = 200 to 599, so 560 is inside it, below
        // the buttons.
        QTRY_VERIFY(settledSheet(sheet));
        // Grabbed on an empty part of the content, away from the buttons.
        const QPoint from(400, 560);
        QList<QPoint> moves;
        for (int i = 1; i <= 4; ++i)
            moves.append(from + QPoint(0, distance * i / 4));
        // Rows expected to stay open hold still 150 ms before release, so the release does not
        // count as a flick.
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
        // The test takes the panel having no graphics effect left as the sign that the dialog has
        // finished entering.
        QTRY_VERIFY(!dialog->panel()->graphicsEffect()); // risen and faded in: settled
        // Sixty pixels below the centre, away from the buttons at the top of the content.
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
        // One result: the dialog's close above; the fixed sheet's drag produced none.
        QCOMPARE(results.size(), 1); // only the dialog's close
    }

    void escapeClosesTheTopOverlayAndFocusComesBack()
    {
        QPushButton *sheetButton = nullptr;
        QPointer<OverlayLayer> sheet = host->showSheet(content(300, &sheetButton), {}, record());
        // Opening the sheet moves focus off the screen's focus node at once.
        QVERIFY(QApplication::focusWidget() != screen->focusNode);
        sheetButton->setFocus();
        // Tab cycles through the sheet's two buttons and nothing else.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(host->overlayOf(QApplication::focusWidget()) == sheet);
            // Focus starts on the first button, so the first Tab lands on the second (i = 0) and
            // the next back on the first (i = 1).
            QCOMPARE(QApplication::focusWidget() == sheetButton, i % 2 == 1);
        }
        // The screen cannot take focus back while the sheet is up.
        screen->focusNode->setFocus();
        QVERIFY(host->overlayOf(QApplication::focusWidget()) == sheet);
        // The host sends focus back to the last control that had it inside the top overlay, not to
        // the overlay's first control.
        QCOMPARE(QApplication::focusWidget(), sheetButton); // to the very control that had it
        sheetButton->setFocus();

        DialogOptions must;
        must.dismissible = false;
        QPointer<OverlayLayer> locked = host->showDialog(content(100), must, record());
        // Escape on a dialog that must be answered is ignored; only closing it through close()
        // removes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(host->overlayCount(), 2); // a dialog that must be answered stays
        locked->close(QStringLiteral("ok"));
        // Closing the top overlay returns focus to the overlay now on top, to the control it last
        // had.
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
        // Three results: the locked dialog closed with "ok", then the dialog and the sheet each
        // dismissed by Escape.
        QCOMPARE(results.size(), 3);
        QCOMPARE(screen->keys, 0);
        QTRY_VERIFY(sheet.isNull() && dialog.isNull() && locked.isNull());
        // With everything gone, keys reach the screen again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        // Focus is on the screen's focus node, so this key propagates to the screen and is
        // counted.
        QCOMPARE(screen->keys, 1);
    }

    void closingSheetCanOpenTheNextDialog()
    {
        // As the settings sheet does with the language dialog.
        QPointer<OverlayLayer> dialog;
        // The callback runs inside sheet->close(), so the dialog exists as soon as close returns,
        // as the next check shows.
        QPointer<OverlayLayer> sheet = host->showSheet(content(300), {}, [&](const OverlayResult &) {
            dialog = host->showDialog(content(120), {}, record());
        });
        sheet->close();
        QVERIFY(dialog);
        QCOMPARE(host->overlayCount(), 1);
        QVERIFY(host->overlayOf(QApplication::focusWidget()) == dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The sheet was already removed when the dialog opened, so focus goes straight back to the
        // screen.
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
        // 600 * 9 / 16 = 337.5, cut to 337, so y = 600 - 337 = 263 and the content scrolls.
        QTest::newRow("tall content, default limit") << QSize(800, 600) << 2000 << 9.0 / 16 << true << QRect(80, 263, 640, 337) << true;
        QTest::newRow("tall content, full height") << QSize(800, 600) << 2000 << 1.0 << true << QRect(80, 0, 640, 600) << true;
        // 800 * 0.85 = 680, so y = 120; the 500 px window is narrower than the 640 px panel width,
        // and the panel takes all 500.
        QTest::newRow("85 percent, narrow window") << QSize(500, 800) << 2000 << 0.85 << true << QRect(0, 120, 500, 680) << true;
        // Not scrollable: the panel stops at half of 600, 300 px, and the content is cut off with
        // no scroll range.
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
        // Only the height grows, so after re-settling the width must be unchanged.
        QCOMPARE(sheet->panel()->width(), panel.width());
    }

    void dialogIsCentredAndTheScrimDarkensTheScreen()
    {
        DialogOptions o;
        o.width = 320;
        o.backgroundColor = QColor(0x20, 0x20, 0x20);
        const QImage before = screen->grab().toImage();
        OverlayLayer *dialog = host->showDialog(content(150), o);
        // 320 wide centred in 800 gives x = 240; the panel is 198 tall for 150 px of content, and
        // (600 - 198) / 2 = 201.
        QTRY_COMPARE(dialog->panel()->geometry(), QRect(240, 201, 320, 198));
        auto pixel = [&](QPoint p) { return screen->grab().toImage().pixelColor(p); };
        // Away from the panel the screen shows through, darkened by the default scrim.
        const QColor under = before.pixelColor(50, 50);
        // The default scrim is black at alpha 0x8A, so blue becomes 192 * (1 - 138 / 255) = 88.1,
        // rounded to 88.
        QTRY_COMPARE(pixel(QPoint(50, 50)).blue(), qRound(under.blue() * (1 - 0x8A / 255.0)));
        // At the panel's centre the pixel is the dialog's own background, with no scrim over it.
        QCOMPARE(pixel(QPoint(400, 300)).rgb(), QColor(0x20, 0x20, 0x20).rgb());

        // The first-launch picker's heavier scrim is an option.
        dialog->close();
        QTRY_COMPARE(host->overlayCount(), 0);
        DialogOptions heavy;
        heavy.scrimColor = QColor(0, 0, 0, 0xDD);
        host->showDialog(content(150), heavy);
        // Alpha 0xDD gives 192 * (1 - 221 / 255) = 25.6, rounded to 26.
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
        // Reads -1 while the toast is still coming in; the countdown starts only once it has
        // arrived.
        QCOMPARE(host->toastRemainingMs(), -1); // still coming in
        QTRY_VERIFY(host->toastRemainingMs() > 0);
        // Counting down from 3000 ms, a little already used up by the time this check runs.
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
        // The first toast shows at once; the other two wait in the queue.
        QCOMPARE(host->pendingToastCount(), 2);
        QWidget *last = nullptr;
        while (shown.size() < 3 || host->currentToast()) {
            QVERIFY2(clock.elapsed() < 5000, "toasts stalled");
            // There is never more than one message bar on the screen at once.
            QCOMPARE(screen->findChildren<MessageBar *>().size() <= 1, true);
            // A new toast is noticed by its widget pointer changing between polls.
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

    // Whatever the screen does with its own widgets (raise one, add one),
    // they stay under an open sheet, and under the toast once it is gone.
    void overlaysStayAboveTheScreensOwnWidgets_data()
    {
        QTest::addColumn<bool>("addedLater");
        QTest::newRow("raised") << false;
        QTest::newRow("added later") << true;
    }
    void overlaysStayAboveTheScreensOwnWidgets()
    {
        QFETCH(bool, addedLater);
        auto *early = new QPushButton(QStringLiteral("early"), screen.get());
        early->show();
        host->showToast({}, {}, QStringLiteral("toast"));
        // Waiting for the countdown to start means the bar has finished coming in and sits in its
        // final place.
        QTRY_VERIFY(host->toastRemainingMs() > 0);
        auto *bar = screen->findChild<MessageBar *>();
        OverlayLayer *sheet = host->showSheet(content(100));
        QWidget *control = early;
        if (addedLater)
            control = new QPushButton(QStringLiteral("late"), screen.get());
        // Placed right over the toast bar and raised, the most the screen can do to cover it.
        control->setGeometry(bar->geometry());
        control->show();
        control->raise();
        const QPoint onBar = bar->geometry().center();
        // Even so, the point on the bar hits the open sheet's layer.
        QCOMPARE(host->overlayOf(screen->childAt(onBar)), sheet);
        sheet->close();
        QTRY_VERIFY(!screen->findChild<OverlayLayer *>());
        QWidget *hit = screen->childAt(onBar);
        // Once the sheet is gone the bar is above the raised or later-added control again.
        QVERIFY(hit == bar || bar->isAncestorOf(hit));
    }

    // A dialog opened from a sheet covers it: the sheet is dimmed under the
    // dialog's scrim, and the dialog takes the clicks where the two overlap.
    void aDialogOverASheetIsOnTop()
    {
        OverlayLayer *sheet = host->showSheet(content(500));
        QTRY_VERIFY(settledSheet(sheet));
        OverlayLayer *dialog = host->showDialog(content(100));
        QCOMPARE(host->topOverlay(), dialog);
        QCOMPARE(host->overlayOf(screen->childAt(dialog->panel()->geometry().center())), dialog);
        // The sheet's centre lies under the dialog's scrim, so the dialog's layer takes the click
        // there too.
        QCOMPARE(host->overlayOf(screen->childAt(sheet->panel()->geometry().center())), dialog);
        dialog->close();
        // QTRY because the dialog's layer keeps covering the sheet until its exit ends.
        QTRY_COMPARE(host->overlayOf(screen->childAt(sheet->panel()->geometry().center())), sheet);
    }

    // Focus taken by the screen while a dialog is up goes back to where it
    // was in the dialog: a text field keeps the typing.
    void focusReturnsToTheFieldInTheDialog()
    {
        auto *field = new QLineEdit;
        host->showDialog(field);
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        screen->focusNode->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
    }

    void toastStaysUnderModalLayers()
    {
        host->showToast({}, {}, QStringLiteral("behind"));
        QTRY_VERIFY(host->toastRemainingMs() > 0);
        auto *bar = screen->findChild<MessageBar *>();
        const QPoint onBar = bar->geometry().center();
        // A toast is not an overlay layer, so overlayOf gives nullptr for the widget under it.
        QCOMPARE(host->overlayOf(screen->childAt(onBar)), nullptr);
        OverlayLayer *dialog = host->showDialog(content(100));
        // A click where the toast is hits the dialog's scrim.
        QCOMPARE(host->overlayOf(screen->childAt(onBar)), dialog);
        host->showToast({}, {}, QStringLiteral("queued"));
        // A second toast waits in the queue while the first is still up, even under a modal layer.
        QCOMPARE(host->pendingToastCount(), 1);
    }

    // The overlays at the two window sizes that matter, over a screen with a
    // counter on it. With BORRIT_PREVIEW_DIR set, each stage is also saved as
    // a PNG to look at, with frames of the animations.
    void looksRightAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1440x900") << QSize(1440, 900);
        QTest::newRow("800x600") << QSize(800, 600);
    }

    void looksRightAtWindowSizes()
    {
        QFETCH(QSize, window);
        const QString dir = qEnvironmentVariable("BORRIT_PREVIEW_DIR");
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        auto save = [&](const QString &name) {
            if (!dir.isEmpty())
                screen->grab().save(QDir(dir).filePath(tag + QLatin1Char('-') + name + QStringLiteral(".png")));
        };
        // Long animations only when frames are wanted.
        OverlayTimings slow;
        // Only the enter animations are slowed, so frames can be caught while the overlays come
        // in.
        slow.sheetEnterMs = slow.dialogEnterMs = slow.toastEnterMs = 800;
        host->setTimings(dir.isEmpty() ? fast() : slow);
        auto frames = [&](const QString &name, int enterMs) {
            if (dir.isEmpty())
                return;
            for (int i = 1; i <= 3; ++i) {
                // Three grabs at a quarter, a half and three quarters of the enter time: 200, 400
                // and 600 ms for 800.
                QTest::qWait(enterMs / 4);
                save(name + QStringLiteral("-frame") + QString::number(i));
            }
        };

        const QColor background(0x1A, 0x1A, 0x2E), surface(0x25, 0x25, 0x40), surfaceLight(0x32, 0x32, 0x52);
        const QColor accent(0xFF, 0x6B, 0x6B);
        QPalette pal = screen->palette();
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::WindowText, Qt::white);
        screen->setPalette(pal);
        screen->resize(window);
        auto *counter = new PomodoroCounter(screen.get());
        counter->setGoal(4);
        counter->setCompleted(2);
        counter->setActiveColor(accent);
        counter->setGlowColor(QColor(accent.red(), accent.green(), accent.blue(), 0x66));
        counter->setBackgroundColor(surface);
        counter->setInactiveColor(QColor(255, 255, 255, 0x80));
        counter->resize(counter->sizeHint());
        // Centred across the window and a third of the way down, so the sheet and the dialog both
        // cover it.
        counter->move((window.width() - counter->width()) / 2, window.height() / 3);
        counter->show();
        QTest::qWait(20);
        const QPoint dot = counter->geometry().topLeft() + counter->pillRect().topLeft() + QPoint(12 + 8, 11);
        // Sampled before any overlay, so the sheet's scrim can be shown to darken the counter.
        const QColor dotBefore = screen->grab().toImage().pixelColor(dot);
        save(QStringLiteral("0-screen"));

        SheetOptions so;
        so.backgroundColor = surface;
        so.topCornerRadius = 24;
        so.maxHeightFraction = 0.85;
        OverlayLayer *sheet = host->showSheet(sampleSheet(surfaceLight, accent), so);
        frames(QStringLiteral("1-sheet"), 800);
        QTRY_VERIFY(settledSheet(sheet));
        // int() truncates: 900 * 0.85 = 765 and 600 * 0.85 = 510.
        QVERIFY(sheet->panel()->height() <= int(window.height() * 0.85));
        // 640 at both sizes, since both windows are wider than 640.
        QCOMPARE(sheet->panel()->width(), 640);
        // The counter's pixel must lose more than 40 percent of its red under the sheet's scrim.
        QTRY_VERIFY(screen->grab().toImage().pixelColor(dot).red() < dotBefore.red() * 0.6);
        save(QStringLiteral("1-sheet"));

        DialogOptions dopt;
        dopt.backgroundColor = surface;
        dopt.width = 340;
        OverlayLayer *dialog = host->showDialog(sampleDialog(accent), dopt);
        frames(QStringLiteral("2-dialog"), 800);
        // Within 1 px of the window centre, allowing for halving an odd size.
        QTRY_VERIFY(std::abs(dialog->panel()->geometry().center().y() - window.height() / 2) <= 1);
        QVERIFY(std::abs(dialog->panel()->geometry().center().x() - window.width() / 2) <= 1);
        QVERIFY(QRect(QPoint(), window).contains(dialog->panel()->geometry()));
        save(QStringLiteral("2-dialog"));
        dialog->close();
        sheet->close();
        // Both layers are gone once their exit animations end, so the toast is tested alone.
        QTRY_COMPARE(screen->findChildren<OverlayLayer *>().size(), 0);

        ToastOptions to;
        to.backgroundColor = accent;
        host->showToast(QStringLiteral("🌱"), QStringLiteral("Achievement Unlocked!"), QStringLiteral("First Steps"), to);
        frames(QStringLiteral("3-toast"), 800);
        QTRY_VERIFY(host->toastRemainingMs() > 0);
        const QRect bar = screen->findChild<MessageBar *>()->geometry();
        QVERIFY(QRect(QPoint(), window).contains(bar));
        // The toast's bar sits within 60 px of the window's bottom edge.
        QVERIFY(bar.bottom() > window.height() - 60);
        // The centre of the bar shows the accent colour it was given, unblended.
        QCOMPARE(screen->grab().toImage().pixelColor(bar.center()).rgb(), accent.rgb());
        save(QStringLiteral("3-toast"));
    }
};

// A full QApplication, since the tests show widgets, grab them and move focus.
QTEST_MAIN(OverlayHostTest)
#include "test_overlay_host.moc"
