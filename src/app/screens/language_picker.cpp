/*
 * Builds the two language choosers: the settings dialog of LanguageRow tiles and the first-launch
 * picker of FirstLaunchRow tiles with a confirm button. Both fill a PickerList with one row per
 * code of supportedLanguages(), in that order. Each row paints its flag, own name and English name
 * through LanguageText and paintTwoLines. The dialog's current row is fixed when it is built, and
 * a tap only emits chosen(). The first-launch picker keeps the selected code in m_selected, moves
 * it by tap or arrow keys, and emits confirmed() from the button, Return or Enter.
 */
#include "screens/language_picker.h"

#include "l10n/app_localizations.h"
#include "screens/timer_screen.h"
#include "theme/filled_button.h"
#include "widgets/material_icon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

QString systemLanguageCode()
{
    // The system's preferred UI languages come first in order, for example "sv-SE"; when that list
    // is empty the locale's own name, such as "sv_SE", stands in, and languageCodeOf reduces
    // either one to the language part.
    const QLocale system = QLocale::system();
    const QStringList preferred = system.uiLanguages();
    return languageCodeOf(preferred.isEmpty() ? system.name() : preferred.first());
}

namespace {

// Flag, then the own name above the English name, in the rows' rectangle
// given left to right; mirrored by the caller's direction.
struct LanguageText {
    // Flag emoji, the language's own name and its English name, all looked up by code.
    QString flag, name, english;
    static LanguageText of(const QString &code)
    {
        // Looked up afresh on each paint; nothing is cached.
        return {TimerScreen::getLanguageFlag(code), TimerScreen::getLanguageNativeName(code),
                TimerScreen::getLanguageEnglishName(code)};
    }
};

// Centres the two lines together vertically in area. If the metrics give heights 20 and 14, the
// total is 34, and in a 64 px row the top line starts 15 px down. Each line is elided to the
// area's width. The lower line is always drawn in mutedWhite.
void paintTwoLines(QPainter &p, const QRect &area, Qt::LayoutDirection dir, const QString &top, const QFont &topFont,
                   const QColor &topColor, const QString &bottom, const QFont &bottomFont)
{
    const QFontMetrics tm(topFont), bm(bottomFont);
    const int total = tm.height() + bm.height();
    const int y = area.top() + (area.height() - total) / 2;
    const QRect topRect(area.left(), y, area.width(), tm.height());
    const QRect bottomRect(area.left(), y + tm.height(), area.width(), bm.height());
    // AlignAbsolute keeps Left on the left even in a right-to-left widget, so dir alone picks the
    // leading side of the already mirrored area.
    const Qt::Alignment lead = (dir == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    p.setFont(topFont);
    p.setPen(topColor);
    p.drawText(topRect, lead | Qt::AlignVCenter, tm.elidedText(top, Qt::ElideRight, area.width()));
    p.setFont(bottomFont);
    p.setPen(AppTheme::mutedWhite());
    p.drawText(bottomRect, lead | Qt::AlignVCenter, bm.elidedText(bottom, Qt::ElideRight, area.width()));
}

} // namespace

// ---------------------------------------------------------------------------
// Settings dialog

LanguageRow::LanguageRow(const QString &code, bool current, const AppColors &colors, QWidget *parent)
    : TapRow(parent), m_code(code), m_current(current), m_colors(colors)
{
    // The checked state tracks the row in force. TapRow's empty nextCheckState keeps a click from
    // toggling it.
    setCheckable(true);
    setChecked(current);
}

void LanguageRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The tint goes down first, so the flag and text are drawn over it.
    paintRowTint(p);
    const LanguageText t = LanguageText::of(m_code);

    p.setFont(PickerStyle::emojiFont(22));
    p.setPen(Qt::white);
    // The flag column spans x 16 to 48 left to right and is moved to the far side in a
    // right-to-left layout.
    p.drawText(mirrored(QRect(16, 0, 32, height())), Qt::AlignCenter, t.flag);
    const int textStart = 16 + 32 + 16;
    // The text starts at 64. The current row reserves 48 px (16 padding + 24 icon + 8 gap) for its
    // check mark, other rows only 16. In a 280 px row the text gets 168 px or 200 px.
    const int checkRoom = m_current ? 16 + 24 + 8 : 16;
    paintTwoLines(p, mirrored(QRect(textStart, 0, width() - textStart - checkRoom, height())), layoutDirection(), t.name,
                  PickerStyle::font(this, 16, m_current ? QFont::Bold : QFont::Normal),
                  m_current ? m_colors.accent : QColor(Qt::white), t.english, PickerStyle::font(this, 11));
    // The check sits 16 px in from the trailing edge, centred vertically, and is mirrored with the
    // rest.
    if (m_current)
        MaterialIcon::paint(p, mirrored(QRect(width() - 16 - 24, (height() - 24) / 2, 24, 24)), QStringLiteral("check"),
                            m_colors.accent, 24);
}

