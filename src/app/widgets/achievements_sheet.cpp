/*
 * Shows the achievements as a grid of cards inside a rounded, scrolling sheet. The sheet rebuilds
 * one card per tracker achievement whenever the tracker changes, and places the cards again
 * whenever the sheet, its window or the layout direction changes. Each card sizes its emoji, text
 * and check mark from the window's width rather than its own, stacks them top to bottom, and
 * caches its rendered emoji per device pixel ratio. A separate scroll bar mirrors the scroll
 * area's hidden one so that it can float over the padding.
 */
#include "widgets/achievements_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "widgets/overlay_paint.h"
#include "widgets/material_icon.h"
#include "widgets/text_fit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QColor mutedWhite(0xFF, 0xFF, 0xFF, 0x80);

// Scales with the window and stays within bounds: 500 × 0.06 gives 30, within 20 to 40, while 1000
// × 0.06 gives 60, which is capped at 40.
qreal scaled(int windowWidth, qreal factor, qreal lo, qreal hi)
{
    return std::clamp(windowWidth * factor, lo, hi);
}

// In a right-to-left layout, r is flipped horizontally within `within`; in a left-to-right layout
// it is returned unchanged.
QRect mirrored(const QWidget *w, const QRect &within, const QRect &r)
{
    return QStyle::visualRect(w->layoutDirection(), within, r);
}

} // namespace

// ---------------------------------------------------------------------------
// AchievementCard

AchievementCard::AchievementCard(const Achievement &achievement, const AppColors &colors, int windowWidth,
                                 QWidget *parent)
    : QWidget(parent), m_id(achievement.id), m_emoji(achievement.emoji), m_unlocked(achievement.unlocked),
      m_colors(colors), m_windowWidth(windowWidth)
{
    // Translucent, so that whatever lies behind shows through the rounded corners.
    setAttribute(Qt::WA_TranslucentBackground);
}

AchievementCardMetrics AchievementCard::metricsFor(int windowWidth)
{
    // Each value is the window width times a factor, clamped to a range. At a window width of 400
    // they come to 24, 10, 8, 12 and 8.
    return {scaled(windowWidth, 0.06, 20, 40), scaled(windowWidth, 0.025, 10, 16), scaled(windowWidth, 0.018, 8, 12),
            scaled(windowWidth, 0.03, 12, 20), scaled(windowWidth, 0.02, 6, 16)};
}

void AchievementCard::setWindowWidth(int windowWidth)
{
    // An unchanged width keeps the emoji cache and avoids a repaint.
    if (windowWidth == m_windowWidth)
        return;
    m_windowWidth = windowWidth;
    // The emoji's pixel size depends on the window width, so the cached image is stale.
    m_emojiCache = QImage();
    update();
}

QFont AchievementCard::nameFont() const
{
    QFont f = font();
    // Clamped to at least 1, because a pixel size must be positive.
    f.setPixelSize(qMax(1, qRound(metricsFor(m_windowWidth).nameSize)));
    f.setWeight(QFont::DemiBold);
    return f;
}

QFont AchievementCard::descriptionFont() const
{
    QFont f = font();
    f.setPixelSize(qMax(1, qRound(metricsFor(m_windowWidth).descriptionSize)));
    return f;
}

QFont AchievementCard::emojiFont() const
{
    // A fixed colour-emoji family is requested; Qt's font matching substitutes another family if
    // it is not installed.
    QFont f(QStringLiteral("Noto Color Emoji"));
    f.setPixelSize(qMax(1, qRound(metricsFor(m_windowWidth).emojiSize)));
    return f;
}

