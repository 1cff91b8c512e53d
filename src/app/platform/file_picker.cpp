#include "platform/file_picker.h"

#include <QFileDialog>

void QtFilePicker::pickFile(const QStringList &extensions, std::function<void(std::optional<QString>)> done)
{
    QStringList patterns;
    for (const QString &ext : extensions)
        patterns << QStringLiteral("*.") + ext;
    auto *dialog = new QFileDialog(m_window, QString(), QString(),
                                   QStringLiteral("Audio (%1)").arg(patterns.join(QLatin1Char(' '))));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // finished() comes once for accept and reject alike, so done runs exactly once.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty() && !files.first().isEmpty())
            done(files.first());
        else
            done(std::nullopt);
    });
    dialog->open();
}
