// The picture well, the separator line and the panel control over the toolkit's widgets.
#include "platform/Containers.h"

#include <QFrame>
#include <QPainter>
#include <QWidget>

namespace plat {
namespace {

// Paints nothing until the ImageWell's constructor points image at its picture, and nothing while
// that picture is nil.
class ImageWidget : public QWidget {
public:
    // Points at the owning ImageWell's own field, so setImage only has to store the picture and
    // ask for a repaint.
    const PicturePtr* image = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (image && *image) {
            QPainter p(this);
            p.drawImage(QPoint(0, 0), (*image)->image());
        }
    }
};

// Vertical when taller than wide, horizontal otherwise.
class SeparatorFrame : public QFrame {
protected:
    void resizeEvent(QResizeEvent* e) override
    {
        // Chosen again on every resize, so a separator whose bounds turn from wide to tall redraws
        // as the other line; a square counts as horizontal.
        setFrameShape(width() >= height() ? QFrame::HLine : QFrame::VLine);
        QFrame::resizeEvent(e);
    }
};

} // namespace

ImageWell::ImageWell(ControlHost& host) : Control(host, std::make_unique<ImageWidget>())
{
    static_cast<ImageWidget*>(widget())->image = &image_;
}

void ImageWell::setImage(PicturePtr pic)
{
    image_ = std::move(pic);
    widget()->update();
}

Separator::Separator(ControlHost& host) : Control(host, std::make_unique<SeparatorFrame>())
{
    static_cast<QFrame*>(widget())->setFrameShadow(QFrame::Sunken);
}

ContainerControl::ContainerControl(ControlHost& host) : Control(host, std::make_unique<QWidget>()) {}

// Runs before the Control base destroys the panel's widget, so the panel's controls go while the
// widget they are parented to still exists.
ContainerControl::~ContainerControl() { destroyControls(); }

QWidget* ContainerControl::hostWidget() const { return widget(); }

void ContainerControl::raiseOpen()
{
    // Children first, so the panel's own Open handler finds its controls already opened.
    openControls();
    Control::raiseOpen();
}

} // namespace plat
