// The game's pictures, painted with the toolkit: symbols, marks, tiles, buttons, headings, backgrounds.
#include "pictures.h"

#include <QFont>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace pictures {

namespace {

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QFont makeFont(const QString &family, int weight = QFont::Bold, bool italic = false)
{
    // Glyphs are taken as outlines at a large size and scaled into place, so
    // hinting would only distort them.
    QFont f(family);
    f.setPixelSize(100);
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QPainterPath textPath(const QString &text, const QFont &font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// Scales a text outline to fit `box` and centres it there; the ink's own
// bounds are used, so the result is centred optically rather than by metrics.
QPainterPath fitInto(const QPainterPath &path, const QRectF &box, bool alignLeft = false)
{
    const QRectF b = path.boundingRect();
    const double s = std::min(box.width() / b.width(), box.height() / b.height());
    const double x = alignLeft ? box.left() - b.left() * s
                               : box.center().x() - b.center().x() * s;
    QTransform t;
    t.translate(x, box.center().y() - b.center().y() * s);
    t.scale(s, s);
    return t.map(path);
}

// Emboss-style text: a pale copy a pixel lower, then the ink.
void embossedText(QPainter &p, const QPainterPath &path, const QBrush &ink,
                  const QColor &light, double drop = 1.0)
{
    p.fillPath(path.translated(0, drop), light);
    p.fillPath(path, ink);
}

// ---- tiles --------------------------------------------------------------

struct TileStyle {
    QColor top;
    QColor bottom;
    QColor edge;
    QColor ink;
};

const TileStyle kLetterStyle{QColor("#FFF9E8"), QColor("#EBCB82"), QColor("#7A5418"),
                             QColor("#2A1D0C")};
const TileStyle kDigitStyle{QColor("#F1F8FF"), QColor("#9CC4EA"), QColor("#24507F"),
                            QColor("#0E2240")};

void paintTileBody(QPainter &p, const QRectF &r, const TileStyle &s)
{
    QPainterPath body;
    body.addRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), 7, 7);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, s.top);
    fill.setColorAt(0.55, mix(s.top, s.bottom, 0.55));
    fill.setColorAt(1.0, s.bottom);
    p.fillPath(body, fill);

    // Glassy rim: bright along the top, fading out towards the bottom.
    QPainterPath inner;
    inner.addRoundedRect(r.adjusted(2.0, 2.0, -2.0, -2.0), 5.5, 5.5);
    QLinearGradient rim(r.topLeft(), r.bottomLeft());
    rim.setColorAt(0.0, QColor(255, 255, 255, 230));
    rim.setColorAt(0.6, QColor(255, 255, 255, 40));
    rim.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.strokePath(inner, QPen(QBrush(rim), 1.3));

    p.strokePath(body, QPen(s.edge, 1.2));
}

QImage symbolTile(const QString &symbol, const TileStyle &style)
{
    QImage img = canvas(40, 40);
    QPainter p(&img);
    prepare(p);
    paintTileBody(p, QRectF(0, 0, 40, 40), style);

    // Every symbol gets the same cap height so a row of tiles lines up; a
    // glyph too wide for the tile (W) is narrowed rather than shrunk.
    const QFont font = makeFont(QStringLiteral("DejaVu Sans"), QFont::Bold);
    const double capHeight = textPath(QStringLiteral("H"), font).boundingRect().height();
    const QPainterPath glyph = textPath(symbol, font);
    const QRectF b = glyph.boundingRect();
    const double scale = 25.0 / capHeight;
    const double scaleX = std::min(scale, 31.0 / b.width());
    QTransform t;
    t.translate(20.0 - b.center().x() * scaleX, 19.5 + capHeight * scale / 2.0);
    t.scale(scaleX, scale);
    embossedText(p, t.map(glyph), style.ink, QColor(255, 255, 255, 200));
    return img;
}

// ---- pegs ---------------------------------------------------------------

void paintPeg(QPainter &p, const QPointF &c, double r, const QColor &base)
{
    // The middle of the bead is left flat: that is where the colour is read,
    // and shading there would pull the seven colours towards each other.
    const bool dark = base.lightnessF() < 0.2;
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawEllipse(c, r, r);

    // Shade only the outer band, which is enough for the bead to look round.
    QRadialGradient edge(c, r);
    edge.setColorAt(0.0, QColor(0, 0, 0, 0));
    edge.setColorAt(0.62, QColor(0, 0, 0, 0));
    edge.setColorAt(1.0, dark ? QColor(255, 255, 255, 70) : QColor(0, 0, 0, 95));
    p.setBrush(edge);
    p.drawEllipse(c, r, r);

    // A black bead would vanish into a dark outline, so it gets a light rim.
    const QColor rim = dark ? QColor("#9AA2AC") : mix(base, Qt::black, 0.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rim, std::max(1.0, r / 14.0)));
    p.drawEllipse(c, r - 0.5, r - 0.5);

    // A small highlight up and to the left, clear of the middle.
    const QPointF hc = c + QPointF(-0.42 * r, -0.5 * r);
    QRadialGradient shine(hc, 0.34 * r);
    shine.setColorAt(0.0, QColor(255, 255, 255, 235));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(hc, 0.34 * r, 0.24 * r);
}

