/*
 * Holds the shared pieces of the pickers and the settings sheet. TapRow is a focusable button row
 * that paints a tint for hover, press and keyboard focus, handles Return and the arrow keys, and
 * scrolls itself into view in its nearest QScrollArea when focused. PickerList is a frameless
 * scroll area whose page holds rows in a column above a trailing stretch; it watches the page's
 * resizes to apply a deferred scroll offset. PickerStyle gives the fonts, title labels and fixed
 * text colours these widgets share.
 */
#include "screens/picker_widgets.h"

#include "widgets/accessible_roles.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

TapRow::TapRow(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Hover events make underMouse() changes repaint the tint.
    setAttribute(Qt::WA_Hover);
    // Rows take the width they are given, also beside a scroll bar.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

bool TapRow::showsKeyboardFocus() const
{
    // The window has WA_KeyboardFocusChange once focus has moved by the keyboard, so a row focused
    // by a tap shows no tint.
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QColor TapRow::stateTint() const
{
    // A press or keyboard focus gets a stronger white tint than plain hover.
    if (isDown() || showsKeyboardFocus())
        return QColor(255, 255, 255, 0x1F);
    if (underMouse())
        return QColor(255, 255, 255, 0x14);
    return Qt::transparent;
}

void TapRow::paintRowTint(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(stateTint());
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

QRect TapRow::mirrored(const QRect &ltr) const
{
    // visualRect flips the rectangle within the row in a right-to-left layout. In a 280 px row, x
    // 16 width 32 becomes x 232.
    return QStyle::visualRect(layoutDirection(), rect(), ltr);
}

void TapRow::keyPressEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        // click() emits clicked(); the empty nextCheckState leaves the checked state alone.
        click();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // A row focused without the keyboard shows nothing yet: the first
        // arrow reveals it rather than jumping past it.
        if (!window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            // Only the attribute is set and the row repainted; the following arrow press reaches
            // QAbstractButton and moves on.
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            update();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

void TapRow::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // Walks up to the nearest enclosing scroll area, however deeply the row is nested.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            scroll->ensureWidgetVisible(this, 0, 0);
            break;
        }
    // Repaints so the focus tint appears.
    update();
}

void TapRow::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    update();
}

PickerList::PickerList(int spacing, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, and the rows with it.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list takes no focus itself, so focus lands on the rows.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,60); border-radius: 3px; min-height: 32px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    m_page = new QWidget;
    m_page->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // The trailing stretch keeps the rows at the top; addRow inserts before it.
    column->addStretch(1);
    setWidget(m_page);
    m_page->setAutoFillBackground(false);
    // The filter sees the page's resizes, when the scroll range is updated.
    m_page->installEventFilter(this);
    // Once the user scrolls, the list stays where they put it.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_pendingOffset = -1; });
}

void PickerList::setInitialOffset(int offset)
{
    // Applied as the list gets its size: before that the range is too short.
    m_pendingOffset = offset;
}

int PickerList::offset() const
{
    return verticalScrollBar()->value();
}

void PickerList::setPreferredSize(const QSize &size)
{
    m_preferred = size;
    // The cap keeps the list from growing past the preferred size.
    setMaximumSize(size);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    updateGeometry();
}

QSize PickerList::sizeHint() const
{
    return m_preferred.isValid() ? m_preferred : QScrollArea::sizeHint();
}

QSize PickerList::minimumSizeHint() const
{
    // With a preferred size, the minimum is zero, so a small window can squeeze the list away
    // entirely.
    return m_preferred.isValid() ? QSize(0, 0) : QScrollArea::minimumSizeHint();
}

bool PickerList::eventFilter(QObject *watched, QEvent *event)
{
    // The scroll area sets its range on this resize first.
    const bool filtered = QScrollArea::eventFilter(watched, event);
    // The base filter ran first, so the scroll bar already has the new range.
    if (watched == m_page && event->type() == QEvent::Resize) {
        QWidget *focus = window()->focusWidget();
        if (m_pendingOffset >= 0) {
            verticalScrollBar()->setValue(m_pendingOffset);
            // setValue clamps to the range. With an offset of 180 and a maximum of 120 the value
            // is 120, the offset stays pending, and a later resize that lets 180 through clears
            // it.
            if (verticalScrollBar()->value() == m_pendingOffset)
                m_pendingOffset = -1;
        } else if (focus && m_page->isAncestorOf(focus)) {
            // A row focused before the list had its size comes into view.
            ensureWidgetVisible(focus, 0, 0);
        }
    }
    return filtered;
}

void PickerList::setPageMargins(const QMargins &margins)
{
    m_page->layout()->setContentsMargins(margins);
}

void PickerList::markAsChoiceList()
{
    AccessibleRoles::markList(m_page);
}

void PickerList::addRow(QWidget *row)
{
    // The page's layout is the QVBoxLayout made in the constructor.
    auto *column = static_cast<QVBoxLayout *>(m_page->layout());
    // count() − 1 is the position of the trailing stretch, so each new row goes just above it.
    column->insertWidget(column->count() - 1, row);
    m_rows.append(row);
}

namespace PickerStyle {

QFont font(const QWidget *w, int pixelSize, int weight)
{
    // Without a widget the application's default font is the base.
    QFont f = w ? w->font() : QFont();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QFont emojiFont(int pixelSize)
{
    QFont f;
    // The family is named, so flags draw in colour rather than in the fallback font's choice.
    f.setFamilies({QStringLiteral("Noto Color Emoji")});
    f.setPixelSize(pixelSize);
    return f;
}

QLabel *title(QWidget *parent, int pixelSize, int weight)
{
    auto *label = new QLabel(parent);
    label->setFont(font(parent, pixelSize, weight));
    label->setWordWrap(true);
    setTextColor(label, Qt::white);
    return label;
}

void setTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    // Both roles are set, since labels and text-based widgets read different ones.
    pal.setColor(QPalette::Text, color);
    w->setPalette(pal);
}

} // namespace PickerStyle
