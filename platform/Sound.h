#pragma once
#include <chrono>
#include <memory>
#include <string>

class QSoundEffect;

namespace plat {

// A short sound loaded from a WAV file. Play returns at once.
class Sound {
public:
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Nil when the file is missing or is not a WAV file.
    static std::shared_ptr<Sound> open(const std::string& path);

    void Play();
    void Stop();
    // False when there is no sound device, and once the sound's length has
    // passed: some back ends keep reporting a finished sound as playing.
    bool IsPlaying() const;
    int Volume() const { return volume_; }   // 0 to 100, kept between plays
    void setVolume(int v);
    std::string name() const { return name_; }
    // Frees every sound's toolkit object; called before the toolkit ends.
    static void releaseAll();
    double durationSeconds() const { return duration_; }

private:
    Sound(std::string path, std::string name, double duration);

    std::unique_ptr<QSoundEffect> effect_;
    std::string path_;
    std::string name_;
    double duration_;
    int volume_ = 100;
    std::chrono::steady_clock::time_point started_{};
    bool played_ = false;
};

using SoundPtr = std::shared_ptr<Sound>;

// Whether the machine has a sound output at all.
bool HasSoundDevice();

} // namespace plat