LanguageDialog::LanguageDialog(const QString &currentCode, const AppColors &colors, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_title = PickerStyle::title(this, 20, QFont::DemiBold);
    m_title->setText(S::of(this).chooseLanguage());
    column->addWidget(m_title);
    // Spacing 0: the rows touch, unlike the 4 px gap of the first-launch list.
    auto *list = new PickerList(0, this);
    list->markAsChoiceList();
    // The list asks for 280 × 400 and never grows past it; a smaller window shrinks it and it
    // scrolls.
    list->setPreferredSize(QSize(280, 400));
    for (const QString &code : supportedLanguages()) {
        // Created without a parent; addRow inserts it into the list's page layout, which reparents
        // it.
        auto *row = new LanguageRow(code, code == currentCode, colors);
        row->setAccessibleName(TimerScreen::getLanguageNativeName(code));
        // The code is captured by value, so each row emits its own code. The click does not move
        // the check mark.
        connect(row, &QAbstractButton::clicked, this, [this, code] { emit chosen(code); });
        list->addRow(row);
        // m_rows keeps the order of supportedLanguages() for rows() and currentRow().
        m_rows.append(row);
    }
    column->addWidget(list);
}

LanguageRow *LanguageDialog::currentRow() const
{
    // Linear scan; null when currentCode matched no row.
    for (LanguageRow *row : m_rows)
        if (row->isCurrent())
            return row;
    return nullptr;
}

