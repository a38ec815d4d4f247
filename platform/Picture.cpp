// Loading a picture from a regular file, in the one pixel format the program draws with.
#include "platform/Picture.h"
#include "platform/FileAccess.h"
#include "platform/Files.h"

#include <QImage>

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
    // Read by the path's own bytes (the toolkit would decode them as UTF-8),
    // and only from a regular file: a pipe is never waited on.
    std::string bytes;
    if (files::readRegularFile(path, FolderItem::kReadLimit, bytes) != 0)
        return nullptr;
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))
        || image.isNull())
        return nullptr;
    // One format for every picture: drawing and masking need no conversions later.
    return std::make_shared<Picture>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace plat
