/*
 * Builds the category picker sheet: a header with an add button, a hint, and a wrapping list of
 * pill chips, one per category. The chips are rebuilt from SettingsProvider whenever it changes. A
 * tap on a chip selects that category, starts a fresh focus period of its length on the
 * TimerProvider and closes the sheet. A long press, right-click, Delete or Menu key asks to remove
 * that category through the dialogs, only while more than one category exists. ChipWrap places the
 * chips itself, mirrored for right-to-left. Keyboard focus is carried across rebuilds by category
 * id or by list position.
 */
#include "screens/category_picker.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/category_dialogs.h"
#include "widgets/accessible_roles.h"
#include "widgets/focus_ring.h"
#include "widgets/material_icon.h"
#include "widgets/sheet_style.h"
#include "widgets/text_fit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

using SheetStyle::setTextColor;
using SheetStyle::withAlpha;

constexpr int kSheetPadding = 24;
// The same gap separates chips in a row and rows from each other.
constexpr int kChipSpacing = 10;
constexpr int kLongPressSlop = 18; // px a press may wander and still be a long press

// A ring just inside a rounded shape: where the keyboard is.
void paintFocusRing(QPainter &p, const QRectF &r, qreal radius, const QColor &color)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 2));
    // Inset by 1 px so the 2 px pen lies inside the shape, with the radius shrunk to match. The
    // radius is clamped so a zero radius stays valid.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), std::max<qreal>(0, radius - 1), std::max<qreal>(0, radius - 1));
    p.restore();
}

// The add button of the header: a plus on a small rounded square.
class AddButton : public QAbstractButton {
public:
    AddButton(const QColor &accent, QWidget *parent) : QAbstractButton(parent), m_accent(accent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // WA_Hover makes Qt repaint on enter and leave, so underMouse can drive the fill.
        setAttribute(Qt::WA_Hover);
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 10, 10);
        // The fill's opacity follows state: 0.3 pressed, 0.22 hovered, 0.15 at rest.
        p.fillPath(box, withAlpha(m_accent, isDown() ? 0.3 : underMouse() ? 0.22 : 0.15));
        MaterialIcon::paint(p, QRectF(rect()), QStringLiteral("add"), m_accent, 20);
        if (FocusRing::shown(this))
            paintFocusRing(p, QRectF(rect()), 10, m_accent);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // Keys clickOnReturn reports as handled stop here; any other key gets normal button
        // handling.
        if (!clickOnReturn(this, e))
            QAbstractButton::keyPressEvent(e);
    }

private:
    QColor m_accent;
};

// Chips in rows, as many to a row as fit, each no wider than a row; rows run
// from the leading edge.
class ChipWrap : public QWidget {
public:
    explicit ChipWrap(QWidget *parent) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // The list only points at the chips, which are children of the wrap. updateGeometry makes the
    // parent layout ask heightForWidth again, and place positions the chips at the current width.
    void setChips(const QList<CategoryChip *> &chips)
    {
        m_chips = chips;
        updateGeometry();
        place();
    }

    bool hasHeightForWidth() const override { return true; }
    // Height is a dry run of the same arrangement, so the height the layout reserves matches where
    // place puts the chips.
    int heightForWidth(int width) const override { return arrange(width, nullptr); }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    // Height of the rows for width; with rects, where each chip goes.
    int arrange(int width, QList<QRect> *rects) const
    {
        int x = 0, y = 0, rowH = 0;
        for (CategoryChip *chip : m_chips) {
            const QSize hint = chip->sizeHint();
            // A chip keeps its natural width, capped at the row width but never below its own
            // minimum. A 500 px chip gets 300 px in a 300 px row, and only its minimum in a 20 px
            // row.
            const int w = std::min(hint.width(), std::max(width, chip->minimumSizeHint().width()));
            // A chip wraps only when its row already holds one, so a chip wider than the row takes
            // a row of its own instead of leaving an empty row above it.
            if (x > 0 && x + w > width) {
                x = 0;
                y += rowH + kChipSpacing;
                rowH = 0;
            }
            if (rects)
                rects->append(QRect(x, y, w, hint.height()));
            // Spacing is added after every chip; only the next chip's fit test reads x.
            x += w + kChipSpacing;
            rowH = std::max(rowH, hint.height());
        }
        // No chips means no height. Otherwise the bottom of the last row: two rows of 36 px give
        // 36 + 10 + 36 = 82.
        return m_chips.isEmpty() ? 0 : y + rowH;
    }

