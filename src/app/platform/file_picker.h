#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>



// Lets the user choose a file.
class FilePicker {
public:
    FilePicker() = default;
    virtual ~FilePicker() = default;
    FilePicker(const FilePicker &) = delete;
    FilePicker &operator=(const FilePicker &) = delete;

    // Asks for one file with one of the extensions (no dots); returns at once and
    // later calls done with its path, or with nullopt when the user cancels.
    virtual void pickFile(const QStringList &extensions, std::function<void(std::optional<QString>)> done) = 0;
    // Deletes the copies of picked files the picker made, if it makes any.
    virtual void clearTemporaryFiles() = 0;
    // Asks for one existing folder under the given title, starting at start
    // (home when empty); returns at once and later calls done with its path,
    // or with nullopt when the user cancels.
    virtual void pickFolder(const QString &title, const QString &start, std::function<void(std::optional<QString>)> done) = 0;
};

// A window-modal QFileDialog over the given window, opened without waiting
// for it. Qt's platform theme decides its face: the desktop's own chooser
// (through the file-chooser portal, asynchronously) where there is one,
// Qt's dialog otherwise. It hands back the file itself, so it has no
// temporary copies to clear.
class QtFilePicker final : public FilePicker {
public:
    explicit QtFilePicker(QWidget *window) : m_window(window) {}
    void pickFile(const QStringList &extensions, std::function<void(std::optional<QString>)> done) override;
    void clearTemporaryFiles() override {}
    void pickFolder(const QString &title, const QString &start, std::function<void(std::optional<QString>)> done) override;

    // Where the chooser opens: the user's music folder, or home without one.
    static QString startFolder();

private:
    QPointer<QWidget> m_window;
};
