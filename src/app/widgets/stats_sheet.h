#pragma once

#include "providers/history_provider.h"
#include "theme/app_theme.h"
#include "widgets/overlay_host.h"

#include <QList>
#include <QString>
#include <QWidget>

class Clock;
class QLabel;
class QScrollArea;
class S;

// One figure in a rounded box: a title, the value large, a unit below.
// Highlighted cards take the accent; the others are plain.
class StatCard : public QWidget {
    Q_OBJECT
public:
    StatCard(const QString &title, const QString &value, const QString &unit, const AppColors &colors, bool highlight,
             QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString value() const { return m_value; }
    QString unit() const { return m_unit; }
    bool highlight() const { return m_highlight; }

    static constexpr int padding = 16;
    static constexpr qreal cornerRadius = 16;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont smallFont() const;
    QFont valueFont() const;

    QString m_title;
    QString m_value;
    QString m_unit;
    AppColors m_colors;
    bool m_highlight;
};

// One day of the week chart, bottom-aligned: the count (only when above 0),
// a bar 4 to 84 px high, the weekday letter. Today's bar and letter take the
// full accent.
class DayBar : public QWidget {
    Q_OBJECT
public:
    DayBar(const QString &label, qint64 count, qreal fraction, bool isToday, const AppColors &colors,
           QWidget *parent = nullptr);

    QString label() const { return m_label; }
    qint64 count() const { return m_count; }
    qreal fraction() const { return m_fraction; }
    bool isToday() const { return m_isToday; }
    bool showsCount() const { return m_count > 0; }
    // 4 px plus 80 px times the fraction.
    qreal barHeight() const;
    // Where the bar is drawn in the current size.
    QRectF barRect() const;

    static constexpr qreal barWidth = 30;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont countFont() const;
    QFont labelFont() const;

    QString m_label;
    qint64 m_count;
    qreal m_fraction;
    bool m_isToday;
    AppColors m_colors;
};

// Pomodoros by category, largest first, each row with the category's icon,
// its name, its count and a bar scaled to the largest count.
class CategoryBreakdown : public QWidget {
    Q_OBJECT
public:
    CategoryBreakdown(const CategoryStats &stats, const AppColors &colors, QWidget *parent = nullptr);

    struct Row {
        QString id;
        QString name; // as shown before eliding
        qint64 count = 0;
        qreal share = 0; // of the bar's width
        QString icon;
    };
    // In display order.
    const QList<Row> &rows() const { return m_rows; }
    // The name as drawn in row i in the current size, and whether it was cut.
    QString shownName(int i, bool *elided = nullptr) const;
    // Row i's box in the current size.
    QRect rowRect(int i) const;

    static constexpr int rowHeight = 36;
    static constexpr int rowGap = 12;
    static constexpr int iconBox = 36;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int contentHeight() const;
    QFont nameFont() const;
    QFont countFont() const;
    QFont emptyFont() const;
    // The column right of the icon in row i, in unmirrored coordinates.
    QRectF textColumn(int i) const;
    qreal countWidth(int i) const;

    QList<Row> m_rows;
    AppColors m_colors;
};

// Today's figures with the streak, the last seven days, all-time totals and
// the breakdown by category, in the sheet's own rounded box. Rebuilt from the
// history store on every change, so a period completed while it is open
// shows at once.
class StatsSheet : public QWidget {
    Q_OBJECT
public:
    // The clock gives the local date that marks today's bar; the history store
    // uses its corrected clock for everything else.
    StatsSheet(HistoryProvider &history, const Clock &clock, const AppColors &colors, QWidget *parent = nullptr);

    // Opens the sheet over the screen the host covers and gives it the keys.
    static OverlayLayer *show(OverlayHost &host, HistoryProvider &history, const Clock &clock, const AppColors &colors);
    // How the sheet is shown: it paints and scrolls its own box.
    static SheetOptions sheetOptions();

    // The weekday letter of a date key; empty unless it has three parts.
    static QString getDayName(const S &s, const QString &dateKey);
    // The icon of a category by its id, compared in lower case.
    static QString getCategoryIcon(const QString &id);

    static constexpr int padding = 24;
    static constexpr int sectionGap = 24;
    static constexpr int labelGap = 12;
    static constexpr int cardGap = 12;
    static constexpr int chartHeight = 140;
    static constexpr qreal cornerRadius = 24;

    QLabel *titleLabel() const { return m_title; }
    QList<StatCard *> todayCards() const { return m_todayCards; }
    QList<StatCard *> allTimeCards() const { return m_allTimeCards; }
    QList<DayBar *> dayBars() const { return m_dayBars; }
    QList<QLabel *> sectionLabels() const { return m_sectionLabels; }
    CategoryBreakdown *breakdown() const { return m_breakdown; }
    QScrollArea *scrollArea() const { return m_scroll; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    HistoryProvider &m_history;
    const Clock &m_clock;
    AppColors m_colors;
    QScrollArea *m_scroll;
    QWidget *m_page;
    QWidget *m_body = nullptr;
    QLabel *m_title = nullptr;
    QList<StatCard *> m_todayCards;
    QList<StatCard *> m_allTimeCards;
    QList<DayBar *> m_dayBars;
    QList<QLabel *> m_sectionLabels;
    CategoryBreakdown *m_breakdown = nullptr;
};
