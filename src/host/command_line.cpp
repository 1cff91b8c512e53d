/*
 * Handles the runs that need no window: help, version, history export and the remote controls of a
 * running copy. runCommandLine parses the arguments, letting Qt's own options pass. It returns
 * nullopt when no option of its own, no stray argument and no parse error is present, which leaves
 * the start to the caller. Otherwise it creates a QCoreApplication and yields an exit status. The
 * export loads the application library at run time, resolves its entry point and writes the bytes
 * to standard output with every write checked. Usage errors exit with 2, and a failed export exits
 * with 1.
 */
#include "command_line.h"

#include "history_export.h"
#include "remote_control.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
// Qt's own options, taken by QApplication later; the parser must let them pass.
QList<QCommandLineOption> qtOptions()
{
    QList<QCommandLineOption> options;
    // These options take a value, as in -style fusion; the ones in the next loop take none.
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry",
                             "name", "style", "stylesheet"})
        options.append(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption &o : options)
        o.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

void printLine(FILE *stream, const QString &text)
{
    // The newline is appended and the stream flushed at once, so messages keep their order next to
    // output written with ::write.
    std::fputs(qPrintable(text + u'\n'), stream);
    std::fflush(stream);
}

// Status 2 marks a usage error, apart from the 1 of a failed export or write.
int fail(const QString &why)
{
    printLine(stderr, QStringLiteral("BorritTimer: ") + why);
    return 2;
}

// The export goes to a file or a pipe the user named: a full disk or a reader
// that went away must not pass for a complete export. Every write, and the
// final close, is checked; a closed pipe is an error to report, not a signal
// that ends the program silently.
int writeToStandardOutput(const QByteArray &data)
{
    // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE and is reported through
    // failed instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    const auto failed = [](int error) {
        printLine(stderr, QStringLiteral("BorritTimer: the export could not be written: %1")
                              .arg(QString::fromLocal8Bit(std::strerror(error))));
        return 1;
    };
    // Nothing may sit in stdio's buffer behind the bytes written directly.
    if (std::fflush(stdout) != 0)
        return failed(errno);
    const char *next = data.constData();
    qsizetype left = data.size();
    // ::write may take fewer bytes than asked; the loop advances past what was written, and
    // retries after EINTR, until nothing is left.
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failed(errno);
        }
        next += written;
        left -= written;
    }
    // A file system may report a failed write only here.
    if (::fsync(STDOUT_FILENO) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
        return failed(errno);
    // The fsync above lets EINVAL, EROFS and EBADF pass, as outputs such as pipes cannot be
    // synced. Closing here lets a deferred write error still turn into a status; an EINTR on close
    // is not counted as a failure.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
        return failed(errno);
    return 0;
}

int exportHistory(const QString &format)
{
    // QLibrary loads the file only when resolve is first called.
    QLibrary library(appLibraryPath());
    // A missing library or symbol leaves entry null, which is reported with QLibrary's own error
    // text.
    auto entry = reinterpret_cast<BorritExportEntry>(library.resolve(BORRIT_EXPORT_ENTRY));
    if (!entry) {
        printLine(stderr, QStringLiteral("BorritTimer: cannot load the application library %1: %2")
                              .arg(library.fileName(), library.errorString()));
        return 1;
    }
    QByteArray out;
    QString error;
    // The format string is passed on unchecked. The entry fills out with the export, or error with
    // the reason.
    if (!entry(&format, &out, &error)) {
        printLine(stderr, QStringLiteral("BorritTimer: ") + error);
        return 1;
    }
    return writeToStandardOutput(out);
}
} // namespace

QString appLibraryPath()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    // A libApp.so next to the executable wins. Otherwise the configured directory is joined to the
    // binary's directory (an absolute one is kept as it is) and the path is cleaned.
    const QString beside = bin.filePath(QStringLiteral("libApp.so"));
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(bin.filePath(QStringLiteral(BORRIT_APP_LIBRARY_DIR "/libApp.so")));
}

