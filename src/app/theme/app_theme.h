#pragma once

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
