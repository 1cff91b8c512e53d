/*
 * Builds a scrolling statistics sheet from a HistoryProvider: today's cards, a week chart of
 * DayBars, all-time cards and a per-category breakdown. rebuild() discards the whole body and
 * creates it again; it runs at construction, on each history change and on a locale change.
 * StatCard, DayBar and CategoryBreakdown paint themselves, computing positions from their fonts at
 * paint time and mirroring them for right-to-left layouts. The sheet paints its own rounded box,
 * and the scroll area inside it is transparent; arrow and page keys on the sheet drive the scroll
 * bar.
 */
#include "widgets/stats_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "platform/clock.h"
#include "widgets/material_icon.h"
#include "widgets/overlay_paint.h"
#include "widgets/sheet_style.h"
#include "widgets/text_fit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

using SheetStyle::withAlpha;

// Reflects across the widget's width in right-to-left, e.g. width 300 with x 0 and width 40 gives
// x 260.
QRectF mirrored(const QWidget *w, const QRectF &r)
{
    if (w->layoutDirection() == Qt::LeftToRight)
        return r;
    return QRectF(w->width() - r.right(), r.top(), r.width(), r.height());
}

void fillRounded(QPainter &p, const QRectF &r, qreal radius, const QColor &color)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, color);
}

// The colour goes through the palette, so later palette changes still reach the label.
QLabel *label(QWidget *parent, const QFont &font, const QColor &color)
{
    auto *l = new QLabel(parent);
    l->setFont(font);
    SheetStyle::setTextColor(l, color);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------
// StatCard

StatCard::StatCard(const QString &title, const QString &value, const QString &unit, const AppColors &colors,
                   bool highlight, QWidget *parent)
    : QWidget(parent), m_title(title), m_value(value), m_unit(unit), m_colors(colors), m_highlight(highlight)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); // the row shares its width equally
}

QFont StatCard::smallFont() const
{
    return SheetStyle::font(this, 11);
}

QFont StatCard::valueFont() const
{
    return SheetStyle::font(this, 24, QFont::Bold);
}

QSize StatCard::sizeHint() const
{
    // Height: padding above and below, title line, 4 px gap, value line and unit line; the width
    // is only a hint, since the row ignores it.
    const qreal small = QFontMetricsF(smallFont()).height();
    const qreal value = QFontMetricsF(valueFont()).height();
    return QSize(3 * padding, int(std::ceil(2 * padding + small + 4 + value + small)));
}

QSize StatCard::minimumSizeHint() const
{
    // Narrower than the hint but never shorter, so the texts always fit vertically.
    return QSize(2 * padding, sizeHint().height());
}

void StatCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (m_highlight) {
        QPainterPath path;
        // Inset by half a pixel so the 1 px stroke lies wholly inside the widget, with the radius
        // reduced to match.
        path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
        p.fillPath(path, withAlpha(m_colors.accent, 0.2));
        p.setPen(QPen(m_colors.accent, 1));
        p.drawPath(path);
    } else {
        fillRounded(p, box, cornerRadius, m_colors.surfaceLight);
    }

    const QRectF inner = box.adjusted(padding, padding, -padding, -padding);
    const QFont small = smallFont();
    const QFont big = valueFont();
    const QFontMetricsF sm(small), bm(big);
    // Leading alignment: QPainter mirrors a plain AlignLeft in right to left.
    const int align = Qt::AlignLeft | Qt::AlignVCenter;
    qreal y = inner.top();
    p.setFont(small);
    p.setPen(AppTheme::mutedWhite());
    // Each line is elided to the inner width, so a narrow card ends long texts with an ellipsis.
    p.drawText(QRectF(inner.left(), y, inner.width(), sm.height()), align,
               sm.elidedText(m_title, Qt::ElideRight, inner.width()));
    // The 4 px gap matches the one counted in sizeHint().
    y += sm.height() + 4;
    p.setFont(big);
    p.setPen(m_highlight ? m_colors.accent : QColor(Qt::white));
    p.drawText(QRectF(inner.left(), y, inner.width(), bm.height()), align,
               bm.elidedText(m_value, Qt::ElideRight, inner.width()));
    y += bm.height();
    p.setFont(small);
    p.setPen(AppTheme::mutedWhite());
    p.drawText(QRectF(inner.left(), y, inner.width(), sm.height()), align,
               sm.elidedText(m_unit, Qt::ElideRight, inner.width()));
}