QImage pegTile(const QColor &colour)
{
    QImage img = canvas(40, 40);
    QPainter p(&img);
    prepare(p);
    paintPeg(p, QPointF(20, 20), 17.5, colour);
    return img;
}

// ---- picker backgrounds -------------------------------------------------

QImage pickerBackground(bool used)
{
    QImage img = canvas(48, 48);
    QPainter p(&img);
    prepare(p);
    const QRectF r(0.5, 0.5, 47, 47);

    QPainterPath body;
    body.addRoundedRect(r, 4, 4);
    QLinearGradient fill(0, 0, 0, 48);
    if (used) {
        fill.setColorAt(0.0, QColor("#4A505A"));
        fill.setColorAt(1.0, QColor("#23272E"));
    } else {
        fill.setColorAt(0.0, QColor("#F3F4F6"));
        fill.setColorAt(1.0, QColor("#C3C8CF"));
    }
    p.fillPath(body, fill);

    if (used) {
        // A dark, hatched band around the symbol, which a used tile shows
        // smaller: it tells used from free at a glance without relying on
        // colour, and it is dark where every symbol is light or coloured.
        p.save();
        p.setClipPath(body);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1.8));
        for (int k = -48; k < 96; k += 6)
            p.drawLine(QPointF(k, 48), QPointF(k + 48, 0));
        p.restore();
    }

    // Bevel: raised when free, sunken when used.
    const QColor hi = used ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 240);
    const QColor lo = used ? QColor(255, 255, 255, 80) : QColor(90, 98, 110, 170);
    p.setPen(QPen(hi, 1.5));
    p.drawLine(QPointF(2.5, 2.0), QPointF(45.5, 2.0));
    p.drawLine(QPointF(2.0, 2.5), QPointF(2.0, 45.5));
    p.setPen(QPen(lo, 1.5));
    p.drawLine(QPointF(2.5, 46.0), QPointF(45.5, 46.0));
    p.drawLine(QPointF(46.0, 2.5), QPointF(46.0, 45.5));

    p.strokePath(body, QPen(used ? QColor("#14171C") : QColor("#7C838D"), 1.0));
    return img;
}

// ---- score marks --------------------------------------------------------

// The two marks differ in every way a glance can pick up: a dark filled disc
// with a tick against a light, open ring, so neither colour nor shape alone
// has to carry the difference, and neither looks like a close or error sign.
QImage rightPlaceMark()
{
    QImage img = canvas(24, 24);
    QPainter p(&img);
    prepare(p);
    const QPointF c(12, 12);
    QRadialGradient disc(c + QPointF(-3, -4), 15);
    disc.setColorAt(0.0, QColor("#2E7D4F"));
    disc.setColorAt(1.0, QColor("#0B3B22"));
    p.setBrush(disc);
    p.setPen(QPen(QColor("#06220F"), 1.0));
    p.drawEllipse(c, 11.0, 11.0);

    QPainterPath tick;
    tick.moveTo(6.6, 12.4);
    tick.lineTo(10.3, 16.0);
    tick.lineTo(17.4, 7.8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return img;
}

QImage wrongPlaceMark()
{
    QImage img = canvas(24, 24);
    QPainter p(&img);
    prepare(p);
    const QPointF c(12, 12);
    // A thin dark line on both sides keeps the pale ring visible on any
    // light background; the middle stays open.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor("#8A6410"), 6.4));
    p.drawEllipse(c, 8.2, 8.2);
    QLinearGradient ring(0, 1, 0, 23);
    ring.setColorAt(0.0, QColor("#FFFBE6"));
    ring.setColorAt(1.0, QColor("#FFD866"));
    p.setPen(QPen(QBrush(ring), 4.4));
    p.drawEllipse(c, 8.2, 8.2);
    return img;
}

QImage noneMark()
{
    QImage img = canvas(32, 24);
    QPainter p(&img);
    prepare(p);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(0.5, 2.5, 31, 19), 6.5, 6.5);
    QLinearGradient fill(0, 2, 0, 22);
    fill.setColorAt(0.0, QColor("#FFFFFF"));
    fill.setColorAt(1.0, QColor("#DADADA"));
    p.fillPath(pill, fill);
    p.strokePath(pill, QPen(QColor("#6E6E6E"), 1.0));

    const QPainterPath word = fitInto(
        textPath(QStringLiteral("none"), makeFont(QStringLiteral("DejaVu Sans Condensed"))),
        QRectF(2.5, 6.5, 27, 11));
    p.fillPath(word, QColor("#1E1E1E"));
    return img;
}

