/*
 * Builds the panel outline and its blurred shadow for the overlay layers. roundedBox makes the
 * outline, rounded on every corner or only on the top two. softShadow fills that outline into an
 * alpha mask enlarged by the blur on every side, softens it with three horizontal and vertical
 * running-sum box passes, and tints the result with one colour.
 */
#include "widgets/overlay_paint.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace OverlayPaint {

QPainterPath roundedBox(const QRectF &rect, qreal radius, bool bottomCornersSquare)
{
    QPainterPath path;
    // The radius is clamped to half of the shorter side, so a 100x40 box with radius 30 uses 20.
    const qreal r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    if (!bottomCornersSquare) {
        path.addRoundedRect(rect, r, r);
        return path;
    }
    // The outline starts at the bottom-left corner, goes up, arcs from 180° to 90° at the top
    // left, runs along the top, arcs from 90° to 0° at the top right, and goes down. closeSubpath
    // draws the straight bottom edge.
    path.moveTo(rect.left(), rect.bottom());
    path.lineTo(rect.left(), rect.top() + r);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

namespace {

// One pass of a running-sum box blur over the alpha channel, along rows or columns.
void boxBlurPass(std::vector<float> &a, int w, int h, int radius, bool rows)
{
    // Each line is copied first, so the window sums read unblurred values while results are
    // written back.
    const int lines = rows ? h : w;
    const int len = rows ? w : h;
    std::vector<float> line(len);
    const float norm = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float & { return rows ? a[size_t(l) * w + i] : a[size_t(i) * w + l]; };
        for (int i = 0; i < len; ++i)
            line[i] = at(i);
        float sum = 0;
        // Positions outside the line count as zero, so coverage fades out toward the image edges.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < len) ? line[i] : 0.0f;
        for (int i = 0; i < len; ++i) {
            at(i) = sum * norm;
            const int out = i - radius;
            const int in = i + radius + 1;
            // The window slides one step by adding the value at i+radius+1 and dropping the one at
            // i-radius. With radius 1, every output is the mean of three neighbours.
            sum += (in < len ? line[in] : 0.0f) - (out >= 0 ? line[out] : 0.0f);
        }
    }
}

} // namespace

QImage softShadow(QSize box, qreal radius, bool bottomCornersSquare, QColor color, int blur)
{
    const int w = box.width() + 2 * blur;
    const int h = box.height() + 2 * blur;
    // An empty box gives a null image.
    if (box.isEmpty())
        return {};
    // Only coverage is needed here; the colour is applied at the end.
    QImage mask(w, h, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(roundedBox(QRectF(blur, blur, box.width(), box.height()), radius, bottomCornersSquare),
                   Qt::black);
    }
    std::vector<float> a(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            a[size_t(y) * w + x] = row[x] / 255.0f;
    }
    // Three box passes each way come close to a Gaussian.
    const int r = blur / 3;
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(a, w, h, r, true);
        boxBlurPass(a, w, h, r, false);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const float alpha = color.alphaF();
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Coverage is scaled by the colour's alpha. Coverage 0.5 with alpha 0.4 gives 0.2,
            // stored as 51 and then premultiplied.
            const float v = std::clamp(a[size_t(y) * w + x] * alpha, 0.0f, 1.0f);
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), int(v * 255 + 0.5f)));
        }
    }
    return out;
}

} // namespace OverlayPaint
