#include "platform/review_requester.h"

#include <QDesktopServices>

void QtReviewRequester::openStoreListing()
{
    if (canTakeRating())
        QDesktopServices::openUrl(m_storePage);
}

bool QtReviewRequester::canTakeRating() const
{
    // A page without a scheme is no address the desktop could open.
    return m_storePage.isValid() && !m_storePage.isRelative() && !m_storePage.host().isEmpty();
}
