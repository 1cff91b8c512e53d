#pragma once

#include "providers/achievements_provider.h"
#include "widgets/overlay_host.h"
#include "theme/app_theme.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QScrollBar;

// Sizes inside a card, in logical pixels; they follow the window width.
struct AchievementCardMetrics {
    qreal emojiSize = 0;
    qreal nameSize = 0;
    qreal descriptionSize = 0;
    qreal checkSize = 0;
    qreal padding = 0; // on every side
};

struct AchievementGridMetrics {
    int columns = 3;
    int spacing = 8; // between cells, both ways
};

// One achievement: its emoji, name and description, and a check mark once
// unlocked. Locked cards are plain and dimmed; unlocked ones take the accent.
class AchievementCard : public QWidget {
    Q_OBJECT
public:
    AchievementCard(const Achievement &achievement, const AppColors &colors, int windowWidth,
                    QWidget *parent = nullptr);

    static AchievementCardMetrics metricsFor(int windowWidth);
    static constexpr qreal cornerRadius = 16;
    static constexpr qreal borderWidth = 2;

    const QString &id() const { return m_id; }
    bool isUnlocked() const { return m_unlocked; }
    int windowWidth() const { return m_windowWidth; }
    void setWindowWidth(int windowWidth);

    // Where the parts go in the current size. The name wraps to a second
    // line before it is cut short. Short of room the texts give way: the
    // description loses lines, then the name its second line, then its first.
    struct Layout {
        QRectF emoji;
        QRectF name; // empty when there is no room for it
        QStringList nameLines; // as drawn, the last one ending in "…" if cut
        QStringList descriptionLines;
        QRectF description;
        QRectF check; // empty while locked
    };
    Layout computeLayout() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont nameFont() const;
    QFont descriptionFont() const;
    QFont emojiFont() const;
    const QImage &emojiImage(qreal devicePixelRatio) const;

    QString m_id;
    QString m_emoji;
    bool m_unlocked;
    AppColors m_colors;
    int m_windowWidth;
    mutable QImage m_emojiCache; // the emoji as drawn, dimmed while locked
};

// All achievements in a rounded box: a header with the count, then a grid of
// cards. Built from the tracker on every change, so an achievement unlocked
// while it is open shows at once. The box scrolls its content as a whole.
class AchievementsSheet : public QWidget {
    Q_OBJECT
public:
    AchievementsSheet(AchievementsProvider &tracker, const AppColors &colors, QWidget *parent = nullptr);

    // Opens a sheet over the screen the host covers.
    static OverlayLayer *show(OverlayHost &host, AchievementsProvider &tracker, const AppColors &colors);
    // How the sheet is shown: it paints and scrolls its own box.
    static SheetOptions sheetOptions();

    static AchievementGridMetrics gridMetricsFor(qreal gridWidth);
    static constexpr int padding = 24;
    static constexpr int headerGap = 20;
    static constexpr qreal cornerRadius = 24;
    static constexpr qreal cellAspectRatio = 0.75; // width : height

    QString countText() const;
    QLabel *titleLabel() const { return m_title; }
    QLabel *countLabel() const { return m_count; }
    QList<AchievementCard *> cards() const { return m_cards; }
    QScrollArea *scrollArea() const { return m_scroll; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void layoutPage();
    int headerHeight() const;
    int windowWidth() const;
    void watchWindow();

    AchievementsProvider &m_tracker;
    AppColors m_colors;
    QScrollArea *m_scroll;
    QScrollBar *m_bar;
    QWidget *m_page;
    QLabel *m_title;
    QLabel *m_count;
    QList<AchievementCard *> m_cards;
    QPointer<QWidget> m_window;
};