// Reserves room for the emoji, the gaps and the check mark first. The name then gets as many of
// two lines as fit, the description as many of two lines as fit in what is left, and the whole
// stack is centred vertically in the padded box.
AchievementCard::Layout AchievementCard::computeLayout() const
{
    const AchievementCardMetrics m = metricsFor(m_windowWidth);
    const qreal p = m.padding;
    const QRectF box = QRectF(rect()).adjusted(p, p, -p, -p);
    const QFontMetricsF emojiFm(emojiFont());
    const qreal emojiH = emojiFm.height();
    const qreal nameLine = QFontMetricsF(nameFont()).lineSpacing();
    const qreal descLine = QFontMetricsF(descriptionFont()).lineSpacing();

    // The gap is 0.3 of the padding below the emoji and 0.2 of it below the name. An unlocked card
    // adds a further 0.3 gap and the check mark.
    qreal fixed = emojiH + 0.3 * p + 0.2 * p;
    if (m_unlocked)
        fixed += 0.3 * p + m.checkSize;
    qreal room = box.height() - fixed;
    const S &s = S::of(this);
    Layout out;
    // Counts whole lines only: 40 px of room at 14 px per line gives floor(2.86) = 2. Negative
    // room gives 0.
    const int nameMax = std::clamp(int(std::floor(room / nameLine)), 0, 2);
    out.nameLines = TextFit::wrapLines(L10nHelper::achievementName(s, m_id), nameFont(), box.width(), nameMax,
                                       layoutDirection());
    const bool showName = !out.nameLines.isEmpty();
    const qreal nameH = out.nameLines.size() * nameLine;
    room -= nameH;
    const int descMax = std::clamp(int(std::floor(room / descLine)), 0, 2);
    out.descriptionLines = TextFit::wrapLines(L10nHelper::achievementDescription(s, m_id), descriptionFont(),
                                              box.width(), descMax, layoutDirection());
    const qreal descH = out.descriptionLines.size() * descLine;
    const qreal total = fixed + (showName ? nameH : 0) + descH;

    // When the content is taller than the box, it starts at the top instead of above it, and the
    // paint clip cuts the bottom.
    qreal y = box.top() + std::max<qreal>(0, (box.height() - total) / 2);
    // The emoji's width is capped at the box width, so its rect never extends past the sides of
    // the box.
    const qreal emojiW = std::min(box.width(), emojiFm.horizontalAdvance(m_emoji));
    out.emoji = QRectF(box.center().x() - emojiW / 2, y, emojiW, emojiH);
    y += emojiH + 0.3 * p;
    if (showName)
        out.name = QRectF(box.left(), y, box.width(), nameH);
    // The gap below the name is added even when the name has no lines.
    y += (showName ? nameH : 0) + 0.2 * p;
    if (descH > 0)
        out.description = QRectF(box.left(), y, box.width(), descH);
    y += descH;
    if (m_unlocked)
        out.check = QRectF(box.center().x() - m.checkSize / 2, y + 0.3 * p, m.checkSize, m.checkSize);
    return out;
}

const QImage &AchievementCard::emojiImage(qreal dpr) const
{
    // The cache is reused only at the same device pixel ratio; setWindowWidth clears it when the
    // size changes.
    if (!m_emojiCache.isNull() && m_emojiCache.devicePixelRatio() == dpr)
        return m_emojiCache;
    const QFont f = emojiFont();
    const QFontMetricsF fm(f);
    const QSizeF size(std::max<qreal>(1, fm.horizontalAdvance(m_emoji)), std::max<qreal>(1, fm.height()));
    // The image is allocated in device pixels and tagged with the ratio, so it draws at its
    // logical size.
    QImage img((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(f);
        p.setPen(Qt::white); // monochrome fallbacks come out white too
        p.drawText(QRectF(QPointF(), size), Qt::AlignCenter, m_emoji);
    }
    // The pixels are unpremultiplied first because the format stores colour scaled by alpha. Each
    // visible pixel becomes grey 170 plus a third of its grey, at half its alpha: grey 0 at alpha
    // 255 becomes 170 at alpha 127.
    if (!m_unlocked) {
        // A pale grey shape at half opacity: recognisable, clearly not earned.
        for (int y = 0; y < img.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = qUnpremultiply(line[x]);
                const int a = qAlpha(px);
                if (a == 0)
                    continue;
                const int v = 170 + qGray(px) / 3;
                line[x] = qPremultiply(qRgba(v, v, v, a / 2));
            }
        }
    }
    m_emojiCache = img;
    return m_emojiCache;
}

void AchievementCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    // The pen is inset by half the border width so that the stroke stays inside the widget, and
    // the radius shrinks by the same amount to follow the outer edge.
    if (m_unlocked) {
        QColor fill = m_colors.accent;
        fill.setAlphaF(0.2f);
        const qreal in = borderWidth / 2;
        p.setPen(QPen(m_colors.accent, borderWidth));
        p.setBrush(fill);
        p.drawRoundedRect(r.adjusted(in, in, -in, -in), cornerRadius - in, cornerRadius - in);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(m_colors.surfaceLight);
        p.drawRoundedRect(r, cornerRadius, cornerRadius);
    }
    // Clipping inside the border keeps overflowing emoji or text from covering it.
    p.setClipRect(r.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth));

    const Layout l = computeLayout();
    const QImage &emoji = emojiImage(devicePixelRatioF());
    const QSizeF emojiSize = emoji.deviceIndependentSize();
    // The image is centred on the emoji rect at its own logical size rather than scaled into the
    // rect, so a capped rect can leave overhang for the clip to cut.
    p.drawImage(QRectF(l.emoji.center() - QPointF(emojiSize.width() / 2, emojiSize.height() / 2), emojiSize), emoji);

    if (!l.nameLines.isEmpty()) {
        const QFont f = nameFont();
        const qreal line = QFontMetricsF(f).lineSpacing();
        p.setFont(f);
        p.setPen(m_unlocked ? QColor(Qt::white) : mutedWhite);
        // Each line is drawn in its own rect, one line spacing tall, so the centring applies per
        // line.
        for (int i = 0; i < l.nameLines.size(); ++i)
            p.drawText(QRectF(l.name.left(), l.name.top() + i * line, l.name.width(), line), Qt::AlignCenter,
                       l.nameLines[i]);
    }
    if (!l.descriptionLines.isEmpty()) {
        const QFont f = descriptionFont();
        const qreal line = QFontMetricsF(f).lineSpacing();
        p.setFont(f);
        p.setPen(mutedWhite);
        for (int i = 0; i < l.descriptionLines.size(); ++i) {
            const QRectF lr(l.description.left(), l.description.top() + i * line, l.description.width(), line);
            p.drawText(lr, Qt::AlignCenter, l.descriptionLines[i]);
        }
    }
    // computeLayout sets the check rect only for unlocked cards; the default rect is empty, so
    // locked cards skip the icon.
    if (!l.check.isEmpty())
        MaterialIcon::paint(p, l.check, QStringLiteral("check_circle"), m_colors.success, l.check.height());
}

void AchievementCard::changeEvent(QEvent *event)
{
    // The layout is computed during painting, so a repaint is enough to pick up a new locale,
    // direction or font.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange
        || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// AchievementsSheet

AchievementsSheet::AchievementsSheet(AchievementsProvider &tracker, const AppColors &colors, QWidget *parent)
    : QWidget(parent), m_tracker(tracker), m_colors(colors)
{
    setAttribute(Qt::WA_TranslucentBackground);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The page is not stretched to the viewport; layoutPage sizes it, and its height sets the
    // scroll range.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The visible bar floats over the padding, so the page keeps the full width.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No focus, so the sheet doesn't draw a focus frame around the scroll area.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_page = new QWidget;
    m_scroll->setWidget(m_page);
    m_page->setAutoFillBackground(false);

    // The visible bar is a child of the sheet, not of the scroll area, so it can be placed freely
    // over the content.
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,70); border-radius: 3px; min-height: 32px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    QScrollBar *inner = m_scroll->verticalScrollBar();
    // The floating bar copies the hidden bar's range and page step, so paging by clicking the
    // track matches the inner bar; it shows only when the content overflows.
    connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int lo, int hi) {
        m_bar->setRange(lo, hi);
        m_bar->setPageStep(inner->pageStep());
        m_bar->setVisible(hi > lo);
    });
    // The two-way link does not loop, because QScrollBar::setValue emits valueChanged only when
    // the value actually changes.
    connect(inner, &QScrollBar::valueChanged, m_bar, &QScrollBar::setValue);
    connect(m_bar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    // Hidden until a range arrives that shows there is something to scroll.
    m_bar->hide();

    m_title = new QLabel(m_page);
    QFont tf = font();
    tf.setPixelSize(24);
    tf.setWeight(QFont::DemiBold);
    m_title->setFont(tf);
    m_count = new QLabel(m_page);
    QFont cf = font();
    cf.setPixelSize(16);
    m_count->setFont(cf);
    // The text colours are set through each label's palette, so the labels keep their fonts and
    // alignment.
    for (auto [label, colour] : {std::pair{m_title, QColor(Qt::white)}, std::pair{m_count, mutedWhite}}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
    }
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Any tracker change rebuilds every card and the count.
    connect(&m_tracker, &Store::changed, this, &AchievementsSheet::render);
    render();
}