std::optional<int> runCommandLine(int argc, char **argv)
{
    QStringList arguments;
    // argv is decoded with the local 8-bit encoding, as the system hands it over.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    // Long options with one dash too, as Qt's own "-platform" is written.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("A pomodoro focus timer."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    const QCommandLineOption exportOption(
        QStringLiteral("export-history"),
        QStringLiteral("Prints the focus history (date, categories, pomodoros, focus minutes) as csv or json, "
                       "without opening a window, and exits."),
        QStringLiteral("csv|json"));
    // The copy already running, driven over the session bus.
    const QList<QPair<QCommandLineOption, RemoteCommand>> remote = {
        {QCommandLineOption(QStringLiteral("toggle"),
                            QStringLiteral("Starts or pauses the timer of the running copy, as Space does.")),
         RemoteCommand::Toggle},
        {QCommandLineOption(QStringLiteral("start"),
                            QStringLiteral("Starts the timer of the running copy; nothing while it runs. It does not "
                                           "start the program: with no copy running it says so and exits with "
                                           "status 1, as the other controls do.")),
         RemoteCommand::Start},
        {QCommandLineOption(QStringLiteral("pause"),
                            QStringLiteral("Pauses the timer of the running copy; nothing unless it runs.")),
         RemoteCommand::Pause},
        {QCommandLineOption(QStringLiteral("reset"),
                            QStringLiteral("Sets the running copy's period back to its start, stopped.")),
         RemoteCommand::Reset},
        {QCommandLineOption(QStringLiteral("status"),
                            QStringLiteral("Prints the running copy's timer in one line: state, kind of period, "
                                           "time left, category.")),
         RemoteCommand::Status},
    };
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("With --status: prints one JSON object instead, of the timer's "
                                                 "properties on the bus: State, IsBreak, RemainingSeconds, "
                                                 "TotalSeconds, EndTime (Unix milliseconds, 0 unless running), "
                                                 "Category, TodayPomodoros, DailyGoal."));
    parser.addOptions({help, version, exportOption});
    for (const auto &[option, command] : remote)
        parser.addOption(option);
    parser.addOption(json);
    // Declaring Qt's options keeps arguments such as -platform xcb from failing the parse.
    parser.addOptions(qtOptions());

    // parse, unlike process, neither prints nor exits, so errors wait until it is known that this
    // is a command-line run.
    const bool parsed = parser.parse(arguments);
    const QStringList extra = parser.positionalArguments();
    QList<RemoteCommand> commands;
    for (const auto &[option, command] : remote)
        if (parser.isSet(option))
            commands << command;
    // A plain start, or one with only Qt options, returns here before any QCoreApplication exists.
    if (parsed && extra.isEmpty() && !parser.isSet(help) && !parser.isSet(version) && !parser.isSet(exportOption)
        && commands.isEmpty() && !parser.isSet(json))
        return std::nullopt;

    QCoreApplication::setApplicationName(QStringLiteral("BorritTimer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BORRIT_VERSION));
    // The application object is needed for the version text, the help text and the remote call
    // below.
    QCoreApplication app(argc, argv);
    if (!parsed)
        return fail(parser.errorText() + QStringLiteral(" See --help."));
    if (!extra.isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'. See --help.").arg(extra.first()));
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        printLine(stdout, QStringLiteral("BorritTimer ") + QCoreApplication::applicationVersion());
        return 0;
    }
    if (parser.isSet(exportOption)) {
        // Mixing the export with a remote control or --json is a usage error with status 2.
        if (!commands.isEmpty() || parser.isSet(json))
            return fail(QStringLiteral("--export-history goes alone. See --help."));
        return exportHistory(parser.value(exportOption));
    }
    // For example, --start --pause gives status 2.
    if (commands.size() > 1)
        return fail(QStringLiteral("one of --toggle, --start, --pause, --reset and --status at a time. See --help."));
    // Only a single --status may carry --json; commands holds at most one entry here.
    if (parser.isSet(json) && commands != QList<RemoteCommand>{RemoteCommand::Status})
        return fail(QStringLiteral("--json goes with --status. See --help."));
    // commands cannot be empty at this point: with no command, --json was refused above, and a run
    // with nothing set returned nullopt.
    runRemoteCommand(commands.first(), parser.isSet(json));
}
