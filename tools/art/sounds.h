// The game's two sounds as quellar-art synthesizes them.
#pragma once

#include <QString>
#include <vector>

namespace sounds {

constexpr int kSampleRate = 44100;

// Quick rising four-note arpeggio played when a round is won (0.42 s).
std::vector<float> winJingle(int sampleRate = kSampleRate);

// Falling, vowel-coloured "aww" played when a round is lost (0.45 s).
std::vector<float> lossAww(int sampleRate = kSampleRate);

// Scales to the given peak and fades both ends so playback starts and stops
// without clicks.
void finish(std::vector<float> &samples, int sampleRate, float peak,
            double fadeInSec, double fadeOutSec);

// Writes 16-bit PCM mono with a plain 44-byte RIFF/WAVE header.
bool writeWav(const QString &path, const std::vector<float> &samples, int sampleRate);

} // namespace sounds
