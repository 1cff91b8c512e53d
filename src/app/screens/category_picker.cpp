#include "screens/category_picker.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "widgets/elided_name.h"
#include "widgets/material_icon.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kSheetPadding = 24;
constexpr int kChipSpacing = 10;
constexpr int kLongPressSlop = 18; // px a press may wander and still be a long press
const QColor kRemoveRed = QColor::fromRgba(0xFFFF5252);

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

void setTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}

QFont sized(const QWidget *w, int pixelSize, int weight = QFont::Normal)
{
    QFont f = w->font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// A ring just inside a rounded shape: where the keyboard is.
void paintFocusRing(QPainter &p, const QRectF &r, qreal radius, const QColor &color)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 2));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), std::max<qreal>(0, radius - 1), std::max<qreal>(0, radius - 1));
    p.restore();
}

bool isActivationKey(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// The add button of the header: a plus on a small rounded square.
class AddButton : public QAbstractButton {
public:
    AddButton(const QColor &accent, QWidget *parent) : QAbstractButton(parent), m_accent(accent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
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
        p.fillPath(box, withAlpha(m_accent, isDown() ? 0.3 : underMouse() ? 0.22 : 0.15));
        MaterialIcon::paint(p, QRectF(rect()), QStringLiteral("add"), m_accent, 20);
        if (hasFocus())
            paintFocusRing(p, QRectF(rect()), 10, m_accent);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (isActivationKey(e)) {
            if (!e->isAutoRepeat())
                click();
            return;
        }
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

    void setChips(const QList<CategoryChip *> &chips)
    {
        m_chips = chips;
        updateGeometry();
        place();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(width, nullptr); }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(width())); }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    // Height of the rows for width; with rects, where each chip goes.
    int arrange(int width, QList<QRect> *rects) const
    {
        int x = 0, y = 0, rowH = 0;
        for (CategoryChip *chip : m_chips) {
            const QSize hint = chip->sizeHint();
            const int w = std::min(hint.width(), std::max(width, chip->minimumSizeHint().width()));
            if (x > 0 && x + w > width) {
                x = 0;
                y += rowH + kChipSpacing;
                rowH = 0;
            }
            if (rects)
                rects->append(QRect(x, y, w, hint.height()));
            x += w + kChipSpacing;
            rowH = std::max(rowH, hint.height());
        }
        return m_chips.isEmpty() ? 0 : y + rowH;
    }

    void place()
    {
        QList<QRect> rects;
        arrange(width(), &rects);
        for (int i = 0; i < m_chips.size(); ++i)
            m_chips[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), rects[i]));
    }

    QList<CategoryChip *> m_chips;
};

// A name of any length in up to three lines, wrapped anywhere if need be and
// cut with "…" after that; the whole name as its tooltip when cut.
class WrappedName : public QWidget {
public:
    WrappedName(const QString &name, const QFont &font, QWidget *parent) : QWidget(parent), m_name(name)
    {
        setFont(font);
        setTextColor(this, Qt::white);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QString name() const { return m_name; }
    QStringList lines(int width) const
    {
        QStringList out;
        if (width <= 0)
            return out;
        const QString text = ElidedName::isolated(m_name);
        QTextLayout layout(text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QList<QPair<int, int>> spans;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            spans.append({line.textStart(), line.textLength()});
        }
        layout.endLayout();
        const int kept = std::min<int>(kMaxLines, int(spans.size()));
        for (int i = 0; i < kept; ++i) {
            if (i == kept - 1 && spans.size() > kept)
                out.append(ElidedName::elided(text.mid(spans[i].first), font(), width));
            else
                out.append(ElidedName::isolated(text.mid(spans[i].first, spans[i].second).trimmed()));
        }
        return out;
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return int(std::ceil(std::max<qsizetype>(1, lines(width).size()) * QFontMetricsF(font()).lineSpacing()));
    }
    QSize sizeHint() const override { return QSize(240, heightForWidth(240)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const qreal step = QFontMetricsF(font()).lineSpacing();
        const QStringList ls = lines(width());
        for (int i = 0; i < ls.size(); ++i)
            p.drawText(QRectF(0, i * step, width(), step), Qt::AlignLeft | Qt::AlignVCenter, ls[i]);
    }
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip) {
            const QStringList ls = lines(width());
            const bool cut = !ls.isEmpty() && ls.last().contains(QChar(0x2026))
                             && !m_name.contains(QChar(0x2026));
            if (cut)
                QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), m_name, this);
            else
                e->ignore();
            return true;
        }
        return QWidget::event(e);
    }

