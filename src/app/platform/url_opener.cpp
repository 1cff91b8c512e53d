/*
 * Passes links to QDesktopServices after checking that they parse and have a scheme.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>

bool QtUrlOpener::canOpen(const QUrl &url) const
{
    return url.isValid() && !url.scheme().isEmpty();
}

void QtUrlOpener::open(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