    void place()
    {
        QList<QRect> rects;
        // The rects are worked out left to right, then visualRect mirrors each one so rows start
        // at the right in right-to-left layouts.
        arrange(width(), &rects);
        for (int i = 0; i < m_chips.size(); ++i)
            m_chips[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), rects[i]));
    }

    QList<CategoryChip *> m_chips;
};

} // namespace

// ---------------------------------------------------------------------------
// CategoryChip

CategoryChip::CategoryChip(const QString &id, const QString &name, bool current, const AppColors &colors,
                           QWidget *parent)
    : QAbstractButton(parent), m_id(id), m_name(name), m_current(current), m_colors(colors)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(name);
    // Checkable and checked only for the current category.
    setCheckable(true);
    setChecked(current);
    // One single-shot timer per chip. A left press starts it when long presses are enabled.
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(longPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        // The flag lets the move and release handlers swallow the rest of this press.
        m_longPressFired = true;
        setDown(false); // the release that follows is no tap
        emit longPressed();
    });
}

QFont CategoryChip::labelFont() const
{
    return SheetStyle::font(this, 14, QFont::Medium);
}

QSize CategoryChip::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    // The full name in the label font, rounded up, plus padding on both sides. ChipWrap caps this
    // width at the row width.
    return QSize(int(std::ceil(fm.horizontalAdvance(TextFit::isolated(m_name)))) + 2 * paddingH,
                 int(std::ceil(fm.height())) + 2 * paddingV);
}

QSize CategoryChip::minimumSizeHint() const
{
    const QFontMetricsF fm(labelFont());
    // The narrowest a chip gets: a lone ellipsis plus padding, at full height.
    return QSize(int(std::ceil(fm.horizontalAdvance(QChar(0x2026)))) + 2 * paddingH, sizeHint().height());
}

QString CategoryChip::shownText(bool *elided) const
{
    // The name is cut to the width between the paddings. The elided flag, when asked for, drives
    // the tooltip.
    return TextFit::elided(m_name, labelFont(), std::max(0, width() - 2 * paddingH), elided);
}

void CategoryChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // Half the height as the radius makes the ends round: a pill.
    const qreal radius = box.height() / 2;
    QColor fill = m_current ? m_colors.accent : m_colors.surfaceLight;
    // Pressed lightens the fill by 20 %, hover by 10 %.
    if (isDown())
        fill = fill.lighter(120);
    else if (underMouse())
        fill = fill.lighter(110);
    QPainterPath pill;
    pill.addRoundedRect(box, radius, radius);
    p.fillPath(pill, fill);
    // The current chip sits on the accent, so its text and focus ring use the accent's text
    // colour. The others get white text and an accent ring.
    const QColor text = m_current ? m_colors.eyeTextColor() : QColor(Qt::white);
    p.setFont(labelFont());
    p.setPen(text);
    p.drawText(box.adjusted(paddingH, 0, -paddingH, 0), Qt::AlignCenter, shownText());
    if (FocusRing::shown(this))
        paintFocusRing(p, box, radius, m_current ? text : m_colors.accent);
}

void CategoryChip::mousePressEvent(QMouseEvent *event)
{
    // Each press clears the flag left by an earlier long press.
    m_longPressFired = false;
    m_pressPos = event->position().toPoint();
    // Only a left press starts the timer, and only while removal is offered.
    if (event->button() == Qt::LeftButton && m_longPressEnabled)
        m_longPress->start();
    // The base handling still runs, so the chip shows pressed and a quick release stays a click.
    QAbstractButton::mousePressEvent(event);
}

void CategoryChip::mouseMoveEvent(QMouseEvent *event)
{
    // After a long press, moves are swallowed so the base class cannot set the chip down again.
    if (m_longPressFired) {
        event->accept();
        return;
    }
    // Wandering more than kLongPressSlop (18 px, Manhattan distance) cancels the long press. The
    // press goes on as an ordinary one.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() > kLongPressSlop)
        m_longPress->stop();
    QAbstractButton::mouseMoveEvent(event);
}

