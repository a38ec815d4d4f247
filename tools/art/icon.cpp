// The application icon, drawn once on a square and scaled to each size.
#include "icon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace icon {

namespace {

// Drawn once on a 256-unit square and scaled, so every size shows the same
// picture: a board of four tiles (a letter, a digit, a colour peg and a
// right-place mark) on a rounded slab.
void paintIcon(QPainter &p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 256-unit drawing square onto the image. For example, size 48 gives a factor of
    // 0.1875, so a 92-unit cell comes out 17.25 px wide.
    p.scale(size / 256.0, size / 256.0);

    const QRectF slab(12, 12, 232, 232);
    QLinearGradient board(slab.topLeft(), slab.bottomLeft());
    board.setColorAt(0.0, QColor("#3C6AA8"));
    board.setColorAt(1.0, QColor("#16305A"));
    QPainterPath body;
    body.addRoundedRect(slab, 44, 44);
    p.fillPath(body, board);
    p.strokePath(body, QPen(QColor("#0B1A33"), 4));

    // Places a 2×2 grid centred on 128: left = top = 128 − 92 − 8 = 28. Tiles then span 28–120 and
    // 136–228, leaving a 16-unit margin inside the 12–244 slab.
    const double cell = 92, gap = 16, left = 128 - cell - gap / 2, top = 128 - cell - gap / 2;
    auto tileRect = [&](int col, int row) {
        // Each step adds cell plus gap (108), so column 1 starts at 28 + 108 = 136.
        return QRectF(left + col * (cell + gap), top + row * (cell + gap), cell, cell);
    };
    auto tile = [&](const QRectF &r, const QColor &face, const QColor &edge) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, face);
        g.setColorAt(1.0, edge);
        QPainterPath path;
        path.addRoundedRect(r, 16, 16);
        p.fillPath(path, g);
        p.strokePath(path, QPen(QColor(0, 0, 0, 120), 3));
    };
    auto glyph = [&](const QRectF &r, const QString &text, const QColor &ink) {
        QFont f(QStringLiteral("DejaVu Sans"));
        // The size is in drawing units, so it is scaled with everything else: int(92 × 0.72) = 66
        // units, or about 12 px in the 48-px icon.
        f.setPixelSize(int(cell * 0.72));
        f.setBold(true);
        f.setHintingPreference(QFont::PreferNoHinting);
        QPainterPath path;
        // The outline is built at the origin on its baseline. Only its ink bounds, taken on the
        // next line, matter for placement.
        path.addText(0, 0, f, text);
        const QRectF b = path.boundingRect();
        p.save();
        // Moves the centre of the ink's bounding box onto the tile centre, so glyphs are centred
        // by their shape rather than by font metrics.
        p.translate(r.center() - b.center());
        p.fillPath(path, ink);
        // Undoes the translation so later tiles are placed in the plain scaled coordinates.
        p.restore();
    };

    const QRectF letter = tileRect(0, 0);
    tile(letter, QColor("#FFF9E8"), QColor("#EBCB82"));
    glyph(letter, QStringLiteral("Q"), QColor("#2A1D0C"));

    const QRectF digit = tileRect(1, 0);
    tile(digit, QColor("#F1F8FF"), QColor("#9CC4EA"));
    glyph(digit, QStringLiteral("4"), QColor("#0E2240"));

    const QRectF peg = tileRect(0, 1);
    tile(peg, QColor("#F3F4F6"), QColor("#C3C8CF"));
    // Offsetting the gradient centre 10 units up-left puts the light spot off-centre, and the
    // orange darkens towards the lower right of the 30-unit disc.
    QRadialGradient ball(peg.center() - QPointF(10, 10), 40);
    ball.setColorAt(0.0, QColor("#FFD27A"));
    ball.setColorAt(1.0, QColor("#D55E00"));
    p.setPen(QPen(QColor("#6B2F00"), 3));
    p.setBrush(ball);
    p.drawEllipse(peg.center(), 30, 30);

    const QRectF mark = tileRect(1, 1);
    tile(mark, QColor("#F3F4F6"), QColor("#C3C8CF"));
    QRadialGradient disc(mark.center() - QPointF(8, 8), 40);
    disc.setColorAt(0.0, QColor("#4A4A4A"));
    disc.setColorAt(1.0, QColor("#050505"));
    // The dark disc gets no outline; the pen is set again below for the white cross.
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(mark.center(), 32, 32);
    p.setPen(QPen(QColor("#FFFFFF"), 9, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = mark.center();
    // The two diagonals cross at the tile centre, each reaching 14 units out along both axes.
    p.drawLine(c + QPointF(-14, -14), c + QPointF(14, 14));
    p.drawLine(c + QPointF(-14, 14), c + QPointF(14, -14));
}

} // namespace

std::vector<pictures::Picture> appIcons()
{
    std::vector<pictures::Picture> icons;
    // Every size reuses the same 256-unit drawing.
    for (int size : {48, 128, 256}) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        // Transparent fill keeps the corners outside the rounded slab clear.
        img.fill(Qt::transparent);
        QPainter p(&img);
        paintIcon(p, size);
        // Ends painting before the image is copied into the list.
        p.end();
        // Gives names such as "quellar-word-48.png".
        icons.push_back({QStringLiteral("quellar-word-%1.png").arg(size), img});
    }
    return icons;
}

} // namespace icon
