// Sounds from WAV files: their length, their play through the toolkit's sound effect, and their end.
#include "platform/Sound.h"
#include "platform/FileAccess.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/NoDestructor.h"
#include "platform/Voice.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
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
// is not one (no fmt chunk with a byte rate, or no data chunk). Read by the
// path's own bytes: the toolkit would decode them as UTF-8.
std::optional<double> waveDuration(const std::string& path)
{
    std::string file;
    if (files::readRegularFile(path, FolderItem::kReadLimit, file) != 0)
        return std::nullopt;
    if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "WAVE") != 0)
        return std::nullopt;

    const auto fileSize = static_cast<std::int64_t>(file.size());
    std::uint32_t byteRate = 0;
    std::optional<std::int64_t> dataSize;
    std::int64_t offset = 12;
    while (offset + 8 <= fileSize && !(byteRate != 0 && dataSize)) {
        const char* chunk = file.data() + offset;
        const std::int64_t size = littleEndian32(chunk + 4);
        const std::int64_t body = offset + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + 12 > fileSize)
                return std::nullopt;
            byteRate = littleEndian32(file.data() + body + 8);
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

// The name the toolkit's sound effect is to load path by. Its source is a
// URL, whose path it decodes as UTF-8: a path that does not survive that is
// given through a descriptor held open for the rest of the process, so that
// the name never comes to mean another file (the effect's cache keeps
// samples by name).
QString toolkitPath(const std::string& path)
{
    const QString decoded = QFile::decodeName(QByteArray::fromStdString(path));
    if (QFile::encodeName(decoded).toStdString() == path)
        return decoded;
    static NoDestructor<std::map<std::string, int>> held;
    auto [entry, added] = held->try_emplace(path, -1);
    if (added)
        entry->second = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return entry->second < 0 ? decoded : QStringLiteral("/proc/self/fd/%1").arg(entry->second);
}

// Outlives every sound (see NoDestructor), whichever static holds one.
std::vector<Sound*>& liveSounds()
{
    static NoDestructor<std::vector<Sound*>> list;
    return *list;
}
bool gReleased = false;

using Clock = std::chrono::steady_clock;

// How long a device may take to start a sound before the sound is given up
// as having played: a device that never reports the start (or the end) must
// not hold its callers up for more than this beyond the sound's length.
constexpr std::chrono::milliseconds kStartAllowance{500};

// The machine's output through the toolkit's sound effect, which loads the
// file on its first play and starts the sound once it has loaded.
class EffectVoice final : public detail::Voice {
public:
    explicit EffectVoice(const std::string& path)
    {
        effect_.setSource(QUrl::fromLocalFile(toolkitPath(path)));
        QObject::connect(&effect_, &QSoundEffect::statusChanged, &effect_, [this] {
            if (waiting_ && effect_.status() == QSoundEffect::Ready)
                markStarted();
        });
    }

    void play(int volume) override
    {
        effect_.setVolume(static_cast<float>(volume) / 100.0f);
        effect_.stop();
        started_.reset();
        waiting_ = true;
        effect_.play();
        if (effect_.status() == QSoundEffect::Ready)
            markStarted();
    }

    void stop() override
    {
        effect_.stop();
        waiting_ = false;
    }

    std::optional<Clock::time_point> startedAt() const override { return started_; }

    bool busy() const override
    {
        if (effect_.status() == QSoundEffect::Error)
            return false;
        return waiting_ || effect_.isPlaying();
    }

private:
    void markStarted()
    {
        started_ = Clock::now();
        waiting_ = false;
    }

    QSoundEffect effect_;
    std::optional<Clock::time_point> started_;
    bool waiting_ = false;
};

// Frees a voice once control is back in the event loop. A sound dropped by
// static destruction (the program ended by exit() from inside the toolkit)
// must not tear down toolkit objects then: the loop never runs again, and
// the system takes the voice back.
class VoiceReaper : public QObject {
public:
    explicit VoiceReaper(std::unique_ptr<detail::Voice> voice) : voice_(std::move(voice)) {}

private:
    std::unique_ptr<detail::Voice> voice_;
};

std::unique_ptr<detail::Voice> makeVoice(const std::string& path)
{
    if (hooks::sounds.voice)
        return hooks::sounds.voice();
    return std::make_unique<EffectVoice>(path);
}

} // namespace

void Sound::releaseAll()
{
    gReleased = true;
    for (Sound* s : liveSounds())
        s->voice_.reset();
    liveSounds().clear();
}

bool HasSoundDevice()
{
    return hooks::sounds.voice != nullptr || !QMediaDevices::audioOutputs().isEmpty();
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
    if (gReleased)
        return;   // the toolkit is gone, and with it this sound's voice
    auto& list = liveSounds();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (voice_)
        (new VoiceReaper(std::move(voice_)))->deleteLater();
}

std::shared_ptr<Sound> Sound::open(const std::string& path)
{
    const std::optional<double> duration = waveDuration(path);
    if (!duration)
        return nullptr;
    // The file's name up to its last dot, as its bytes.
    std::string name = files::nameOf(path);
    name = name.substr(0, name.rfind('.'));
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<Sound>(new Sound(path, name, *duration));
}

void Sound::Play()
{
    if (hooks::sounds.played)
        hooks::sounds.played(name_, volume_);
    if (gReleased || !HasSoundDevice())
        return;
    if (!voice_)
        voice_ = makeVoice(path_);   // made on first use: without a device there is nothing for it to do
    voice_->play(volume_);
    requested_ = Clock::now();
    played_ = true;
}

void Sound::Stop()
{
    if (voice_)
        voice_->stop();
    played_ = false;
}

bool Sound::IsPlaying() const
{
    if (!played_ || !voice_ || !HasSoundDevice() || !voice_->busy())
        return false;
    const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(duration_));
    const auto now = Clock::now();
    // Some devices report a finished sound as playing for a long while, or
    // for ever: the sound's own length from its start is what counts.
    if (now >= requested_ + length + kStartAllowance)
        return false;
    const auto started = voice_->startedAt();
    return !started || now < *started + length;
}

void Sound::setVolume(int v) { volume_ = std::clamp(v, 0, 100); }

} // namespace plat
