#include "platform/assets.h"
#include "platform/gapless_audio_player.h"
#include "platform/media_audio_player.h"
#include "platform/media_backend.h"
#include "providers/audio_provider.h"
#include "support/audio_provider_fixture.h"
#include "support/child_test.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"
#include "support/media_loading.h"
#include "support/wav_file.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioSink>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const char *kChildFlag = "BORRIT_NO_AUDIO_DEVICE_CHILD";

QString runTool(const QString &program, const QStringList &args, bool *ok = nullptr)
{
    QProcess p;
    p.start(program, args);
    const bool done = p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok)
        *ok = done;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool pulseRunning()
{
    bool ok = false;
    runTool(QStringLiteral("pactl"), {QStringLiteral("info")}, &ok);
    return ok;
}

// All samples of a file as interleaved 16-bit values, decoded as the player decodes it.
QList<qint16> decodeAll(const QString &path, int *channels)
{
    QList<qint16> samples;
    QAudioDecoder decoder;
    decoder.setSource(QUrl::fromLocalFile(path));
    bool done = false;
    QEventLoop loop; // not qWaitFor: its sleeps would hold the decoder back
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] {
        while (decoder.bufferAvailable()) {
            const QAudioBuffer b = decoder.read();
            *channels = b.format().channelCount();
            if (b.format().sampleFormat() == QAudioFormat::Int16)
                samples.append(QList<qint16>(b.constData<qint16>(), b.constData<qint16>() + b.sampleCount()));
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, [&] { done = true; loop.quit(); });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    decoder.start();
    loop.exec();
    if (!done)
        samples.clear();
    return samples;
}
// Level of the left channel of a monitor recording, in 50 ms windows.
QList<double> levels(const QList<qint16> &x)
{
    const qsizetype window = 2205;
    QList<double> level;
    for (qsizetype start = 0; 2 * (start + window) <= x.size(); start += window) {
        double sum = 0;
        for (qsizetype i = start; i < start + window; ++i)
            sum += double(x[2 * i]) * x[2 * i];
        level << std::sqrt(sum / window);
    }
    return level;
}

// Warnings of the app's own categories, from any thread, while it lives.
class AppWarnings {
public:
    AppWarnings() { s_active = this; s_previous = qInstallMessageHandler(&AppWarnings::handler); }
    ~AppWarnings()
    {
        qInstallMessageHandler(s_previous);
        s_active = nullptr;
    }
    QStringList lines() const
    {
        QMutexLocker locked(&m_lock);
        return m_lines;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_active && type >= QtWarningMsg && context.category && std::strncmp(context.category, "borrit.", 7) == 0) {
            QMutexLocker locked(&s_active->m_lock);
            s_active->m_lines << message;
        }
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline AppWarnings *s_active = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    mutable QMutex m_lock;
    QStringList m_lines;
};

// A sound server that accepts connections and never answers: a Unix socket
// that listens and never accepts (the kernel completes each connection).
// Closing it resets the connections it holds.
class FrozenSoundServer {
public:
    explicit FrozenSoundServer(const QString &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (size_t(name.size()) >= sizeof(address.sun_path))
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_fd >= 0 && (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
                          || ::listen(m_fd, 64) != 0))
            close();
    }
    ~FrozenSoundServer() { close(); }
    bool listening() const { return m_fd >= 0; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};
} // namespace

// Real playback through Qt Multimedia into a PulseAudio null sink.
class AudioPlaybackTest : public QObject {
    Q_OBJECT

    QtMediaBackend backend;
    QtAssets assets;
    QTemporaryDir tmp;
    QString monitor;
    QList<SoundItem> builtIn;

    static bool childMode() { return qEnvironmentVariableIsSet(kChildFlag); }

    // A focus period's sound calls on the real players over the given back-end:
    // the error lines logged; the store must end up silent.
    QStringList runSilently(MediaBackend &media)
    {
        QtAudioPlayerFactory factory(media, assets);
        FakeStandardDirectories dirs(tmp.path() + QStringLiteral("/support"));
        FakePreferenceStore prefs;
        FakeFilePicker picker;
        LogCapture log("borrit.audio");
        AudioProvider a(prefs, dirs, assets, picker, factory);
        if (!runInit(a))
            return {QStringLiteral("init did not finish")};
        a.selectSound(QStringLiteral("rain"));
        a.startAmbientSound();
        a.playFocusCompleteSound();
        a.stopAmbientSound();
        // What the audio thread finds comes back a little later.
        if (!QTest::qWaitFor([&] { return log.matching(QStringLiteral("Error")).size() >= 2; }, 10000))
            return log.matching(QStringLiteral("Error")) << QStringLiteral("(no more answers)");
        if (a.isPlaying())
            return {QStringLiteral("still playing")};
        return log.matching(QStringLiteral("Error"));
    }

