/*
 * Installs the built tree with "cmake --install" into a temporary directory, using DESTDIR and a
 * prefix that contains a space, then checks what landed there. initTestCase must succeed first,
 * because every other test reads files under m_prefix. The tests compare the exact set of
 * installed files and the icon pixels, and run external validators on the launcher entry and
 * metainfo. They also compare the man page with the program's --help output, check the gzip
 * headers and Debian documents, and check the dependency fields that CPack is configured with. The
 * last test starts the installed program on a virtual display. run() starts each external tool,
 * and desktopValue() reads keys back from the installed launcher entry.
 */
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
    // Set in initTestCase to the temporary root plus "opt/borrit test", which is where DESTDIR
    // puts the absolute prefix "/opt/borrit test".
    QString m_prefix;
    const QString m_id = QStringLiteral(BORRIT_APP_ID);
    // Each size needs a PNG under share/icons/hicolor/<size>x<size>/apps, and each one is checked
    // pixel by pixel.
    const QList<int> m_iconSizes{16, 24, 32, 48, 64, 128, 256, 512};

    // The relative path must not start with a slash, since one is added between the two parts.
    QString installed(const QString &relative) const { return m_prefix + u'/' + relative; }
    QString desktopFile() const { return installed(QStringLiteral("share/applications/") + m_id + QStringLiteral(".desktop")); }
    QString metainfoFile() const { return installed(QStringLiteral("share/metainfo/") + m_id + QStringLiteral(".metainfo.xml")); }

    // Returns the exit code, -1 if the process has not finished within 30 s, or -2 if it crashed.
    // The output holds stdout and stderr merged and is only written when the process finished, so
    // after a timeout it keeps its previous contents.
    static int run(const QString &program, const QStringList &args, QByteArray *output,
                   const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        // Qt's waitForFinished also returns false when the program could not be started, so a
        // missing tool yields -1 as well.
        if (!p.waitForFinished(30000)) {
            p.kill();
            // Waiting after the kill reaps the process before the QProcess is destroyed.
            p.waitForFinished();
            return -1;
        }
        *output = p.readAll();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    // A key of the launcher entry's main group, untranslated.
    QString desktopValue(const QString &key) const
    {
        // Returns an empty string if the file cannot be opened or the key is absent.
        QFile f(desktopFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The key is anchored at a line start and must be followed directly by "=". So "Exec"
        // matches "Exec=BorritTimer" but neither "TryExec=..." nor a localized "Exec[de]=...".
        // Only the first matching line in the file is returned.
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
        // DESTDIR makes cmake put the files under the temporary root, while paths written into
        // them still use the prefix.
        env.insert(QStringLiteral("DESTDIR"), m_root.path());
        QByteArray output;
        const int code = run(QStringLiteral(BORRIT_CMAKE_COMMAND),
                             {QStringLiteral("--install"), QStringLiteral(BORRIT_BUILD_DIR), QStringLiteral("--prefix"),
                              QStringLiteral("/opt/borrit test")},
                             &output, env);
        // On failure the report shows cmake's merged output.
        QVERIFY2(code == 0, output.constData());
    }

    void installsOnlyTheProgramItsLibrariesAndDesktopFiles()
    {
        QStringList files;
        // Lists every regular file below the prefix recursively, as paths relative to the prefix.
        QDirIterator it(m_prefix, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(m_prefix).relativeFilePath(it.next()));
        files.sort();
        QStringList expected{QStringLiteral("bin/BorritTimer"), QStringLiteral("lib/borrittimer/libApp.so"),
                             QStringLiteral("lib/borrittimer/libBorritSounds.so"),
                             QStringLiteral("share/applications/") + m_id + QStringLiteral(".desktop"),
                             QStringLiteral("share/metainfo/") + m_id + QStringLiteral(".metainfo.xml"),
                             QStringLiteral("share/dbus-1/interfaces/io.github.borrittimer.Timer1.xml"),
                             QStringLiteral("share/doc/borrittimer/copyright"),
                             QStringLiteral("share/doc/borrittimer/changelog.gz"),
                             QStringLiteral("share/man/man1/BorritTimer.1.gz")};
        for (int size : m_iconSizes)
            expected.append(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + m_id + QStringLiteral(".png"));
        expected.sort();
        // Both lists are sorted, so the order of iteration does not matter. Any extra or missing
        // file fails the comparison.
        QCOMPARE(files, expected);

        for (int size : m_iconSizes) {
            // A file that cannot be loaded gives a null image, so the size comparison fails first.
            const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + m_id + QStringLiteral(".png")));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);                  // a transparent corner
            // For size 16 this is pixel (8, 8); for 512 it is (256, 256).
            QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255); // an opaque face
        }
    }

    void desktopEntryAndMetainfoValidate()
    {
        QByteArray output;
        int code = run(QStringLiteral("desktop-file-validate"), {desktopFile()}, &output);
        // An empty output is also required, so a warning printed with exit code 0 still fails the
        // test.
        QVERIFY2(code == 0 && output.trimmed().isEmpty(), output.constData());
        // --no-net keeps validation to local checks only.
        code = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfoFile()}, &output);
        QVERIFY2(code == 0, output.constData());
    }

    void desktopFilesNameTheInstalledProgram()
    {
        // The Exec value is appended to bin/, so it must be a bare program name with no path or
        // field codes. For example, "BorritTimer" becomes <prefix>/bin/BorritTimer.
        QVERIFY(QFile::exists(installed(QStringLiteral("bin/")) + desktopValue(QStringLiteral("Exec"))));
        QCOMPARE(desktopValue(QStringLiteral("Icon")), m_id);
        QFile f(metainfoFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray metainfo = f.readAll();
        // The macros are joined to the literals at compile time, so BORRIT_APP_ID and
        // BORRIT_VERSION must expand to string literals.
        QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">" BORRIT_APP_ID ".desktop</launchable>"));
        QVERIFY(metainfo.contains("<release version=\"" BORRIT_VERSION "\""));
        QVERIFY(metainfo.contains("<project_license>GPL-3.0-or-later</project_license>"));
    }

    // The man page is written from the program's --help: its synopsis,
    // description and every option with its text.
    void manPageCarriesTheHelpText()
    {
        QByteArray help;
        QCOMPARE(run(installed(QStringLiteral("bin/BorritTimer")), {QStringLiteral("--help")}, &help), 0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("1000")); // no line breaks of its own
        QByteArray rendered;
        // -l reads the given file instead of searching the manual path, and -P cat prints the page
        // without a pager.
        QCOMPARE(run(QStringLiteral("man"), {QStringLiteral("-l"), QStringLiteral("-P"), QStringLiteral("cat"),
                                             installed(QStringLiteral("share/man/man1/BorritTimer.1.gz"))},
                     &rendered, env),
                 0);
        // Bold and underline come as overstrikes: "x\bx", "_\bx".
        const QString page = QString::fromUtf8(rendered).remove(QRegularExpression(QStringLiteral(".\\x08"))).simplified();
        QVERIFY2(page.contains(QStringLiteral("BorritTimer - a pomodoro focus timer")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("BorritTimer [options]")), qPrintable(page));
        const QString text = QString::fromUtf8(help);
        const QString options = QStringLiteral("Options:\n");
        QVERIFY(text.contains(options));
        // Takes the lines after "Options:". Each is split at runs of two or more spaces: "  -h,
        // --help   Displays help." gives "-h, --help" and "Displays help.", and each part must
        // appear in the page.
        const QStringList lines = text.mid(text.indexOf(options) + options.size()).split(u'\n', Qt::SkipEmptyParts);
        // Requires at least three lines, so an empty or truncated option list cannot pass
        // vacuously.
        QVERIFY(lines.size() >= 3);
        for (const QString &line : lines) {
            // an option's names, then its text (wrapped onto further lines)
            for (const QString &part : line.split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts))
                QVERIFY2(page.contains(part.simplified()), qPrintable(part + QStringLiteral(" missing in: ") + page));
        }
    }

    // The licence terms in Debian's machine-readable form, and the changelog
    // of this version, compressed as Debian wants (no name, no time stamp).
    void docsCarryTheLicenceAndTheChangelog()
    {
        QFile copyright(installed(QStringLiteral("share/doc/borrittimer/copyright")));
        QVERIFY(copyright.open(QIODevice::ReadOnly));
        const QByteArray terms = copyright.readAll();
        QVERIFY(terms.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
        QVERIFY(terms.contains("\nFiles: *\n"));
        QVERIFY(terms.contains("\nLicense: GPL-3+\n"));
        QVERIFY(terms.contains("either version 3 of the License, or\n (at your option) any later version."));
        QVERIFY(terms.contains("\"/usr/share/common-licenses/GPL-3\""));
        // the source's licence is that very text
        QFile license(QStringLiteral(BORRIT_SOURCE_DIR "/LICENSE")), gpl(QStringLiteral("/usr/share/common-licenses/GPL-3"));
        QVERIFY(license.open(QIODevice::ReadOnly) && gpl.open(QIODevice::ReadOnly));
        QVERIFY(license.readAll() == gpl.readAll());

        for (const QString &gz : {QStringLiteral("share/doc/borrittimer/changelog.gz"), QStringLiteral("share/man/man1/BorritTimer.1.gz")}) {
            QFile f(installed(gz));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Reads the fixed 10-byte gzip header that the checks below look into.
            const QByteArray head = f.read(10);
            QVERIFY2(head.startsWith("\x1f\x8b"), qPrintable(gz));
            QCOMPARE(head.at(3) & 0x08, 0);            // no file name
            QCOMPARE(head.mid(4, 4), QByteArray(4, 0)); // no time stamp
            QCOMPARE(head.at(8), '\x02');              // the best compression
        }
        // dpkg-parsechangelog reads a plain file, so the decompressed text is written into a
        // temporary directory first.
        QTemporaryDir dir;
        QByteArray changelog;
        QCOMPARE(run(QStringLiteral("gzip"), {QStringLiteral("-dc"), installed(QStringLiteral("share/doc/borrittimer/changelog.gz"))}, &changelog), 0);
        QFile plain(dir.filePath(QStringLiteral("changelog")));
        QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write(changelog) == changelog.size());
        plain.close();
        // Debian's own parser reads this version from it (its warnings, on
        // standard error, concern the package contact, a build setting).
        QProcess parse;
        // This uses a bare QProcess instead of run() so the warnings on stderr stay out of the
        // version read from stdout.
        parse.start(QStringLiteral("dpkg-parsechangelog"), {QStringLiteral("-l"), plain.fileName(), QStringLiteral("-S"), QStringLiteral("Version")});
        QVERIFY(parse.waitForFinished(30000));
        QCOMPARE(parse.exitCode(), 0);
        // trimmed() removes the trailing newline before comparing.
        QCOMPARE(parse.readAllStandardOutput().trimmed(), QByteArray(BORRIT_VERSION));
        QVERIFY(changelog.startsWith("borrittimer (" BORRIT_VERSION ") "));
    }

    // The package must install on a system without the large CJK and
    // colour-emoji fonts: they are recommended, not required.
    void packageRequiresOnlyWhatTheProgramCannotRunWithout()
    {
        QFile config(QStringLiteral(BORRIT_BUILD_DIR "/CPackConfig.cmake"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        // Finds set(NAME "a, b") in the generated CPack config and returns the comma-separated
        // entries, trimmed. A missing field gives an empty list.
        const auto field = [&](const QString &name) {
            const QRegularExpression set(QStringLiteral("set\\(%1 \"([^\"]*)\"\\)").arg(name));
            QStringList packages = set.match(text).captured(1).split(u',', Qt::SkipEmptyParts);
            for (QString &p : packages)
                p = p.trimmed();
            return packages;
        };
        const QStringList depends = field(QStringLiteral("CPACK_DEBIAN_PACKAGE_DEPENDS"));
        const QStringList recommends = field(QStringLiteral("CPACK_DEBIAN_PACKAGE_RECOMMENDS"));
        // contains() matches whole entries, so "fonts-noto-core (>= 2)" would not count. The
        // package must be listed without a version constraint.
        QVERIFY2(depends.contains(QStringLiteral("fonts-noto-core")), qPrintable(depends.join(u',')));
        for (const QString &font : {QStringLiteral("fonts-noto-cjk"), QStringLiteral("fonts-noto-color-emoji")}) {
            QVERIFY2(!depends.contains(font), qPrintable(font));
            QVERIFY2(recommends.contains(font), qPrintable(font));
        }
    }

    void installedProgramRunsFromItsPrefix()
    {
        const QString program = installed(QStringLiteral("bin/BorritTimer"));
        VirtualDisplay x;
        QString why;
        // The test is skipped rather than failed when no virtual display can be started, with the
        // reason it gives.
        if (!x.start(QStringLiteral("1024x768"), &why))
            QSKIP(qPrintable(why));

        // App is found in the private folder, by the export as by the window.
        QByteArray output;
        QCOMPARE(run(program, {QStringLiteral("--export-history"), QStringLiteral("json")}, &output, x.environment()), 0);
        // The export goes to stdout and must parse as a JSON array.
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
        // An empty window id fails the test, showing the program's output so far.
        QVERIFY2(!window.isEmpty(), app.readAll().constData());
        // The dock pairs the window with its launcher through the class.
        const QString wmClass = x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS")});
        // xprop prints WM_CLASS as two quoted strings, instance then class. The class, which comes
        // last, must equal the launcher's StartupWMClass.
        QVERIFY2(wmClass.trimmed().endsWith(QStringLiteral(", \"%1\"").arg(desktopValue(QStringLiteral("StartupWMClass")))),
                 qPrintable(wmClass));

        // A first start installs the built-in sounds, the loops read from
        // the module beside App.
        const QString data = x.environment().value(QStringLiteral("XDG_DATA_HOME"));
        QDir loops(QStringLiteral(BORRIT_SOURCE_DIR "/assets/sounds"), QStringLiteral("*.flac"));
        // At least one loop must exist, so the loop below cannot pass vacuously.
        QVERIFY(!loops.entryList().isEmpty());
        for (const QString &loop : loops.entryList()) {
            const auto installedCopy = [&] {
                // Searches the whole data directory recursively for a file with the loop's name
                // and returns the first hit, or an empty string.
                QDirIterator it(data, {loop}, QDir::Files, QDirIterator::Subdirectories);
                return it.hasNext() ? it.next() : QString();
            };
            // The copies appear only after start-up, so this polls for up to 20 s per loop.
            QTRY_VERIFY2_WITH_TIMEOUT(!installedCopy().isEmpty(), qPrintable(loop), 20000);
            QFile copy(installedCopy()), source(loops.filePath(loop));
            QVERIFY(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
            // The installed copy must be byte-identical to the source asset.
            QVERIFY2(copy.readAll() == source.readAll(), qPrintable(loop));
        }

        // Closes the window by its id the way a window manager would. The program must then end by
        // itself within 10 s with exit code 0.
        x.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
        QVERIFY2(app.waitForFinished(10000), "closing the window did not end the program");
        QCOMPARE(app.exitCode(), 0);
    }
};

// The test process itself runs without a GUI application; only the launched program opens windows.
QTEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
