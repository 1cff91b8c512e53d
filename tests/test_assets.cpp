#include "platform/assets.h"
#include "platform/digest.h"
#include "support/child_test.h"
#include "support/log_capture.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cctype>

namespace {
const char *kChildFlag = "BORRIT_ASSETS_WITHOUT_SOUND_MODULE";
const QString kSoundModule = QStringLiteral("/libBorritSounds.so");

QByteArray sourceBytes(const QString &path)
{
    QFile f(QStringLiteral(BORRIT_SOURCE_DIR "/") + path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under assets/ in the source tree, as QtAssets names it.
QStringList sourceAssets()
{
    QStringList paths;
    QDirIterator it(QStringLiteral(BORRIT_SOURCE_DIR "/assets"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(QStringLiteral(BORRIT_SOURCE_DIR)).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

bool isLoop(const QString &path) { return path.startsWith(QLatin1String("assets/sounds/")) && path.endsWith(QLatin1String(".flac")); }

// Which of the process's mapped files ends with name.
QString mappedFile(const QString &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString file = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && file.endsWith(name))
            return file;
    }
    return {};
}

// Resident kB of the process's mappings of a file whose name ends with name.
qint64 residentKb(const QString &name)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    qint64 kb = 0;
    bool inFile = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (!line.isEmpty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.contains('-'))
            inFile = QString::fromLocal8Bit(line).trimmed().endsWith(name);
        else if (inFile && line.startsWith("Rss:"))
            kb += line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return kb;
}

QByteArray readAll(std::unique_ptr<QIODevice> device) { return device ? device->readAll() : QByteArray("(not opened)"); }
} // namespace

// The compiled-in assets: the small ones in App, the ambient loops in a module
// that is loaded only when one of them is read. The module's state belongs to
// the process, so the cases run in this order.
class AssetsTest : public QObject {
    Q_OBJECT

    static bool childMode() { return qEnvironmentVariableIsSet(kChildFlag); }

private slots:
    void initTestCase()
    {
        if (childMode())
            return;
        const QStringList assets = sourceAssets();
        QVERIFY(assets.contains(QStringLiteral("assets/sounds/manifest.json")));
        QVERIFY(std::any_of(assets.cbegin(), assets.cend(), isLoop));
        QVERIFY2(mappedFile(kSoundModule).isEmpty(), "the sound module is mapped before any asset is read");
    }

    // What a normal start asks for: every digest, the manifest, the chime and
    // the logo. None of it may map the 19 MB of loops.
    void digestsAndSmallAssetsLeaveTheSoundModuleUnloaded()
    {
        if (childMode())
            QSKIP("parent only");
        QtAssets assets;
        for (const QString &path : sourceAssets()) {
            const QByteArray expected = sourceBytes(path);
            QCOMPARE(assets.md5(path), std::optional<QString>(md5Hex(expected)));
            if (isLoop(path))
                continue;
            QCOMPARE(assets.load(path), std::optional<QByteArray>(expected));
            QCOMPARE(readAll(assets.open(path)), expected);
        }
        // An asset that does not exist is not looked for in the module either.
        QCOMPARE(assets.load(QStringLiteral("assets/sounds/none.flac")), std::nullopt);
        QVERIFY(!assets.open(QStringLiteral("assets/sounds/none.flac")));
        QCOMPARE(assets.md5(QStringLiteral("assets/sounds/none.flac")), std::nullopt);

        QVERIFY2(mappedFile(kSoundModule).isEmpty(), "the sound module was loaded");
        QVERIFY(!QResource(QStringLiteral(":/assets/sounds/rain.flac")).isValid());
    }

    void loopsLoadTheModuleBesideApp()
    {
        if (childMode())
            QSKIP("parent only");
        QtAssets assets;
        int loops = 0;
        for (const QString &path : sourceAssets()) {
            if (!isLoop(path))
                continue;
            ++loops;
            const QByteArray expected = sourceBytes(path);
            // open() first: a streaming player may be the first to ask.
            QCOMPARE(readAll(assets.open(path)), expected);
            QCOMPARE(assets.load(path), std::optional<QByteArray>(expected));
        }
        QVERIFY(loops > 0);
        QCOMPARE(mappedFile(kSoundModule), mappedFile(QStringLiteral("/libApp.so")).replace(QStringLiteral("/libApp.so"), kSoundModule));
        QVERIFY(QResource(QStringLiteral(":/assets/sounds/rain.flac")).isValid());
        // The listing shows both libraries' files together.
        const QStringList listed = QDir(QStringLiteral(":/assets/sounds")).entryList(QDir::Files);
        QVERIFY2(listed.contains(QStringLiteral("rain.flac")) && listed.contains(QStringLiteral("manifest.json")),
                 qPrintable(listed.join(u' ')));
    }

    // Installing reads every loop once; released, their pages no longer count
    // for the program, and the bytes read back the same.
    void releasedLoopsGiveTheirPagesBack()
    {
        if (childMode())
            QSKIP("parent only");
        QtAssets assets;
        QStringList loops;
        for (const QString &path : sourceAssets()) {
            if (isLoop(path))
                loops.append(path);
        }
        for (const QString &path : loops)
            QCOMPARE(md5Hex(*assets.load(path)), *assets.md5(path)); // every page read
        const qint64 read = residentKb(kSoundModule);
        QVERIFY2(read > 8 * 1024, qPrintable(QString::number(read)));
        for (const QString &path : loops)
            assets.release(path);
        const qint64 released = residentKb(kSoundModule);
        QVERIFY2(released < read / 4, qPrintable(QStringLiteral("%1 kB -> %2 kB").arg(read).arg(released)));
        for (const QString &path : loops)
            QCOMPARE(assets.load(path), std::optional<QByteArray>(sourceBytes(path)));
        // Small assets are left alone, and releasing is harmless for any name.
        assets.release(QStringLiteral("assets/sounds/manifest.json"));
        assets.release(QStringLiteral("assets/sounds/none.flac"));
        QCOMPARE(assets.load(QStringLiteral("assets/sounds/manifest.json")),
                 std::optional<QByteArray>(sourceBytes(QStringLiteral("assets/sounds/manifest.json"))));
    }

    // App copied alone into a folder: the loops are missing, said once in the
    // log, and everything else still works.
    void missingModuleMakesTheLoopsMissing()
    {
        if (!childMode()) {
            QTemporaryDir alone;
            QVERIFY(alone.isValid());
            const QString app = mappedFile(QStringLiteral("/libApp.so"));
            QVERIFY(QFile::copy(app, alone.filePath(QStringLiteral("libApp.so"))));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kChildFlag), alone.path());
            // Searched before the test's own run path.
            env.insert(QStringLiteral("LD_LIBRARY_PATH"), alone.path());
            QString out;
            QVERIFY2(runTestFunctionInChild(QStringLiteral("missingModuleMakesTheLoopsMissing"), env, &out), qPrintable(out));
            return;
        }
        QCOMPARE(mappedFile(QStringLiteral("/libApp.so")), qEnvironmentVariable(kChildFlag) + QStringLiteral("/libApp.so"));
        LogCapture log("borrit.assets");
        QtAssets assets;
        const QString rain = QStringLiteral("assets/sounds/rain.flac");
        QCOMPARE(assets.load(rain), std::nullopt);
        QVERIFY(!assets.open(rain));
        QCOMPARE(assets.load(QStringLiteral("assets/sounds/wind.flac")), std::nullopt);
        // Its digest is known all the same: an installed copy still counts as current.
        QCOMPARE(assets.md5(rain), std::optional<QString>(md5Hex(sourceBytes(rain))));
        QCOMPARE(assets.load(QStringLiteral("assets/sounds/manifest.json")),
                 std::optional<QByteArray>(sourceBytes(QStringLiteral("assets/sounds/manifest.json"))));
        QCOMPARE(log.lines.size(), 1);
        QCOMPARE(log.lines[0].type, QtWarningMsg);
        QVERIFY2(log.lines[0].text.startsWith(QLatin1String("Error loading the built-in sounds: "))
                     && log.lines[0].text.contains(qEnvironmentVariable(kChildFlag) + kSoundModule),
                 qPrintable(log.lines[0].text));
    }
};

QTEST_GUILESS_MAIN(AssetsTest)
#include "test_assets.moc"
