/*
 * Defines the eleven palettes and derives from them the Qt palette, the fonts and the blended
 * themes the frame uses. Each palette is built once from four base colours plus shared text and
 * status colours, and getColors indexes the palettes by theme value. getTheme pairs a palette with
 * its accent's text colour and with display and body fonts, whose family and light weight are
 * chosen from the installed fonts. The lerp functions blend two themes channel by channel, so a
 * change of theme can be animated.
 */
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

// Every palette shares the text colours. The glow is the accent at a fixed reduced alpha, and
// monochrome sets success, warning and error to the primary text colour, so the black-and-white
// theme carries no hue.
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
    // Built on the first call and kept for the process. The row order must match AppThemeType's
    // values, because getColors indexes by them.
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
    // The sRGB to linear conversion: channel 0 gives 0 and channel 255 gives 1.0. Values at or
    // below the 0.03928 threshold use the straight division instead of the power curve.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The platform display font where it exists, else the nearest installed
// family that has a light face, else the first installed one.
QString displayFamily()
{
    // The lambda runs once; later calls return the cached family without querying the font
    // database again.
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
                // Only an upright face weighted from ExtraLight through Light qualifies a
                // candidate. A family with only regular and bold faces is remembered as the
                // fallback but passed over.
                if (w >= QFont::ExtraLight && w <= QFont::Light && !QFontDatabase::italic(name, style))
                    return name;
            }
        }
        // With no candidate installed, the family of the system's general font is used.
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
    // Light is returned when no face is in range. Distance is measured down from Light, so the
    // face nearest Light wins: faces at ExtraLight and Light give Light, and a family with only
    // ExtraLight gives ExtraLight. On a tie, the first style listed is kept.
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

} // namespace

std::optional<AppThemeType> appThemeTypeFromIndex(qint64 index)
{
    // The range is checked on the 64-bit value before the cast, so a huge stored number can't wrap
    // into a valid position.
    if (index < 0 || index >= kAppThemeTypeCount)
        return std::nullopt;
    return static_cast<AppThemeType>(index);
}

double relativeLuminance(const QColor &color)
{
    // Uses the Rec. 709 weights on linearised channels. A colour with every channel at 255 gives
    // 1.0.
    return 0.2126 * linearise(color.red()) + 0.7152 * linearise(color.green()) + 0.0722 * linearise(color.blue());
}

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    // Each channel is rounded after mixing: red 0 towards 255 at t 0.5 gives 127.5, which rounds
    // to 128.
    const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

QColor AppColors::eyeTextColor() const
{
    // For example, an accent with every channel at 255 has luminance 1.0, which is above 0.5, so
    // it gets near-black text.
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
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, p.background},
        {QPalette::WindowText, p.textPrimary},
        {QPalette::Base, p.surfaceLight},
        {QPalette::AlternateBase, p.surface},
        {QPalette::Text, white},
        {QPalette::Button, p.surface},
        {QPalette::ButtonText, white},
        {QPalette::BrightText, filledButtonForeground},
        {QPalette::Highlight, p.accent},
        {QPalette::HighlightedText, QColor::fromRgba(kOnPrimary)},
        {QPalette::Link, p.accent},
        {QPalette::LinkVisited, p.accent},
        {QPalette::PlaceholderText, p.textSecondary},
        {QPalette::ToolTipBase, p.surface},
        {QPalette::ToolTipText, white},
        {QPalette::Light, p.surfaceLight},
        {QPalette::Midlight, p.surfaceLight},
        {QPalette::Mid, p.surface},
        {QPalette::Dark, p.background},
        {QPalette::Shadow, QColor::fromRgba(kOnPrimary)},
    };
    QPalette pal;
    // The two-argument setColor fills every colour group. The loop below then overrides only the
    // Disabled group, so active and inactive text keep the colours set here.
    for (const auto &[role, color] : roles)
        pal.setColor(role, color); // all groups
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, r, p.textSecondary);
    return pal;
}

AppThemeData AppThemeData::lerp(const AppThemeData &a, const AppThemeData &b, double t)
{
    // Fonts can't be blended, so they switch from a's to b's at the halfway point, while the
    // colours and the filled-button foreground mix continuously.
    AppThemeData mixed = t < 0.5 ? a : b;
    mixed.colors = AppColors::lerp(a.colors, b.colors, t);
    mixed.filledButtonForeground = lerpColor(a.filledButtonForeground, b.filledButtonForeground, t);
    return mixed;
}

namespace AppTheme {

const AppColors &getColors(AppThemeType theme)
{
    const int index = static_cast<int>(theme);
    // Positions 0 to 9 read their own row; any other value, including blackWhite's 10, reads row
    // 10.
    if (index < 0 || index > 9)
        return palettes()[static_cast<int>(AppThemeType::blackWhite)];
    return palettes()[index];
}

AppThemeData getTheme(AppThemeType theme)
{
    const AppColors &p = getColors(theme);
    // The display font is 57 px at the light weight and the body font is 16 px at the default
    // weight. The family is cached, but the light weight is looked up again on every call.
    QFont display(displayFamily());
    display.setPixelSize(57);
    display.setWeight(QFont::Weight(displayLightWeight()));
    QFont body(displayFamily());
    body.setPixelSize(16);
    return AppThemeData{p, p.eyeTextColor(), display, body};
}

} // namespace AppTheme