// ---------------------------------------------------------------------------
// DayBar

DayBar::DayBar(const QString &label, qint64 count, qreal fraction, bool isToday, const AppColors &colors,
               QWidget *parent)
    : QWidget(parent), m_label(label), m_count(count), m_fraction(std::clamp<qreal>(fraction, 0, 1)),
      m_isToday(isToday), m_colors(colors)
{
}

QFont DayBar::countFont() const
{
    return SheetStyle::font(this, 10);
}

QFont DayBar::labelFont() const
{
    // Today's label is bold.
    return SheetStyle::font(this, 12, m_isToday ? QFont::Bold : QFont::Normal);
}

qreal DayBar::barHeight() const
{
    // At least 4 px, so a day without pomodoros still shows a stub; a full day is 84 px.
    return 4 + 80 * m_fraction;
}

QRectF DayBar::barRect() const
{
    const qreal labelH = QFontMetricsF(labelFont()).height();
    // The bar's foot sits 8 px above the label line and the bar grows upward from there.
    const qreal bottom = height() - labelH - 8;
    return QRectF((width() - barWidth) / 2, bottom - barHeight(), barWidth, barHeight());
}

QSize DayBar::sizeHint() const
{
    const qreal labelW = QFontMetricsF(labelFont()).horizontalAdvance(m_label);
    const qreal countW = QFontMetricsF(countFont()).horizontalAdvance(QString::number(m_count));
    // Wide enough for the widest of bar, label and count; every bar shares the same chart height,
    // so the feet line up.
    return QSize(int(std::ceil(std::max({barWidth, labelW, countW}))), StatsSheet::chartHeight);
}

void DayBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = barRect();
    // Today in full accent, the other days at half alpha.
    fillRounded(p, bar, 6, m_isToday ? m_colors.accent : withAlpha(m_colors.accent, 0.5));

    const QFont lf = labelFont();
    p.setFont(lf);
    p.setPen(m_isToday ? m_colors.accent : AppTheme::mutedWhite());
    const qreal labelH = QFontMetricsF(lf).height();
    p.drawText(QRectF(0, height() - labelH, width(), labelH), Qt::AlignCenter, m_label);

    if (showsCount()) {
        const QFont cf = countFont();
        const qreal countH = QFontMetricsF(cf).height();
        p.setFont(cf);
        p.setPen(AppTheme::mutedWhite());
        // The count floats 4 px above the bar's top, so it rises with the bar.
        p.drawText(QRectF(0, bar.top() - 4 - countH, width(), countH), Qt::AlignCenter, QString::number(m_count));
    }
}

// ---------------------------------------------------------------------------
// CategoryBreakdown

CategoryBreakdown::CategoryBreakdown(const CategoryStats &stats, const AppColors &colors, QWidget *parent)
    : QWidget(parent), m_colors(colors)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Localised strings come from the parent when one is given, otherwise from this widget.
    const S &s = S::of(parent ? parent : this);
    for (const auto &[id, count] : stats)
        m_rows.append(Row{id, L10nHelper::categoryName(s, id), count, 0, StatsSheet::getCategoryIcon(id)});
    // Equal counts keep the order in which the categories were first used.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row &a, const Row &b) { return a.count > b.count; });
    // The largest count is the scale, first after the descending sort; e.g. counts 8, 4, 2 give
    // shares 1, 0.5 and 0.25.
    const qint64 scale = m_rows.isEmpty() ? 0 : m_rows.first().count;
    for (Row &r : m_rows)
        r.share = scale < 1 ? 0 : std::clamp(qreal(r.count) / qreal(scale), qreal(0), qreal(1));
}

QFont CategoryBreakdown::nameFont() const
{
    return SheetStyle::font(this, 14, QFont::Medium);
}

QFont CategoryBreakdown::countFont() const
{
    return SheetStyle::font(this, 14, QFont::Bold);
}

QFont CategoryBreakdown::emptyFont() const
{
    return SheetStyle::font(this, 14);
}

int CategoryBreakdown::contentHeight() const
{
    if (m_rows.isEmpty())
        return int(std::ceil(2 * 20 + QFontMetricsF(emptyFont()).height()));
    // Each row counts its gap, including one after the last row.
    return int(m_rows.size()) * (rowHeight + rowGap);
}

