#pragma once

#include "platform/preference_document.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Writes preference documents into one file on a thread of its own, so no
// save waits on the disk. Each write replaces the file atomically: a kill or
// a full disk leaves the previous file whole. A snapshot handed in while
// another is being written waits; a newer one replaces it, since each holds
// every value.
class PreferenceWriter {
public:
    struct Result {
        bool ok = true;
        QString error;
    };

    // written is called on the writer thread after each write.
    PreferenceWriter(QString path, std::function<void()> written);
    // Finishes what was handed in, then stops the thread.
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter &) = delete;
    PreferenceWriter &operator=(const PreferenceWriter &) = delete;

    void write(PreferenceValues snapshot);
    // Blocks until everything handed in is written or has failed.
    void waitUntilIdle();
    // The outcome of the latest write, once; nullopt when none finished since.
    std::optional<Result> takeResult();
    // Files written so far.
    int writes() const { return m_writes.load(); }
    // Whether nothing handed in is waiting or being written.
    bool isIdle();

    // Writes data to path through a temporary file renamed over it once the
    // data is on the disk. False, with the reason, leaves path untouched. A
    // new file is readable by its owner alone; a replaced one keeps its mode.
    static bool writeAtomically(const QString &path, const QByteArray &data, QString *error);
    // Removes the temporary files of ours that writes to path left behind when
    // they were killed before their rename, and returns their paths. Only
    // while no other writer of path runs.
    static QStringList removeLeftovers(const QString &path);

private:
    void run();

    const QString m_path;
    const std::function<void()> m_written;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<PreferenceValues> m_pending;
    std::optional<Result> m_result;
    bool m_busy = false;
    bool m_stop = false;
    std::atomic<int> m_writes{0};
    qsizetype m_lastSize = 0; // writer thread only
    std::thread m_thread;     // last: starts once the rest is ready
};