OverlayLayer *AchievementsSheet::show(OverlayHost &host, AchievementsProvider &tracker, const AppColors &colors)
{
    return host.showSheet(new AchievementsSheet(tracker, colors), sheetOptions());
}

SheetOptions AchievementsSheet::sheetOptions()
{
    SheetOptions o;
    o.backgroundColor = Qt::transparent;
    o.maxHeightFraction = 0.85;
    // The sheet scrolls inside its own rounded box; a second scroller around
    // it would carry the rounded top away.
    o.scrollable = false;
    return o;
}

AchievementGridMetrics AchievementsSheet::gridMetricsFor(qreal gridWidth)
{
    // Four columns above 500 px and three otherwise; spacing of 12 above 400 px and 8 otherwise.
    // At 450 px the grid has three columns spaced 12 apart.
    return {gridWidth > 500 ? 4 : 3, gridWidth > 400 ? 12 : 8};
}

QString AchievementsSheet::countText() const
{
    // Unlocked over total, for example 3/20; the digits are not localised.
    return QStringLiteral("%1/%2").arg(m_tracker.unlockedAchievements().size()).arg(m_tracker.achievements().size());
}

int AchievementsSheet::windowWidth() const
{
    const QWidget *w = window();
    // A sheet that is its own window has no host window, so its own width stands in.
    return w == this ? width() : w->width();
}

int AchievementsSheet::headerHeight() const
{
    return std::max(m_title->sizeHint().height(), m_count->sizeHint().height());
}

namespace {
struct GridGeometry {
    AchievementGridMetrics metrics;
    qreal cellWidth = 0;
    qreal cellHeight = 0;
    int rows = 0;
    // Rows times the cell height, plus one spacing between each pair of rows; no rows gives 0.
    qreal height() const { return rows > 0 ? rows * cellHeight + (rows - 1) * metrics.spacing : 0; }
};

GridGeometry gridGeometry(qreal gridWidth, int count)
{
    GridGeometry g;
    g.metrics = AchievementsSheet::gridMetricsFor(gridWidth);
    const int cols = g.metrics.columns;
    // For example, 460 px with three columns and spacing 12 gives (460 − 24) / 3 ≈ 145.3 px cells.
    // Rows round up, so ten cards make four rows.
    g.cellWidth = std::max<qreal>(0, (gridWidth - (cols - 1) * g.metrics.spacing) / cols);
    g.cellHeight = g.cellWidth / AchievementsSheet::cellAspectRatio;
    g.rows = (count + cols - 1) / cols;
    return g;
}
} // namespace

int AchievementsSheet::heightForWidth(int width) const
{
    // Uses the same geometry as layoutPage, so the height asked for matches the height the cards
    // occupy.
    const qreal grid = gridGeometry(std::max(0, width - 2 * padding), int(m_tracker.achievements().size())).height();
    return int(std::ceil(2 * padding + headerHeight() + headerGap + grid));
}

QSize AchievementsSheet::sizeHint() const
{
    const int w = 640;
    return QSize(w, heightForWidth(w));
}

void AchievementsSheet::render()
{
    m_title->setText(S::of(this).achievements());
    m_count->setText(countText());
    // The cards are rebuilt wholesale; qDeleteAll deletes the old ones, which also removes them
    // from the page.
    qDeleteAll(m_cards);
    m_cards.clear();
    const int w = windowWidth();
    for (const Achievement &a : m_tracker.achievements()) {
        auto *card = new AchievementCard(a, m_colors, w, m_page);
        // A child added after its parent is shown stays hidden until it is shown explicitly.
        card->show();
        m_cards.append(card);
    }
    layoutPage();
}

