// Drawing for Paint handlers through the toolkit's painter: pictures, shapes and text.
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace plat {

Graphics::Graphics(QPainter& painter, int width, int height) : painter_(painter), width_(width), height_(height) {}

void Graphics::DrawPicture(const Picture* pic, int x, int y)
{
    if (pic)
        painter_.drawImage(QPoint(x, y), pic->image());
}

void Graphics::DrawPicture(const Picture* pic, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
{
    if (!pic || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    // Saving first limits the smooth-scaling hint to this one draw, so later pictures drawn
    // without scaling keep the painter's own setting.
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.drawImage(QRect(dx, dy, dw, dh), pic->image(), QRect(sx, sy, sw, sh));
    painter_.restore();
}

void Graphics::DrawRect(int x, int y, int w, int h)
{
    // The pen lies inside the rectangle: a band of PenWidth at the sides and
    // PenHeight at the top and bottom.
    const QColor c(fore_.red, fore_.green, fore_.blue);
    // The bands are clamped to 1 through the rectangle's size: with a pen width of 5 and w of 3,
    // pw is 3 and the side bands fill the whole width.
    const int pw = std::max(1, std::min(penWidth_, w));
    const int ph = std::max(1, std::min(penHeight_, h));
    if (w <= 0 || h <= 0)
        return;
    // Top, bottom, left and right bands overlap at the corners; one opaque colour makes the
    // overlap invisible.
    painter_.fillRect(x, y, w, ph, c);
    painter_.fillRect(x, y + h - ph, w, ph, c);
    painter_.fillRect(x, y, pw, h, c);
    painter_.fillRect(x + w - pw, y, pw, h, c);
}

void Graphics::FillRect(int x, int y, int w, int h)
{
    if (w > 0 && h > 0)
        painter_.fillRect(x, y, w, h, QColor(fore_.red, fore_.green, fore_.blue));
}

void Graphics::FillOval(int x, int y, int w, int h)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    // No pen, so the filled oval covers exactly w by h with no outline added around it.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColor(fore_.red, fore_.green, fore_.blue));
    painter_.drawEllipse(x, y, w, h);
    painter_.restore();
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    painter_.save();
    painter_.setPen(QPen(QColor(fore_.red, fore_.green, fore_.blue), std::max(penWidth_, penHeight_)));
    painter_.drawLine(x1, y1, x2, y2);
    painter_.restore();
}

void Graphics::applyFont() const
{
    // Each call starts again from the application's font, so settings never pile up; an empty or
    // "System" name keeps its family.
    QFont font = QApplication::font();
    if (!font_.empty() && font_ != "System")
        font.setFamily(QString::fromStdString(font_));
    if (textSize_ > 0)
        font.setPixelSize(textSize_);   // design sizes are pixels
    font.setBold(bold_);
    painter_.setFont(font);
}

void Graphics::DrawString(const std::string& text, int x, int y)
{
    applyFont();
    painter_.setPen(QColor(fore_.red, fore_.green, fore_.blue));
    // The point is the text's baseline, so y is where the ascent ends.
    painter_.drawText(QPointF(x, y), QString::fromStdString(text));
}

double Graphics::StringWidth(const std::string& text) const
{
    // Measuring sets the painter's font too, so the painter afterwards holds the text settings.
    applyFont();
    return QFontMetricsF(painter_.font()).horizontalAdvance(QString::fromStdString(text));
}

int Graphics::TextAscent() const
{
    applyFont();
    return QFontMetrics(painter_.font()).ascent();
}

int Graphics::TextHeight() const
{
    applyFont();
    return QFontMetrics(painter_.font()).height();
}

} // namespace plat