// ---- headings and banners -----------------------------------------------

QImage heading(const QString &text)
{
    QImage img = canvas(80, 24);
    QPainter p(&img);
    prepare(p);
    const QPainterPath word = fitInto(
        textPath(text, makeFont(QStringLiteral("DejaVu Sans"))), QRectF(4, 3, 72, 14));
    QLinearGradient ink(0, 3, 0, 17);
    ink.setColorAt(0.0, QColor("#2F5A97"));
    ink.setColorAt(1.0, QColor("#132A4E"));
    embossedText(p, word, ink, QColor(255, 255, 255, 220));

    // A rule under the word that fades out at both ends.
    QLinearGradient rule(4, 0, 76, 0);
    rule.setColorAt(0.0, QColor(30, 60, 110, 0));
    rule.setColorAt(0.5, QColor(30, 60, 110, 200));
    rule.setColorAt(1.0, QColor(30, 60, 110, 0));
    p.fillRect(QRectF(4, 20, 72, 1.5), rule);
    return img;
}

QImage answerBanner()
{
    QImage img = canvas(148, 32);
    QPainter p(&img);
    prepare(p);

    QPainterPath arrow;
    arrow.moveTo(1.0, 16.0);
    arrow.lineTo(19.0, 1.5);
    arrow.lineTo(19.0, 6.5);
    arrow.lineTo(141.0, 6.5);
    arrow.quadTo(146.5, 6.5, 146.5, 12.0);
    arrow.lineTo(146.5, 20.0);
    arrow.quadTo(146.5, 25.5, 141.0, 25.5);
    arrow.lineTo(19.0, 25.5);
    arrow.lineTo(19.0, 30.5);
    arrow.closeSubpath();

    QLinearGradient fill(0, 1, 0, 31);
    fill.setColorAt(0.0, QColor("#FFE68A"));
    fill.setColorAt(0.5, QColor("#F7C340"));
    fill.setColorAt(1.0, QColor("#D98E12"));
    p.fillPath(arrow, fill);
    p.save();
    p.setClipRect(QRectF(0, 0, 148, 14));
    p.fillPath(arrow, QColor(255, 255, 255, 60));
    p.restore();
    p.strokePath(arrow, QPen(QColor("#7A4A00"), 1.2, Qt::SolidLine, Qt::RoundCap,
                             Qt::RoundJoin));

    const QPainterPath words = fitInto(
        textPath(QStringLiteral("The Answer"), makeFont(QStringLiteral("DejaVu Sans"))),
        QRectF(28, 10.5, 110, 11.5));
    embossedText(p, words, QColor("#3A2200"), QColor(255, 250, 220, 200));
    return img;
}

QImage statsPanel()
{
    QImage img = canvas(220, 108);
    QPainter p(&img);
    prepare(p);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(0.5, 0.5, 219, 107), 10, 10);
    QLinearGradient fill(0, 0, 0, 108);
    fill.setColorAt(0.0, QColor("#FDFEFF"));
    fill.setColorAt(1.0, QColor("#E3EAF3"));
    p.fillPath(panel, fill);

    QPainterPath inner;
    inner.addRoundedRect(QRectF(2, 2, 216, 104), 8.5, 8.5);
    p.strokePath(inner, QPen(QColor(255, 255, 255, 200), 1.2));
    p.strokePath(panel, QPen(QColor("#9FB0C6"), 1.0));
    return img;
}

