#include "platform/Picture.h"

#include <QImage>
#include <QString>

namespace plat {

Picture::Picture(const QImage& image)
    : image_(std::make_unique<QImage>(image))
{
}

Picture::~Picture() = default;

int Picture::Width() const { return image_->width(); }
int Picture::Height() const { return image_->height(); }
const QImage& Picture::image() const { return *image_; }

std::shared_ptr<Picture> Picture::open(const std::string& path)
{
    QImage image;
    if (!image.load(QString::fromStdString(path)) || image.isNull())
        return nullptr;
    // One format for every picture: drawing and masking need no conversions later.
    return std::make_shared<Picture>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace plat