void LanguageDialog::changeEvent(QEvent *event)
{
    // Only the title is localised; the rows' names come from the code, not from S.
    if (event->type() == QEvent::LocaleChange)
        m_title->setText(S::of(this).chooseLanguage());
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// First-launch picker

FirstLaunchRow::FirstLaunchRow(const QString &code, const AppColors &colors, QWidget *parent)
    : QAbstractButton(parent), m_code(code), m_colors(colors)
{
    setFocusPolicy(Qt::NoFocus); // the picker moves the selection with the keys
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // 56 px high; with kRowPitch 60 the list's spacing is the remaining 4 px.
    setFixedHeight(56);
    setAccessibleName(TimerScreen::getLanguageNativeName(code));
    // Checkable for assistive technology. The empty nextCheckState keeps a tap from toggling it;
    // setSelected alone sets it.
    setCheckable(true);
}

void FirstLaunchRow::setSelected(bool selected)
{
    // select() calls this on every row, so only the rows whose state changes repaint.
    if (selected != m_selected) {
        m_selected = selected;
        setChecked(selected);
        update();
    }
}

void FirstLaunchRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half of the 1.5 px pen, so the outline stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    if (m_selected) {
        QColor fill = m_colors.accent;
        // The fill is the accent colour at 20 % opacity, under a full accent outline.
        fill.setAlphaF(0.2f);
        p.setPen(QPen(m_colors.accent, 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(box, 12, 12);
    }
    const LanguageText t = LanguageText::of(m_code);
    const QFont flagFont = PickerStyle::emojiFont(22);
    // The flag's width is measured, so the text starts 12 px after the flag's actual advance.
    const int flagW = QFontMetrics(flagFont).horizontalAdvance(t.flag);
    p.setFont(flagFont);
    p.setPen(Qt::white);
    p.drawText(QRect(16, 0, flagW, height()), Qt::AlignCenter, t.flag);
    const int textStart = 16 + flagW + 12;
    // The selected row reserves 44 px (16 + 20 icon + 8) for its check circle.
    const int checkRoom = m_selected ? 16 + 20 + 8 : 16;
    // Always left to right and unmirrored, matching the picker's forced direction.
    paintTwoLines(p, QRect(textStart, 0, width() - textStart - checkRoom, height()), Qt::LeftToRight, t.name,
                  PickerStyle::font(this, 15, QFont::DemiBold), m_selected ? m_colors.accent : QColor(Qt::white),
                  t.english, PickerStyle::font(this, 11));
    if (m_selected)
        MaterialIcon::paint(p, QRect(width() - 16 - 20, (height() - 20) / 2, 20, 20), QStringLiteral("check_circle"),
                            m_colors.accent, 20);
}

QString FirstLaunchLanguagePicker::preselectionFor(const QString &systemCode)
{
    const QString code = languageCodeOf(systemCode);
    // A system code whose language has no row falls back to "en".
    return supportedLanguages().contains(code) ? code : QStringLiteral("en");
}

FirstLaunchLanguagePicker::FirstLaunchLanguagePicker(const QString &preselected, const AppColors &colors,
                                                     QWidget *parent)
    : QWidget(parent)
{
    // The children inherit this, so every row lays out left to right.
    setLayoutDirection(Qt::LeftToRight);
    // The picker itself takes keyboard focus and handles the arrows, because its rows refuse
    // focus.
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(12);
    QLabel *name = PickerStyle::title(this, 22, QFont::Bold);
    name->setText(QStringLiteral("BorritTimer"));
    name->setWordWrap(false); // a wrapping label would size the list to all its rows
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    column->addSpacing(4);
    auto *question = new QLabel(QStringLiteral("Choose Your Language"), this);
    question->setFont(PickerStyle::font(this, 14));
    question->setAlignment(Qt::AlignCenter);
    // Read out, the dialog is named by its question rather than the program.
    setAccessibleName(question->text());
    PickerStyle::setTextColor(question, AppTheme::mutedWhite());
    column->addWidget(question);
    column->addSpacing(16);

    // A spacing of 60 − 56 = 4 makes each row plus its gap exactly kRowPitch, which the initial
    // offset relies on.
    m_list = new PickerList(kRowPitch - 56, this);
    m_list->markAsChoiceList();
    for (const QString &code : supportedLanguages()) {
        auto *row = new FirstLaunchRow(code, colors);
        // A tap only selects; confirming needs the button or Return.
        connect(row, &QAbstractButton::clicked, this, [this, code] { select(code); });
        m_list->addRow(row);
        m_rows.append(row);
    }
    // Stretch 1 gives the list all the height the fixed texts and the button leave.
    column->addWidget(m_list, 1);
    column->addSpacing(16);

    m_confirm = new FilledButton(QStringLiteral("✓"), this);
    m_confirm->setShape(0, 14, 16);
    m_confirm->setAutoDefault(true);
    m_confirm->setFont(PickerStyle::font(this, 20, QFont::Bold));
    QPalette pal = m_confirm->palette();
    pal.setColor(QPalette::Highlight, colors.accent);
    pal.setColor(QPalette::BrightText, colors.eyeTextColor());
    m_confirm->setPalette(pal);
    // The button's text is only a check mark, so it gets a spoken name.
    m_confirm->setAccessibleName(QStringLiteral("OK"));
    // Emits whatever m_selected holds at the moment of the click.
    connect(m_confirm, &QPushButton::clicked, this, [this] { emit confirmed(m_selected); });
    column->addWidget(m_confirm);

    // Passing through preselectionFor means any string lands on an existing row. The fourth
    // language, at index 3, gets an initial offset of 180.
    select(preselectionFor(preselected));
    // The preselected language is the first row in view.
    m_list->setInitialOffset(kRowPitch * int(supportedLanguages().indexOf(m_selected)));
}

QSize FirstLaunchLanguagePicker::sizeHint() const
{
    // As tall as the dialog allows: the list takes what the rest leaves.
    return {kWidth - 2 * 24, kMaxHeight - 2 * 24};
}

void FirstLaunchLanguagePicker::select(const QString &code)
{
    // A code with no row is stored anyway, and then every row is unselected.
    m_selected = code;
    for (FirstLaunchRow *row : std::as_const(m_rows))
        row->setSelected(row->code() == code);
}

void FirstLaunchLanguagePicker::moveSelection(int delta)
{
    const int last = int(m_rows.size()) - 1;
    // The index comes from supportedLanguages(), which has the same order as m_rows, and is
    // clamped to the ends. From index 2, PageUp gives −3 and lands on 0. An unknown m_selected has
    // index −1, so Down lands on 0.
    const int at = std::clamp(int(supportedLanguages().indexOf(m_selected)) + delta, 0, last);
    select(m_rows.at(at)->code());
    // Zero margins scroll only as far as needed to show the row.
    m_list->ensureWidgetVisible(m_rows.at(at), 0, 0);
}

void FirstLaunchLanguagePicker::keyPressEvent(QKeyEvent *event)
{
    // A held key acts once; the repeats are swallowed.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        moveSelection(-1);
        break;
    case Qt::Key_Down:
        moveSelection(1);
        break;
    case Qt::Key_PageUp:
        moveSelection(-5);
        break;
    case Qt::Key_PageDown:
        moveSelection(5);
        break;
    case Qt::Key_Home:
        // ± the row count always clamps to the first or last row.
        moveSelection(-int(m_rows.size()));
        break;
    case Qt::Key_End:
        moveSelection(int(m_rows.size()));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit confirmed(m_selected);
        break;
    default:
        // Keys not handled here go to the base class and are not accepted here.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
