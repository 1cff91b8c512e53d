/*
 * Checks the theme module. It covers the colour table for each AppThemeType position, the fallback
 * for positions outside it, and the validation of stored positions. It also checks the eye text
 * colour chosen from WCAG relative luminance, the QPalette and fonts built by AppThemeData, a
 * FilledButton rendered on screen, and blending whole themes with lerp. Colours are compared as
 * upper-case #AARRGGBB strings, so alpha must match too.
 */
#include "theme/app_theme.h"
#include "theme/filled_button.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
QString hex(const QColor &c)
{
    // The HexArgb form, upper-cased, so alpha differences fail as clearly as colour ones.
    return c.name(QColor::HexArgb).toUpper();
}
} // namespace

class AppThemeTest : public QObject {
    Q_OBJECT

private slots:
    void palettesMatchTheTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("roles"); // background, surface, surfaceLight, accent
        const auto row = [](const char *name, int index, QStringList roles) {
            QTest::newRow(name) << index << roles;
        };
        row("midnight", 0, {"#FF0A0A0F", "#FF14141F", "#FF1E1E2E", "#FF6366F1"});
        row("ocean", 1, {"#FF0C1929", "#FF132D4A", "#FF1A3D5C", "#FF0EA5E9"});
        row("forest", 2, {"#FF0A1A0F", "#FF0F2A17", "#FF143A1F", "#FF22C55E"});
        row("sunset", 3, {"#FF1A0A0F", "#FF2A1015", "#FF3A151A", "#FFF97316"});
        row("lavender", 4, {"#FF1A0A1F", "#FF2A1035", "#FF3A154A", "#FFA855F7"});
        row("rose", 5, {"#FF1A0A14", "#FF2A1020", "#FF3A152C", "#FFF43F5E"});
        row("coffee", 6, {"#FF1A1410", "#FF2A201A", "#FF3A2C24", "#FFD97706"});
        row("arctic", 7, {"#FF0A1419", "#FF102029", "#FF162C39", "#FF38BDF8"});
        row("neon", 8, {"#FF0A0A14", "#FF10101F", "#FF16162A", "#FF00FF88"});
        row("cherry", 9, {"#FF140A0A", "#FF1F1010", "#FF2A1616", "#FFDC2626"});
        row("blackWhite", 10, {"#FF000000", "#FF1A1A1A", "#FF2A2A2A", "#FFFFFFFF"});
    }
    void palettesMatchTheTable()
    {
        QFETCH(int, index);
        QFETCH(QStringList, roles);
        const AppColors &p = AppTheme::getColors(static_cast<AppThemeType>(index));
        QCOMPARE(hex(p.background), roles[0]);
        QCOMPARE(hex(p.surface), roles[1]);
        QCOMPARE(hex(p.surfaceLight), roles[2]);
        QCOMPARE(hex(p.accent), roles[3]);
        // The glow is the accent with alpha 0x4D; mid(3) drops the leading "#FF".
        QCOMPARE(hex(p.accentGlow), "#4D" + roles[3].mid(3));
        QCOMPARE(hex(p.textPrimary), QStringLiteral("#FFFFFFFF"));
        QCOMPARE(hex(p.textSecondary), QStringLiteral("#80FFFFFF"));
        // Position 10 is blackWhite, whose status colours are all white.
        const bool mono = index == 10;
        QCOMPARE(hex(p.success), mono ? QStringLiteral("#FFFFFFFF") : QStringLiteral("#FF22C55E"));
        QCOMPARE(hex(p.warning), mono ? QStringLiteral("#FFFFFFFF") : QStringLiteral("#FFF59E0B"));
        QCOMPARE(hex(p.error), mono ? QStringLiteral("#FFFFFFFF") : QStringLiteral("#FFEF4444"));
    }

    void positionsOutsideTheTenColouredThemesGiveBlackWhite_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("10") << 10;
        QTest::newRow("11") << 11;
        QTest::newRow("42") << 42;
        // Both -1 and values past the last position are cast into the enum, and both must fall
        // back.
        QTest::newRow("-1") << -1;
    }
    void positionsOutsideTheTenColouredThemesGiveBlackWhite()
    {
        QFETCH(int, index);
        const AppColors &p = AppTheme::getColors(static_cast<AppThemeType>(index));
        QCOMPARE(hex(p.background), QStringLiteral("#FF000000"));
        QCOMPARE(hex(p.accent), QStringLiteral("#FFFFFFFF"));
    }

    void storedPositionsAreValidatedOnRead()
    {
        QCOMPARE(appThemeTypeFromIndex(0), std::optional(AppThemeType::midnight));
        QCOMPARE(appThemeTypeFromIndex(10), std::optional(AppThemeType::blackWhite));
        QCOMPARE(appThemeTypeFromIndex(11), std::nullopt);
        QCOMPARE(appThemeTypeFromIndex(-1), std::nullopt);
        // 2^32 must be rejected rather than cut down to 32 bits, where it would read as 0, the
        // midnight position.
        QCOMPARE(appThemeTypeFromIndex(qint64(1) << 32), std::nullopt);
    }

    void eyeTextFollowsTheAccentLuminance_data()
    {
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QString>("eyeText");
        const QString nearBlack = QStringLiteral("#FF1A1A1A");
        const QString white = QStringLiteral("#FFFFFFFF");
        // neon and blackWhite are the only table accents bright enough for dark text.
        for (int i = 0; i < kAppThemeTypeCount; ++i) {
            const auto theme = static_cast<AppThemeType>(i);
            const bool bright = theme == AppThemeType::neon || theme == AppThemeType::blackWhite;
            QTest::addRow("theme %d", i) << AppTheme::getColors(theme).accent << (bright ? nearBlack : white);
        }
        // Luminance 0.5029 and 0.4969: either side of the threshold.
        QTest::newRow("grey 188") << QColor(188, 188, 188) << nearBlack;
        QTest::newRow("grey 187") << QColor(187, 187, 187) << white;
        // Green weighs most, blue least.
        QTest::newRow("pure green") << QColor(0, 255, 0) << nearBlack;
        QTest::newRow("pure blue") << QColor(0, 0, 255) << white;
    }
    void eyeTextFollowsTheAccentLuminance()
    {
        QFETCH(QColor, accent);
        QFETCH(QString, eyeText);
        AppColors p = AppTheme::getColors(AppThemeType::midnight);
        p.accent = accent;
        QCOMPARE(hex(p.eyeTextColor()), eyeText);
    }

    void luminanceFollowsTheWcagFormula()
    {
        // arctic sits just under the threshold; a dark channel uses the linear segment.
        QVERIFY(qAbs(relativeLuminance(QColor(0x38, 0xBD, 0xF8)) - 0.44013) < 0.00001);
        // 10/255 is about 0.0392, below the 0.03928 cut, so the channel is divided by 12.92
        // instead of going through the power curve.
        QVERIFY(qAbs(relativeLuminance(QColor(10, 0, 0)) - 0.2126 * (10 / 255.0) / 12.92) < 1e-9);
        QCOMPARE(relativeLuminance(Qt::white), 1.0);
        QCOMPARE(relativeLuminance(Qt::black), 0.0);
    }

    void frameThemeCarriesThePalette()
    {
        const AppThemeData theme = AppTheme::getTheme(AppThemeType::ocean);
        const QPalette pal = theme.palette();
        QCOMPARE(hex(pal.color(QPalette::Window)), QStringLiteral("#FF0C1929"));
        QCOMPARE(hex(pal.color(QPalette::WindowText)), QStringLiteral("#FFFFFFFF"));
        QCOMPARE(hex(pal.color(QPalette::Highlight)), QStringLiteral("#FF0EA5E9"));
        // Selected text is black on the accent. BrightText takes the eye text colour: white for
        // ocean, near black for the bright neon accent.
        QCOMPARE(hex(pal.color(QPalette::HighlightedText)), QStringLiteral("#FF000000"));
        QCOMPARE(hex(pal.color(QPalette::PlaceholderText)), QStringLiteral("#80FFFFFF"));
        QCOMPARE(hex(pal.color(QPalette::Disabled, QPalette::Text)), QStringLiteral("#80FFFFFF"));
        QCOMPARE(hex(pal.color(QPalette::BrightText)), QStringLiteral("#FFFFFFFF"));
        QCOMPARE(hex(AppTheme::getTheme(AppThemeType::neon).palette().color(QPalette::BrightText)),
                 QStringLiteral("#FF1A1A1A"));
    }

    void textStylesUseOneLightDisplayFamily()
    {
        const AppThemeData theme = AppTheme::getTheme(AppThemeType::midnight);
        // Large display text is light or thinner, and body text shares its family.
        QVERIFY(theme.displayLarge.weight() <= QFont::Light);
        QCOMPARE(theme.displayLarge.pixelSize(), 57);
        QCOMPARE(theme.bodyLarge.family(), theme.displayLarge.family());
        QCOMPARE(theme.bodyLarge.pixelSize(), 16);
        // The family chosen is really installed, so the text is not drawn in a stand-in.
        QCOMPARE(QFontInfo(theme.displayLarge).family(), theme.displayLarge.family());
    }

    // Drawn for real: accent fill, eyeTextColor text, padding and round ends.
    void filledButtonIsAnAccentPill_data()
    {
        QTest::addColumn<int>("theme");
        QTest::newRow("neon: dark text") << int(AppThemeType::neon);
        QTest::newRow("rose: white text") << int(AppThemeType::rose);
    }
    void filledButtonIsAnAccentPill()
    {
        QFETCH(int, theme);
        const AppThemeData data = AppTheme::getTheme(static_cast<AppThemeType>(theme));
        QWidget host;
        host.setPalette(data.palette());
        host.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&host);
        auto *button = new FilledButton(QStringLiteral("START"), &host);
        auto *plain = new QPushButton(QStringLiteral("START"), &host);
        layout->addWidget(button);
        layout->addWidget(plain);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // The text is measured as the button draws it, with mnemonics. The button must exceed it
        // by the padding on each side and be wider than a plain push button.
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        QVERIFY(button->width() >= text.width() + 2 * AppTheme::kFilledButtonPaddingH);
        QVERIFY(button->height() >= text.height() + 2 * AppTheme::kFilledButtonPaddingV);
        QVERIFY(plain->sizeHint().width() < button->sizeHint().width());

        const QImage img = host.grab(button->geometry()).toImage();
        const QColor accent = data.colors.accent;
        // Padding area beside the text is pure accent; the corners are cut round
        // and show the frame's background.
        const QPoint padding(AppTheme::kFilledButtonPaddingH / 2, img.height() / 2);
        QCOMPARE(hex(img.pixelColor(padding)), hex(accent));
        QCOMPARE(hex(img.pixelColor(1, 1)), hex(data.colors.background));
        QCOMPARE(hex(img.pixelColor(img.width() - 2, img.height() - 2)), hex(data.colors.background));
        // The label is drawn in the eye text colour.
        bool eyeTextSeen = false;
        // Alpha is ignored here. One pixel exactly matching the foreground is enough to show the
        // label is drawn in that colour.
        for (int x = 0; x < img.width() && !eyeTextSeen; ++x)
            for (int y = 0; y < img.height() && !eyeTextSeen; ++y)
                eyeTextSeen = img.pixelColor(x, y).rgb() == data.filledButtonForeground.rgb();
        QVERIFY(eyeTextSeen);
    }

    void themesBlendColourByColour()
    {
        const AppThemeData a = AppTheme::getTheme(AppThemeType::blackWhite);
        const AppThemeData b = AppTheme::getTheme(AppThemeType::ocean);
        // The end weights must reproduce each theme exactly.
        QCOMPARE(AppThemeData::lerp(a, b, 0.0), a);
        QCOMPARE(AppThemeData::lerp(a, b, 1.0), b);
        const AppThemeData mid = AppThemeData::lerp(a, b, 0.5);
        // Halves round up. 0x19 / 2 is 12.5, giving 0x0D. For the accent, 0xFF and 0x0E average
        // 134.5, giving 0x87.
        QCOMPARE(mid.colors.background, QColor(0x06, 0x0D, 0x15)); // 0x00..0x0C, 0x00..0x19, 0x00..0x29
        QCOMPARE(mid.colors.accent, QColor(0x87, 0xD2, 0xF4));
        // Both glows carry alpha 0x4D, so the blend keeps it.
        QCOMPARE(mid.colors.accentGlow.alpha(), 0x4D);
        // The button text fades from near black to white rather than jumping.
        QCOMPARE(mid.filledButtonForeground, QColor(0x8D, 0x8D, 0x8D));
    }
};

QTEST_MAIN(AppThemeTest)
#include "test_app_theme.moc"