void AchievementsSheet::layoutPage()
{
    const int w = width();
    const int inner = std::max(0, w - 2 * padding);
    const int hh = headerHeight();
    const GridGeometry g = gridGeometry(inner, int(m_cards.size()));
    const int top = padding + hh + headerGap;
    // The page spans the padding, the header, the grid and the bottom padding; the scroll area's
    // range comes from this height against the viewport.
    const QRect page(0, 0, w, int(std::ceil(top + g.height() + padding)));
    m_page->resize(page.size());

    // The count keeps its natural width, capped at the inner width. The title takes the rest,
    // minus a 12 px gap.
    const int countW = std::min(inner, m_count->sizeHint().width());
    m_count->setGeometry(mirrored(this, page, QRect(w - padding - countW, padding, countW, hh)));
    m_title->setGeometry(mirrored(this, page, QRect(padding, padding, std::max(0, inner - countW - 12), hh)));

    const int ww = windowWidth();
    const int cols = g.metrics.columns;
    const qreal sp = g.metrics.spacing;
    for (int i = 0; i < m_cards.size(); ++i) {
        const qreal x = padding + (i % cols) * (g.cellWidth + sp);
        const qreal y = top + (i / cols) * (g.cellHeight + sp);
        // Rounding each edge separately, with QRect's inclusive corners, keeps neighbouring cells
        // from overlapping or drifting: x 24 and width 145.33 give left 24 and right round(169.33)
        // − 1 = 168.
        const QRect cell(QPoint(qRound(x), qRound(y)), QPoint(qRound(x + g.cellWidth) - 1, qRound(y + g.cellHeight) - 1));
        // The window width is set before the geometry, so the card's metrics match the size it is
        // given.
        m_cards[i]->setWindowWidth(ww);
        m_cards[i]->setGeometry(mirrored(this, page, cell));
    }
}

void AchievementsSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rounded box in the surface colour is the sheet's only background; the scroll area and
    // page paint nothing.
    p.fillPath(OverlayPaint::roundedBox(QRectF(rect()), cornerRadius, true), m_colors.surface);
}

void AchievementsSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    // Content scrolled up must not show past the rounded corners.
    m_scroll->setMask(QRegion(OverlayPaint::roundedBox(QRectF(rect()), cornerRadius, true).toFillPolygon().toPolygon()));
    // The bar starts below the top corner's radius and stops 4 px above the bottom; mirroring puts
    // it on the left in right-to-left layouts.
    const int barTop = int(cornerRadius);
    m_bar->setGeometry(mirrored(this, rect(), QRect(width() - 10, barTop, 8, std::max(0, height() - barTop - 4))));
    // Keeps the floating bar above the scroll area in stacking order.
    m_bar->raise();
    layoutPage();
}

void AchievementsSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is reliably known only once the sheet is shown, and it can differ from the one
    // seen at any earlier show.
    watchWindow();
    m_title->setText(S::of(this).achievements());
    layoutPage();
}

void AchievementsSheet::watchWindow()
{
    // Card sizes follow the window, which can change without the sheet's width changing.
    QWidget *w = window();
    if (w == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    // A sheet that is its own window gets no filter, since its own resize events already reach
    // resizeEvent.
    m_window = w != this ? w : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
}

bool AchievementsSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on, so the window still handles its resize normally.
    if (watched == m_window && event->type() == QEvent::Resize)
        layoutPage();
    return QWidget::eventFilter(watched, event);
}

void AchievementsSheet::changeEvent(QEvent *event)
{
    // A locale change retranslates the title; the count is digits only and needs no update.
    if (event->type() == QEvent::LocaleChange)
        m_title->setText(S::of(this).achievements());
    else if (event->type() == QEvent::LayoutDirectionChange)
        layoutPage();
    QWidget::changeEvent(event);
}
