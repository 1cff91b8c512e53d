/*
 * Builds the update notice: a scrim over the whole parent with a centred card holding an icon
 * badge, a title, a message and a button. The constructor asks the checker once. When its callback
 * reports an update, the banner takes the parent's rect, is raised, is announced to accessibility
 * and fades in. The slide controller's 0-to-1 value passes through an ease-out curve into the
 * opacity effect. An event filter on the parent keeps the geometry in step once the banner is
 * shown, resizeEvent centres the card, and paintEvent draws the scrim, a cached shadow and the
 * card.
 */
#include "widgets/update_banner.h"

#include "l10n/app_localizations.h"
#include "platform/update_checker.h"
#include "theme/filled_button.h"
#include "widgets/click_on_return.h"
#include "widgets/material_icon.h"
#include "widgets/overlay_paint.h"
#include "widgets/timing_curves.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kCardPadding = 28;
constexpr qreal kCardRadius = 20;
constexpr int kShadowBlur = 32;
constexpr int kShadowOffsetY = 8;
const QColor kScrim(0, 0, 0, 209);      // black at 82 %
const QColor kShadow(0, 0, 0, 102);     // black at 40 %

// The accent-tinted circle with the download icon.
class IconBadge : public QWidget {
public:
    // The circle fills the whole fixed 56 px box, and the icon is painted at 28 px, half of that.
    explicit IconBadge(QWidget *parent) : QWidget(parent) { setFixedSize(56, 56); }
    void setAccent(const QColor &accent)
    {
        m_accent = accent;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = m_accent;
        // The circle uses the accent at 15 % alpha, and the icon uses the full accent.
        tint.setAlphaF(0.15);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(rect());
        MaterialIcon::paint(p, rect(), QStringLiteral("system_update_alt"), m_accent, 28);
    }

private:
    QColor m_accent;
};

// The update button acts on Enter once reached with Tab; every other key,
// Space included, goes on to the screen, whose shortcuts keep working.
class UpdateButton : public FilledButton {
public:
    using FilledButton::FilledButton;

protected:
    // Whatever clickOnReturn does not take is ignored, so Qt passes it on to the parents. Releases
    // are always ignored too, so Space never reaches the button.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!clickOnReturn(this, event))
            event->ignore();
    }
    void keyReleaseEvent(QKeyEvent *event) override { event->ignore(); }
};

// Gives a centred, wrapping label with a pixel-sized font; its text colour goes through the
// palette's WindowText role.
QLabel *makeLabel(QWidget *parent, int pixelSize, int weight, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

} // namespace

UpdateBanner::UpdateBanner(const AppColors &colors, UpdateChecker *checker, QWidget *parent)
    : QWidget(parent), m_checker(checker)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    hide(); // nothing, and no input taken, until an update is found

    m_opacity = new QGraphicsOpacityEffect(this);
    // Starts fully transparent, so showing the widget alone draws nothing until the controller
    // runs.
    m_opacity->setOpacity(0.0);
    setGraphicsEffect(m_opacity);
    m_slideController = new QVariantAnimation(this);
    m_slideController->setStartValue(0.0);
    m_slideController->setEndValue(1.0);
    m_slideController->setDuration(kFadeMs);
    connect(m_slideController, &QVariantAnimation::valueChanged, this, [this] {
        const qreal t = fadeAnimation();
        m_opacity->setOpacity(t);
        // A fully opaque layer needs no off-screen pass.
        m_opacity->setEnabled(t < 1.0);
    });

    m_card = new QWidget(this);
    m_card->setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    column->setSpacing(0);
    m_badge = new IconBadge(m_card);
    column->addWidget(m_badge, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    m_title = makeLabel(m_card, 18, QFont::Bold, Qt::white);
    column->addWidget(m_title);
    column->addSpacing(8);
    m_message = makeLabel(m_card, 13, QFont::Normal, AppTheme::mutedWhite());
    m_message->setTextFormat(Qt::RichText);
    column->addWidget(m_message);
    column->addSpacing(24);
    // Created without text; retranslate fills it in below.
    m_button = new UpdateButton(QString(), m_card);
    m_button->setShape(0, 14, 12);
    m_button->setFocusPolicy(Qt::TabFocus);
    QFont bf = m_button->font();
    bf.setPixelSize(15);
    bf.setWeight(QFont::DemiBold);
    m_button->setFont(bf);
    column->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this, &UpdateBanner::openStore);

    setColors(colors);
    retranslate();
    // The parent must not be null: it is dereferenced here and its rect is used when the banner
    // shows. The filter lets eventFilter follow the parent's resizes.
    parent->installEventFilter(this);
    checkForUpdate();
}

