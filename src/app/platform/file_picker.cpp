/*
 * Opens QFileDialogs without blocking and reports the choice later through a callback. The dialog
 * deletes itself on close, and its finished() handler turns the result into a path or nullopt.
 */
#include "platform/file_picker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

QString QtFilePicker::startFolder()
{
    // An empty result or a path that is not an existing directory falls back to the home
    // directory.
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // Qt names ~/Music even where the folder was never made.
    if (!music.isEmpty() && QFileInfo(music).isDir())
        return music;
    return QDir::homePath();
}

void QtFilePicker::pickFile(const QStringList &extensions, std::function<void(std::optional<QString>)> done)
{
    // For example, {"mp3", "ogg"} becomes the filter "Audio (*.mp3 *.ogg)".
    QStringList patterns;
    for (const QString &ext : extensions)
        patterns << QStringLiteral("*.") + ext;
    auto *dialog = new QFileDialog(m_window, QString(), startFolder(),
                                   QStringLiteral("Audio (%1)").arg(patterns.join(QLatin1Char(' '))));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog is its own connection context, so the handler goes away with it after closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // finished() comes once for accept and reject alike, so done runs exactly once.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList files = dialog->selectedFiles();
        // An accepted dialog with no path, or with an empty one, is treated like a cancel.
        if (result == QDialog::Accepted && !files.isEmpty() && !files.first().isEmpty())
            done(files.first());
        else
            done(std::nullopt);
    });
    dialog->open();
}

void QtFilePicker::pickFolder(const QString &title, const QString &start, std::function<void(std::optional<QString>)> done)
{
    // A start that is empty or not an existing directory opens the dialog at home.
    auto *dialog = new QFileDialog(m_window, title, start.isEmpty() || !QFileInfo(start).isDir() ? QDir::homePath() : start);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList folders = dialog->selectedFiles();
        // The folder is taken only when accepted with a non-empty first selection; anything else
        // reports nullopt.
        if (result == QDialog::Accepted && !folders.isEmpty() && !folders.first().isEmpty())
            done(folders.first());
        else
            done(std::nullopt);
    });
    dialog->open();
}