    // Interleaved 16-bit stereo from the sink's monitor while during() runs.
    QList<qint16> recordMonitor(const std::function<void()> &during, int latencyMs = 20)
    {
        const QString recording = tmp.filePath(QStringLiteral("monitor.raw"));
        QProcess parec;
        parec.setStandardOutputFile(recording);
        parec.start(QStringLiteral("parec"), {"-d", monitor, "--format=s16le", "--rate=44100", "--channels=2",
                                              QStringLiteral("--latency-msec=%1").arg(latencyMs)});
        if (!parec.waitForStarted(3000))
            return {};
        // Recording has begun once the monitor's silence reaches the file.
        if (!QTest::qWaitFor([&] { return QFileInfo(recording).size() > 16 * 1024; }, 5000))
            return {};
        during();
        QTest::qWait(400);
        parec.terminate();
        parec.waitForFinished(3000);
        QFile file(recording);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray raw = file.readAll();
        const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
        return QList<qint16>(samples, samples + raw.size() / 2);
    }

    struct Errors {
        QStringList list;
        void attach(AudioPlayer &p)
        {
            p.setErrorHandler([this](const QString &e) { list << e; });
        }
    };

private slots:
    void initTestCase()
    {
        if (childMode())
            return;
        if (!pulseRunning()) {
            if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
                QSKIP("PulseAudio is not installed, so there is no sound device to play into");
            QProcess::execute(QStringLiteral("pulseaudio"),
                              {"-n", "--daemonize=yes", "--exit-idle-time=-1", "--load=module-null-sink",
                               "--load=module-native-protocol-unix"});
            if (!QTest::qWaitFor(pulseRunning, 5000))
                QSKIP("PulseAudio could not be started, so there is no sound device to play into");
        }
        QVERIFY2(loadMediaBackend(backend), qPrintable(backend.lastError()));
        QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "PulseAudio runs, but Qt sees no audio output");
        monitor = runTool(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")}) + QStringLiteral(".monitor");
        // Qt connects to the server with its first output: done here, so that a
        // test pointing PULSE_SERVER elsewhere later leaves Qt's output working.
        {
            const QAudioDevice device = QMediaDevices::defaultAudioOutput();
            QAudioSink sink(device, device.preferredFormat());
            sink.start();
            sink.stop();
        }

        // The built-in sounds, installed from the real assets as on a first start.
        FakeStandardDirectories dirs(tmp.path() + QStringLiteral("/support"));
        FakePreferenceStore prefs;
        FakeFilePicker picker;
        FakeAudioPlayerFactory players;
        AudioProvider library(prefs, dirs, assets, picker, players);
        QVERIFY(runInit(library));
        builtIn = library.sounds();
        QVERIFY(builtIn.size() >= 6);
    }

    void everyBuiltInSoundPlays_data()
    {
        QTest::addColumn<QString>("path");
        for (const SoundItem &s : builtIn)
            QTest::newRow(qPrintable(s.id)) << s.filePath;
    }
    void everyBuiltInSoundPlays()
    {
        QFETCH(QString, path);
        GaplessAudioPlayer p(backend, assets);
        Errors errors;
        errors.attach(p);
        p.setFilePath(path);
        p.setLoopMode(AudioPlayer::LoopMode::All);
        p.setVolume(0.3);
        p.play();
        // Playing means the output has taken samples from it.
        QTRY_VERIFY_WITH_TIMEOUT(p.framesRead() > 0 || !errors.list.isEmpty(), 10000);
        QCOMPARE(errors.list, QStringList());
        QVERIFY(p.playing());
        QVERIFY(!p.isStreaming());
        QVERIFY(p.duration().value_or(0) >= 30000);
        p.stop();
        QVERIFY(!p.playing());
    }

    // AAC and MP3 decoders hand out planar samples, which this back-end cannot
    // pass on in the file's own format: the player decodes again to a fixed one.
    void compressedSoundPlaysThroughFixedFormat()
    {
        GaplessAudioPlayer p(backend, assets);
        Errors errors;
        errors.attach(p);
        p.setAsset(QStringLiteral("assets/sounds/notification.m4a"));
        p.setLoopMode(AudioPlayer::LoopMode::All);
        p.play();
        QTRY_VERIFY_WITH_TIMEOUT(p.framesRead() > 0 || !errors.list.isEmpty(), 10000);
        QCOMPARE(errors.list, QStringList());
        QCOMPARE(p.format().sampleFormat(), QAudioFormat::Int16);
        QCOMPARE(p.format().channelCount(), 2);
        QVERIFY(p.duration().value_or(0) > 1000);
    }

