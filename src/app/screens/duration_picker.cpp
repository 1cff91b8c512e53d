/*
 * Builds and opens a dialog for picking one positive number, minutes by default. DurationPicker
 * stacks a title, a ChipWrap of ValueChip presets, a free-text EntryField and a Set button. A chip
 * tap emits chosen with the chip's value. Return in the entry or a press of Set runs submit, which
 * reads the text through parseEntry and emits only a valid, capped number. retranslate fills in
 * the chip labels, the placeholder and the button text, and it runs again on every locale change.
 * showDurationPicker sizes the dialog to the content width, passes the first choice to the caller
 * and closes.
 */
#include "screens/duration_picker.h"

#include "l10n/app_localizations.h"
#include "theme/filled_button.h"
#include "widgets/accessible_roles.h"
#include "widgets/overlay_host.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace {

constexpr int kChipHeight = 36;
constexpr int kChipPadding = 16;
constexpr int kChipGap = 8;

// Chips in lines, wrapped at the width; the lines run from the leading edge.
class ChipWrap : public QWidget {
public:
    using QWidget::QWidget;
    void add(QWidget *chip) { m_chips.append(chip); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override { return {DurationPicker::kContentWidth, heightForWidth(DurationPicker::kContentWidth)}; }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }
    bool event(QEvent *event) override
    {
        // A chip's text changed its size.
        if (event->type() == QEvent::LayoutRequest) {
            place(width(), true);
            // Tells the enclosing layout that the height for the current width may have changed.
            updateGeometry();
        }
        return QWidget::event(event);
    }

private:
    // Places the chips left to right and starts a new line when the next chip would pass the
    // width. A chip wider than the width still starts at x 0 on a line of its own. When apply is
    // false it only measures, which is what heightForWidth uses. For a width of 280 and chips 60
    // wide, x runs 0, 68, 136, 204. The fifth chip would end at 332, so it wraps to y 36 + 8 = 44,
    // and the height returned is 80.
    int place(int width, bool apply) const
    {
        int x = 0, y = 0, line = 0;
        for (QWidget *chip : m_chips) {
            const QSize s = chip->sizeHint();
            if (x > 0 && x + s.width() > width) {
                x = 0;
                y += line + kChipGap;
                line = 0;
            }
            if (apply)
                chip->setGeometry(QStyle::visualRect(layoutDirection(), QRect(0, 0, width, height()),
                                                     QRect(QPoint(x, y), s)));
            x += s.width() + kChipGap;
            line = std::max(line, s.height());
        }
        return y + line;
    }

    QList<QWidget *> m_chips;
};

// A single-line entry on a rounded fill, without an outline.
class EntryField : public QLineEdit {
public:
    EntryField(const AppColors &colors, QWidget *parent) : QLineEdit(parent), m_fill(colors.surfaceLight)
    {
        setFrame(false);
        setFixedHeight(48);
        setTextMargins(12, 0, 12, 0);
        // Asks on-screen keyboards to offer digits first; any text can still be typed, and
        // parseEntry judges it.
        setInputMethodHints(Qt::ImhPreferNumbers);
        QPalette pal = palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Text, Qt::white);
        pal.setColor(QPalette::PlaceholderText, AppTheme::mutedWhite());
        pal.setColor(QPalette::Highlight, colors.accent);
        pal.setColor(QPalette::HighlightedText, colors.eyeTextColor());
        setPalette(pal);
        setFont(PickerStyle::font(this, 16));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(m_fill);
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        QLineEdit::paintEvent(event);
    }

private:
    QColor m_fill;
};

} // namespace

ValueChip::ValueChip(int value, bool highlighted, const AppColors &colors, QWidget *parent)
    : TapRow(parent), m_value(value), m_highlighted(highlighted), m_colors(colors)
{
    setFont(PickerStyle::font(this, 14, QFont::Medium));
    setCheckable(true);
    setChecked(highlighted);
}

QSize ValueChip::sizeHint() const
{
    // The width is the text's advance plus 16 pixels on each side. The height is fixed at 36, so
    // the radius of 18 in paintEvent gives fully round ends.
    return {fontMetrics().horizontalAdvance(text()) + 2 * kChipPadding, kChipHeight};
}

void ValueChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const qreal radius = r.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(m_highlighted ? m_colors.accent : m_colors.surfaceLight);
    p.drawRoundedRect(r, radius, radius);
    // The state tint is painted over the fill only when it has any alpha.
    const QColor tint = stateTint();
    if (tint.alpha() > 0) {
        p.setBrush(tint);
        p.drawRoundedRect(r, radius, radius);
    }
    p.setPen(m_highlighted ? m_colors.eyeTextColor() : QColor(Qt::white));
    p.drawText(r, Qt::AlignCenter, text());
}