void UpdateBanner::setColors(const AppColors &colors)
{
    // Repeated calls with an unchanged surface and accent skip the palette work and the repaint.
    if (colors.surface == m_colors.surface && colors.accent == m_colors.accent)
        return;
    m_colors = colors;
    // The cast holds because m_badge is only ever the IconBadge created in the constructor.
    static_cast<IconBadge *>(m_badge)->setAccent(colors.accent);
    QPalette pal = m_button->palette();
    pal.setColor(QPalette::Highlight, colors.accent);
    pal.setColor(QPalette::BrightText, colors.eyeTextColor());
    m_button->setPalette(pal);
    update();
}

qreal UpdateBanner::fadeAnimation() const
{
    // Control points (0, 0) and (0.58, 1) give the standard ease-out. Traced through the curve,
    // progress 0.5 maps to an opacity of about 0.68, so most of the fade happens early.
    static const QEasingCurve easeOut = cubicTimingCurve(0.0, 0.0, 0.58, 1.0);
    return easeOut.valueForProgress(m_slideController->currentValue().toReal());
}

void UpdateBanner::checkForUpdate()
{
    // With no checker the banner stays hidden and lets input through for the whole run.
    if (!m_checker)
        return;
    // Runs only while the banner exists; the checker drops it otherwise.
    m_checker->initialize(this, [this] {
        if (!m_checker->isUpdateAvailable())
            return;
        // m_showBanner gates eventFilter, so the banner tracks the parent's size only once it is
        // shown.
        m_showBanner = true;
        setGeometry(parentWidget()->rect());
        show();
        // Over the screen's controls; the overlay host puts its sheets,
        // dialogs and toasts back above it.
        raise();
        // An Alert event lets assistive technology announce the notice as it appears.
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        // The controller runs from 0 to 1 over kFadeMs; each value step updates the opacity
        // through the lambda set up in the constructor.
        m_slideController->start();
    });
}

void UpdateBanner::openStore()
{
    if (m_checker)
        m_checker->sendUserToStore();
}

void UpdateBanner::retranslate()
{
    const S &s = S::of(this);
    m_title->setText(s.updateAvailable());
    // The translated message is HTML-escaped before it goes into the rich-text div, so markup
    // characters show as text. line-height 150 % spaces the wrapped lines.
    m_message->setText(QStringLiteral("<div align=\"center\" style=\"line-height:150%\">%1</div>")
                           .arg(s.updateMessage().toHtmlEscaped()));
    m_button->setText(s.updateNow());
}

void UpdateBanner::resizeEvent(QResizeEvent *)
{
    // The card's height follows its fixed width through the wrapping labels; when the layout
    // reports no height for width, the size hint's height is used. For example, a window of
    // 800×600 with a card of 340×300 puts the card's corner at (230, 150).
    const int h = m_card->layout()->heightForWidth(kCardWidth);
    const QSize card(kCardWidth, h > 0 ? h : m_card->sizeHint().height());
    m_card->setGeometry(QRect(QPoint((width() - card.width()) / 2, (height() - card.height()) / 2), card));
}

void UpdateBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kScrim);
    const QRect card = m_card->geometry();
    // The blurred shadow is rebuilt only when the card's size changes, and reused on every other
    // paint.
    if (m_shadowFor != card.size()) {
        m_shadow = OverlayPaint::softShadow(card.size(), kCardRadius, false, kShadow, kShadowBlur);
        m_shadowFor = card.size();
    }
    // The image is placed kShadowBlur to the left of the card's corner and kShadowBlur minus
    // kShadowOffsetY above it, that is 32 px left and 24 px up.
    p.drawImage(card.topLeft() + QPoint(-kShadowBlur, kShadowOffsetY - kShadowBlur), m_shadow);
    p.setRenderHint(QPainter::Antialiasing);
    // The card's rounded box is filled with the surface colour; the child widgets paint on top of
    // it.
    p.fillPath(OverlayPaint::roundedBox(QRectF(card), kCardRadius, false), m_colors.surface);
}

// The dimmed layer takes every pointer event, so nothing under it reacts.
void UpdateBanner::mousePressEvent(QMouseEvent *event) { event->accept(); }
void UpdateBanner::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void UpdateBanner::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }
void UpdateBanner::wheelEvent(QWheelEvent *event) { event->accept(); }

void UpdateBanner::changeEvent(QEvent *event)
{
    // Texts are set again on a locale or language change; the base handler still runs for every
    // event.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool UpdateBanner::eventFilter(QObject *watched, QEvent *event)
{
    // Before the banner is shown, the parent's resizes are passed over. The base result is
    // returned, so the parent still gets every event.
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_showBanner)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
