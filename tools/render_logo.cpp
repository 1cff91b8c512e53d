// Renders the application logo, "assets/logo.png": the mascot's head outline
// with its face, drawn by the same painters as the timer's dial.
//
//   render_logo <output.png> [side in pixels, default 256]

#include "widgets/borrit_face.h"
#include "widgets/borrit_ring.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {
const QColor kAccent = QColor::fromRgba(0xFF6366F1); // the midnight theme's accent
const QColor kHead = QColor::fromRgba(0xFF14141F);   // its surface

QImage renderLogo(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The dial is drawn a little smaller than the image, so the stroke and the
    // ears keep clear of the edges.
    const double dial = side * 0.98;
    p.translate((side - dial) / 2.0, (side - dial) / 2.0);
    const QPointF center(dial / 2.0, dial / 2.0);
    p.fillPath(BorritRingPainter::createBorritHeadPath(center, dial), kHead);
    BorritRingPainter(1.0, kAccent, dial).paint(&p, QSizeF(dial, dial));

    p.translate(0, 0.05 * dial); // the face box is centred in the dial
    paintBorritFace(&p, {QString(), QString(), dial, kAccent, Qt::white, kAccent, false, 1.0});
    p.end();
    return image;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_logo <output.png> [side]\n");
        return 2;
    }
    const int side = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 256;
    if (side < 16 || side > 4096) {
        std::fprintf(stderr, "render_logo: side must be 16 to 4096 pixels\n");
        return 2;
    }
    if (!renderLogo(side).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "render_logo: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
