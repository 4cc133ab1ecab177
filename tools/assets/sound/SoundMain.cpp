// The sound generator: synthesises every effect and the menu music as 16-bit PCM WAV files.
//
//   crumbleton_sound SOUNDS_DIR MUSIC_WAV
//
// Effects are mono at 44.1 kHz, normalised to peak at -6 dBFS, with short fades at both ends
// so that nothing clicks. The music is a stereo loop of whole bars rendered into a circular
// buffer, so the tails of the last notes ring on into the first bar and the loop is seamless.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// Linear peaks come from decibels as 10^(dB/20): 10^(-6/20) is about 0.5012, and 10^(-3/20) is
// about 0.7079.
constexpr double kEffectPeak = 0.5012;  // -6 dBFS
constexpr double kMusicPeak = 0.7079;   // -3 dBFS

using Samples = std::vector<double>;

// A 32-bit xorshift generator. The same seed repeats the same sequence, so the sounds come out
// alike on each run; drawing one more value anywhere changes everything drawn after it.
class Noise {
public:
    // The multiplication spreads small seeds such as 1, 2 and 3 far apart. The + 1 keeps seed 0
    // off a zero state, which the shifts and xors could not leave.
    explicit Noise(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    double next() {  // [-1, 1)
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t _state;
};

// Truncates to whole samples: 0.035 s is 1543.5 samples and gives 1543. The time must not be
// negative, as the result is unsigned.
std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// A state-variable filter; band-pass output by default.
struct Filter {
    // The filter's memory between samples. Start each separate sound with a fresh Filter, or the
    // ringing of the last one leaks into it.
    double low = 0, band = 0;
    double process(double in, double cutoff, double q, bool lowPass = false) {
        // The cutoff is capped at kRate / 6 = 7350 Hz, where f reaches 2 * sin(pi / 6) = 1; much
        // larger steps would make this filter unstable. The cutoff may change from sample to
        // sample, which the sweeps in fail() and lick() use.
        const double f = 2 * std::sin(kPi * std::min(cutoff, kRate / 6.0) / kRate);
        // The order matters: low takes the previous band, high takes the new low, and band takes
        // the new high. A larger q subtracts less of band, so the filter rings longer around the
        // cutoff.
        low += f * band;
        const double high = in - low - band / q;
        band += f * high;
        return lowPass ? low : band;
    }
};

// Scales the samples so that the largest magnitude equals peak. Silence is left as it is, which
// also avoids dividing by zero.
void normalise(Samples& s, double peak) {
    double max = 0;
    for (double v : s) {
        max = std::max(max, std::fabs(v));
    }
    if (max > 0) {
        for (double& v : s) {
            v *= peak / max;
        }
    }
}

void fade(Samples& s, double inSeconds, double outSeconds) {
    // Both ramps are cut to the length of the sound. In a sound shorter than the two together they
    // overlap and multiply.
    const std::size_t in = std::min(samplesFor(inSeconds), s.size());
    const std::size_t out = std::min(samplesFor(outSeconds), s.size());
    for (std::size_t i = 0; i < in; ++i) {
        s[i] *= static_cast<double>(i) / in;
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Counts back from the end, so the last sample is multiplied by 0, just as the first one
        // is by the ramp above.
        s[s.size() - 1 - i] *= static_cast<double>(i) / out;
    }
}

// Builds the whole file in memory and writes it at once. There must be at least one channel, and
// the others must be as long as the first, because its length sets the frame count for all of
// them.
bool writeWav(const std::string& path, const std::vector<Samples>& channels) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const uint16_t count = static_cast<uint16_t>(channels.size());
    const uint32_t frames = static_cast<uint32_t>(channels[0].size());
    const uint32_t dataBytes = frames * count * 2;
    std::vector<char> bytes;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: the header has 44 bytes, less 8 gives
    // 36, plus the samples.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // The PCM format block has 16 bytes: format 1, channels, sample rate, bytes per second, bytes
    // per frame and bits per sample. Stereo gives 4 bytes per frame and 176400 per second.
    put32(16);
    put16(1);
    put16(count);
    put32(kRate);
    put32(kRate * count * 2);
    put16(static_cast<uint16_t>(count * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        // Channels are interleaved: one sample of each channel, then the next frame.
        for (const Samples& c : channels) {
            const double v = std::clamp(c[i], -1.0, 1.0);
            // Going through int16_t keeps the two's-complement bits of negative samples. A peak of
            // 0.5012 becomes 16423.
            put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
        }
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, since writing to it sets the stream's fail
    // state.
    if (!file) {
        std::fprintf(stderr, "sound: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Takes the samples by value, so fading and scaling work on its own copy. Since this sets the
// final level, the effects below may sum to more than 1 and need only get their inner balance
// right.
bool writeEffect(const std::string& dir, const std::string& name, Samples s) {
    // Fade first: short sounds peak within the fade-in, and the peak must stay at -6 dBFS.
    fade(s, 0.003, 0.012);
    normalise(s, kEffectPeak);
    return writeWav(dir + "/" + name + ".wav", {s});
}

// Equal temperament: note 69 is 440 Hz and 12 steps double it, so 81 is 880 Hz. Fractions are
// allowed; fail() uses them to bend a note.
double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// ---- effects --------------------------------------------------------------------------------

Samples bite(uint32_t seed, double thumpHz, int grains) {
    Samples s(samplesFor(0.26), 0.0);
    Noise noise(seed);
    // Low thump.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // f starts at thumpHz and settles towards 0.6 of it, from 95 to 57 Hz for the first bite.
        const double f = thumpHz * (0.6 + 0.4 * std::exp(-t * 30));
        s[i] += 0.8 * std::sin(2 * kPi * f * t) * std::exp(-t * 28);
    }
    // Crunchy grains of band-passed noise.
    for (int g = 0; g < grains; ++g) {
        // Grains are spread over 160 ms, each up to 10 ms late at random. With 5 grains they are
        // 32 ms apart and the last starts between 132 and 142 ms.
        const double start = 0.004 + g * (0.16 / grains) + 0.01 * (noise.next() + 1) / 2;
        const double cutoff = 1800 + 2200 * (noise.next() + 1) / 2;
        const double amp = 0.6 + 0.4 * (noise.next() + 1) / 2;
        Filter f;
        const std::size_t from = samplesFor(start), len = samplesFor(0.035);
        for (std::size_t i = 0; i < len && from + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            s[from + i] += amp * f.process(noise.next(), cutoff, 1.2) * std::exp(-t * 90) * 2.5;
        }
    }
    return s;
}

// A tone with two partials at non-integer multiples of its pitch. They die away faster than the
// fundamental, so the strike is bright and the ring plain. A larger decay gives a shorter ring.
Samples bell(double hz, double seconds, double decay) {
    Samples s(samplesFor(seconds), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = (std::sin(2 * kPi * hz * t) +
                0.35 * std::sin(2 * kPi * hz * 2.76 * t) * std::exp(-t * 12) +
                0.15 * std::sin(2 * kPi * hz * 5.4 * t) * std::exp(-t * 30)) *
               std::exp(-t * decay);
    }
    return s;
}

// Adds from, starting at `at` seconds. The target grows with silence as needed, so a sound can be
// built from an empty vector; from must be a different vector, as growing would change both.
void mixInto(Samples& into, const Samples& from, double at, double gain = 1.0) {
    const std::size_t offset = samplesFor(at);
    if (into.size() < offset + from.size()) {
        into.resize(offset + from.size(), 0.0);
    }
    for (std::size_t i = 0; i < from.size(); ++i) {
        into[offset + i] += gain * from[i];
    }
}

Samples pair() {
    Samples s;
    mixInto(s, bell(midi(88), 0.45, 7), 0.0);
    mixInto(s, bell(midi(93), 0.55, 6), 0.09);
    return s;
}

Samples mistake() {
    Samples s(samplesFor(0.32), 0.0);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 150 + 70 * std::exp(-t * 18);
        // Summing the phase step by step keeps the wave continuous while the pitch slides from 220
        // towards 150 Hz.
        phase += 2 * kPi * f / kRate;
        s[i] = (std::sin(phase) + 0.25 * std::sin(2 * phase)) * std::exp(-t * 12) *
               std::min(1.0, t / 0.004);
    }
    return s;
}

// Six harmonics under a 15 ms attack and a slow decay. A vibrato of 1 swings the pitch by 0.6 % at
// 5.5 Hz, growing over the first quarter second; 0 holds it steady.
Samples brass(double hz, double seconds, double vibrato) {
    Samples s(samplesFor(seconds), 0.0);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f =
            hz * (1 + vibrato * 0.006 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t * 4));
        phase += 2 * kPi * f / kRate;
        double v = 0;
        for (int h = 1; h <= 6; ++h) {
            // The weights fall with the square of the harmonic: 1 for the first, 1 / 2.8 for the
            // second.
            v += std::sin(h * phase) / (h * h * 0.6 + 0.4);
        }
        const double env = std::min(1.0, t / 0.015) * std::exp(-t * 1.8);
        s[i] = v * env;
    }
    return s;
}

// Five rising notes start 0.11 s apart and last 0.3 s, so they overlap. The chord and a bell enter
// together at 0.58 s.
Samples win() {
    Samples s;
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        mixInto(s, brass(midi(notes[i]), 0.3, 0), i * 0.11, 0.7);
    }
    // Final chord.
    for (double n : {84.0, 88.0, 91.0, 96.0}) {
        mixInto(s, brass(midi(n), 0.95, 1), 0.58, 0.45);
    }
    mixInto(s, bell(midi(96), 0.9, 4), 0.58, 0.4);
    return s;
}

Samples fail() {
    Samples s;
    const double notes[] = {67, 66, 65};
    const double lengths[] = {0.22, 0.22, 0.5};
    double at = 0;
    for (int n = 0; n < 3; ++n) {
        Samples note(samplesFor(lengths[n]), 0.0);
        Filter f;
        double phase = 0;
        for (std::size_t i = 0; i < note.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Only the last note sags, by 0.6 semitones per second, or 0.3 by its end.
            const double bend = n == 2 ? -0.6 * t : 0.0;
            // Here phase counts cycles, not radians, so its fractional part gives the saw
            // directly.
            phase += midi(notes[n] + bend) / kRate;
            const double saw = 2 * (phase - std::floor(phase)) - 1;
            // The "wah": the filter opens and closes over each note.
            const double wah = 400 + 1600 * std::sin(kPi * std::min(1.0, t / lengths[n]));
            // The level falls to 0.6 by the end of a note, not to zero; the closing fade in
            // writeEffect() finishes the last one.
            const double env = std::min(1.0, t / 0.01) * (1 - 0.4 * t / lengths[n]);
            note[i] = f.process(saw, wah, 3.0, true) * env;
        }
        mixInto(s, note, at);
        at += lengths[n];
    }
    return s;
}

// Decays so fast that little is left after the 3 ms fade-in, which is why writeEffect() fades
// before it normalises.
Samples click() {
    Samples s(samplesFor(0.03), 0.0);
    Noise noise(5);
    Filter f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = (0.6 * f.process(noise.next(), 5000, 0.8) + std::sin(2 * kPi * 2200 * t)) *
               std::exp(-t * 380);
    }
    return s;
}

