#pragma once

#include <QString>
#include <memory>

// A folder whose disk can be made full, to see what a full disk does to a save.
class FullDisk {
public:
    // A small tmpfs mounted on folder: a real full file system. Needs the
    // right to mount (root); why says so when it cannot be had.
    static std::unique_ptr<FullDisk> tmpfs(const QString &folder);
    // The process's file size limit stands in for the disk, for any user:
    // once full, no file may grow past a few kilobytes.
    static std::unique_ptr<FullDisk> sizeLimit(const QString &folder);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool fill();
    void free();

    QString folder;
    QString why; // not empty: this disk could not be set up

private:
    FullDisk() = default;
    bool m_mounted = false;
    bool m_limited = false;
};