private:
    static constexpr int kMaxLines = 3;
    QString m_name;
};

QVBoxLayout *dialogColumn(QWidget *dialog, QWidget *title, QWidget *body)
{
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title);
    column->addSpacing(16);
    column->addWidget(body);
    column->addSpacing(24);
    return column;
}

QHBoxLayout *actionRow(QPushButton *first, QPushButton *second)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

QWidget *dialogTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setFont(sized(parent, 20, QFont::DemiBold));
    title->setWordWrap(true);
    setTextColor(title, Qt::white);
    return title;
}

DialogOptions dialogOptions(const QColor &surface, int width)
{
    DialogOptions o;
    o.backgroundColor = surface;
    o.cornerRadius = 24;
    o.width = width;
    return o;
}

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
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(longPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        m_longPressFired = true;
        setDown(false); // the release that follows is no tap
        emit longPressed();
    });
}

QFont CategoryChip::labelFont() const
{
    return sized(this, 14, QFont::Medium);
}

QSize CategoryChip::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    return QSize(int(std::ceil(fm.horizontalAdvance(ElidedName::isolated(m_name)))) + 2 * paddingH,
                 int(std::ceil(fm.height())) + 2 * paddingV);
}

QSize CategoryChip::minimumSizeHint() const
{
    const QFontMetricsF fm(labelFont());
    return QSize(int(std::ceil(fm.horizontalAdvance(QChar(0x2026)))) + 2 * paddingH, sizeHint().height());
}

QString CategoryChip::shownText(bool *elided) const
{
    return ElidedName::elided(m_name, labelFont(), std::max(0, width() - 2 * paddingH), elided);
}

void CategoryChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal radius = box.height() / 2;
    QColor fill = m_current ? m_colors.accent : m_colors.surfaceLight;
    if (isDown())
        fill = fill.lighter(120);
    else if (underMouse())
        fill = fill.lighter(110);
    QPainterPath pill;
    pill.addRoundedRect(box, radius, radius);
    p.fillPath(pill, fill);
    const QColor text = m_current ? m_colors.eyeTextColor() : QColor(Qt::white);
    p.setFont(labelFont());
    p.setPen(text);
    p.drawText(box.adjusted(paddingH, 0, -paddingH, 0), Qt::AlignCenter, shownText());
    if (hasFocus())
        paintFocusRing(p, box, radius, m_current ? text : m_colors.accent);
}

void CategoryChip::mousePressEvent(QMouseEvent *event)
{
    m_longPressFired = false;
    m_pressPos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_longPressEnabled)
        m_longPress->start();
    QAbstractButton::mousePressEvent(event);
}

void CategoryChip::mouseMoveEvent(QMouseEvent *event)
{
    if (m_longPressFired) {
        event->accept();
        return;
    }
    if ((event->position().toPoint() - m_pressPos).manhattanLength() > kLongPressSlop)
        m_longPress->stop();
    QAbstractButton::mouseMoveEvent(event);
}