void CategoryChip::mouseReleaseEvent(QMouseEvent *event)
{
    // A release always stops the timer, so a release before it fires is a normal click.
    m_longPress->stop();
    // The release that ends a long press is swallowed, so no clicked follows and the category is
    // not chosen.
    if (m_longPressFired) {
        m_longPressFired = false;
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CategoryChip::askRemoval()
{
    // Right-click and the keys come through here, so they follow the same on/off rule as long
    // presses.
    if (m_longPressEnabled)
        emit longPressed();
}

void CategoryChip::keyPressEvent(QKeyEvent *event)
{
    if (clickOnReturn(this, event))
        return;
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Menu) {
        // A held key asks once.
        if (!event->isAutoRepeat())
            askRemoval();
        // Accepted even on auto-repeat or when removal is off, so the key goes no further.
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void CategoryChip::contextMenuEvent(QContextMenuEvent *event)
{
    askRemoval();
    event->accept();
}

void CategoryChip::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // A long list scrolls to the chip the keyboard reached.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            // Only the nearest enclosing scroll area scrolls, with an 8 px vertical margin around
            // the chip.
            area->ensureWidgetVisible(this, 0, 8);
            break;
        }
}

bool CategoryChip::event(QEvent *event)
{
    // Same rule as the dialog titles: the full name as a tooltip only when the shown text is cut.
    if (event->type() == QEvent::ToolTip) {
        bool elided = false;
        shownText(&elided);
        if (elided)
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_name, this);
        else
            event->ignore();
        return true;
    }
    return QAbstractButton::event(event);
}

// ---------------------------------------------------------------------------
// CategoryPickerSheet

CategoryPickerSheet::CategoryPickerSheet(OverlayHost *host, SettingsProvider &settings, TimerProvider &timer,
                                         const AppColors &colors, QWidget *parent)
    : QWidget(parent), m_host(host), m_settings(settings), m_timer(timer), m_colors(colors)
{
    auto *column = new QVBoxLayout(this);
    // The bottom margin gets an extra 8 px.
    column->setContentsMargins(kSheetPadding, kSheetPadding, kSheetPadding, kSheetPadding + 8);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    m_title = new QLabel(this);
    m_title->setFont(SheetStyle::font(this, 20, QFont::DemiBold));
    setTextColor(m_title, Qt::white);
    m_addButton = new AddButton(colors.accent, this);
    // The title takes the stretch, which keeps the add button at the trailing edge.
    header->addWidget(m_title, 1);
    header->addWidget(m_addButton);
    column->addLayout(header);
    column->addSpacing(6);

    m_hint = new QLabel(this);
    m_hint->setFont(SheetStyle::font(this, 11));
    m_hint->setWordWrap(true);
    setTextColor(m_hint, AppTheme::mutedWhite());
    column->addWidget(m_hint);
    column->addSpacing(20);

    m_wrap = new ChipWrap(this);
    AccessibleRoles::markList(m_wrap);
    column->addWidget(m_wrap);

    connect(m_addButton, &QAbstractButton::clicked, this, [this] {
        // m_host may be null; then the add button does nothing.
        if (m_host)
            showAddDialog(*m_host, m_settings, m_colors);
    });
    connect(&m_settings, &Store::changed, this, &CategoryPickerSheet::onSettingsChanged);
    // Texts first, then the chips, which also carry localised names.
    retranslate();
    onSettingsChanged();
}

bool CategoryPickerSheet::removalOffered() const
{
    // The same rule as the removable flag on the chips and confirmDelete's check: at least two
    // categories.
    return m_settings.allCategories().size() > 1;
}

void CategoryPickerSheet::focusCurrentChip()
{
    // Focus goes to the current category's chip, else to the first chip, and nowhere when there
    // are no chips.
    for (CategoryChip *chip : std::as_const(m_chips))
        if (chip->isCurrent()) {
            chip->setFocus(Qt::PopupFocusReason);
            return;
        }
    if (!m_chips.isEmpty())
        m_chips.first()->setFocus(Qt::PopupFocusReason);
}

