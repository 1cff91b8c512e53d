/*
 * Lays out the rating prompt as one column: logo, title, message, a filled rate button and two
 * flat text buttons. Each button emits answered() with its own Answer. retranslate() fills every
 * text, both at construction and on each locale change, so an open prompt relabels itself when the
 * language changes.
 */
#include "screens/rate_dialog.h"

#include "l10n/app_localizations.h"
#include "theme/filled_button.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A borderless, transparent button in muted white that turns white on hover; only the pixel size
// differs between uses.
QPushButton *textButton(int pixelSize, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setPixelSize(pixelSize);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px 12px; background: transparent; }"
                                    "QPushButton:hover { color: white; }")
                         .arg(AppTheme::mutedWhite().name(QColor::HexArgb)));
    return b;
}
} // namespace

RateDialog::RateDialog(const AppColors &colors, QWidget *parent) : QWidget(parent)
{
    m_logo = new QLabel(this);
    // The pixmap is scaled to 64 × devicePixelRatio device pixels, for example 128 at ratio 2. The
    // fixed 64 × 64 label with scaled contents then draws it at logical size.
    m_logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo.png"))
                          .scaled(64 * devicePixelRatio(), 64 * devicePixelRatio(), Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation));
    m_logo->setFixedSize(64, 64);
    m_logo->setScaledContents(true);

    m_title = new QLabel(this);
    QFont title = font();
    title.setPixelSize(20);
    title.setBold(true);
    m_title->setFont(title);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    // The colour comes from a style sheet rather than the palette, so it stays white under any
    // frame palette.
    m_title->setStyleSheet(QStringLiteral("color: white;"));

    m_message = new QLabel(this);
    QFont body = font();
    body.setPixelSize(14);
    m_message->setFont(body);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::mutedWhite().name(QColor::HexArgb)));

    m_rateNow = new FilledButton(QString(), this);
    m_rateNow->setShape(16, 14, 16);
    QFont button = font();
    button.setPixelSize(16);
    button.setWeight(QFont::DemiBold);
    m_rateNow->setFont(button);
    QPalette pal = m_rateNow->palette();
    pal.setColor(QPalette::Highlight, colors.accent);
    pal.setColor(QPalette::BrightText, colors.eyeTextColor());
    m_rateNow->setPalette(pal);

    m_later = textButton(14, this);
    m_never = textButton(12, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(m_title);
    column->addSpacing(8);
    column->addWidget(m_message);
    column->addSpacing(24);
    column->addWidget(m_rateNow);
    column->addSpacing(8);
    column->addWidget(m_later, 0, Qt::AlignHCenter);
    column->addWidget(m_never, 0, Qt::AlignHCenter);

    // Each button maps to one Answer; the dialog does not close itself.
    connect(m_rateNow, &QPushButton::clicked, this, [this] { emit answered(Answer::RateNow); });
    connect(m_later, &QPushButton::clicked, this, [this] { emit answered(Answer::Later); });
    connect(m_never, &QPushButton::clicked, this, [this] { emit answered(Answer::Never); });
    retranslate();
}

void RateDialog::retranslate()
{
    // The message is HTML-escaped before it goes into the div, so the translated text shows as
    // plain text inside the rich-text wrapper.
    const S &s = S::of(this);
    m_title->setText(s.rateTitle());
    // Line height 1.5 of the message.
    m_message->setText(QStringLiteral("<div style=\"line-height:150%;\">%1</div>").arg(s.rateMessage().toHtmlEscaped()));
    m_rateNow->setText(s.rateNow());
    m_later->setText(s.rateLater());
    m_never->setText(s.rateNever());
}

void RateDialog::changeEvent(QEvent *event)
{
    // Only a locale change relabels; every other change passes straight to QWidget.
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}
