#include "theme/app_theme.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>
#include <climits>
#include <cmath>

namespace {

constexpr QRgb kTextPrimary = 0xFFFFFFFF;
constexpr QRgb kTextSecondary = 0x80FFFFFF;
constexpr QRgb kSuccess = 0xFF22C55E;
constexpr QRgb kWarning = 0xFFF59E0B;
constexpr QRgb kError = 0xFFEF4444;
constexpr QRgb kNearBlack = 0xFF1A1A1A;
constexpr QRgb kOnPrimary = 0xFF000000;

AppColors palette(QRgb background, QRgb surface, QRgb surfaceLight, QRgb accent, bool monochrome = false)
{
    const QColor a = QColor::fromRgba(accent);
    QColor glow = a;
    glow.setAlpha(0x4D);
    const QRgb success = monochrome ? kTextPrimary : kSuccess;
    const QRgb warning = monochrome ? kTextPrimary : kWarning;
    const QRgb error = monochrome ? kTextPrimary : kError;
    return AppColors{QColor::fromRgba(background), QColor::fromRgba(surface), QColor::fromRgba(surfaceLight),
                     QColor::fromRgba(kTextPrimary), QColor::fromRgba(kTextSecondary), a, glow,
                     QColor::fromRgba(success), QColor::fromRgba(warning), QColor::fromRgba(error)};
}

// In stored order; the row of a theme is its position.
const std::array<AppColors, kAppThemeTypeCount> &palettes()
{
    static const std::array<AppColors, kAppThemeTypeCount> rows = {
        palette(0xFF0A0A0F, 0xFF14141F, 0xFF1E1E2E, 0xFF6366F1), // midnight
        palette(0xFF0C1929, 0xFF132D4A, 0xFF1A3D5C, 0xFF0EA5E9), // ocean
        palette(0xFF0A1A0F, 0xFF0F2A17, 0xFF143A1F, 0xFF22C55E), // forest
        palette(0xFF1A0A0F, 0xFF2A1015, 0xFF3A151A, 0xFFF97316), // sunset
        palette(0xFF1A0A1F, 0xFF2A1035, 0xFF3A154A, 0xFFA855F7), // lavender
        palette(0xFF1A0A14, 0xFF2A1020, 0xFF3A152C, 0xFFF43F5E), // rose
        palette(0xFF1A1410, 0xFF2A201A, 0xFF3A2C24, 0xFFD97706), // coffee
        palette(0xFF0A1419, 0xFF102029, 0xFF162C39, 0xFF38BDF8), // arctic
        palette(0xFF0A0A14, 0xFF10101F, 0xFF16162A, 0xFF00FF88), // neon
        palette(0xFF140A0A, 0xFF1F1010, 0xFF2A1616, 0xFFDC2626), // cherry
        palette(0xFF000000, 0xFF1A1A1A, 0xFF2A2A2A, 0xFFFFFFFF, true), // blackWhite
    };
    return rows;
}

double linearise(int channel)
{
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The platform display font where it exists, else the nearest installed
// family that has a light face, else the first installed one.
QString displayFamily()
{
    static const QString family = [] {
        const QStringList candidates = {
            QStringLiteral(".SF Pro Display"), QStringLiteral("SF Pro Display"), QStringLiteral("Helvetica Neue"),
            QStringLiteral("Inter"),          QStringLiteral("Roboto"),         QStringLiteral("Noto Sans"),
            QStringLiteral("Cantarell"),      QStringLiteral("Ubuntu"),         QStringLiteral("DejaVu Sans"),
        };
        QString firstPresent;
        for (const QString &name : candidates) {
            if (!QFontDatabase::hasFamily(name))
                continue;
            if (firstPresent.isEmpty())
                firstPresent = name;
            for (const QString &style : QFontDatabase::styles(name)) {
                const int w = QFontDatabase::weight(name, style);
                if (w >= QFont::ExtraLight && w <= QFont::Light && !QFontDatabase::italic(name, style))
                    return name;
            }
        }
        return firstPresent.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : firstPresent;
    }();
    return family;
}

// The light face of the display family: the lightest upright face between
// extra light and light, so a family whose only thin face is extra light
// still shows light digits instead of falling back to regular.
int displayLightWeight()
{
    const QString family = displayFamily();
    int best = QFont::Light;
    int bestDistance = INT_MAX;
    for (const QString &style : QFontDatabase::styles(family)) {
        const int w = QFontDatabase::weight(family, style);
        if (w < QFont::ExtraLight || w > QFont::Light || QFontDatabase::italic(family, style))
            continue;
        if (QFont::Light - w < bestDistance) {
            bestDistance = QFont::Light - w;
            best = w;
        }
    }
    return best;
}

QString cssColor(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The accent with the foreground laid over it at a low opacity, as a pressed
// or hovered filled button shows it.
QColor overlay(const QColor &base, const QColor &fg, double amount)
{
    QColor c = lerpColor(base, fg, amount);
    c.setAlpha(base.alpha());
    return c;
}

} // namespace

std::optional<AppThemeType> appThemeTypeFromIndex(qint64 index)
{
    if (index < 0 || index >= kAppThemeTypeCount)
        return std::nullopt;
    return static_cast<AppThemeType>(index);
}

double relativeLuminance(const QColor &color)
{
    return 0.2126 * linearise(color.red()) + 0.7152 * linearise(color.green()) + 0.0722 * linearise(color.blue());
}

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

QColor AppColors::eyeTextColor() const
{
    return relativeLuminance(accent) > 0.5 ? QColor::fromRgba(kNearBlack) : QColor::fromRgba(kTextPrimary);
}

AppColors AppColors::lerp(const AppColors &a, const AppColors &b, double t)
{
    return AppColors{lerpColor(a.background, b.background, t),     lerpColor(a.surface, b.surface, t),
                     lerpColor(a.surfaceLight, b.surfaceLight, t), lerpColor(a.textPrimary, b.textPrimary, t),
                     lerpColor(a.textSecondary, b.textSecondary, t), lerpColor(a.accent, b.accent, t),
                     lerpColor(a.accentGlow, b.accentGlow, t),     lerpColor(a.success, b.success, t),
                     lerpColor(a.warning, b.warning, t),           lerpColor(a.error, b.error, t)};
}

QPalette AppThemeData::palette() const
{
    const AppColors &p = colors;
    const QColor white = QColor::fromRgba(kTextPrimary);
    QPalette pal;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Window, p.background);
        pal.setColor(g, QPalette::WindowText, p.textPrimary);
        pal.setColor(g, QPalette::Base, p.surfaceLight);
        pal.setColor(g, QPalette::AlternateBase, p.surface);
        pal.setColor(g, QPalette::Text, white);
        pal.setColor(g, QPalette::Button, p.surface);
        pal.setColor(g, QPalette::ButtonText, white);
        pal.setColor(g, QPalette::BrightText, white);
        pal.setColor(g, QPalette::Highlight, p.accent);
        pal.setColor(g, QPalette::HighlightedText, QColor::fromRgba(kOnPrimary));
        pal.setColor(g, QPalette::Link, p.accent);
        pal.setColor(g, QPalette::LinkVisited, p.accent);
        pal.setColor(g, QPalette::PlaceholderText, p.textSecondary);
        pal.setColor(g, QPalette::ToolTipBase, p.surface);
        pal.setColor(g, QPalette::ToolTipText, white);
        pal.setColor(g, QPalette::Light, p.surfaceLight);
        pal.setColor(g, QPalette::Midlight, p.surfaceLight);
        pal.setColor(g, QPalette::Mid, p.surface);
        pal.setColor(g, QPalette::Dark, p.background);
        pal.setColor(g, QPalette::Shadow, QColor::fromRgba(kOnPrimary));
    }
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, r, p.textSecondary);
    return pal;
}

