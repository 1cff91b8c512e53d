// Memory of the gapless ambient player while it plays, against the target of
// 30 MB whatever the file: a built-in sound (held whole), a minute of WAV
// (held whole, near the limit) and an hour of MP3 (streamed). Needs an audio
// output (PulseAudio's null sink will do) and sox to make the test files.
// Each file plays in a fresh child process for a few seconds while RSS is sampled.
//
//   bench_audio_player_memory [seconds]

#include "platform/assets.h"
#include "platform/gapless_audio_player.h"
#include "platform/media_backend.h"
#include "support/process_status.h"

#include <QCoreApplication>
#include "support/media_loading.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {
// Plays one file; prints "rssGrowthKb anonGrowthKb bufferedKb streaming secondsRead".
int playOnce(const QString &path, int seconds)
{
    QtMediaBackend backend;
    if (!loadMediaBackend(backend))
        return 2;
    QtAssets assets;
    GaplessAudioPlayer player(backend, assets);
    QString error;
    player.setErrorHandler([&](const QString &e) { error = e; });
    const long rss0 = processStatusKb("VmRSS:"), anon0 = processStatusKb("RssAnon:");
    long rss = 0, anon = 0;
    qint64 buffered = 0;
    player.setFilePath(path);
    player.setLoopMode(AudioPlayer::LoopMode::All);
    player.setVolume(0.2);
    player.play();
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        rss = std::max(rss, processStatusKb("VmRSS:") - rss0);
        anon = std::max(anon, processStatusKb("RssAnon:") - anon0);
        buffered = std::max(buffered, player.bufferedBytes());
    });
    sample.start(100);
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    if (!error.isEmpty() || !player.playing()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%ld %ld %lld %d %.1f\n", rss, anon, buffered / 1024, int(player.isStreaming()),
                double(player.framesRead()) / player.format().sampleRate());
    return 0;
}

bool makeWithSox(const QString &path, const QStringList &args)
{
    if (QFile::exists(path))
        return true;
    std::printf("making %s with sox...\n", qPrintable(path));
    std::fflush(stdout);
    return QProcess::execute(QStringLiteral("sox"), args) == 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--once"))
        return playOnce(args[2], args[3].toInt());
    const int seconds = args.size() > 1 ? std::max(2, args[1].toInt()) : 8;

    const QString dir = QDir::tempPath() + QStringLiteral("/borrit-bench");
    QDir().mkpath(dir);
    const QString rain = dir + QStringLiteral("/rain.flac");
    QFile::remove(rain);
    QFile::copy(QStringLiteral(BORRIT_SOURCE_DIR "/assets/sounds/rain.flac"), rain);
    const QString minute = dir + QStringLiteral("/minute.wav"), hour = dir + QStringLiteral("/hour.mp3");
    if (!makeWithSox(minute, {"-n", "-r", "44100", "-c", "2", "-b", "16", minute, "synth", "60", "pinknoise", "vol", "0.3"})
        || !makeWithSox(hour, {"-n", "-r", "44100", "-c", "2", "-C", "128", hour, "synth", "3600", "pinknoise", "vol", "0.3"})) {
        std::fprintf(stderr, "sox could not make the test files\n");
        return 1;
    }
    for (const auto &[label, path] : {std::pair{"built-in rain.flac", rain}, std::pair{"60 s WAV", minute},
                                      std::pair{"60 min MP3", hour}}) {
        QProcess child;
        child.start(app.applicationFilePath(), {QStringLiteral("--once"), path, QString::number(seconds)});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::printf("%-20s failed: %s\n", label, child.readAllStandardError().constData());
            continue;
        }
        const QList<QByteArray> v = child.readAllStandardOutput().trimmed().split(' ');
        std::printf("%-20s peak RSS growth %5.1f MB (anonymous %5.1f MB), samples held at most %5.1f MB, %s, %.1f s read\n",
                    label, v[0].toDouble() / 1024, v[1].toDouble() / 1024, v[2].toDouble() / 1024,
                    v[3] == "1" ? "streamed" : "held whole", v[4].toDouble());
    }
    return 0;
}
