// A short sound loaded from a WAV file, and whether the machine can play one.
#pragma once
#include <chrono>
#include <memory>
#include <string>

namespace plat {

namespace detail {
class Voice;
}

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
    // True from Play until the sound itself has ended: its length counted
    // from the moment the device started it (loading the file and opening
    // the output take a measured while first), or earlier once the device
    // reports the end. False at once without a sound device. A device that
    // never starts the sound is given up after a fixed allowance.
    bool IsPlaying() const;
    int Volume() const { return volume_; }   // 0 to 100, kept between plays
    // Takes effect at the next Play: a play under way keeps its volume, so
    // the rest of a silent play stays silent.
    void setVolume(int v);
    std::string name() const { return name_; }
    // Frees every sound's toolkit object; called before the toolkit ends.
    static void releaseAll();
    double durationSeconds() const { return duration_; }

private:
    Sound(std::string path, std::string name, double duration);

    std::unique_ptr<detail::Voice> voice_;
    std::string path_;
    std::string name_;
    double duration_;
    int volume_ = 100;
    std::chrono::steady_clock::time_point requested_{};
    bool played_ = false;
};

using SoundPtr = std::shared_ptr<Sound>;

// Whether the machine has a sound output at all.
bool HasSoundDevice();

} // namespace plat
