// The least a Qt Widgets program pays on this machine for the frames the
// timer has to show: no stores, no layout, no theme, just the same clock and
// the same pixels. bench/compare_cpu.sh measures it beside the real program
// (program "floor"), so what the program costs above it is its own.
//
// Drawn the cheap way: each frame is painted from the timer that moves it
// (no second wake-up for a posted update), into an opaque widget (nothing
// beneath it is painted), the digits laid out once.
//
//   running: a 16 ms tick; one eye (a 103 px disc at a 1080-line display with
//            its two digits) closes over 300 ms and opens over 300 ms once a
//            second, through the ease-in-out-cubic curve, repainting only the
//            rows the disc covers before and after.
//   stopped: no tick; a nose (a 62 x 46 px rounded rectangle) swings for the
//            last 2.25 s of every 2.5 s, at 30 frames a second.
//
// usage: floor_frames [--stopped] [--window]
#include <QApplication>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QStaticText>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <functional>

namespace {

const QColor kBackground(0x12, 0x12, 0x12);
const QColor kAccent(0xff, 0x8a, 0x65);

class Eye final : public QWidget {
public:
    Eye(QWidget *parent, int side) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(side, side);
        QFont f = font();
        f.setPixelSize(int(0.4 * side));
        f.setWeight(QFont::DemiBold);
        setFont(f);
        m_text.setTextFormat(Qt::PlainText);
        m_text.setText(QStringLiteral("00"));
        m_text.prepare(QTransform(), f);
        m_curve.addCubicBezierSegment(QPointF(0.645, 0.045), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
    }

    void setText(const QString &text)
    {
        if (text == m_text.text())
            return;
        m_text.setText(text);
        m_text.prepare(QTransform(), font());
    }

    // Blink value v in [0, 1]; repaints the rows the disc covers now or covered before.
    void setBlink(double v)
    {
        const double openness = 1.0 - 0.95 * m_curve.valueForProgress(v);
        if (openness == m_openness)
            return;
        const QRect before = discRect(m_openness), after = discRect(openness);
        m_openness = openness;
        // Drawn at once: a posted update would wake the event loop a second time.
        repaint(before.united(after).adjusted(0, -1, 0, 1));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), kBackground);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QPointF c = QRectF(rect()).center();
        p.translate(c);
        p.scale(1.0, m_openness);
        p.translate(-c);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        const double r = 0.45 * width();
        p.drawEllipse(c, r, r);
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawStaticText(c - QPointF(m_text.size().width(), m_text.size().height()) / 2.0, m_text);
    }

private:
    QRect discRect(double openness) const
    {
        const double r = 0.45 * width(), cy = height() / 2.0;
        return QRectF(0, cy - r * openness, width(), 2 * r * openness).toAlignedRect();
    }

    QEasingCurve m_curve{QEasingCurve::BezierSpline};
    QStaticText m_text;
    double m_openness = 1.0;
};

class Nose final : public QWidget {
public:
    Nose(QWidget *parent, int side) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(side, side);
    }

    void setAngle(double angle)
    {
        if (angle == m_angle)
            return;
        m_angle = angle;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), kBackground);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(QRectF(rect()).center());
        p.rotate(m_angle * 180.0 / M_PI);
        QPainterPath path;
        path.addRoundedRect(QRectF(-31, -23, 62, 46), 14, 14);
        p.fillPath(path, kAccent);
    }

private:
    double m_angle = 0.0;
};

// Keeps the parts centred.
class Window final : public QWidget {
public:
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (onResize)
            onResize();
    }
};

} // namespace

int main(int argc, char **argv)
{
    // As the program does: small images over the socket, not X11 shared memory.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool stopped = args.contains(QStringLiteral("--stopped"));
    const bool windowed = args.contains(QStringLiteral("--window"));

    Window window;
    window.setWindowTitle(QStringLiteral("floor_frames"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kBackground);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (windowed)
        window.resize(800, 600);

    Eye left(&window, 103), right(&window, 103);
    Nose nose(&window, 80);
    left.setText(QStringLiteral("24"));
    QElapsedTimer clock;
    clock.start();
    window.onResize = [&] {
        const QPoint c = window.rect().center();
        left.move(c.x() - 120, c.y() - 110);
        right.move(c.x() + 17, c.y() - 110);
        nose.move(c.x() - 40, c.y() + 10);
    };

    // Running: the engine's tick drives the blink, which starts when the seconds change.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(16);
    qint64 blinkStart = -1;
    int shownSecond = -1;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const int second = int(now / 1000);
        if (second != shownSecond) {
            shownSecond = second;
            blinkStart = now;
        }
        if (blinkStart < 0)
            return;
        const qint64 t = now - blinkStart;
        if (t < 300) {
            right.setBlink(t / 300.0);
        } else if (t < 600) {
            right.setText(QString::number(59 - second % 60).rightJustified(2, QLatin1Char('0')));
            right.setBlink(1.0 - (t - 300) / 300.0);
        } else {
            right.setBlink(0.0);
            blinkStart = -1;
        }
    });

    // Stopped: a 2.5 s cycle, still for its first tenth, swinging at 30 frames a second.
    QTimer idle;
    idle.setTimerType(Qt::PreciseTimer);
    idle.setSingleShot(true);
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    QObject::connect(&idle, &QTimer::timeout, [&] {
        const int t = int(clock.elapsed() % 2500);
        const double u = t / 2500.0;
        double angle = 0.0;
        if (u >= 0.1 && u < 0.6) {
            angle = 0.25 * std::sin(8 * M_PI * (u - 0.1) / 0.5);
        } else if (u >= 0.6) {
            const double s = (u - 0.6) / 0.4;
            angle = 0.25 * std::sin(6 * M_PI * s) * (1 - easeOut.valueForProgress(s));
        }
        nose.setAngle(angle);
        idle.start(t < 250 ? 250 - t : 33);
    });

    if (windowed)
        window.show();
    else
        window.showFullScreen();
    QTimer::singleShot(0, [&] {
        if (stopped)
            idle.start(0);
        else
            tick.start();
    });
    return app.exec();
}
