// The game's pictures as quellar-art draws them.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace pictures {

struct Picture {
    QString fileName;
    QImage image;
};

// Peg colours for values 0..6 (Color1..Color7): red, orange, yellow, green,
// blue, purple and black.
std::vector<QColor> pegColours();

// Every picture the game loads, named as the game expects to find it.
std::vector<Picture> allPictures();

} // namespace pictures
