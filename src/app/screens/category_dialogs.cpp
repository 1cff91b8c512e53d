// The dialogs of the category picker: removing a category and adding one.
#include "screens/category_dialogs.h"

#include "l10n/app_localizations.h"
#include "providers/settings_provider.h"
#include "screens/category_picker.h"
#include "widgets/sheet_style.h"
#include "widgets/text_fit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

using SheetStyle::setTextColor;

namespace {

const QColor kRemoveRed = QColor::fromRgba(0xFFFF5252);

// A name of any length in up to three lines, wrapped anywhere if need be and
// cut with "…" after that; the whole name as its tooltip when cut.
class WrappedName : public QWidget {
public:
    // The height-for-width policy lets the dialog's layout give the name as many lines as it wraps
    // into at the given width.
    WrappedName(const QString &name, const QFont &font, QWidget *parent) : QWidget(parent), m_name(name)
    {
        setFont(font);
        setTextColor(this, Qt::white);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QString name() const { return m_name; }
    // The lines as drawn at width, each reading in the name's own direction.
    QStringList lines(int width, bool *cut = nullptr) const
    {
        // The direction comes from the name's own characters, not from the UI, so a right-to-left
        // name wraps in its reading order inside a left-to-right dialog.
        const Qt::LayoutDirection dir = m_name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        // At most kMaxLines (3) lines. The optional cut flag tells whether the name had to be
        // shortened.
        QStringList out = TextFit::wrapLines(m_name, font(), width, kMaxLines, dir, cut);
        for (QString &line : out)
            line = TextFit::isolated(line);
        return out;
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // At least one line tall, so an empty name still takes one line. ceil rounds fractional
        // spacing up: two lines at 19.5 px give 39.
        return int(std::ceil(std::max<qsizetype>(1, lines(width).size()) * QFontMetricsF(font()).lineSpacing()));
    }
    // The preferred size assumes a 240 px width.
    QSize sizeHint() const override { return QSize(240, heightForWidth(240)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const qreal step = QFontMetricsF(font()).lineSpacing();
        // The lines are wrapped again at the current width on each paint, so their count matches
        // what heightForWidth gave the layout.
        const QStringList ls = lines(width());
        // Each line gets a band one lineSpacing tall and is vertically centred in it.
        for (int i = 0; i < ls.size(); ++i)
            p.drawText(QRectF(0, i * step, width(), step), Qt::AlignLeft | Qt::AlignVCenter, ls[i]);
    }
    bool event(QEvent *e) override
    {
        // The full name shows as a tooltip only when the lines were cut. Otherwise the event is
        // ignored, and returning true keeps QWidget from handling it.
        if (e->type() == QEvent::ToolTip) {
            bool cut = false;
            lines(width(), &cut);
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

// The shared column: title, 16 px, body, 24 px. Callers append their action row. Passing the
// dialog to QVBoxLayout installs the column as its layout.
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

// The stretch pushes both buttons to the trailing edge. Box layouts mirror this to the left in
// right-to-left layouts.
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
    title->setFont(SheetStyle::font(parent, 20, QFont::DemiBold));
    title->setWordWrap(true);
    setTextColor(title, Qt::white);
    return title;
}

// Both dialogs share the surface colour and 24 px corners; only the width comes from the caller.
DialogOptions dialogOptions(const QColor &surface, int width)
{
    DialogOptions o;
    o.backgroundColor = surface;
    o.cornerRadius = 24;
    o.width = width;
    return o;
}

} // namespace

DialogTextButton::DialogTextButton(const QColor &color, QWidget *parent) : QPushButton(parent)
{
    // StrongFocus lets Tab reach the button. The style sheet adds a translucent white wash on
    // hover, focus and press, and HexArgb keeps the text colour's alpha.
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
    // Keys clickOnReturn reports as handled never reach QPushButton; any other key gets normal
    // handling.
    if (!clickOnReturn(this, event))
        QPushButton::keyPressEvent(event);
}

RemoveCategoryDialog::RemoveCategoryDialog(const QString &id, QWidget *parent) : QWidget(parent)
{
    // The id as stored, not its localised name: this is what goes.
    m_title = new WrappedName(id, SheetStyle::font(this, 20, QFont::DemiBold), this);
    // The message sits under the title in a smaller, muted font and wraps at the dialog's width.
    m_message = new QLabel(this);
    m_message->setFont(SheetStyle::font(this, 14));
    m_message->setWordWrap(true);
    setTextColor(m_message, AppTheme::mutedWhite());
    m_cancel = new DialogTextButton(AppTheme::mutedWhite(), this);
    m_remove = new DialogTextButton(kRemoveRed, this);
    // Localised strings are looked up from the parent when one is given, otherwise from the dialog
    // itself.
    const S &s = S::of(parent ? parent : this);
    m_message->setText(s.removeCategoryConfirm());
    m_cancel->setText(s.cancel());
    m_remove->setText(s.remove());
    // The wrapped id, the message, then Cancel and Remove at the trailing edge.
    dialogColumn(this, m_title, m_message)->addLayout(actionRow(m_cancel, m_remove));
    // Each button answers with its choice. The caller closes the dialog and does the removal.
    connect(m_cancel, &QPushButton::clicked, this, [this] { emit answered(false); });
    connect(m_remove, &QPushButton::clicked, this, [this] { emit answered(true); });
}

QString RemoveCategoryDialog::titleText() const
{
    // m_title is only ever set in the constructor, to a WrappedName, so the cast holds.
    return static_cast<WrappedName *>(m_title)->name();
}

AddCategoryDialog::AddCategoryDialog(const AppColors &colors, QWidget *parent) : QWidget(parent)
{
    const S &s = S::of(parent ? parent : this);
    m_entry = new QLineEdit(this);
    m_entry->setMaxLength(std::numeric_limits<int>::max()); // names have no length limit
    m_entry->setFont(SheetStyle::font(this, 16));
    m_entry->setPlaceholderText(s.categoryNameHint());
    QPalette pal = m_entry->palette();
    pal.setColor(QPalette::Text, Qt::white);
    pal.setColor(QPalette::PlaceholderText, AppTheme::mutedWhite());
    // Selected text is drawn on the accent in the accent's text colour.
    pal.setColor(QPalette::Highlight, colors.accent);
    pal.setColor(QPalette::HighlightedText, colors.eyeTextColor());
    m_entry->setPalette(pal);
    // Only the underline: white at half opacity, the accent while typing.
    m_entry->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none;"
                                          " border-bottom: 1px solid %1; padding: 8px 0; color: white; }"
                                          "QLineEdit:focus { border-bottom: 2px solid %2; padding-bottom: 7px; }")
                               .arg(AppTheme::mutedWhite().name(QColor::HexArgb), colors.accent.name()));
    // The filter sees Return in the entry before QLineEdit does.
    m_entry->installEventFilter(this);

    m_cancel = new DialogTextButton(AppTheme::mutedWhite(), this);
    m_add = new DialogTextButton(colors.accent, this);
    m_cancel->setText(s.cancel());
    m_add->setText(s.add());
    dialogColumn(this, dialogTitle(s.newCategory(), this), m_entry)->addLayout(actionRow(m_cancel, m_add));
    connect(m_cancel, &QPushButton::clicked, this, &AddCategoryDialog::cancelled);
    // The raw text goes out; trimming and refusing empty names are left to the receiver.
    connect(m_add, &QPushButton::clicked, this, [this] { emit submitted(m_entry->text()); });
}

bool AddCategoryDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the entry are intercepted. Everything else takes the normal path.
    if (watched == m_entry && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // An auto-repeated Return is swallowed without submitting, so a held key submits once.
            // Returning true for both keeps QLineEdit from acting on the key.
            if (!key->isAutoRepeat())
                emit submitted(m_entry->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Opening

OverlayLayer *confirmDelete(OverlayHost &host, SettingsProvider &settings, const AppColors &colors,
                            const QString &id)
{
    // With one category left nothing may be removed, so no dialog opens and the result is nullptr.
    if (settings.allCategories().size() <= 1)
        return nullptr;
    // Built under the surface for its language; the host then takes it.
    auto *dialog = new RemoveCategoryDialog(id, host.surface());
    OverlayLayer *layer = host.showDialog(dialog, dialogOptions(colors.surface, RemoveCategoryDialog::kDialogWidth));
    // Focus starts on Cancel, so a Return right away cancels rather than removes.
    dialog->cancelButton()->setFocus(Qt::PopupFocusReason);
    // The QPointer lets an answer skip the removal if the settings provider was destroyed while
    // the dialog was open.
    QPointer<SettingsProvider> store(&settings);
    // The layer is the connection's context, so the handler is dropped if the layer goes first.
    // The id is captured by value.
    QObject::connect(dialog, &RemoveCategoryDialog::answered, layer, [layer, store, id](bool remove) {
        layer->close();
        // Either answer closes the layer; only Remove changes the settings.
        if (remove && store)
            store->removeCategory(id);
    });
    return layer;
}

OverlayLayer *showAddDialog(OverlayHost &host, SettingsProvider &settings, const AppColors &colors)
{
    auto *dialog = new AddCategoryDialog(colors, host.surface());
    OverlayLayer *layer = host.showDialog(dialog, dialogOptions(colors.surface, AddCategoryDialog::kDialogWidth));
    // Focus goes straight to the entry, so typing starts at once.
    dialog->entry()->setFocus(Qt::PopupFocusReason);
    QPointer<SettingsProvider> store(&settings);
    QObject::connect(dialog, &AddCategoryDialog::submitted, layer, [layer, store](const QString &text) {
        // Whitespace at either end is trimmed. A name that is blank after trimming is dropped, and
        // the dialog still closes.
        const QString name = text.trimmed();
        if (!name.isEmpty() && store)
            store->addCategory(name);
        layer->close();
    });
    // Cancel only closes; nothing is added.
    QObject::connect(dialog, &AddCategoryDialog::cancelled, layer, [layer] { layer->close(); });
    return layer;
}