void CategoryChip::mouseReleaseEvent(QMouseEvent *event)
{
    m_longPress->stop();
    if (m_longPressFired) {
        m_longPressFired = false;
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CategoryChip::askRemoval()
{
    if (m_longPressEnabled)
        emit longPressed();
}

void CategoryChip::keyPressEvent(QKeyEvent *event)
{
    if (isActivationKey(event) || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Menu) {
        // A held key acts once.
        if (!event->isAutoRepeat()) {
            if (isActivationKey(event))
                click();
            else
                askRemoval();
        }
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

bool CategoryChip::event(QEvent *event)
{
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
    column->setContentsMargins(kSheetPadding, kSheetPadding, kSheetPadding, kSheetPadding + 8);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    m_title = new QLabel(this);
    m_title->setFont(sized(this, 20, QFont::DemiBold));
    setTextColor(m_title, Qt::white);
    m_addButton = new AddButton(colors.accent, this);
    header->addWidget(m_title, 1);
    header->addWidget(m_addButton);
    column->addLayout(header);
    column->addSpacing(6);

    m_hint = new QLabel(this);
    m_hint->setFont(sized(this, 11));
    m_hint->setWordWrap(true);
    setTextColor(m_hint, AppTheme::mutedWhite());
    column->addWidget(m_hint);
    column->addSpacing(20);

    m_wrap = new ChipWrap(this);
    column->addWidget(m_wrap);

    connect(m_addButton, &QAbstractButton::clicked, this, [this] {
        if (m_host)
            showAddDialog(*m_host, m_settings, m_colors);
    });
    connect(&m_settings, &Store::changed, this, &CategoryPickerSheet::onSettingsChanged);
    retranslate();
    onSettingsChanged();
}

bool CategoryPickerSheet::removalOffered() const
{
    return m_settings.allCategories().size() > 1;
}

void CategoryPickerSheet::focusCurrentChip()
{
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
    const int focusIndex = focused ? int(m_chips.indexOf(focused)) : -1;
    const QString focusId = focusIndex >= 0 ? focused->id() : QString();

    // The chip whose tap brought this change is still delivering its click.
    for (CategoryChip *old : std::as_const(m_chips)) {
        old->hide();
        old->deleteLater();
    }
    m_chips.clear();

    const S &s = S::of(this);
    const QStringList ids = m_settings.allCategories();
    const QString current = m_settings.currentCategory();
    const bool removable = ids.size() > 1;
    for (const QString &id : ids) {
        auto *chip = new CategoryChip(id, L10nHelper::categoryName(s, id), id == current, m_colors, m_wrap);
        chip->setLongPressEnabled(removable);
        connect(chip, &QAbstractButton::clicked, this, [this, id] { choose(id); });
        connect(chip, &CategoryChip::longPressed, this, [this, id] {
            if (m_host)
                confirmDelete(*m_host, m_settings, m_colors, id);
        });
        chip->show();
        m_chips.append(chip);
    }
    static_cast<ChipWrap *>(m_wrap)->setChips(m_chips);
    updateGeometry();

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
    m_settings.setCategory(id);
    // A fresh focus period of the chosen category, also when it was current.
    m_timer.setDuration(m_settings.focusDuration());
    if (m_host)
        m_host->close(this);
}

int CategoryPickerSheet::heightForWidth(int width) const
{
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
    if (event->type() == QEvent::LocaleChange) {
        retranslate();
        onSettingsChanged();
    }
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// Dialogs

DialogTextButton::DialogTextButton(const QColor &color, QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::Medium);
    setFont(f);
    setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; border-radius: 8px; padding: 10px 14px;"
                                 " background: transparent; }"
                                 "QPushButton:hover, QPushButton:focus { background: rgba(255,255,255,24); }"
                                 "QPushButton:pressed { background: rgba(255,255,255,40); }")
                      .arg(color.name(QColor::HexArgb)));
}

void DialogTextButton::keyPressEvent(QKeyEvent *event)
{
    if (isActivationKey(event)) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

RemoveCategoryDialog::RemoveCategoryDialog(const QString &id, QWidget *parent) : QWidget(parent)
{
    // The id as stored, not its localised name: this is what goes.
    m_title = new WrappedName(id, sized(this, 20, QFont::DemiBold), this);
    m_message = new QLabel(this);
    m_message->setFont(sized(this, 14));
    m_message->setWordWrap(true);
    setTextColor(m_message, AppTheme::mutedWhite());
    m_cancel = new DialogTextButton(AppTheme::mutedWhite(), this);
    m_remove = new DialogTextButton(kRemoveRed, this);
    const S &s = S::of(parent ? parent : this);
    m_message->setText(s.removeCategoryConfirm());
    m_cancel->setText(s.cancel());
    m_remove->setText(s.remove());
    dialogColumn(this, m_title, m_message)->addLayout(actionRow(m_cancel, m_remove));
    connect(m_cancel, &QPushButton::clicked, this, [this] { emit answered(false); });
    connect(m_remove, &QPushButton::clicked, this, [this] { emit answered(true); });
}

QString RemoveCategoryDialog::titleText() const
{
    return static_cast<WrappedName *>(m_title)->name();
}

AddCategoryDialog::AddCategoryDialog(const AppColors &colors, QWidget *parent) : QWidget(parent)
{
    const S &s = S::of(parent ? parent : this);
    m_entry = new QLineEdit(this);
    m_entry->setMaxLength(std::numeric_limits<int>::max()); // names have no length limit
    m_entry->setFont(sized(this, 16));
    m_entry->setPlaceholderText(s.categoryNameHint());
    QPalette pal = m_entry->palette();
    pal.setColor(QPalette::Text, Qt::white);
    pal.setColor(QPalette::PlaceholderText, AppTheme::mutedWhite());
    pal.setColor(QPalette::Highlight, colors.accent);
    pal.setColor(QPalette::HighlightedText, colors.eyeTextColor());
    m_entry->setPalette(pal);
    // Only the underline: white at half opacity, the accent while typing.
    m_entry->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none;"
                                          " border-bottom: 1px solid %1; padding: 8px 0; color: white; }"
                                          "QLineEdit:focus { border-bottom: 2px solid %2; padding-bottom: 7px; }")
                               .arg(AppTheme::mutedWhite().name(QColor::HexArgb), colors.accent.name()));
    m_entry->installEventFilter(this);

    m_cancel = new DialogTextButton(AppTheme::mutedWhite(), this);
    m_add = new DialogTextButton(colors.accent, this);
    m_cancel->setText(s.cancel());
    m_add->setText(s.add());
    dialogColumn(this, dialogTitle(s.newCategory(), this), m_entry)->addLayout(actionRow(m_cancel, m_add));
    connect(m_cancel, &QPushButton::clicked, this, &AddCategoryDialog::cancelled);
    connect(m_add, &QPushButton::clicked, this, [this] { emit submitted(m_entry->text()); });
}

bool AddCategoryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_entry && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isActivationKey(key)) {
            if (!key->isAutoRepeat())
                emit submitted(m_entry->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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
    options.maxHeightFraction = 1.0;
    OverlayLayer *layer = host.showSheet(sheet, options);
    sheet->focusCurrentChip();
    return layer;
}

OverlayLayer *confirmDelete(OverlayHost &host, SettingsProvider &settings, const AppColors &colors,
                            const QString &id)
{
    if (settings.allCategories().size() <= 1)
        return nullptr;
    // Built under the surface for its language; the host then takes it.
    auto *dialog = new RemoveCategoryDialog(id, host.surface());
    OverlayLayer *layer = host.showDialog(dialog, dialogOptions(colors.surface, RemoveCategoryDialog::kDialogWidth));
    dialog->cancelButton()->setFocus(Qt::PopupFocusReason);
    QPointer<SettingsProvider> store(&settings);
    QObject::connect(dialog, &RemoveCategoryDialog::answered, layer, [layer, store, id](bool remove) {
        layer->close();
        if (remove && store)
            store->removeCategory(id);
    });
    return layer;
}

OverlayLayer *showAddDialog(OverlayHost &host, SettingsProvider &settings, const AppColors &colors)
{
    auto *dialog = new AddCategoryDialog(colors, host.surface());
    OverlayLayer *layer = host.showDialog(dialog, dialogOptions(colors.surface, AddCategoryDialog::kDialogWidth));
    dialog->entry()->setFocus(Qt::PopupFocusReason);
    QPointer<SettingsProvider> store(&settings);
    QObject::connect(dialog, &AddCategoryDialog::submitted, layer, [layer, store](const QString &text) {
        const QString name = text.trimmed();
        if (!name.isEmpty() && store)
            store->addCategory(name);
        layer->close();
    });
    QObject::connect(dialog, &AddCategoryDialog::cancelled, layer, [layer] { layer->close(); });
    return layer;
}