QSize CategoryBreakdown::sizeHint() const
{
    return QSize(320, contentHeight());
}

QSize CategoryBreakdown::minimumSizeHint() const
{
    // The minimum width is the icon box plus the 12 px gap; names are elided to whatever remains.
    return QSize(iconBox + 12, contentHeight());
}

QRect CategoryBreakdown::rowRect(int i) const
{
    // Rows stack at a fixed pitch of rowHeight plus rowGap, each as wide as the widget.
    return QRect(0, i * (rowHeight + rowGap), width(), rowHeight);
}

qreal CategoryBreakdown::countWidth(int i) const
{
    return QFontMetricsF(countFont()).horizontalAdvance(QString::number(m_rows.at(i).count));
}

QRectF CategoryBreakdown::textColumn(int i) const
{
    const QRect row = rowRect(i);
    const qreal lineH = QFontMetricsF(nameFont()).height();
    // Name line, a 6 px gap and the 6 px track, centred vertically in the row.
    const qreal h = lineH + 6 + 6;
    // Starts past the icon and its gap; a widget narrower than that gives a zero width.
    return QRectF(iconBox + 12, row.top() + (rowHeight - h) / 2, std::max(0, width() - iconBox - 12), h);
}

QString CategoryBreakdown::shownName(int i, bool *elided) const
{
    // The name's room is the column minus the count and an 8 px gap, e.g. 200 − 30 − 8 = 162;
    // never negative.
    const qreal room = std::max<qreal>(0, textColumn(i).width() - countWidth(i) - 8);
    return TextFit::elided(m_rows.at(i).name, nameFont(), room, elided);
}

void CategoryBreakdown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_rows.isEmpty()) {
        fillRounded(p, rect(), 16, m_colors.surfaceLight);
        p.setFont(emptyFont());
        p.setPen(AppTheme::mutedWhite());
        p.drawText(QRectF(rect()).adjusted(20, 20, -20, -20), Qt::AlignCenter, S::of(this).noCategoryData());
        return;
    }
    const QFont nf = nameFont();
    const QFont cf = countFont();
    const qreal lineH = QFontMetricsF(nf).height();
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows.at(i);
        const QRect row = rowRect(i);
        // The icon box moves to the right edge in right-to-left.
        const QRectF icon = mirrored(this, QRectF(0, row.top(), iconBox, iconBox));
        fillRounded(p, icon, 10, withAlpha(m_colors.accent, 0.2));
        MaterialIcon::paint(p, icon, r.icon, m_colors.accent, 18);

        const QRectF col = textColumn(i);
        const qreal cw = countWidth(i);
        const QRectF line(col.left(), col.top(), col.width(), lineH);
        p.setFont(nf);
        p.setPen(Qt::white);
        // The name gets the line minus the count's room, so a long name is cut before it reaches
        // the number.
        p.drawText(mirrored(this, line.adjusted(0, 0, -(cw + 8), 0)), Qt::AlignLeft | Qt::AlignVCenter, shownName(i));
        p.setFont(cf);
        p.setPen(m_colors.accent);
        // The count sits at the line's trailing end.
        p.drawText(mirrored(this, line), Qt::AlignRight | Qt::AlignVCenter, QString::number(r.count));

        // The track lies 6 px below the name line.
        const QRectF track(col.left(), line.bottom() + 6, col.width(), 6);
        fillRounded(p, mirrored(this, track), 4, m_colors.surfaceLight);
        if (r.share > 0)
            fillRounded(p, mirrored(this, QRectF(track.left(), track.top(), track.width() * r.share, 6)), 4,
                        m_colors.accent);
    }
}

bool CategoryBreakdown::event(QEvent *event)
{
    // The full name of a cut one, for the row under the pointer.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        for (int i = 0; i < m_rows.size(); ++i) {
            bool elided = false;
            shownName(i, &elided);
            // A tooltip shows only for a row whose name was actually cut, and only while the
            // pointer is inside that row's rect.
            if (elided && rowRect(i).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), m_rows.at(i).name, this, rowRect(i));
                return true;
            }
        }
        // Elsewhere any tooltip is hidden; returning true keeps the base class from handling the
        // event.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------
// StatsSheet

