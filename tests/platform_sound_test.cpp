// The sound layer's is-playing test and volume on a simulated output device:
// a sound plays for its own length from the moment the device starts it,
// however the device reports (or never reports) the end.
#include "platform/Sound.h"
#include "platform/System.h"
#include "seams/TestSeams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace pt = plat::testing;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kClipMs = 200;
// Room for a busy machine: ends are polled, never exact.
constexpr int kSlackMs = 150;

std::string le32(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
            static_cast<char>(v >> 24 & 0xFF)};
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pt::reset();
        // 200 ms of mono 8-bit sound at 8000 bytes a second.
        const std::string fmt = std::string("fmt ") + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000)
                                + le32(8000) + std::string("\x01\x00\x08\x00", 4);
        const std::string data = "data" + le32(1600) + std::string(1600, '\x80');
        path_ = fs::path(pt::useFreshFolders()) / "Clip.wav";
        std::ofstream(path_, std::ios::binary) << "RIFF" << le32(static_cast<std::uint32_t>(4 + fmt.size() + data.size()))
                                               << "WAVE" << fmt << data;
    }
    void TearDown() override { pt::reset(); }

    plat::SoundPtr openClip()
    {
        auto sound = plat::Sound::open(path_.string());
        EXPECT_TRUE(sound);
        return sound;
    }

    // Milliseconds from Play until IsPlaying first reports false.
    static int playingTime(plat::Sound& sound)
    {
        const auto start = Clock::now();
        sound.Play();
        while (sound.IsPlaying() && Clock::now() - start < std::chrono::seconds(5))
            pt::processEvents();
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    }

    fs::path path_;
};

struct DeviceCase {
    const char* label;
    pt::SimulatedSoundDevice device;
    int endsAfterMs;   // the earliest moment IsPlaying may report the end
};

class SoundOnDevice : public SoundTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SoundOnDevice, PlaysForItsOwnLengthFromTheDevicesStart)
{
    const DeviceCase& c = GetParam();
    pt::simulateSoundDevice(c.device);
    auto sound = openClip();
    ASSERT_TRUE(sound);
    const int ms = playingTime(*sound);
    EXPECT_GE(ms, c.endsAfterMs);
    EXPECT_LE(ms, c.endsAfterMs + kSlackMs);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SoundOnDevice,
    ::testing::Values(
        // Reports the sound as playing for ever: its length ends it.
        DeviceCase{"NeverReportsTheEnd", {0, -1}, kClipMs},
        // Takes a while to start: the length counts from the start, not from Play.
        DeviceCase{"StartsLate", {150, -1}, 150 + kClipMs},
        // Never starts at all: given up half a second after the length.
        DeviceCase{"NeverStarts", {-1, -1}, kClipMs + 500},
        // Reports the end itself before the length has passed.
        DeviceCase{"ReportsTheEndFirst", {0, 60}, 60}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundTest, WithoutADeviceItIsNeverPlaying)
{
    if (plat::HasSoundDevice())
        GTEST_SKIP() << "this machine has a sound output";
    auto sound = openClip();
    ASSERT_TRUE(sound);
    sound->Play();
    EXPECT_FALSE(sound->IsPlaying());
    ASSERT_EQ(pt::playedSounds().size(), 1u) << "the play is still recorded";
}

// The records are the tests' alone: the shipped program, which runs with the
// seams off, must not keep one for every sound and beep of a long run.
TEST_F(SoundTest, WithTheSeamsOffNothingIsRecorded)
{
    auto sound = openClip();
    ASSERT_TRUE(sound);
    sound->setVolume(0);   // in case the machine has a sound output
    pt::disable();
    sound->Play();
    sound->Stop();
    plat::Beep();
    pt::enable();
    EXPECT_TRUE(pt::playedSounds().empty());
    EXPECT_EQ(pt::beepCount(), 0);
}

TEST_F(SoundTest, StopEndsThePlay)
{
    pt::simulateSoundDevice({0, -1});
    auto sound = openClip();
    ASSERT_TRUE(sound);
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
}

// A silent play turned up while the device still plays it would be heard.
TEST_F(SoundTest, AVolumeChangeReachesOnlyTheNextPlay)
{
    pt::simulateSoundDevice({0, -1});
    auto sound = openClip();
    ASSERT_TRUE(sound);
    sound->setVolume(0);
    sound->Play();
    sound->setVolume(100);
    EXPECT_EQ(pt::simulatedDeviceVolumes(), std::vector<int>{0});
    sound->Play();
    EXPECT_EQ(pt::simulatedDeviceVolumes(), (std::vector<int>{0, 100}));
}

} // namespace
