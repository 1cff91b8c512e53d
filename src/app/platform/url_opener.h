#pragma once

#include <QUrl>

// Hands links to the desktop (the browser, a mail program...).
class UrlOpener {
public:
    UrlOpener() = default;
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener &) = delete;
    UrlOpener &operator=(const UrlOpener &) = delete;

    // Whether the desktop can be asked to open this link.
    virtual bool canOpen(const QUrl &url) const = 0;
    // Opens the link; returns at once.
    virtual void open(const QUrl &url) = 0;
};

// QDesktopServices, which starts the desktop's handler for the scheme.
class QtUrlOpener final : public UrlOpener {
public:
    bool canOpen(const QUrl &url) const override;
    void open(const QUrl &url) override;
};