Samples lick() {
    Samples s(samplesFor(0.2), 0.0);
    Noise noise(6);
    Filter f;
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double p = t / 0.2;
        // Rises from 280 to 1380 Hz, slowly at first because p is squared, with a 40 Hz wobble 28
        // times a second. The noise filter follows an octave above.
        const double hz = 280 + 1100 * p * p + 40 * std::sin(2 * kPi * 28 * t);
        phase += 2 * kPi * hz / kRate;
        const double wet = f.process(noise.next(), hz * 2, 4.0);
        s[i] = (std::sin(phase) * 0.8 + wet * 0.8) * std::sin(kPi * p);
    }
    return s;
}

Samples smallBell() {
    return bell(midi(100), 0.12, 32);
}

// Four layers with their own decay rates: a knock falling from 290 towards 230 Hz, a higher
// overtone, a short burst of noise and a 70 Hz body that lasts longest.
Samples woodHit() {
    Samples s(samplesFor(0.22), 0.0);
    Noise noise(8);
    Filter f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = 0.9 * std::sin(2 * kPi * (230 + 60 * std::exp(-t * 60)) * t) * std::exp(-t * 26) +
               0.5 * std::sin(2 * kPi * 710 * t) * std::exp(-t * 45) +
               1.4 * f.process(noise.next(), 1100, 2.0) * std::exp(-t * 70) +
               0.9 * std::sin(2 * kPi * 70 * t) * std::exp(-t * 20);
    }
    return s;
}