// The caption is drawn over these by the game; the last 5 px right and
// bottom are cut off when pressed, so only the shadow lives there.
QImage pushButton(const QColor &top, const QColor &bottom, const QColor &edge)
{
    QImage img = canvas(150, 30);
    QPainter p(&img);
    prepare(p);
    const QRectF face(0.5, 0.5, 144, 24);

    for (int i = 4; i >= 1; --i) {
        QPainterPath shadow;
        shadow.addRoundedRect(face.translated(2.0 + 0.6 * i, 2.0 + 0.6 * i), 7, 7);
        p.fillPath(shadow, QColor(0, 0, 0, 28));
    }

    QPainterPath body;
    body.addRoundedRect(face, 7, 7);
    QLinearGradient fill(0, 0, 0, 25);
    fill.setColorAt(0.0, mix(top, Qt::white, 0.15));
    fill.setColorAt(0.5, top);
    fill.setColorAt(0.51, mix(top, bottom, 0.5));
    fill.setColorAt(1.0, bottom);
    p.fillPath(body, fill);

    // Gloss over the upper half.
    QPainterPath gloss;
    gloss.addRoundedRect(QRectF(2.5, 2.0, 140, 11), 5, 5);
    QLinearGradient glossFill(0, 2, 0, 13);
    glossFill.setColorAt(0.0, QColor(255, 255, 255, 120));
    glossFill.setColorAt(1.0, QColor(255, 255, 255, 20));
    p.fillPath(gloss, glossFill);

    p.strokePath(body, QPen(edge, 1.0));
    return img;
}

void drawSparkle(QPainter &p, const QPointF &c, double r, const QColor &colour)
{
    QPainterPath star;
    star.moveTo(c + QPointF(0, -r));
    star.quadTo(c, c + QPointF(r, 0));
    star.quadTo(c, c + QPointF(0, r));
    star.quadTo(c, c + QPointF(-r, 0));
    star.quadTo(c, c + QPointF(0, -r));
    p.fillPath(star, colour);
}

QLinearGradient goldInk(double top, double bottom)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, QColor("#FFF6C2"));
    g.setColorAt(0.45, QColor("#FFCC3D"));
    g.setColorAt(1.0, QColor("#D8730C"));
    return g;
}

// The about window lays the maker's web link over the bottom of the banner
// (from y = 81 to 101): that band is kept light and free of drawing so the
// blue link reads.
QImage aboutBanner()
{
    QImage img = canvas(337, 107);
    QPainter p(&img);
    prepare(p);

    QPainterPath panel;
    panel.addRoundedRect(QRectF(0.5, 0.5, 336, 106), 12, 12);
    QLinearGradient bg(0, 0, 337, 107);
    bg.setColorAt(0.0, QColor("#1B2A5E"));
    bg.setColorAt(1.0, QColor("#3E1D5E"));
    p.fillPath(panel, bg);
    p.save();
    p.setClipPath(panel);
    p.fillRect(QRectF(0, 78, 337, 29), QColor("#F6F1E3"));
    p.fillRect(QRectF(0, 77, 337, 1.2), QColor("#C9A24A"));
    const QPointF sparkles[] = {{300, 12}, {318, 26}, {282, 20}, {324, 58}, {8, 62}};
    const double sizes[] = {5, 3, 2.5, 3, 2};
    for (int i = 0; i < 5; ++i)
        drawSparkle(p, sparkles[i], sizes[i], QColor(255, 240, 200, 190));
    p.restore();
    p.strokePath(panel, QPen(QColor("#C9A24A"), 1.4));

    const QPainterPath maker = fitInto(
        textPath(QStringLiteral("Vyxel"), makeFont(QStringLiteral("DejaVu Serif"), QFont::Bold, true)),
        QRectF(18, 4, 120, 28), true);
    p.fillPath(maker.translated(1.2, 1.5), QColor(0, 0, 0, 140));
    p.fillPath(maker, goldInk(4, 32));

    const std::vector<QColor> pegs = pegColours();
    const int shown[] = {0, 2, 3, 4};
    for (int i = 0; i < 4; ++i)
        paintPeg(p, QPointF(188 + 22 * i, 18), 7.0, pegs[shown[i]]);

    QLinearGradient rule(16, 0, 321, 0);
    rule.setColorAt(0.0, QColor(230, 190, 90, 230));
    rule.setColorAt(1.0, QColor(230, 190, 90, 0));
    p.fillRect(QRectF(16, 36, 305, 1.5), rule);

    const QPainterPath title = fitInto(
        textPath(QStringLiteral("Quellar Word"), makeFont(QStringLiteral("DejaVu Sans"))),
        QRectF(16, 41, 305, 32));
    QLinearGradient ink(0, 41, 0, 73);
    ink.setColorAt(0.0, QColor("#FFFFFF"));
    ink.setColorAt(1.0, QColor("#A9CBFF"));
    p.fillPath(title.translated(1.5, 2.0), QColor(0, 0, 0, 150));
    p.fillPath(title, ink);
    return img;
}