    // Offline: the last sample of each sound must lead into its first like any
    // two neighbours do, and the sound must be audible without clipping.
    void builtInSoundsLoopSeamlessly_data() { everyBuiltInSoundPlays_data(); }
    void builtInSoundsLoopSeamlessly()
    {
        QFETCH(QString, path);
        int channels = 0;
        const QList<qint16> s = decodeAll(path, &channels);
        QVERIFY(channels > 0 && s.size() > 30 * 8000 * channels);
        for (int c = 0; c < channels; ++c) {
            double stepSquares = 0, sumSquares = 0;
            int peak = 0, steps = 0;
            for (qsizetype i = c; i < s.size(); i += channels) {
                sumSquares += double(s[i]) * s[i];
                peak = std::max(peak, std::abs(int(s[i])));
                if (i >= channels) {
                    const double d = s[i] - s[i - channels];
                    stepSquares += d * d;
                    ++steps;
                }
            }
            const double rmsStep = std::sqrt(stepSquares / steps);
            const double seamStep = std::abs(s[c] - s[s.size() - channels + c]);
            const double rmsDb = 20 * std::log10(std::sqrt(sumSquares / (s.size() / channels)) / 32768);
            QVERIFY2(seamStep <= 4 * rmsStep, qPrintable(QStringLiteral("channel %1: seam step %2, typical step %3")
                                                             .arg(c).arg(seamStep).arg(rmsStep)));
            QVERIFY2(rmsDb > -40, qPrintable(QStringLiteral("too quiet: %1 dB").arg(rmsDb)));
            QVERIFY2(peak < 32000, qPrintable(QStringLiteral("peak %1 is at the clipping point").arg(peak)));
        }
    }

    void endOfPeriodChimePlaysOnce()
    {
        MediaAudioPlayer p(backend, assets);
        Errors errors;
        errors.attach(p);
        for (int round = 0; round < 2; ++round) {
            p.setAsset(QStringLiteral("assets/sounds/notification.m4a"));
            p.setVolume(AudioProvider::kNotificationVolume);
            p.play();
            QTRY_VERIFY_WITH_TIMEOUT(p.playing() || !errors.list.isEmpty(), 5000);
            QCOMPARE(errors.list, QStringList());
            if (round == 1)
                break; // it also plays again once it has ended
            QTRY_VERIFY_WITH_TIMEOUT(!p.playing(), 6000); // a one-shot ends by itself
            QVERIFY(p.duration().value_or(0) > 1000);
        }
    }

    // A sound server that answers only seconds later: the chime asked for
    // meanwhile belongs to a moment that has passed and stays silent; the next
    // one plays.
    void chimeHeldUpPastItsMomentStaysSilent()
    {
        MediaAudioPlayer p(backend, assets);
        Errors errors;
        errors.attach(p);
        int started = 0;
        p.setStartedHandler([&] { ++started; });
        QObject stand; // in for the output that keeps the audio thread waiting
        stand.moveToThread(backend.audioThread());
        backend.dispatch(&stand, [] { QThread::msleep(MediaAudioEngine::kLateMs + 500); });
        p.setAsset(QStringLiteral("assets/sounds/notification.m4a"));
        p.play();
        QVERIFY(p.playing()); // asked for, as far as the caller knows
        QTRY_VERIFY_WITH_TIMEOUT(!p.playing(), MediaAudioEngine::kLateMs + 5000);
        QCOMPARE(started, 0);
        QCOMPARE(errors.list, QStringList());

        p.setAsset(QStringLiteral("assets/sounds/notification.m4a"));
        p.play();
        QTRY_COMPARE_WITH_TIMEOUT(started, 1, 5000);
        QCOMPARE(errors.list, QStringList());
    }

    // A one-second sound played on for over two seconds; a low limit makes it stream.
    void loopKeepsPlayingPastItsLength_data()
    {
        QTest::addColumn<qint64>("wholeSoundLimit");
        QTest::addColumn<bool>("streamed");
        QTest::newRow("held whole") << GaplessAudioPlayer::kWholeSoundLimit << false;
        QTest::newRow("streamed") << qint64(50 * 1024) << true;
    }
    void loopKeepsPlayingPastItsLength()
    {
        QFETCH(qint64, wholeSoundLimit);
        QFETCH(bool, streamed);
        const QString path = tmp.filePath(QStringLiteral("one_second.wav"));
        QVERIFY(writeSineWav(path, 1.0));
        GaplessAudioPlayer p(backend, assets);
        p.setWholeSoundLimit(wholeSoundLimit);
        Errors errors;
        errors.attach(p);
        p.setFilePath(path);
        p.setLoopMode(AudioPlayer::LoopMode::All);
        p.play();
        QTRY_VERIFY_WITH_TIMEOUT(p.framesRead() > 2 * 44100 || !errors.list.isEmpty(), 8000);
        QCOMPARE(errors.list, QStringList());
        QCOMPARE(p.isStreaming(), streamed);
        QVERIFY(p.loopsCompleted() >= 2);
        QVERIFY(p.playing());
    }

