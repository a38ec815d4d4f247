// The drawing surface Paint handlers draw on.
#pragma once
#include "platform/Color.h"
#include <string>

class QPainter;

namespace plat {

class Picture;

// Drawing surface handed to Paint handlers. Font "System" (or empty) is the
// platform's default user-interface font; a text size of 0 is its default size.
class Graphics {
public:
    Graphics(QPainter& painter, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    Color ForeColor() const { return fore_; }
    void setForeColor(Color c) { fore_ = c; }
    int PenWidth() const { return penWidth_; }
    void setPenWidth(int w) { penWidth_ = w; }
    int PenHeight() const { return penHeight_; }
    void setPenHeight(int h) { penHeight_ = h; }

    std::string TextFont() const { return font_; }
    void setTextFont(const std::string& f) { font_ = f; }
    int TextSize() const { return textSize_; }
    void setTextSize(int points) { textSize_ = points; }
    bool Bold() const { return bold_; }
    void setBold(bool b) { bold_ = b; }

    // At the picture's own size, top-left at (x, y). A nil picture draws nothing.
    void DrawPicture(const Picture* pic, int x, int y);
    // The source rectangle of the picture scaled into the destination rectangle.
    void DrawPicture(const Picture* pic, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);
    // Outline drawn with the pen inside the rectangle.
    void DrawRect(int x, int y, int w, int h);
    void FillRect(int x, int y, int w, int h);
    void DrawLine(int x1, int y1, int x2, int y2);
    void FillOval(int x, int y, int w, int h);
    // y is the baseline.
    void DrawString(const std::string& text, int x, int y);
    double StringWidth(const std::string& text) const;
    int TextAscent() const;
    int TextHeight() const;

private:
    void applyFont() const;

    QPainter& painter_;
    int width_, height_;
    Color fore_{};
    int penWidth_ = 1, penHeight_ = 1;
    std::string font_ = "System";
    int textSize_ = 0;
    bool bold_ = false;
};

} // namespace plat