QImage splashTitle()
{
    QImage img = canvas(360, 100);
    QPainter p(&img);
    prepare(p);

    const QPainterPath title = fitInto(
        textPath(QStringLiteral("Quellar Word"), makeFont(QStringLiteral("DejaVu Serif"))),
        QRectF(8, 6, 344, 58));
    // Warm glow first, so the letters seem lit against the black splash.
    for (int w = 9; w >= 3; w -= 2)
        p.strokePath(title, QPen(QColor(255, 150, 30, 26), w, Qt::SolidLine, Qt::RoundCap,
                                 Qt::RoundJoin));
    const QRectF b = title.boundingRect();
    p.fillPath(title, goldInk(b.top(), b.bottom()));
    p.strokePath(title, QPen(QColor("#6A3300"), 0.8));

    // Four pegs between fading gold rules, as on a board row.
    const std::vector<QColor> pegs = pegColours();
    const int shown[] = {0, 2, 3, 4};
    const double y = 84, step = 26, first = 180 - 1.5 * step;
    for (int i = 0; i < 4; ++i)
        paintPeg(p, QPointF(first + step * i, y), 9.0, pegs[shown[i]]);
    QLinearGradient left(20, 0, first - 16, 0);
    left.setColorAt(0.0, QColor(255, 200, 80, 0));
    left.setColorAt(1.0, QColor(255, 200, 80, 220));
    p.fillRect(QRectF(20, y - 0.75, first - 16 - 20, 1.5), left);
    QLinearGradient right(first + 3 * step + 16, 0, 340, 0);
    right.setColorAt(0.0, QColor(255, 200, 80, 220));
    right.setColorAt(1.0, QColor(255, 200, 80, 0));
    p.fillRect(QRectF(first + 3 * step + 16, y - 0.75, 340 - (first + 3 * step + 16), 1.5), right);
    return img;
}

QString letterFileName(QChar letter)
{
    // These three names carry a suffix in the game's resource set.
    if (letter == QLatin1Char('A') || letter == QLatin1Char('B') || letter == QLatin1Char('W'))
        return QString(letter) + QStringLiteral("3.png");
    return QString(letter) + QStringLiteral(".png");
}

} // namespace

std::vector<QColor> pegColours()
{
    // Seven colours a player can name aloud, chosen to stay apart for normal
    // vision and under simulated protanopia, deuteranopia and tritanopia:
    // lightness does most of that work, so they also step apart in greyscale.
    return {
        QColor("#A6040E"), // red
        QColor("#E37804"), // orange
        QColor("#FFEA13"), // yellow
        QColor("#5DCF96"), // green
        QColor("#4177F8"), // blue
        QColor("#4C0C7E"), // purple
        QColor("#10130D"), // black
    };
}

std::vector<Picture> allPictures()
{
    std::vector<Picture> out;
    for (char c = 'A'; c <= 'Z'; ++c)
        out.push_back({letterFileName(QLatin1Char(c)), symbolTile(QString(QLatin1Char(c)), kLetterStyle)});

    const char *digitNames[] = {"zero", "newOne", "two2", "three", "four",
                                "five", "six",    "seven", "eight", "nine"};
    for (int d = 0; d < 10; ++d)
        out.push_back({QString::fromLatin1(digitNames[d]) + QStringLiteral(".png"),
                       symbolTile(QString::number(d), kDigitStyle)});

    const std::vector<QColor> colours = pegColours();
    for (size_t i = 0; i < colours.size(); ++i)
        out.push_back({QStringLiteral("Color%1.png").arg(i + 1), pegTile(colours[i])});

    out.push_back({QStringLiteral("basicBtn.png"), pickerBackground(false)});
    out.push_back({QStringLiteral("selBasicBtn.png"), pickerBackground(true)});
    out.push_back({QStringLiteral("xplace.png"), rightPlaceMark()});
    out.push_back({QStringLiteral("oplace.png"), wrongPlaceMark()});
    out.push_back({QStringLiteral("nada.png"), noneMark()});
    out.push_back({QStringLiteral("guesses3.png"), heading(QStringLiteral("Guesses"))});
    out.push_back({QStringLiteral("results3.png"), heading(QStringLiteral("Results"))});
    out.push_back({QStringLiteral("correct2.png"), answerBanner()});
    out.push_back({QStringLiteral("statsBkg4.png"), statsPanel()});
    out.push_back({QStringLiteral("ActionLrg.png"),
                   pushButton(QColor("#3C7EE0"), QColor("#173F8C"), QColor("#0B2457"))});
    out.push_back({QStringLiteral("CancelLrg.png"),
                   pushButton(QColor("#7D8896"), QColor("#3C444F"), QColor("#22272E"))});
    out.push_back({QStringLiteral("VYXInfo09.png"), aboutBanner()});
    out.push_back({QStringLiteral("ZQTitle.png"), splashTitle()});
    return out;
}

} // namespace pictures
