#include "support/virtual_display.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The installed tree, as a packager gets it from "cmake --install" under an
// unusual prefix: its files, their validity, and a program that runs there.
class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_prefix;
    const QString m_id = QStringLiteral(BORRIT_APP_ID);
    const QList<int> m_iconSizes{16, 24, 32, 48, 64, 128, 256, 512};

    QString installed(const QString &relative) const { return m_prefix + u'/' + relative; }
    QString desktopFile() const { return installed(QStringLiteral("share/applications/") + m_id + QStringLiteral(".desktop")); }
    QString metainfoFile() const { return installed(QStringLiteral("share/metainfo/") + m_id + QStringLiteral(".metainfo.xml")); }

    static int run(const QString &program, const QStringList &args, QByteArray *output,
                   const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        *output = p.readAll();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    // A key of the launcher entry's main group, untranslated.
    QString desktopValue(const QString &key) const
    {
        QFile f(desktopFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral("=(.*)$"),
                                      QRegularExpression::MultilineOption);
        return line.match(QString::fromUtf8(f.readAll())).captured(1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_prefix = m_root.filePath(QStringLiteral("opt/borrit test"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), m_root.path());
        QByteArray output;
        const int code = run(QStringLiteral(BORRIT_CMAKE_COMMAND),
                             {QStringLiteral("--install"), QStringLiteral(BORRIT_BUILD_DIR), QStringLiteral("--prefix"),
                              QStringLiteral("/opt/borrit test")},
                             &output, env);
        QVERIFY2(code == 0, output.constData());
    }

    void installsOnlyTheProgramItsLibrariesAndDesktopFiles()
    {
        QStringList files;
        QDirIterator it(m_prefix, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(m_prefix).relativeFilePath(it.next()));
        files.sort();
        QStringList expected{QStringLiteral("bin/BorritTimer"), QStringLiteral("lib/borrittimer/libApp.so"),
                             QStringLiteral("lib/borrittimer/libBorritSounds.so"),
                             QStringLiteral("share/applications/") + m_id + QStringLiteral(".desktop"),
                             QStringLiteral("share/metainfo/") + m_id + QStringLiteral(".metainfo.xml")};
        for (int size : m_iconSizes)
            expected.append(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + m_id + QStringLiteral(".png"));
        expected.sort();
        QCOMPARE(files, expected);

        for (int size : m_iconSizes) {
            const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + m_id + QStringLiteral(".png")));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);                  // a transparent corner
            QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255); // an opaque face
        }
    }

    void desktopEntryAndMetainfoValidate()
    {
        QByteArray output;
        int code = run(QStringLiteral("desktop-file-validate"), {desktopFile()}, &output);
        QVERIFY2(code == 0 && output.trimmed().isEmpty(), output.constData());
        code = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfoFile()}, &output);
        QVERIFY2(code == 0, output.constData());
    }

    void desktopFilesNameTheInstalledProgram()
    {
        QVERIFY(QFile::exists(installed(QStringLiteral("bin/")) + desktopValue(QStringLiteral("Exec"))));
        QCOMPARE(desktopValue(QStringLiteral("Icon")), m_id);
        QFile f(metainfoFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray metainfo = f.readAll();
        QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">" BORRIT_APP_ID ".desktop</launchable>"));
        QVERIFY(metainfo.contains("<release version=\"" BORRIT_VERSION "\""));
    }

    void installedProgramRunsFromItsPrefix()
    {
        const QString program = installed(QStringLiteral("bin/BorritTimer"));
        VirtualDisplay x;
        QString why;
        if (!x.start(QStringLiteral("1024x768"), &why))
            QSKIP(qPrintable(why));

        // App is found in the private folder, by the export as by the window.
        QByteArray output;
        QCOMPARE(run(program, {QStringLiteral("--export-history"), QStringLiteral("json")}, &output, x.environment()), 0);
        QVERIFY2(QJsonDocument::fromJson(output).isArray(), output.constData());

        QProcess app;
        QProcessEnvironment env = x.environment();
        // A sanitizer build checks the exit code of our code, not the audio stack's.
        if (!env.contains(QStringLiteral("LSAN_OPTIONS")))
            env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" BORRIT_LSAN_SUPPRESSIONS));
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(program, {});
        QVERIFY(app.waitForStarted());
        const QString window = x.findWindow(QStringLiteral("BorritTimer"));
        QVERIFY2(!window.isEmpty(), app.readAll().constData());
        // The dock pairs the window with its launcher through the class.
        const QString wmClass = x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS")});
        QVERIFY2(wmClass.trimmed().endsWith(QStringLiteral(", \"%1\"").arg(desktopValue(QStringLiteral("StartupWMClass")))),
                 qPrintable(wmClass));

        // A first start installs the built-in sounds, the loops read from
        // the module beside App.
        const QString data = x.environment().value(QStringLiteral("XDG_DATA_HOME"));
        QDir loops(QStringLiteral(BORRIT_SOURCE_DIR "/assets/sounds"), QStringLiteral("*.flac"));
        QVERIFY(!loops.entryList().isEmpty());
        for (const QString &loop : loops.entryList()) {
            const auto installedCopy = [&] {
                QDirIterator it(data, {loop}, QDir::Files, QDirIterator::Subdirectories);
                return it.hasNext() ? it.next() : QString();
            };
            QTRY_VERIFY2_WITH_TIMEOUT(!installedCopy().isEmpty(), qPrintable(loop), 20000);
            QFile copy(installedCopy()), source(loops.filePath(loop));
            QVERIFY(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
            QVERIFY2(copy.readAll() == source.readAll(), qPrintable(loop));
        }

        x.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
        QVERIFY2(app.waitForFinished(10000), "closing the window did not end the program");
        QCOMPARE(app.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
