#include "support/virtual_display.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// The real path to a screen reader: the program on a virtual X display with
// the AT-SPI bus, read by Debian's pyatspi the way Orca reads it. The Python
// side prints the accessible tree; it is shown here whatever the outcome.
class AccessibilityAtspiTest : public QObject {
    Q_OBJECT

private slots:
    void faceIsReadAndStartsTheTimerOverAtspi()
    {
        // Debian's interpreter: the one first in PATH may lack Debian's modules.
        const QString python = QStringLiteral("/usr/bin/python3");
        const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (!QFile::exists(python) || session.isEmpty())
            QSKIP("needs /usr/bin/python3 and dbus-run-session (Debian: dbus-daemon)");
        VirtualDisplay x;
        QString why;
        if (!x.start(QStringLiteral("1280x800"), &why))
            QSKIP(qPrintable(why));

        QProcess reader;
        reader.setProcessEnvironment(x.environment());
        reader.setProcessChannelMode(QProcess::MergedChannels);
        reader.start(session, {QStringLiteral("--"), python, QStringLiteral(BORRIT_SOURCE_DIR "/tests/atspi_smoke.py"),
                               QStringLiteral(BORRIT_BIN_DIR "/BorritTimer")});
        QVERIFY(reader.waitForStarted());
        const bool finished = reader.waitForFinished(90000);
        if (!finished) {
            reader.kill();
            reader.waitForFinished(5000);
        }
        const QString output = QString::fromUtf8(reader.readAll());
        for (const QString &line : output.split(QLatin1Char('\n')))
            qInfo().noquote() << line;
        QVERIFY2(finished, "the reader did not finish");
        if (reader.exitCode() == 77)
            QSKIP(qPrintable(output.section(QStringLiteral("SKIP: "), 1).trimmed()));
        QCOMPARE(reader.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(AccessibilityAtspiTest)
#include "test_accessibility_atspi.moc"
