#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <optional>

// The eleven colour themes. The values are stored positions: never reorder.
enum class AppThemeType {
    midnight = 0,
    ocean = 1,
    forest = 2,
    sunset = 3,
    lavender = 4,
    rose = 5,
    coffee = 6,
    arctic = 7,
    neon = 8,
    cherry = 9,
    blackWhite = 10,
};

inline constexpr int kAppThemeTypeCount = 11;

// The theme stored at position index, or nullopt outside 0 to 10.
std::optional<AppThemeType> appThemeTypeFromIndex(qint64 index);

// The palette of one theme. All palettes are dark: light text on dark ground.
struct AppColors {
    QColor background;
    QColor surface;
    QColor surfaceLight;
    QColor textPrimary;
    QColor textSecondary;
    QColor accent;
    QColor accentGlow;
    QColor success;
    QColor warning;
    QColor error;

    // Text and icons drawn on the accent: near black on a bright accent
    // (relative luminance above 0.5), white otherwise.
    QColor eyeTextColor() const;

    // Each role moved the fraction t (0 to 1) of the way from a to b.
    static AppColors lerp(const AppColors &a, const AppColors &b, double t);

    bool operator==(const AppColors &) const = default;
};

// WCAG 2.0 relative luminance of a colour's red, green and blue (alpha ignored).
double relativeLuminance(const QColor &color);

// A colour moved the fraction t of the way from a to b, alpha included.
QColor lerpColor(const QColor &a, const QColor &b, double t);

// What the frame gives its widgets: the palette (which also carries the
// colours of filled buttons) and the two text styles that differ from the
// toolkit's defaults.
struct AppThemeData {
    AppColors colors;
    // Text on filled buttons: the palette's eyeTextColor, kept apart so a
    // change of theme can fade it like every other colour.
    QColor filledButtonForeground;
    QFont displayLarge;
    QFont bodyLarge;

    // Window: background; Base: surfaceLight; Button and AlternateBase:
    // surface; Highlight: accent with black text on it; BrightText: the text
    // of filled buttons; PlaceholderText and disabled text: textSecondary.
    QPalette palette() const;

    static AppThemeData lerp(const AppThemeData &a, const AppThemeData &b, double t);

    bool operator==(const AppThemeData &) const = default;
};

namespace AppTheme {

// The palette of a theme; positions above 9 (and any invalid one) give blackWhite.
const AppColors &getColors(AppThemeType theme);

// The frame's theme for a theme type.
AppThemeData getTheme(AppThemeType theme);

// White at half opacity: textSecondary in every palette, and the muted text
// and icons of the screens.
inline QColor mutedWhite() { return QColor::fromRgba(0x80FFFFFF); }

// Filled buttons, in logical pixels.
inline constexpr int kFilledButtonPaddingH = 50;
inline constexpr int kFilledButtonPaddingV = 16;
inline constexpr int kFilledButtonRadius = 50;

} // namespace AppTheme