StatsSheet::StatsSheet(HistoryProvider &history, const Clock &clock, const AppColors &colors, QWidget *parent)
    : QWidget(parent), m_history(history), m_clock(clock), m_colors(colors)
{
    // Only the rounded box is painted; outside its corners the sheet stays transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    // Focus lets the keys scroll the sheet.
    setFocusPolicy(Qt::StrongFocus);

    // The sheet scrolls inside its own rounded box, which stays put. Nothing
    // reaches into the corners (the content has its padding, the bar starts
    // below the curve), so no mask is needed: clipping to one costs a frame.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, and the horizontal bar is never shown.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes no focus, so the keys reach the sheet's keyPressEvent().
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    // A thin, transparent scroll bar with a rounded handle; zero-height add and sub lines hide its
    // arrow buttons.
    m_scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 24px 2px 4px 0; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,70); border-radius: 3px; min-height: 32px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"));
    // The page lives as long as the sheet, so the scroll area's widget never changes; rebuild()
    // swaps only the body inside it.
    m_page = new QWidget;
    auto *pageColumn = new QVBoxLayout(m_page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidget(m_page);
    // Called after setWidget(), which would otherwise turn the fill back on.
    m_page->setAutoFillBackground(false); // setWidget turns it on; the box must show through
    // A change of the content's height reaches the sheet's host through this layout.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scroll);

    // Each history change rebuilds the whole body.
    connect(&m_history, &Store::changed, this, &StatsSheet::rebuild);
    // Built at once, so m_body exists before sizeHint() is asked for.
    rebuild();
}

OverlayLayer *StatsSheet::show(OverlayHost &host, HistoryProvider &history, const Clock &clock,
                               const AppColors &colors)
{
    // Built under the surface for its language and font; the host then takes it.
    auto *sheet = new StatsSheet(history, clock, colors, host.surface());
    OverlayLayer *layer = host.showSheet(sheet, sheetOptions());
    // Focused right away, so the keys scroll without a click first.
    sheet->setFocus(Qt::PopupFocusReason);
    return layer;
}

SheetOptions StatsSheet::sheetOptions()
{
    SheetOptions o;
    o.backgroundColor = Qt::transparent; // the sheet paints its own box
    // The sheet takes at most 85% of the height and scrolls itself, since the host's own scrolling
    // is off.
    o.maxHeightFraction = 0.85;
    o.scrollable = false;
    return o;
}

QSize StatsSheet::sizeHint() const
{
    // The height asked for is the body's full height; the host caps it at maxHeightFraction.
    return QSize(640, m_body->sizeHint().height());
}

void StatsSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box has square bottom corners (true) and is filled with the surface colour.
    p.fillPath(OverlayPaint::roundedBox(QRectF(rect()), cornerRadius, true), m_colors.surface);
}



