// Font size, bold and italic on a control's widget.
#pragma once
#include <QFont>
#include <QWidget>

// Font settings shared by the controls. Sizes in the window designs are
// screen points of 1/72 inch, that is pixels at the resolution the layouts
// were drawn for; 0 keeps the default size.
namespace plat::detail {

inline void setFontPixels(QWidget* w, int pixels)
{
    QFont f = w->font();
    if (pixels > 0)
        f.setPixelSize(pixels);
    w->setFont(f);
}

inline void setFontBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

inline void setFontItalic(QWidget* w, bool italic)
{
    QFont f = w->font();
    f.setItalic(italic);
    w->setFont(f);
}

} // namespace plat::detail