QString AppThemeData::styleSheet() const
{
    const QColor bg = colors.accent;
    const QColor fg = filledButtonForeground;
    QColor disabledBg = colors.textPrimary;
    disabledBg.setAlpha(31);
    QColor disabledFg = colors.textPrimary;
    disabledFg.setAlpha(97);
    return QStringLiteral("QPushButton[%1=\"true\"] { background-color: %2; color: %3; border: none;"
                          " padding: %4px %5px; border-radius: %6px; }\n"
                          "QPushButton[%1=\"true\"]:hover { background-color: %7; }\n"
                          "QPushButton[%1=\"true\"]:pressed { background-color: %8; }\n"
                          "QPushButton[%1=\"true\"]:disabled { background-color: %9; color: %10; }\n")
        .arg(QLatin1String(AppTheme::kFilledProperty), cssColor(bg), cssColor(fg))
        .arg(AppTheme::kFilledButtonPaddingV)
        .arg(AppTheme::kFilledButtonPaddingH)
        .arg(AppTheme::kFilledButtonRadius)
        .arg(cssColor(overlay(bg, fg, 0.08)), cssColor(overlay(bg, fg, 0.12)), cssColor(disabledBg),
             cssColor(disabledFg));
}

AppThemeData AppThemeData::lerp(const AppThemeData &a, const AppThemeData &b, double t)
{
    AppThemeData mixed = t < 0.5 ? a : b;
    mixed.colors = AppColors::lerp(a.colors, b.colors, t);
    mixed.filledButtonForeground = lerpColor(a.filledButtonForeground, b.filledButtonForeground, t);
    return mixed;
}

namespace AppTheme {

const AppColors &getColors(AppThemeType theme)
{
    const int index = static_cast<int>(theme);
    if (index < 0 || index > 9)
        return palettes()[static_cast<int>(AppThemeType::blackWhite)];
    return palettes()[index];
}

AppThemeData getTheme(AppThemeType theme)
{
    const AppColors &p = getColors(theme);
    QFont display(displayFamily());
    display.setPixelSize(57);
    display.setWeight(QFont::Weight(displayLightWeight()));
    QFont body(displayFamily());
    body.setPixelSize(16);
    return AppThemeData{p, p.eyeTextColor(), display, body};
}

} // namespace AppTheme
