// The win and loss sounds synthesized from sine voices and written as WAV files.
#include "sounds.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sounds {

namespace {

constexpr double kTwoPi = 6.283185307179586;

void addNote(std::vector<float> &out, int sampleRate, double startSec, double freq,
             double decayPerSec, double gain)
{
    // A soft, bell-like voice: fundamental plus two quiet overtones that die
    // away faster, so the attack sparkles and the tail stays round.
    const size_t start = size_t(startSec * sampleRate);
    const double attack = 0.008;
    for (size_t i = start; i < out.size(); ++i) {
        const double t = double(i - start) / sampleRate;
        const double env = std::min(1.0, t / attack) * std::exp(-decayPerSec * t);
        const double w = kTwoPi * freq * t;
        const double s = std::sin(w)
                       + 0.30 * std::exp(-6.0 * t) * std::sin(2.0 * w)
                       + 0.12 * std::exp(-10.0 * t) * std::sin(3.0 * w);
        out[i] += float(gain * env * s);
    }
}

// Resonance weight of a formant at frequency f.
double formant(double f, double centre, double bandwidth)
{
    const double x = (f - centre) / bandwidth;
    return 1.0 / (1.0 + x * x);
}

} // namespace

std::vector<float> winJingle(int sampleRate)
{
    // Quick rising C major arpeggio C5 E5 G5 C6; the top note rings out and
    // has died away well before the end, so the fade-out has little to do.
    const double duration = 0.42;
    std::vector<float> out(size_t(duration * sampleRate), 0.0f);
    const double notes[] = {523.25, 659.26, 783.99, 1046.50};
    for (int n = 0; n < 4; ++n) {
        const bool last = n == 3;
        addNote(out, sampleRate, 0.055 * n, notes[n], last ? 11.0 : 16.0, last ? 1.0 : 0.75);
    }
    finish(out, sampleRate, 0.8f, 0.004, 0.04);
    return out;
}

std::vector<float> lossAww(int sampleRate)
{
    const double duration = 0.45;
    std::vector<float> out(size_t(duration * sampleRate), 0.0f);

    constexpr int kHarmonics = 24;
    double phase[kHarmonics] = {};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / sampleRate;
        const double u = t / duration;

        // Pitch lifts briefly, then sags about a fifth: the shape of a
        // sympathetic "aww", in a lower, rounder voice than the win sound.
        double f0 = u < 0.15 ? 330.0 + 20.0 * (u / 0.15)
                             : 350.0 - 120.0 * std::pow((u - 0.15) / 0.85, 1.2);
        // A little vibrato as the voice settles.
        const double vibDepth = 0.02 * std::min(1.0, u / 0.5);
        f0 *= 1.0 + vibDepth * std::sin(kTwoPi * 6.5 * t);

        // Mouth closes from "ah" towards "aw".
        const double f1 = 760.0 - 200.0 * u;
        const double f2 = 1150.0 - 300.0 * u;

        double s = 0.0;
        for (int k = 0; k < kHarmonics; ++k) {
            const double fk = f0 * (k + 1);
            if (fk > 0.45 * sampleRate)
                break;
            phase[k] += kTwoPi * fk / sampleRate;
            if (phase[k] > kTwoPi)
                phase[k] -= kTwoPi;
            const double weight = (formant(fk, f1, 130.0) + 0.7 * formant(fk, f2, 160.0)
                                   + 0.15 * formant(fk, 2500.0, 250.0) + 0.06)
                                 / (k + 1);
            s += weight * std::sin(phase[k]);
        }

        // Soft swell in, long fall out: no edge at either end.
        const double attack = std::min(1.0, t / 0.04);
        const double release = std::min(1.0, (duration - t) / 0.16);
        out[i] = float(s * attack * release * release * (1.0 - 0.2 * u));
    }
    finish(out, sampleRate, 0.75f, 0.005, 0.02);
    return out;
}

void finish(std::vector<float> &samples, int sampleRate, float peak, double fadeInSec,
            double fadeOutSec)
{
    const size_t n = samples.size();
    const size_t fadeIn = std::min(n, size_t(fadeInSec * sampleRate));
    const size_t fadeOut = std::min(n, size_t(fadeOutSec * sampleRate));
    for (size_t i = 0; i < fadeIn; ++i)
        samples[i] *= float(i) / float(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        samples[n - 1 - i] *= float(i) / float(fadeOut);

    float maxAbs = 0.0f;
    for (float s : samples)
        maxAbs = std::max(maxAbs, std::fabs(s));
    if (maxAbs > 0.0f)
        for (float &s : samples)
            s *= peak / maxAbs;
}

bool writeWav(const QString &path, const std::vector<float> &samples, int sampleRate)
{
    QByteArray bytes;
    auto u32 = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&bytes](uint16_t v) {
        bytes.append(char(v & 0xff));
        bytes.append(char(v >> 8));
    };

    const uint32_t dataSize = uint32_t(samples.size() * 2);
    bytes.append("RIFF", 4);
    u32(36 + dataSize);
    bytes.append("WAVE", 4);
    bytes.append("fmt ", 4);
    u32(16);                       // fmt chunk size
    u16(1);                        // PCM
    u16(1);                        // mono
    u32(uint32_t(sampleRate));
    u32(uint32_t(sampleRate) * 2); // byte rate
    u16(2);                        // block align
    u16(16);                       // bits per sample
    bytes.append("data", 4);
    u32(dataSize);
    for (float s : samples) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(uint16_t(int16_t(v)));
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

} // namespace sounds