    // A stop (often followed by another sound) leaves a stream without a
    // decoder; playing again decodes it from the start.
    void stoppedStreamDecodesOnlyWhenPlayedAgain()
    {
        const QString path = tmp.filePath(QStringLiteral("stream.wav"));
        QVERIFY(writeSineWav(path, 1.0));
        GaplessAudioPlayer p(backend, assets);
        p.setWholeSoundLimit(50 * 1024);
        Errors errors;
        errors.attach(p);
        int started = 0;
        p.setStartedHandler([&] { ++started; });
        p.setFilePath(path);
        p.setLoopMode(AudioPlayer::LoopMode::All);
        p.play();
        QTRY_VERIFY_WITH_TIMEOUT(p.framesRead() > 0 || !errors.list.isEmpty(), 8000);
        QCOMPARE(errors.list, QStringList());
        QVERIFY(p.isStreaming());
        QTRY_COMPARE(started, 1);
        p.stop();
        QTRY_VERIFY(!p.isDecoding());
        const qint64 before = p.framesRead();
        p.play();
        QTRY_VERIFY(p.isDecoding());
        QTRY_VERIFY_WITH_TIMEOUT(p.framesRead() > before || !errors.list.isEmpty(), 8000);
        QCOMPARE(errors.list, QStringList());
        QTRY_COMPARE(started, 2);
    }

    // A file that does not decode reports its error and never a start.
    void undecodableFileNeverStarts()
    {
        const QString path = tmp.filePath(QStringLiteral("broken.wav"));
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        GaplessAudioPlayer p(backend, assets);
        Errors errors;
        errors.attach(p);
        int started = 0;
        p.setStartedHandler([&] { ++started; });
        p.setFilePath(path);
        p.play();
        QTRY_VERIFY_WITH_TIMEOUT(!errors.list.isEmpty(), 8000);
        QTest::qWait(100);
        QCOMPARE(started, 0);
        QVERIFY(!p.playing());
    }

    // A loop plays through our own PulseAudio stream, or through Qt's output
    // when the server does not take one of ours.
    void outputs_data()
    {
        QTest::addColumn<bool>("ownStream");
        QTest::newRow("own stream") << true;
        QTest::newRow("Qt output") << false;
    }