QString StatsSheet::getDayName(const S &s, const QString &dateKey)
{
    // Three dash-separated parts are read as year, month and day; any other count gives an empty
    // name.
    const QStringList parts = dateKey.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return QString();
    // An unreadable part gives no date, and no date no weekday.
    const QDate date(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    // An invalid date passes 0 to dayAbbr().
    return L10nHelper::dayAbbr(s, date.isValid() ? date.dayOfWeek() : 0);
}

QString StatsSheet::getCategoryIcon(const QString &id)
{
    // Ligatures of the Material Icons font. It has no outlined variants of
    // these (only work_outline), so the rest are the filled glyphs.
    const QString key = id.toLower();
    if (key == QLatin1String("work"))
        return QStringLiteral("work_outline");
    if (key == QLatin1String("study"))
        return QStringLiteral("school");
    if (key == QLatin1String("exercise"))
        return QStringLiteral("fitness_center");
    if (key == QLatin1String("reading"))
        return QStringLiteral("menu_book");
    if (key == QLatin1String("coding"))
        return QStringLiteral("code");
    if (key == QLatin1String("creative"))
        return QStringLiteral("brush");
    return QStringLiteral("category");
}

void StatsSheet::rebuild()
{
    const S &s = S::of(this);
    // Deleting the body destroys its cards, bars, labels and breakdown; the lists cleared next
    // would otherwise hold dangling pointers.
    delete m_body;
    m_todayCards.clear();
    m_allTimeCards.clear();
    m_dayBars.clear();
    m_sectionLabels.clear();

    // The new body is filled first and added to the page only once complete.
    m_body = new QWidget(m_page);
    auto *col = new QVBoxLayout(m_body);
    col->setContentsMargins(padding, padding, padding, padding);
    col->setSpacing(0);

    m_title = label(m_body, SheetStyle::font(this, 24, QFont::DemiBold), Qt::white);
    m_title->setText(s.statistics());
    col->addWidget(m_title);

    // Letter spacing tears joined scripts apart (Arabic, the Devanagari headline).
    const bool spaced = s.localeName() != QLatin1String("ar") && s.localeName() != QLatin1String("hi");
    QFont sectionFont = SheetStyle::font(this, 10);
    if (spaced)
        sectionFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    // Each section is a gap, a muted label and a smaller gap; the labels are kept in
    // m_sectionLabels.
    const auto section = [&](const QString &text) {
        col->addSpacing(sectionGap);
        QLabel *l = label(m_body, sectionFont, AppTheme::mutedWhite());
        l->setText(text);
        m_sectionLabels.append(l);
        col->addWidget(l);
        col->addSpacing(labelGap);
    };
    // Equal stretch for every card, together with their Ignored width policy, gives each card an
    // equal share of the row.
    const auto cardRow = [&](QList<StatCard *> &cards) {
        auto *row = new QHBoxLayout;
        row->setSpacing(cardGap);
        for (StatCard *c : std::as_const(cards))
            row->addWidget(c, 1);
        col->addLayout(row);
    };

    // The gap between the title and the first card row.
    col->addSpacing(sectionGap);
    // With a sync folder, every figure here is over all machines.
    const HistoryEntry today = m_history.sharedToday();
    m_todayCards = {
        new StatCard(s.today(), QString::number(today.pomodoros), s.times(), m_colors, false, m_body),
        new StatCard(s.focusTime(), L10nHelper::formatDuration(s, today.focusTimeMs), s.todayLabel(),
                     m_colors, false, m_body),
        new StatCard(s.streak(), QString::number(m_history.currentStreak()), s.days(), m_colors, true, m_body),
    };
    cardRow(m_todayCards);

    section(s.thisWeek());
    const QList<HistoryEntry> week = m_history.getWeekHistory();
    // Starting at 1 keeps a week of zeros from dividing by zero, giving all-zero fractions; counts
    // 0, 3, 6 give 0, 0.5, 1.
    qint64 most = 1;
    for (const HistoryEntry &e : week)
        most = std::max(most, e.pomodoros);
    // Today as the local clock has it, which may differ from the store's
    // corrected today near midnight.
    const QString localToday = Clock::dateKey(m_clock.nowLocal().date());
    auto *chart = new QHBoxLayout;
    chart->setSpacing(0);
    // Stretches before, between and after the bars spread them evenly, and each bar is
    // bottom-aligned.
    chart->addStretch(1);
    for (const HistoryEntry &e : week) {
        // Today is marked by matching the entry's date against the local date key.
        auto *bar = new DayBar(getDayName(s, e.date), e.pomodoros, qreal(e.pomodoros) / qreal(most),
                               e.date == localToday, m_colors, m_body);
        m_dayBars.append(bar);
        chart->addWidget(bar, 0, Qt::AlignBottom);
        chart->addStretch(1);
    }
    col->addLayout(chart);

    section(s.allTime());
    m_allTimeCards = {
        new StatCard(s.total(), QString::number(m_history.totalPomodoros()), s.times(), m_colors, false, m_body),
        new StatCard(s.focusTime(), L10nHelper::formatDuration(s, m_history.totalFocusTime()), s.allTimeLabel(),
                     m_colors, false, m_body),
    };
    cardRow(m_allTimeCards);

    section(s.byCategory());
    m_breakdown = new CategoryBreakdown(m_history.getCategoryStats(), m_colors, m_body);
    col->addWidget(m_breakdown);

    m_page->layout()->addWidget(m_body);
    m_body->show();
    // The sheet's size hint follows the new body, so the layouts above are told of the change.
    updateGeometry();
}

void StatsSheet::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Arrow keys step, page keys page, and Home and End jump to the ends; any other key goes to
    // the base class unaccepted.
    switch (event->key()) {
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void StatsSheet::changeEvent(QEvent *event)
{
    // Rebuilding re-reads every text in the new language.
    if (event->type() == QEvent::LocaleChange)
        rebuild();
    QWidget::changeEvent(event);
}