// ---- music ----------------------------------------------------------------------------------

constexpr std::size_t kBeat = 24000;  // samples per beat: 110.25 beats per minute
// Keep this a multiple of 8: the melody alternates two four-bar phrases, and the loop should end
// after a complete pair.
constexpr int kBars = 16;
constexpr std::size_t kLoop = kBeat * 4 * kBars;

struct Loop {
    Samples left = Samples(kLoop, 0.0), right = Samples(kLoop, 0.0);
    // Adds a voice at `at` (samples), wrapping around the end of the loop.
    void add(std::size_t at, std::size_t length, double pan,
             const std::function<double(double)>& voice) {
        // Constant-power panning: -1 is fully left, 1 fully right, and 0 gives both sides 0.707.
        // The arpeggio's -0.45 gives about 0.91 left and 0.42 right.
        const double l = std::cos((pan + 1) * kPi / 4), r = std::sin((pan + 1) * kPi / 4);
        for (std::size_t i = 0; i < length; ++i) {
            const double v = voice(static_cast<double>(i) / kRate);
            // A voice gets the time since its own start, so wrapping does not disturb it. The last
            // arpeggio note starts 6000 samples before the end and lasts 48000, so 42000 of them
            // sound over the first bar.
            const std::size_t at2 = (at + i) % kLoop;
            left[at2] += v * l;
            right[at2] += v * r;
        }
    }
};