    // Paused, the output takes nothing and falls silent at once (not after
    // playing out its buffer); played again, it goes on.
    void pauseHoldsThePlaceAndResumes_data() { outputs_data(); }
    void pauseHoldsThePlaceAndResumes()
    {
        QFETCH(bool, ownStream);
        const QString path = tmp.filePath(QStringLiteral("pause.wav"));
        QVERIFY(writeSineWav(path, 1.0, 44100, 441.0, 0.5));
        GaplessAudioPlayer p(backend, assets);
        p.setOwnStream(ownStream);
        qint64 held = -1, later = -2, resumed = -3;
        const QList<qint16> x = recordMonitor([&] {
            p.setFilePath(path);
            p.setLoopMode(AudioPlayer::LoopMode::All);
            p.play();
            QTest::qWait(1000);
            p.pause();
            QTest::qWait(300);
            held = p.framesRead();
            QTest::qWait(900);
            later = p.framesRead();
            p.play();
            QTest::qWait(1000);
            resumed = p.framesRead();
            p.stop();
        }, 100);
        QCOMPARE(later, held);
        QVERIFY(resumed > held);
        QVERIFY(!p.playing());
        // Sound, a silence of most of the pause, sound again.
        const QList<double> level = levels(x);
        const double full = *std::max_element(level.cbegin(), level.cend());
        QVERIFY2(full > 8000, qPrintable(QStringLiteral("loudest window %1").arg(full)));
        qsizetype first = -1, last = -1;
        for (qsizetype k = 0; k < level.size(); ++k)
            if (level[k] > 0.5 * full) {
                if (first < 0)
                    first = k;
                last = k;
            }
        qsizetype run = 0, longest = 0;
        for (qsizetype k = first; k <= last; ++k) {
            run = level[k] < 0.01 * full ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        QVERIFY2(longest >= 16, qPrintable(QStringLiteral("silent for %1 ms in the pause").arg(longest * 50)));
    }

    // A volume step is heard: the level goes down to the quarter asked for,
    // not further, and never up on the way.
    void volumeStepReachesTheOutput_data() { outputs_data(); }
    void volumeStepReachesTheOutput()
    {
        QFETCH(bool, ownStream);
        const QString path = tmp.filePath(QStringLiteral("volume.wav"));
        QVERIFY(writeSineWav(path, 1.0, 44100, 441.0, 0.5));
        GaplessAudioPlayer p(backend, assets);
        p.setOwnStream(ownStream);
        const QList<qint16> x = recordMonitor([&] {
            p.setFilePath(path);
            p.setLoopMode(AudioPlayer::LoopMode::All);
            p.setVolume(1.0);
            p.play();
            QTest::qWait(1500);
            p.setVolume(0.25);
            QTest::qWait(1800);
            p.stop();
        }, 100);
        const QList<double> level = levels(x);
        const double full = *std::max_element(level.cbegin(), level.cend());
        QVERIFY2(full > 8000, qPrintable(QStringLiteral("loudest window %1").arg(full)));
        qsizetype last = -1, stepped = -1;
        for (qsizetype k = 0; k < level.size(); ++k)
            if (level[k] > 0.05 * full)
                last = k;
        for (qsizetype k = 1; k <= last && stepped < 0; ++k)
            if (level[k - 1] > 0.9 * full && level[k] < 0.9 * full)
                stepped = k;
        QVERIFY2(stepped > 0 && last - stepped > 10, "the level did not step down while playing");
        for (qsizetype k = stepped; k < last; ++k)
            QVERIFY2(level[k] <= level[k - 1] * 1.03, qPrintable(QStringLiteral("the level rose at window %1").arg(k)));
        // The last half second before the stop (its window left out).
        for (qsizetype k = last - 10; k < last; ++k)
            QVERIFY2(level[k] > 0.2 * full && level[k] < 0.3 * full,
                     qPrintable(QStringLiteral("at %1 of the full level, a quarter asked for").arg(level[k] / full)));
    }

    // Where a server answers, a loop takes a stream of its own; where the
    // PulseAudio server named is not there, it plays through Qt's output,
    // and says so once.
    void loopTakesTheOutputThereIs_data()
    {
        QTest::addColumn<bool>("serverThere");
        QTest::addColumn<AudioOutput::Kind>("output");
        QTest::newRow("own stream") << true << AudioOutput::Kind::OwnStream;
        QTest::newRow("PULSE_SERVER points at nothing") << false << AudioOutput::Kind::QtSink;
    }
    void loopTakesTheOutputThereIs()
    {
        QFETCH(bool, serverThere);
        QFETCH(AudioOutput::Kind, output);
        const QString path = tmp.filePath(QStringLiteral("one_second.wav"));
        QVERIFY(writeSineWav(path, 1.0));
        AppWarnings warnings;
        const bool hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
        const QByteArray server = qgetenv("PULSE_SERVER");
        // Read when our connection is made; Qt's own was made in initTestCase().
        if (!serverThere)
            qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + tmp.filePath(QStringLiteral("nothing"))));
        GaplessAudioPlayer p(backend, assets);
        Errors errors;
        errors.attach(p);
        p.setFilePath(path);
        p.setLoopMode(AudioPlayer::LoopMode::All);
        p.play();
        const bool opened = QTest::qWaitFor([&] { return p.output() != AudioOutput::Kind::None || !errors.list.isEmpty(); }, 8000);
        if (hadServer)
            qputenv("PULSE_SERVER", server);
        else
            qunsetenv("PULSE_SERVER");
        QVERIFY(opened);
        QCOMPARE(errors.list, QStringList());
        QCOMPARE(p.output(), output);
        QTRY_VERIFY_WITH_TIMEOUT(p.loopsCompleted() >= 2 || !errors.list.isEmpty(), 8000);
        QCOMPARE(errors.list, QStringList());
        QVERIFY(p.playing());
        // Played again, the same way, without another word.
        p.stop();
        QTRY_COMPARE(p.output(), AudioOutput::Kind::None);
        p.play();
        QTRY_VERIFY_WITH_TIMEOUT(p.output() != AudioOutput::Kind::None || !errors.list.isEmpty(), 8000);
        QCOMPARE(p.output(), output);
        QCOMPARE(errors.list, QStringList());
        const QStringList said = warnings.lines();
        QCOMPARE(said.size(), serverThere ? 0 : 1);
        if (!serverThere)
            QVERIFY2(said.first().startsWith(QStringLiteral("Loops play through Qt's audio output")), qPrintable(said.first()));
    }

    // What reaches the output across two loop seams holds no silence.
    void recordedLoopSeamHasNoSilence_data() { outputs_data(); }
    void recordedLoopSeamHasNoSilence()
    {
        QFETCH(bool, ownStream);
        const QString path = tmp.filePath(QStringLiteral("tone.wav"));
        QVERIFY(writeSineWav(path, 1.0, 44100, 441.0, 0.5));
        GaplessAudioPlayer p(backend, assets);
        p.setOwnStream(ownStream);
        AudioOutput::Kind output = AudioOutput::Kind::None;
        const QList<qint16> x = recordMonitor([&] {
            p.setFilePath(path);
            p.setLoopMode(AudioPlayer::LoopMode::All);
            p.play();
            QTest::qWait(3500);
            output = p.output();
            p.stop();
        }, 100); // a recorder that keeps up on a busy machine: a frame it lost would count against the player
        QCOMPARE(output, ownStream ? AudioOutput::Kind::OwnStream : AudioOutput::Kind::QtSink);
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < x.size() / 2; ++i)
            if (std::abs(x[2 * i]) > 4000) {
                if (first < 0)
                    first = i;
                last = i;
            }
        QVERIFY2(first >= 0, "nothing was heard on the sink's monitor");
        // Over two lengths of the sound: at least two seams lie inside.
        QVERIFY2(last - first > qsizetype(2.2 * 44100), qPrintable(QStringLiteral("heard only %1 frames").arg(last - first)));
        qsizetype run = 0, longest = 0;
        for (qsizetype i = first; i <= last; ++i) {
            run = (std::abs(x[2 * i]) < 300 && std::abs(x[2 * i + 1]) < 300) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        QVERIFY2(longest < 44, qPrintable(QStringLiteral("a silent stretch of %1 frames").arg(longest)));
        // The tone repeats every 100 frames, across the seams too: a sample
        // dropped or played twice anywhere shifts its phase for good. The
        // phase of each cycle is where it matches a reference cycle best
        // (another stream mixed into the sink leaves that in place). The
        // start and the stop are left out.
        const auto phaseAt = [&](qsizetype from) {
            int best = 0;
            double most = -1e300;
            for (int lag = 0; lag < 100; ++lag) {
                double sum = 0;
                for (int j = 0; j < 100; ++j)
                    sum += x[2 * (from + j)] * std::sin(2 * M_PI * ((j + lag) % 100) / 100.0);
                if (sum > most) {
                    most = sum;
                    best = lag;
                }
            }
            return best;
        };
        const int phase = phaseAt(first + 200);
        for (qsizetype from = first + 300; from + 100 < last - 200; from += 100)
            QVERIFY2(phaseAt(from) == phase,
                     qPrintable(QStringLiteral("the tone's phase moves at frame %1 of %2").arg(from - first).arg(last - first)));
    }

    // A loop's output holds a long buffer and is topped up in big chunks; a
    // one-shot sound (a chime) keeps a short buffer, so it starts close to
    // its cue.
    void outputBufferFitsTheSound_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<int>("leastMs");
        QTest::addColumn<int>("mostMs");
        // A loop's own stream: the server's queue and the hand-over.
        QTest::newRow("loop") << true << 200 << 1000;
        QTest::newRow("one-shot") << false << 1 << 260;
    }
    void outputBufferFitsTheSound()
    {
        QFETCH(bool, loop);
        QFETCH(int, leastMs);
        QFETCH(int, mostMs);
        const QString path = tmp.filePath(QStringLiteral("buffer.wav"));
        QVERIFY(writeSineWav(path, 3.0));
        GaplessAudioPlayer p(backend, assets);
        Errors errors;
        errors.attach(p);
        p.setFilePath(path);
        p.setLoopMode(loop ? AudioPlayer::LoopMode::All : AudioPlayer::LoopMode::Off);
        p.play();
        QTRY_VERIFY_WITH_TIMEOUT(p.framesRead() > 0 && p.sinkBufferBytes() > 0, 5000);
        const qint64 bufferMs = p.format().durationForBytes(qint32(p.sinkBufferBytes())) / 1000;
        QVERIFY2(bufferMs >= leastMs && bufferMs <= mostMs, qPrintable(QStringLiteral("%1 ms").arg(bufferMs)));
        if (loop) {
            // Topped up as 200 ms have played: about 10 chunks in 2 s (13
            // through Qt's output, every 150 ms). Fed every 20 ms output
            // period, as a device that plays smoothly asks, it would be 100
            // (the null sink here asks in bigger blocks).
            const int before = p.handovers();
            QTest::qWait(2000);
            const int chunks = p.handovers() - before;
            QCOMPARE(errors.list, QStringList());
            QVERIFY(p.playing());
            QVERIFY2(chunks > 0 && chunks < 40, qPrintable(QStringLiteral("%1 handovers in 2 s").arg(chunks)));
        }
        p.stop();
    }

    // The store's fade-out through the real output: the level falls step by
    // step over about a second, neither cut off at once nor left hanging.
    void fadeOutIsHeardAsAFade()
    {
        QDir().mkpath(tmp.filePath(QStringLiteral("fade/sounds")));
        QVERIFY(writeSineWav(tmp.filePath(QStringLiteral("fade/sounds/tone.wav")), 1.0, 44100, 441.0, 0.5));
        QtAudioPlayerFactory factory(backend, assets);
        FakeStandardDirectories dirs(tmp.filePath(QStringLiteral("fade")));
        FakePreferenceStore prefs;
        FakeFilePicker picker;
        AudioProvider a(prefs, dirs, assets, picker, factory);
        QVERIFY(runInit(a));
        a.selectSound(QStringLiteral("tone"));
        a.setVolume(1.0);
        const QList<qint16> x = recordMonitor([&] {
            a.startAmbientSound();
            QTest::qWait(1000);
            a.stopAmbientSound();
            QTest::qWait(1600);
        });
        QVERIFY(!a.isPlaying());
        const QList<double> level = levels(x);
        const double full = *std::max_element(level.cbegin(), level.cend());
        QVERIFY2(full > 8000, qPrintable(QStringLiteral("loudest window %1").arg(full)));
        qsizetype fading = -1, silent = -1;
        for (qsizetype k = 0; k < level.size(); ++k) {
            if (fading < 0 && level[k] > 0.95 * full && k + 1 < level.size() && level[k + 1] < 0.95 * full)
                fading = k + 1;
            if (fading >= 0 && silent < 0 && level[k] < 0.01 * full)
                silent = k;
        }
        QVERIFY2(fading >= 0 && silent > fading, "the level never fell to silence");
        const double seconds = (silent - fading) * 0.05;
        QVERIFY2(seconds > 0.7 && seconds < 2.5, qPrintable(QStringLiteral("faded in %1 s").arg(seconds)));
        for (qsizetype k = fading + 1; k < silent; ++k)
            QVERIFY2(level[k] <= level[k - 1] * 1.03, qPrintable(QStringLiteral("the level rose at window %1").arg(k)));
        // Faded all the way down before the output stops, not cut off part way.
        QVERIFY2(level[silent - 1] < 0.1 * full,
                 qPrintable(QStringLiteral("cut off at %1 of the full level").arg(level[silent - 1] / full)));
    }

    // Focus ends one after another, each fading the ambient sound out while
    // the chime plays: every chime reaches the output, the later ones too.
    void everyFocusEndChimesOverTheFadeOut()
    {
        QDir().mkpath(tmp.filePath(QStringLiteral("ends/sounds")));
        QVERIFY(writeSineWav(tmp.filePath(QStringLiteral("ends/sounds/tone.wav")), 1.0, 44100, 441.0, 0.5));
        QtAudioPlayerFactory factory(backend, assets);
        FakeStandardDirectories dirs(tmp.filePath(QStringLiteral("ends")));
        FakePreferenceStore prefs;
        FakeFilePicker picker;
        AudioProvider a(prefs, dirs, assets, picker, factory);
        QVERIFY(runInit(a));
        a.selectSound(QStringLiteral("tone"));
        const QString recording = tmp.filePath(QStringLiteral("monitor.raw"));
        QList<qsizetype> ends; // frames into the recording
        const QList<qint16> x = recordMonitor([&] {
            for (int round = 0; round < 4; ++round) {
                a.startAmbientSound();
                QTest::qWait(800);
                ends << qsizetype(QFileInfo(recording).size() / 4);
                a.stopAmbientSound(); // as a focus period ends
                a.playFocusCompleteSound();
                QTest::qWait(3000); // the chime plays out before the next end
            }
        });
        QCOMPARE(ends.size(), 4);
        // The fade is over after a second; from 1.45 s to 1.8 s after the end
        // only the chime's tail (1.9 s long) can sound.
        for (qsizetype k = 0; k < ends.size(); ++k) {
            double sum = 0;
            const qsizetype from = ends[k] + qsizetype(1.45 * 44100), to = ends[k] + qsizetype(1.8 * 44100);
            QVERIFY(2 * to <= x.size());
            for (qsizetype i = from; i < to; ++i)
                sum += double(x[2 * i]) * x[2 * i];
            const double level = std::sqrt(sum / double(to - from));
            QVERIFY2(level > 300, qPrintable(QStringLiteral("no chime after focus end %1 (level %2)").arg(k + 1).arg(level)));
        }
    }

    void longSoundIsStreamedNotHeldWhole()
    {
        const QString path = tmp.filePath(QStringLiteral("long.wav"));
        QVERIFY(writeSineWav(path, 30.0)); // 5.3 MB of samples
        GaplessAudioPlayer p(backend, assets);
        p.setWholeSoundLimit(1024 * 1024);
        Errors errors;
        errors.attach(p);
        p.setFilePath(path);
        p.setLoopMode(AudioPlayer::LoopMode::All);
        p.play();
        qint64 most = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1500) {
            QTest::qWait(20);
            most = std::max(most, p.bufferedBytes());
        }
        QCOMPARE(errors.list, QStringList());
        QVERIFY(p.isStreaming());
        QVERIFY(p.playing());
        QVERIFY(p.framesRead() > 0);
        // Four seconds ahead and what was just played, far from the whole 5.3 MB.
        QVERIFY2(most < 1100 * 1024, qPrintable(QString::number(most)));
    }

    // Without a back-end the store logs and stays silent; nothing throws out of it.
    void noBackEndIsLoggedAndSilent()
    {
        FakeMediaBackend none;
        none.available = false;
        QCOMPARE(runSilently(none), (QStringList{"Error playing audio: no back-end",
                                                 "Error playing notification sound: no back-end"}));
    }

    // Run in a child process whose PulseAudio server does not exist.
    void noAudioDeviceIsLoggedAndSilent()
    {
        if (!childMode()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kChildFlag), QStringLiteral("1"));
            env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + tmp.filePath(QStringLiteral("no-server")));
            QString out;
            QVERIFY2(runTestFunctionInChild(QStringLiteral("noAudioDeviceIsLoggedAndSilent"), env, &out), qPrintable(out));
            return;
        }
        QVERIFY(loadMediaBackend(backend));
        QVERIFY(QMediaDevices::defaultAudioOutput().isNull());
        QCOMPARE(runSilently(backend), (QStringList{"Error playing audio: no audio output device",
                                                    "Error playing notification sound: no audio output device"}));
    }

    // A sound server that takes the connection and never answers (a hung
    // PulseAudio): while the back-end loads and a focus period's sounds are
    // asked for, the event loop goes on turning, and one line says the sound
    // is off. Run in a child process that sees only that server.
    void frozenSoundServerLeavesTheEventLoopTurning()
    {
        if (!childMode()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kChildFlag), QStringLiteral("1"));
            // No other way to a sound server: no runtime folder with a PipeWire
            // or PulseAudio socket in it, no server started on demand.
            const QString runtime = tmp.filePath(QStringLiteral("frozen-runtime"));
            QDir().mkpath(runtime);
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile config(tmp.filePath(QStringLiteral("frozen-client.conf")));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write("autospawn = no\n");
            config.close();
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
            env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime);
            env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), config.fileName());
            env.insert(QStringLiteral("PIPEWIRE_REMOTE"), runtime + QStringLiteral("/none"));
            QString out;
            QVERIFY2(runTestFunctionInChild(QStringLiteral("frozenSoundServerLeavesTheEventLoopTurning"), env, &out),
                     qPrintable(out));
            return;
        }
        FrozenSoundServer server(tmp.filePath(QStringLiteral("pulse")));
        QVERIFY(server.listening());
        qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + tmp.filePath(QStringLiteral("pulse"))));
        QDir().mkpath(tmp.filePath(QStringLiteral("frozen/sounds")));
        QVERIFY(writeSineWav(tmp.filePath(QStringLiteral("frozen/sounds/tone.wav")), 1.0));
        QtMediaBackend media;
        QtAudioPlayerFactory factory(media, assets);
        FakeStandardDirectories dirs(tmp.filePath(QStringLiteral("frozen")));
        FakePreferenceStore prefs;
        FakeFilePicker picker;
        AudioProvider a(prefs, dirs, assets, picker, factory);
        QVERIFY(runInit(a));
        a.selectSound(QStringLiteral("tone"));

        AppWarnings warnings;
        // The longest the event loop went without a turn, from before the first audio call.
        QElapsedTimer sinceTurn;
        qint64 longestGap = 0;
        QTimer turn;
        turn.setInterval(20);
        QObject::connect(&turn, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTurn.restart()); });
        sinceTurn.start();
        turn.start();
        media.initialize(); // as start-up does after the first frame
        a.startAmbientSound();
        a.playFocusCompleteSound();
        a.stopAmbientSound();
        QTest::qWait(QtMediaBackend::kStallReportMs + 1500);
        longestGap = std::max(longestGap, sinceTurn.elapsed());
        turn.stop();

        QCOMPARE(media.state(), MediaBackend::State::Loading); // the server really held it up
        // A frozen loop would stand still for the server's 30 s time-out.
        QVERIFY2(longestGap < 1500, qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(longestGap)));
        QCOMPARE(warnings.lines(), QStringList{QStringLiteral("The sound server does not answer; sound stays off until it does")});

        // The server goes away: the audio thread gets its answer and the process ends cleanly.
        server.close();
        QVERIFY(QTest::qWaitFor([&] { return media.state() != MediaBackend::State::Loading; }, 20000));
    }
};

QTEST_MAIN(AudioPlaybackTest)
#include "test_audio_playback.moc"
