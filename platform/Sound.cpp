#include "platform/Sound.h"
#include "platform/TestSeams.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace plat {

namespace {

std::uint32_t littleEndian32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8
        | static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// The playing time of a RIFF/WAVE file in seconds, or nothing when the file
// is not one (no fmt chunk with a byte rate, or no data chunk).
std::optional<double> waveDuration(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    char header[12];
    if (file.read(header, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0
        || std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;

    const qint64 fileSize = file.size();
    std::uint32_t byteRate = 0;
    std::optional<qint64> dataSize;
    qint64 offset = 12;
    while (offset + 8 <= fileSize && !(byteRate != 0 && dataSize)) {
        char chunk[8];
        if (!file.seek(offset) || file.read(chunk, 8) != 8)
            break;
        const qint64 size = littleEndian32(chunk + 4);
        const qint64 body = offset + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            char fmt[12];
            if (size < 16 || file.read(fmt, 12) != 12)
                return std::nullopt;
            byteRate = littleEndian32(fmt + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Writers that stream leave the size too large; count what is there.
            dataSize = std::min(size, fileSize - body);
        }
        offset = body + size + (size & 1);   // chunks are padded to even sizes
    }
    if (byteRate == 0 || !dataSize)
        return std::nullopt;
    return static_cast<double>(*dataSize) / byteRate;
}

std::vector<Sound*>& liveSounds()
{
    static std::vector<Sound*> list;
    return list;
}
bool gReleased = false;

} // namespace

void Sound::releaseAll()
{
    gReleased = true;
    for (Sound* s : liveSounds())
        s->effect_.reset();
    liveSounds().clear();
}

bool HasSoundDevice()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

Sound::Sound(std::string path, std::string name, double duration)
    : path_(std::move(path))
    , name_(std::move(name))
    , duration_(duration)
{
    liveSounds().push_back(this);
}

Sound::~Sound()
{
    // Sounds kept in module properties die after the list itself, once the
    // toolkit is gone and the list is no longer needed.
    if (gReleased)
        return;
    auto& list = liveSounds();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::shared_ptr<Sound> Sound::open(const std::string& path)
{
    const std::optional<double> duration = waveDuration(path);
    if (!duration)
        return nullptr;
    const std::string name = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<Sound>(new Sound(path, name, *duration));
}

void Sound::Play()
{
    testing::internal::recordSound(name_, volume_);
    if (gReleased || !HasSoundDevice())
        return;
    if (!effect_) {
        // Made on first use: without a device there is nothing for it to do.
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(path_)));
    }
    effect_->setVolume(volume_ / 100.0f);
    effect_->stop();
    effect_->play();
    started_ = std::chrono::steady_clock::now();
    played_ = true;
}

void Sound::Stop()
{
    if (effect_)
        effect_->stop();
    played_ = false;
}

bool Sound::IsPlaying() const
{
    if (!played_ || !effect_ || !HasSoundDevice())
        return false;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started_;
    if (elapsed.count() > duration_ + 0.5)
        return false;
    // Still loading counts as playing: the effect starts once it has loaded.
    return effect_->isPlaying() || effect_->status() == QSoundEffect::Loading;
}

void Sound::setVolume(int v)
{
    volume_ = std::clamp(v, 0, 100);
    if (effect_)
        effect_->setVolume(volume_ / 100.0f);
}

} // namespace plat
