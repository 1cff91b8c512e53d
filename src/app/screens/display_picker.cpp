#include "screens/display_picker.h"

#include "l10n/app_localizations.h"
#include "screens/picker_widgets.h"
#include "widgets/accessible_roles.h"
#include "widgets/material_icon.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// One display: icon, title and its size below. A tap, Space, Return or
// Enter chooses it; the arrow keys move between the displays.
class DisplayRow : public TapRow {
public:
    DisplayRow(QString icon, QString title, QString subtitle, QColor accent, QWidget *parent)
        : TapRow(parent), m_icon(std::move(icon)), m_title(std::move(title)), m_subtitle(std::move(subtitle)),
          m_accent(std::move(accent))
    {
        setFixedHeight(64);
        setAccessibleName(m_title);
        setAccessibleDescription(m_subtitle);
    }
    QSize sizeHint() const override { return {320, 64}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintRowTint(p);
        // The icon gets a 56-pixel column at the leading edge, centred in the row's height.
        const QRect icon = mirrored(QRect(0, 0, 56, height()));
        MaterialIcon::paint(p, icon, m_icon, m_accent, 24);
        const QRect text = mirrored(QRect(56, 0, width() - 56, height()));
        // Leading edge: Qt mirrors a non-absolute left alignment in right-to-left.
        const Qt::Alignment side = Qt::AlignLeft;
        QFont f = font();
        f.setPixelSize(16);
        p.setFont(f);
        p.setPen(Qt::white);
        // The title is bottom-aligned in the upper half and the size is top-aligned two pixels
        // below the midline, so the two lines sit as a pair around the middle.
        p.drawText(text.adjusted(0, 10, 0, -height() / 2), side | Qt::AlignBottom, m_title);
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(AppTheme::mutedWhite());
        // "1920 × 1080" reads left to right in every language.
        const QString size = QChar(0x202A) + m_subtitle + QChar(0x202C);
        p.drawText(text.adjusted(0, height() / 2 + 2, 0, 0), side | Qt::AlignTop, size);
    }

private:
    QString m_icon, m_title, m_subtitle;
    QColor m_accent;
};
} // namespace

DisplayPicker::DisplayPicker(const QList<DisplayInfo> &displays, const AppColors &colors, QWidget *parent)
    : QWidget(parent)
{
    // Strings are looked up through the parent when one is given, else through this widget.
    const S &s = S::of(parent ? parent : this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    auto *title = new QLabel(s.selectDisplay(), this);
    QFont tf = title->font();
    tf.setPixelSize(20);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: white;"));
    column->addWidget(title);
    column->addSpacing(16);
    // Rows are matched on the first display's id, so the first entry is named primary; with no
    // displays primaryId stays empty and no rows are added.
    const QString primaryId = displays.isEmpty() ? QString() : displays.first().id;
    for (int i = 0; i < displays.size(); ++i) {
        const DisplayInfo &d = displays[i];
        const bool primary = d.id == primaryId;
        // Numbers follow list position, so the second display gets displayN(2) and the third gets
        // displayN(3).
        const QString name = primary ? s.primaryDisplay() : s.displayN(i + 1);
        m_titles << name;
        auto *row = new DisplayRow(primary ? QStringLiteral("monitor") : QStringLiteral("desktop_windows"), name,
                                   s.displayResolution(int(d.size.width()), int(d.size.height())), colors.accent, this);
        // i is captured by value, so each row emits its own index.
        connect(row, &QAbstractButton::clicked, this, [this, i] { emit chosen(i); });
        column->addWidget(row);
        m_rows << row;
    }
    column->addSpacing(10);
    AccessibleRoles::markList(this);
}

QStringList DisplayPicker::titles() const
{
    return m_titles;
}