const QList<int> &DurationPicker::minutePresets()
{
    static const QList<int> presets{5, 10, 15, 20, 25, 30, 45, 60};
    return presets;
}

std::optional<int> DurationPicker::parseEntry(const QString &text, int maxValue)
{
    const QString t = text.trimmed();
    // A single leading "+" is skipped. An empty text, or a lone "+", leaves no digits and fails.
    qsizetype i = t.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (i >= t.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!c.isDigit())
            return std::nullopt;
        // Past INT_MAX only the cap matters.
        value = std::min<qint64>(value * 10 + c.digitValue(), INT_MAX);
    }
    // This rejects "0" and "000". A minus sign has already failed as a non-digit. With maxValue
    // 180, " +250 " gives 180 and "007" gives 7.
    if (value <= 0)
        return std::nullopt;
    return int(std::min<qint64>(value, maxValue));
}

DurationPicker::DurationPicker(const QString &title, int currentValue, const AppColors &colors,
                               const std::optional<QList<int>> &options, int maxValue, QWidget *parent)
    : QWidget(parent), m_maxValue(maxValue), m_minutes(!options)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_title = PickerStyle::title(this, 20, QFont::DemiBold);
    m_title->setText(title);
    column->addWidget(m_title);
    column->addSpacing(20);

    auto *wrap = new ChipWrap(this);
    AccessibleRoles::markList(wrap);
    // A chip is highlighted only when its value equals currentValue. If the value is not among the
    // chips, none is highlighted and initialFocus falls back to the entry.
    for (int v : options.value_or(minutePresets())) {
        auto *chip = new ValueChip(v, v == currentValue, colors, wrap);
        connect(chip, &QAbstractButton::clicked, this, [this, v] { emit chosen(v); });
        wrap->add(chip);
        m_chips.append(chip);
    }
    column->addWidget(wrap);
    column->addSpacing(20);

    m_entry = new EntryField(colors, this);
    connect(m_entry, &QLineEdit::returnPressed, this, &DurationPicker::submit);
    column->addWidget(m_entry);
    column->addSpacing(16);

    m_set = new FilledButton(QString(), this);
    m_set->setShape(24, 14, AppTheme::kFilledButtonRadius);
    m_set->setAutoDefault(true); // Return on the focused button presses it
    m_set->setFont(PickerStyle::font(this, 16, QFont::DemiBold));
    QPalette pal = m_set->palette();
    pal.setColor(QPalette::Highlight, colors.accent);
    pal.setColor(QPalette::BrightText, colors.eyeTextColor());
    m_set->setPalette(pal);
    connect(m_set, &QPushButton::clicked, this, &DurationPicker::submit);
    column->addWidget(m_set);

    retranslate();
}

void DurationPicker::retranslate()
{
    const S &s = S::of(this);
    // A chip's size follows its text, so relabelling here changes how the wrap lines up the chips.
    for (ValueChip *chip : std::as_const(m_chips))
        chip->setText(m_minutes ? s.nMin(chip->value()) : QString::number(chip->value()));
    m_entry->setPlaceholderText(m_minutes ? s.customMinRange(m_maxValue) : s.customRange(m_maxValue));
    m_set->setText(s.set());
    // The button and placeholder texts change length with the locale, so the dialog is asked to
    // size itself again.
    updateGeometry();
}

QWidget *DurationPicker::initialFocus() const
{
    for (ValueChip *chip : m_chips)
        if (chip->isHighlighted())
            return chip;
    return m_entry;
}

void DurationPicker::submit()
{
    // An entry that parses emits its capped value and leaves closing to the dialog's handler.
    if (const auto value = parseEntry(m_entry->text(), m_maxValue)) {
        emit chosen(*value);
        return;
    }
    // Stays open; the text is selected so the next keys replace it.
    m_entry->setFocus();
    m_entry->selectAll();
}

void DurationPicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}

OverlayLayer *showDurationPicker(OverlayHost &host, const QString &title, int currentValue,
                                 std::function<void(int)> onSelected, const AppColors &colors,
                                 const std::optional<QList<int>> &options, int maxValue)
{
    auto *picker = new DurationPicker(title, currentValue, colors, options, maxValue);
    DialogOptions o;
    o.backgroundColor = colors.surface;
    // The dialog's own padding is added to the width, so the picker gets exactly kContentWidth
    // inside.
    o.width = DurationPicker::kContentWidth + o.padding.left() + o.padding.right();
    OverlayLayer *layer = host.showDialog(picker, o);
    QObject::connect(picker, &DurationPicker::chosen, layer, [layer, onSelected = std::move(onSelected)](int v) {
        if (layer->isClosing())
            return; // a second tap while it leaves
        onSelected(v);
        layer->close(v);
    });
    // initialFocus always returns a widget, because it falls back to the entry.
    picker->initialFocus()->setFocus();
    return layer;
}
