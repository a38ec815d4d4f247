// A loaded picture, shared by every control that shows it.
#pragma once
#include <memory>
#include <string>

class QImage;

namespace plat {

// An immutable loaded image. Shared by reference: the catalogue hands out
// the same object to every caller.
class Picture {
public:
    explicit Picture(const QImage& image);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const;
    int Height() const;
    const QImage& image() const;

    // Nil (empty pointer) when the file is missing or is not a picture.
    static std::shared_ptr<Picture> open(const std::string& path);

private:
    std::unique_ptr<QImage> image_;
};

using PicturePtr = std::shared_ptr<Picture>;

} // namespace plat