double marimba(double hz, double t) {
    const double attack = std::min(1.0, t / 0.002);
    return attack * (std::sin(2 * kPi * hz * t) * std::exp(-t * 5.5) +
                     0.3 * std::sin(2 * kPi * hz * 4 * t) * std::exp(-t * 28) +
                     0.08 * std::sin(2 * kPi * hz * 9.2 * t) * std::exp(-t * 60));
}

// Holds for length seconds and then releases quickly. The length passed to Loop::add() must leave
// room for that release, or the note is cut off with a click.
double bass(double hz, double t, double length) {
    const double env = std::min(1.0, t / 0.01) * (t < length ? 1.0 : std::exp(-(t - length) * 30)) *
                       std::exp(-t * 1.2);
    return env * (std::sin(2 * kPi * hz * t) + 0.25 * std::sin(4 * kPi * hz * t) +
                  0.08 * std::sin(6 * kPi * hz * t));
}

void renderMusic(Loop& loop) {
    // I - V - vi - IV in C major, one chord per bar.
    const int roots[4] = {48, 43, 45, 41};
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
    // Melody, eighth notes per bar (-1 rests), phrases A and B.
    const int phraseA[4][8] = {{72, -1, 76, 79, 76, -1, 74, 72},
                               {74, -1, 71, 74, 79, -1, 77, 74},
                               {76, -1, 72, 76, 81, 79, 76, -1},
                               {77, -1, 76, 74, 72, -1, 69, -1}};
    const int phraseB[4][8] = {{79, 79, 76, -1, 72, 74, 76, -1},
                               {79, -1, 74, 79, 83, -1, 81, 79},
                               {81, -1, 79, 76, 72, -1, 76, 79},
                               {77, 76, 74, -1, 72, -1, -1, -1}};
    // One generator runs through all bars, so no shaker or clap hit repeats the exact noise of
    // another.
    Noise noise(12);
    for (int bar = 0; bar < kBars; ++bar) {
        const int c = bar % 4;
        const std::size_t barStart = static_cast<std::size_t>(bar) * 4 * kBeat;
        // Round bass: root on 1, fifth on the "and" of 2, root on 3.
        const double rootHz = midi(roots[c]);
        loop.add(barStart, kBeat * 2, 0.0, [=](double t) { return 0.55 * bass(rootHz, t, 0.45); });
        loop.add(barStart + kBeat * 3 / 2, kBeat, 0.0,
                 [=](double t) { return 0.4 * bass(rootHz * 1.5, t, 0.2); });
        loop.add(barStart + kBeat * 2, kBeat * 2, 0.0,
                 [=](double t) { return 0.5 * bass(rootHz, t, 0.45); });
        // Soft kick on 1 and 3.
        for (int b : {0, 2}) {
            loop.add(barStart + kBeat * static_cast<std::size_t>(b), kBeat / 2, 0.0, [](double t) {
                return 0.5 * std::sin(2 * kPi * (50 + 60 * std::exp(-t * 40)) * t) *
                       std::exp(-t * 14);
            });
        }
        // Plucked chord arpeggio in sixteenths, left.
        for (int k = 0; k < 16; ++k) {
            // Climbs the chord and then the same chord an octave up: 60 64 67 72 76 79 in the
            // first bar. Six steps do not divide sixteen, so each bar stops four steps into the
            // third climb.
            const int note = chords[c][k % 3] + (k % 6 >= 3 ? 12 : 0);
            const double hz = midi(note);
            loop.add(barStart + static_cast<std::size_t>(k) * kBeat / 4, kBeat * 2, -0.45,
                     [=](double t) { return 0.12 * marimba(hz, t); });
        }
        // Marimba melody, a little right; the second half of the loop plays phrase B.
        const int(*phrase)[8] = (bar / 4) % 2 == 0 ? phraseA : phraseB;
        for (int k = 0; k < 8; ++k) {
            const int note = phrase[c][k];
            if (note < 0) {
                continue;
            }
            const double hz = midi(note);
            loop.add(barStart + static_cast<std::size_t>(k) * kBeat / 2, kBeat * 3, 0.3,
                     [=](double t) { return 0.32 * marimba(hz, t); });
        }
        // Shaker on every sixteenth, accented off-beats; clap on 2 and 4.
        for (int k = 0; k < 16; ++k) {
            const double accent = (k % 2 == 1) ? 1.0 : 0.55;
            std::vector<double> grain(kBeat / 4);
            Filter f;
            for (std::size_t i = 0; i < grain.size(); ++i) {
                const double t = static_cast<double>(i) / kRate;
                grain[i] = f.process(noise.next(), 7000, 0.7) * std::exp(-t * 70) * accent * 0.06;
            }
            // The noise is rendered beforehand and captured by reference, which works because
            // add() has called the voice for the last time when it returns.
            loop.add(barStart + static_cast<std::size_t>(k) * kBeat / 4, grain.size(), 0.2,
                     [&grain](double t) {
                         const std::size_t i =
                             std::min(grain.size() - 1, static_cast<std::size_t>(t * kRate));
                         return grain[i];
                     });
        }
        for (int b : {1, 3}) {
            std::vector<double> clap(kBeat / 2);
            Filter f;
            for (std::size_t i = 0; i < clap.size(); ++i) {
                const double t = static_cast<double>(i) / kRate;
                // Three quick bursts, then a short tail.
                const double burst = std::fmod(t, 0.011) < 0.004 && t < 0.033 ? 1.0 : 0.0;
                const double env = burst + std::exp(-t * 28) * (t >= 0.022 ? 1.0 : 0.0);
                clap[i] = f.process(noise.next(), 1400, 1.4) * env * 0.3;
            }
            loop.add(barStart + kBeat * static_cast<std::size_t>(b), clap.size(), -0.1,
                     [&clap](double t) {
                         const std::size_t i =
                             std::min(clap.size() - 1, static_cast<std::size_t>(t * kRate));
                         return clap[i];
                     });
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOUNDS_DIR MUSIC_WAV\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    // Each write stands before `&& ok`, so a failed file does not keep the later ones from being
    // written.
    ok = writeEffect(dir, "bite_1", bite(1, 95, 5)) && ok;
    ok = writeEffect(dir, "bite_2", bite(2, 80, 6)) && ok;
    ok = writeEffect(dir, "bite_3", bite(3, 110, 4)) && ok;
    ok = writeEffect(dir, "pair", pair()) && ok;
    ok = writeEffect(dir, "mistake", mistake()) && ok;
    ok = writeEffect(dir, "win", win()) && ok;
    ok = writeEffect(dir, "fail", fail()) && ok;
    ok = writeEffect(dir, "click", click()) && ok;
    ok = writeEffect(dir, "lick", lick()) && ok;
    ok = writeEffect(dir, "small_bell", smallBell()) && ok;
    ok = writeEffect(dir, "wood_hit", woodHit()) && ok;
    ok = writeWav(dir + "/silence.wav", {Samples(samplesFor(0.05), 0.0)}) && ok;

    Loop loop;
    renderMusic(loop);
    // One peak is taken over both channels and one factor applied to both, which keeps the stereo
    // balance.
    double max = 0;
    for (std::size_t i = 0; i < kLoop; ++i) {
        max = std::max({max, std::fabs(loop.left[i]), std::fabs(loop.right[i])});
    }
    for (std::size_t i = 0; i < kLoop; ++i) {
        loop.left[i] *= kMusicPeak / max;
        loop.right[i] *= kMusicPeak / max;
    }
    // Written without fades, which would leave a dip where the end meets the start.
    ok = writeWav(argv[2], {loop.left, loop.right}) && ok;
    return ok ? 0 : 1;
}
