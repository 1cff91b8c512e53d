#include "platform/review_requester.h"

#include <QDesktopServices>

void QtReviewRequester::openStoreListing()
{
    if (m_storePage.isValid() && !m_storePage.isEmpty())
        QDesktopServices::openUrl(m_storePage);
}
