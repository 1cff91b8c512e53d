#pragma once

#include <QString>

// Where the platform keeps an application's own files.
class StandardDirectories {
public:
    StandardDirectories() = default;
    virtual ~StandardDirectories() = default;
    StandardDirectories(const StandardDirectories &) = delete;
    StandardDirectories &operator=(const StandardDirectories &) = delete;

    // The application-support directory (it may not exist yet); empty when the platform has none.
    virtual QString applicationSupportDirectory() const = 0;
};

// QStandardPaths' AppDataLocation, e.g. ~/.local/share/<organisation>/<app>.
class QtStandardDirectories final : public StandardDirectories {
public:
    QString applicationSupportDirectory() const override;
};
