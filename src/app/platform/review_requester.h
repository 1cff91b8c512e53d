#pragma once

#include <QUrl>

// Asks the user's platform for a rating of the app.
class ReviewRequester {
public:
    ReviewRequester() = default;
    virtual ~ReviewRequester() = default;
    ReviewRequester(const ReviewRequester &) = delete;
    ReviewRequester &operator=(const ReviewRequester &) = delete;

    // Whether an in-app review can be shown here.
    virtual bool isAvailable() const = 0;
    // Shows the in-app review; only after isAvailable().
    virtual void requestReview() = 0;
    // Opens the app's page in its store, where one is known.
    virtual void openStoreListing() = 0;
    // Whether a rating can go anywhere: an in-app review or a known store page.
    virtual bool canTakeRating() const = 0;
};

// Linux has no in-app review: the store page opens in the browser when the
// build names one, otherwise nothing happens.
class QtReviewRequester final : public ReviewRequester {
public:
    explicit QtReviewRequester(QUrl storePage) : m_storePage(std::move(storePage)) {}
    bool isAvailable() const override { return false; }
    void requestReview() override {}
    void openStoreListing() override;
    bool canTakeRating() const override;

private:
    QUrl m_storePage;
};