void CategoryPickerSheet::onSettingsChanged()
{
    // The keyboard stays on the same category, or where a removed one was.
    auto *focused = qobject_cast<CategoryChip *>(QApplication::focusWidget());
    // Both the index and the id are kept before the old chips go, so either can guide the focus
    // afterwards.
    const int focusIndex = focused ? int(m_chips.indexOf(focused)) : -1;
    const QString focusId = focusIndex >= 0 ? focused->id() : QString();

    // The chip whose tap brought this change is still delivering its click.
    for (CategoryChip *old : std::as_const(m_chips)) {
        // Hiding takes each old chip off screen at once, since its deletion waits for the event
        // loop.
        old->hide();
        old->deleteLater();
    }
    m_chips.clear();

    const S &s = S::of(this);
    const QStringList ids = m_settings.allCategories();
    const QString current = m_settings.currentCategory();
    const bool removable = ids.size() > 1;
    for (const QString &id : ids) {
        // Names are localised per id; the wrap widget is the chips' parent.
        auto *chip = new CategoryChip(id, L10nHelper::categoryName(s, id), id == current, m_colors, m_wrap);
        chip->setLongPressEnabled(removable);
        // The id is captured by value, so each handler keeps its own category whatever happens to
        // m_chips later.
        connect(chip, &QAbstractButton::clicked, this, [this, id] { choose(id); });
        connect(chip, &CategoryChip::longPressed, this, [this, id] {
            if (m_host)
                confirmDelete(*m_host, m_settings, m_colors, id);
        });
        // Shown explicitly, because chips added to a wrap that is already visible stay hidden
        // otherwise.
        chip->show();
        m_chips.append(chip);
    }
    // m_wrap is only ever the ChipWrap made in the constructor.
    static_cast<ChipWrap *>(m_wrap)->setChips(m_chips);
    // The sheet's height follows the new number of rows.
    updateGeometry();

    // Focus moves only if a chip had it: to the chip with the same id, or else to the one now at
    // the old index, clamped to the last. Removing the focused 5th of five chips moves focus to
    // index 3.
    if (focusIndex >= 0 && !m_chips.isEmpty()) {
        CategoryChip *target = m_chips.at(std::min(focusIndex, int(m_chips.size()) - 1));
        for (CategoryChip *chip : std::as_const(m_chips))
            if (chip->id() == focusId)
                target = chip;
        target->setFocus(Qt::OtherFocusReason);
    }
}

void CategoryPickerSheet::choose(const QString &id)
{
    // The category is set first, so focusDuration below is read after the change. If the timer is
    // running, setDuration only holds the length until the next pause.
    m_settings.setCategory(id);
    // A fresh focus period of the chosen category, also when it was current.
    m_timer.setDuration(m_settings.focusDuration());
    // Without a host the sheet stays open.
    if (m_host)
        m_host->close(this);
}

int CategoryPickerSheet::heightForWidth(int width) const
{
    // The whole column's height for the width, including ChipWrap's rows through its own
    // heightForWidth.
    return layout()->totalHeightForWidth(width);
}

QSize CategoryPickerSheet::sizeHint() const
{
    return QSize(640, heightForWidth(640));
}

void CategoryPickerSheet::retranslate()
{
    const S &s = S::of(this);
    m_title->setText(s.selectCategory());
    m_hint->setText(s.categoryLongPressHint());
    m_addButton->setToolTip(s.newCategory());
}

void CategoryPickerSheet::changeEvent(QEvent *event)
{
    // A locale change rebuilds both the fixed texts and the chips' localised names.
    if (event->type() == QEvent::LocaleChange) {
        retranslate();
        onSettingsChanged();
    }
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// Opening

OverlayLayer *showCategoryPicker(OverlayHost &host, SettingsProvider &settings, TimerProvider &timer,
                                 const AppColors &colors)
{
    auto *sheet = new CategoryPickerSheet(&host, settings, timer, colors, host.surface());
    SheetOptions options;
    options.backgroundColor = colors.surface;
    options.topCornerRadius = 20;
    // The sheet may grow to the full height of the surface.
    options.maxHeightFraction = 1.0;
    OverlayLayer *layer = host.showSheet(sheet, options);
    // Focus is set after the sheet is shown, so the keyboard starts on the current category.
    sheet->focusCurrentChip();
    return layer;
}
