#include "art/SoundLibrary.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/Log.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Synth.h"

namespace {

// ---------------------------------------------------------------------------
// Effects
// ---------------------------------------------------------------------------

// A little silence after the last tone, so no effect is cut on its final sample.
constexpr float kEffectTail = 0.02f;

// Tones placed in time, mixed into a buffer just long enough to hold them all.
class EffectSketch {
public:
    EffectSketch& Add(const Tone& tone, float at) {
        _Parts.emplace_back(tone, at);
        _End = std::max(_End, at + tone.length);
        return *this;
    }

    AudioClip Finish(const std::string& name, float peak) const {
        Synth synth(_End + kEffectTail);
        for (const auto& [tone, at] : _Parts) {
            synth.Add(tone, at);
        }
        synth.Normalize(peak);
        return synth.ToClip(name);
    }

private:
    std::vector<std::pair<Tone, float>> _Parts;
    float _End = 0.0f;
};

float Hz(int pitch) {
    return Synth::PitchFrequency(pitch);
}

// A struck tone that dies away over its whole length.
Tone Ping(Waveform wave, float frequency, float length, float volume) {
    Tone tone(wave, frequency, length, volume);
    tone.envelope = Envelope::Pluck(length * 0.9f);
    return tone;
}

Tone Glide(Waveform wave, float from, float to, float length, float volume) {
    Tone tone = Tone::Sweep(wave, from, to, length, volume);
    tone.envelope = Envelope::Pluck(length * 0.9f);
    return tone;
}

// A note that holds its level and lets go at the end.
Tone Held(Waveform wave, float frequency, float length, float volume) {
    Tone tone(wave, frequency, length, volume);
    tone.envelope = Envelope{0.008f, 0.06f, 0.7f, std::min(0.12f, length * 0.4f)};
    return tone;
}

Tone Hiss(float length, float volume, std::uint32_t seed) {
    Tone tone(Waveform::Noise, 0.0f, length, volume);
    tone.envelope = Envelope::Pluck(length * 0.9f);
    tone.seed = seed;
    return tone;
}

Tone Thin(Tone tone, float duty) {
    tone.duty = duty;
    return tone;
}

// Coins bursting out of a car: a soft thump, a spray of noise and falling glints.
AudioClip ExploseGold(const std::string& name) {
    EffectSketch s;
    s.Add(Glide(Waveform::Sine, 180.0f, 60.0f, 0.2f, 0.8f), 0.0f);
    s.Add(Hiss(0.22f, 0.35f, 0x601du), 0.0f);
    const int glints[] = {88, 91, 95, 93, 96, 100};
    for (int i = 0; i < 6; ++i) {
        s.Add(Ping(Waveform::Sine, Hz(glints[i]), 0.16f, 0.35f - 0.03f * i), 0.05f + 0.06f * i);
    }
    return s.Finish(name, 0.8f);
}

// Two cars becoming one: a rising bloop and a bright fifth on top.
AudioClip MergeCompleted(const std::string& name) {
    EffectSketch s;
    s.Add(Glide(Waveform::Sine, 300.0f, 900.0f, 0.09f, 0.7f), 0.0f);
    s.Add(Ping(Waveform::Triangle, Hz(84), 0.32f, 0.45f), 0.07f);
    s.Add(Ping(Waveform::Triangle, Hz(91), 0.3f, 0.35f), 0.09f);
    return s.Finish(name, 0.75f);
}

// A finger on a car: a dull wooden tap.
AudioClip TapOnCraft(const std::string& name) {
    EffectSketch s;
    s.Add(Glide(Waveform::Triangle, 520.0f, 360.0f, 0.08f, 0.7f), 0.0f);
    s.Add(Hiss(0.015f, 0.2f, 0x7a9u), 0.0f);
    return s.Finish(name, 0.55f);
}

// The lid flies off and a bright arpeggio spills out.
AudioClip BoxOpen(const std::string& name) {
    EffectSketch s;
    Tone whoosh(Waveform::Noise, 0.0f, 0.25f, 0.25f);
    whoosh.envelope = Envelope{0.08f, 0.05f, 0.6f, 0.1f};
    whoosh.seed = 0xb0du;
    s.Add(whoosh, 0.0f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        s.Add(Thin(Ping(Waveform::Square, Hz(notes[i]), 0.16f, 0.22f), 0.25f), 0.1f + 0.07f * i);
    }
    return s.Finish(name, 0.75f);
}

// A box drops onto the board: a pop and a small bounce.
AudioClip BoxAppear(const std::string& name) {
    EffectSketch s;
    s.Add(Glide(Waveform::Sine, 220.0f, 660.0f, 0.12f, 0.7f), 0.0f);
    s.Add(Glide(Waveform::Sine, 560.0f, 880.0f, 0.1f, 0.45f), 0.14f);
    return s.Finish(name, 0.7f);
}

// The interface's click: short and crisp, heard often, so kept quiet.
AudioClip TapOnButton(const std::string& name) {
    EffectSketch s;
    s.Add(Thin(Ping(Waveform::Square, 1200.0f, 0.03f, 0.25f), 0.5f), 0.0f);
    s.Add(Ping(Waveform::Sine, 600.0f, 0.05f, 0.5f), 0.0f);
    return s.Finish(name, 0.45f);
}

// A step back: two soft notes going down.
AudioClip Backward(const std::string& name) {
    EffectSketch s;
    s.Add(Held(Waveform::Triangle, Hz(76), 0.1f, 0.5f), 0.0f);
    s.Add(Ping(Waveform::Triangle, Hz(69), 0.18f, 0.5f), 0.1f);
    return s.Finish(name, 0.6f);
}

// Diamonds: glassy high bells that shimmer against each other.
AudioClip Diamonds(const std::string& name) {
    EffectSketch s;
    const int bells[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.06f * i;
        s.Add(Ping(Waveform::Sine, Hz(bells[i]), 0.5f, 0.3f), at);
        s.Add(Ping(Waveform::Sine, Hz(bells[i]) * 1.004f, 0.5f, 0.15f), at);
    }
    return s.Finish(name, 0.7f);
}

// Coins: the classic two-step clink. Square waves carry, so it is mixed lower.
AudioClip Coins(const std::string& name) {
    EffectSketch s;
    s.Add(Thin(Held(Waveform::Square, Hz(83), 0.07f, 0.3f), 0.5f), 0.0f);
    s.Add(Thin(Ping(Waveform::Square, Hz(88), 0.3f, 0.3f), 0.5f), 0.07f);
    return s.Finish(name, 0.5f);
}

// Experience stars: a twinkling pentatonic run upwards.
AudioClip Stars(const std::string& name) {
    EffectSketch s;
    const int run[] = {84, 86, 88, 91, 93};
    for (int i = 0; i < 5; ++i) {
        s.Add(Ping(Waveform::Triangle, Hz(run[i]), 0.14f, 0.4f), 0.07f * i);
        s.Add(Ping(Waveform::Sine, Hz(run[i] + 12), 0.1f, 0.12f), 0.07f * i + 0.01f);
    }
    return s.Finish(name, 0.65f);
}

// A reward shows up: a short call of four notes into a held chord.
AudioClip LuckyRewardAppear(const std::string& name) {
    EffectSketch s;
    const int call[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        s.Add(Thin(Held(Waveform::Square, Hz(call[i]), 0.1f, 0.22f), 0.25f), 0.09f * i);
    }
    for (int pitch : {72, 76, 79, 84}) {
        s.Add(Held(Waveform::Triangle, Hz(pitch), 0.45f, 0.25f), 0.36f);
    }
    return s.Finish(name, 0.75f);
}

// The challenges' click: rounder than the board's.
AudioClip Button(const std::string& name) {
    EffectSketch s;
    s.Add(Ping(Waveform::Triangle, 880.0f, 0.05f, 0.6f), 0.0f);
    s.Add(Ping(Waveform::Sine, 1760.0f, 0.03f, 0.2f), 0.0f);
    return s.Finish(name, 0.5f);
}

// One coin picked up: a quick jump to a high ring.
AudioClip Coin(const std::string& name) {
    EffectSketch s;
    s.Add(Held(Waveform::Sine, Hz(81), 0.05f, 0.5f), 0.0f);
    s.Add(Ping(Waveform::Sine, Hz(93), 0.22f, 0.5f), 0.05f);
    s.Add(Thin(Ping(Waveform::Square, Hz(93), 0.08f, 0.08f), 0.5f), 0.05f);
    return s.Finish(name, 0.6f);
}

// The run is over: a sad walk down that sags at the end.
AudioClip GameOver(const std::string& name) {
    EffectSketch s;
    const int walk[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        s.Add(Held(Waveform::Triangle, Hz(walk[i]), 0.24f, 0.5f), 0.26f * i);
        s.Add(Held(Waveform::Square, Hz(walk[i] - 12), 0.24f, 0.06f), 0.26f * i);
    }
    Tone sag = Tone::Sweep(Waveform::Triangle, Hz(64), Hz(60), 0.55f, 0.5f);
    sag.envelope = Envelope{0.01f, 0.1f, 0.7f, 0.3f};
    s.Add(sag, 0.78f);
    return s.Finish(name, 0.7f);
}

// A counter ticking up: the shortest sound of the game.
AudioClip Tick(const std::string& name) {
    EffectSketch s;
    s.Add(Ping(Waveform::Sine, 2000.0f, 0.02f, 0.5f), 0.0f);
    return s.Finish(name, 0.4f);
}

// A reward handed over: a level-up fanfare over a warm bass.
AudioClip Rewarded(const std::string& name) {
    EffectSketch s;
    const int fanfare[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        s.Add(Thin(Held(Waveform::Square, Hz(fanfare[i]), 0.1f, 0.22f), 0.25f), 0.1f * i);
    }
    s.Add(Thin(Held(Waveform::Square, Hz(84), 0.6f, 0.22f), 0.25f), 0.3f);
    for (int pitch : {76, 79, 84}) {
        s.Add(Held(Waveform::Triangle, Hz(pitch), 0.8f, 0.15f), 0.3f);
    }
    s.Add(Held(Waveform::Triangle, Hz(48), 0.9f, 0.35f), 0.3f);
    for (int i = 0; i < 4; ++i) {
        s.Add(Ping(Waveform::Sine, Hz(96 + 3 * i), 0.12f, 0.1f), 0.5f + 0.08f * i);
    }
    return s.Finish(name, 0.8f);
}

// Something new opens: a rising sweep that lands on a chime.
AudioClip Unlock(const std::string& name) {
    EffectSketch s;
    s.Add(Glide(Waveform::Sine, 400.0f, 1600.0f, 0.25f, 0.45f), 0.0f);
    s.Add(Ping(Waveform::Triangle, Hz(88), 0.4f, 0.4f), 0.24f);
    s.Add(Ping(Waveform::Triangle, Hz(95), 0.38f, 0.3f), 0.27f);
    return s.Finish(name, 0.7f);
}

// A crash: a burst of noise over a falling thud and a short crunch.
AudioClip HitCar(const std::string& name) {
    EffectSketch s;
    s.Add(Hiss(0.3f, 0.8f, 0xc4a5u), 0.0f);
    s.Add(Glide(Waveform::Sine, 160.0f, 40.0f, 0.35f, 0.9f), 0.0f);
    s.Add(Ping(Waveform::Square, 90.0f, 0.08f, 0.25f), 0.02f);
    return s.Finish(name, 0.85f);
}

// Gold picked up on the road: two bright rings and a faint sparkle.
AudioClip HitGold(const std::string& name) {
    EffectSketch s;
    s.Add(Held(Waveform::Triangle, Hz(88), 0.06f, 0.45f), 0.0f);
    s.Add(Ping(Waveform::Triangle, Hz(95), 0.25f, 0.45f), 0.06f);
    s.Add(Hiss(0.05f, 0.06f, 0x901du), 0.06f);
    return s.Finish(name, 0.65f);
}

AudioClip MakeSound(AudioEnums::SoundId id) {
    using Id = AudioEnums::SoundId;
    const std::string name = "sfx_" + AudioEnums::GetSoundName(id);
    switch (id) {
        case Id::None:
            return AudioClip();
        case Id::ExploseGold:
            return ExploseGold(name);
        case Id::MergeCompleted:
            return MergeCompleted(name);
        case Id::TapOnCraft:
            return TapOnCraft(name);
        case Id::BoxOpen:
            return BoxOpen(name);
        case Id::BoxAppear:
            return BoxAppear(name);
        case Id::TapOnButton:
            return TapOnButton(name);
        case Id::Backward:
            return Backward(name);
        case Id::Diamonds:
            return Diamonds(name);
        case Id::Coins:
            return Coins(name);
        case Id::Stars:
            return Stars(name);
        case Id::LuckyRewardAppear:
            return LuckyRewardAppear(name);
        case Id::button:
            return Button(name);
        case Id::coin:
            return Coin(name);
        case Id::gameOver:
            return GameOver(name);
        case Id::tick:
            return Tick(name);
        case Id::rewarded:
            return Rewarded(name);
        case Id::unlock:
            return Unlock(name);
        case Id::hitCar:
            return HitCar(name);
        case Id::hitGold:
            return HitGold(name);
    }
    return AudioClip();
}

// ---------------------------------------------------------------------------
// Praise jingles, from a plain "ready, go" to a full flourish
// ---------------------------------------------------------------------------

AudioClip MakePraise(AudioManager::SFX_ENUM id) {
    using Sfx = AudioManager::SFX_ENUM;
    const int index = static_cast<int>(id);
    if (index < 0 || index >= AudioManager::SfxCount) {
        return AudioClip();
    }
    const std::string name = "praise_" + std::to_string(index);
    EffectSketch s;
    if (id == Sfx::SFX_READY_GO) {
        s.Add(Thin(Held(Waveform::Square, Hz(69), 0.12f, 0.25f), 0.5f), 0.0f);
        s.Add(Thin(Held(Waveform::Square, Hz(69), 0.12f, 0.25f), 0.5f), 0.3f);
        s.Add(Thin(Held(Waveform::Square, Hz(81), 0.4f, 0.25f), 0.5f), 0.6f);
        return s.Finish(name, 0.7f);
    }
    if (id == Sfx::SFX_BINGO) {
        const int bells[] = {91, 88, 96};
        for (int i = 0; i < 3; ++i) {
            s.Add(Ping(Waveform::Sine, Hz(bells[i]), 0.45f, 0.4f), 0.15f * i);
            s.Add(Ping(Waveform::Triangle, Hz(bells[i] - 12), 0.3f, 0.15f), 0.15f * i);
        }
        return s.Finish(name, 0.75f);
    }
    // Good … unbearable: each praise climbs one note further and rings a little longer.
    const int climb[] = {72, 76, 79, 84, 88, 91};
    const int steps = index + 1;
    for (int i = 0; i < steps; ++i) {
        const bool last = i == steps - 1;
        const float length = last ? 0.25f + 0.06f * index : 0.09f;
        s.Add(Thin(Held(Waveform::Square, Hz(climb[i]), length, 0.22f), 0.25f), 0.08f * i);
        if (last) {
            s.Add(Held(Waveform::Triangle, Hz(climb[i] - 12), length, 0.2f), 0.08f * i);
        }
    }
    return s.Finish(name, 0.7f);
}

// ---------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------

constexpr int kBeatsPerBar = 4;

// "C4" = 60, "F#5", "Bb3"; -1 (with an error line) for anything else.
int ParsePitch(std::string_view token) {
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.empty() || token[0] < 'A' || token[0] > 'G') {
        Log::Error("[Sound Library] Not a note: '" + std::string(token) + "'");
        return -1;
    }
    int pitchClass = kLetters[token[0] - 'A'];
    size_t at = 1;
    if (at < token.size() && (token[at] == '#' || token[at] == 'b')) {
        pitchClass += token[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at >= token.size() || !std::isdigit(static_cast<unsigned char>(token[at]))) {
        Log::Error("[Sound Library] A note without its octave: '" + std::string(token) + "'");
        return -1;
    }
    const int octave = token[at] - '0';
    return 12 * (octave + 1) + pitchClass;
}

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '|' || line[at] == '\n')) {
            ++at;
        }
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '|' && line[at] != '\n') {
            ++at;
        }
        if (at > start) {
            out.push_back(line.substr(start, at - start));
        }
    }
    return out;
}

// A line on a step grid: each token is one step of `stepBeats`: a note, "-" to hold the
// previous note one step longer, or "." for a rest. Bars may be marked with "|".
std::vector<Note> ParseLine(std::string_view line, float stepBeats, int transpose = 0) {
    std::vector<Note> notes;
    bool holding = false;
    float beat = 0.0f;
    for (std::string_view token : Tokens(line)) {
        if (token == "-") {
            if (holding) {
                notes.back().beats += stepBeats;
            }
        } else if (token == ".") {
            holding = false;
        } else {
            const int pitch = ParsePitch(token);
            holding = pitch >= 0;
            if (holding) {
                notes.emplace_back(beat, stepBeats, pitch + transpose);
            }
        }
        beat += stepBeats;
    }
    return notes;
}

struct Chord {
    int root = 0;  // pitch class, 0 = C
    bool minor = false;

    // The chord's tones from the root at `octave` (C4 = octave 4): root, third, fifth.
    int Pitch(int degree, int octave) const {
        static const int kMajor[] = {0, 4, 7, 12};
        static const int kMinor[] = {0, 3, 7, 12};
        const int* steps = minor ? kMinor : kMajor;
        return 12 * (octave + 1) + root + steps[degree % 4] + 12 * (degree / 4);
    }
};

// "C G Am F#m Bb" — one chord per bar.
std::vector<Chord> ParseChords(std::string_view line) {
    std::vector<Chord> chords;
    for (std::string_view token : Tokens(line)) {
        std::string asNote(token);
        const bool minor = asNote.size() > 1 && asNote.back() == 'm';
        if (minor) {
            asNote.pop_back();
        }
        const int pitch = ParsePitch(asNote + "4");
        chords.push_back(Chord{pitch < 0 ? 0 : pitch % 12, minor});
    }
    return chords;
}

// Bass from the chords: one pattern of eighth steps per bar, where "R" is the root, "5"
// the fifth, "O" the root an octave up, "-" holds and "." rests.
std::vector<Note> BassLine(const std::vector<Chord>& chords, std::string_view pattern, int octave) {
    std::vector<Note> notes;
    const std::vector<std::string_view> steps = Tokens(pattern);
    const float stepBeats = static_cast<float>(kBeatsPerBar) / static_cast<float>(steps.size());
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        bool holding = false;
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string_view step = steps[i];
            const float beat = static_cast<float>(bar * kBeatsPerBar) + stepBeats * i;
            if (step == "-") {
                if (holding) {
                    notes.back().beats += stepBeats;
                }
                continue;
            }
            holding = step == "R" || step == "5" || step == "O";
            if (!holding) {
                continue;
            }
            const int degree = step == "R" ? 0 : step == "5" ? 2 : 3;
            notes.emplace_back(beat, stepBeats, chords[bar].Pitch(degree, octave));
        }
    }
    return notes;
}

// Held chords, one a bar.
std::vector<Note> PadLine(const std::vector<Chord>& chords, int octave) {
    std::vector<Note> notes;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        for (int degree = 0; degree < 3; ++degree) {
            notes.emplace_back(static_cast<float>(bar * kBeatsPerBar), kBeatsPerBar,
                               chords[bar].Pitch(degree, octave), 1.0f);
        }
    }
    return notes;
}

// Broken chords in sixteenths; the pattern names chord degrees (0 root … 3 octave).
std::vector<Note> ArpLine(const std::vector<Chord>& chords, std::string_view pattern, int octave) {
    std::vector<Note> notes;
    constexpr float kStep = 0.25f;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        for (int i = 0; i < kBeatsPerBar * 4; ++i) {
            const char degree = pattern[static_cast<size_t>(i) % pattern.size()];
            if (degree < '0' || degree > '5') {
                continue;
            }
            notes.emplace_back(static_cast<float>(bar * kBeatsPerBar) + kStep * i, kStep,
                               chords[bar].Pitch(degree - '0', octave), i % 4 == 0 ? 1.0f : 0.7f);
        }
    }
    return notes;
}

// A sixteenth-step drum bar repeated over the track, with its own last bar (a fill).
std::string DrumSteps(std::string_view bar, std::string_view lastBar, int bars) {
    if (bar.size() != 16 || lastBar.size() != 16) {
        Log::Error("[Sound Library] A drum bar needs 16 steps: '" + std::string(bar) + "', '" +
                   std::string(lastBar) + "'");
    }
    std::string steps;
    for (int i = 0; i < bars - 1; ++i) {
        steps += bar;
    }
    steps += lastBar;
    return steps;
}

Tone Scaled(Tone tone, float volume) {
    tone.volume *= volume;
    return tone;
}

struct Arrangement {
    float bpm = 120.0f;
    std::string_view chords;
    std::string_view melody;  // eighth steps
    std::string_view bass;    // one bar of eighth steps
    int bassOctave = 2;
    std::string_view arp;  // sixteenth degrees; empty: a held pad instead
    std::string_view kick, kickFill, snare, snareFill, hat;
    float drums = 1.0f;  // how hard the kit plays
};

AudioClip Compose(const Arrangement& a, const std::string& name) {
    const std::vector<Chord> chords = ParseChords(a.chords);
    const int bars = static_cast<int>(chords.size());
    Synth synth(Synth::BeatSeconds(static_cast<float>(bars * kBeatsPerBar), a.bpm));
    // Tails running past the end come back in at the start, so the loop has no seam.
    synth.SetWrap(true);

    Tone lead(Waveform::Square, 440.0f, 0.2f, 0.16f);
    lead.duty = 0.25f;
    lead.envelope = Envelope{0.005f, 0.08f, 0.55f, 0.06f};
    const std::vector<Note> melody = ParseLine(a.melody, 0.5f);
    const size_t melodySteps = Tokens(a.melody).size();
    if (melodySteps != static_cast<size_t>(bars * kBeatsPerBar * 2)) {
        Log::Error("[Sound Library] The melody of " + name + " has " + std::to_string(melodySteps) +
                   " steps for " + std::to_string(bars) + " bars");
    }
    synth.AddNotes(lead, melody, a.bpm);
    Tone body(Waveform::Triangle, 440.0f, 0.2f, 0.1f);
    body.envelope = lead.envelope;
    synth.AddNotes(body, ParseLine(a.melody, 0.5f, -12), a.bpm);

    Tone bass(Waveform::Triangle, 110.0f, 0.2f, 0.4f);
    bass.envelope = Envelope{0.005f, 0.1f, 0.7f, 0.04f};
    synth.AddNotes(bass, BassLine(chords, a.bass, a.bassOctave), a.bpm);

    if (a.arp.empty()) {
        Tone pad(Waveform::Sine, 440.0f, 1.0f, 0.05f);
        pad.envelope = Envelope{0.15f, 0.3f, 0.7f, 0.4f};
        synth.AddNotes(pad, PadLine(chords, 4), a.bpm);
    } else {
        Tone arp(Waveform::Square, 440.0f, 0.1f, 0.05f);
        arp.duty = 0.125f;
        arp.envelope = Envelope::Pluck(0.09f);
        synth.AddNotes(arp, ArpLine(chords, a.arp, 4), a.bpm);
    }

    synth.AddSteps(Scaled(Synth::Kick(), 0.6f * a.drums), DrumSteps(a.kick, a.kickFill, bars),
                   0.25f, a.bpm);
    synth.AddSteps(Scaled(Synth::Snare(), 0.55f * a.drums), DrumSteps(a.snare, a.snareFill, bars),
                   0.25f, a.bpm);
    synth.AddSteps(Scaled(Synth::HiHat(), 0.5f * a.drums), DrumSteps(a.hat, a.hat, bars), 0.25f,
                   a.bpm);

    // Loud moments are rounded off rather than clipped, then the track sits at one level.
    synth.Normalize(1.1f);
    synth.SoftClip();
    synth.Normalize(0.8f);
    return synth.ToClip(name);
}

// The board: easy-going, C major, a melody over soft held chords.
AudioClip BoardTheme(const std::string& name) {
    Arrangement a;
    a.bpm = 100.0f;
    a.chords = "C G Am F C G F G  Am F C G F G C G";
    a.melody =
        "E5 - - D5 C5 - E5 - | D5 - - B4 G4 - - - | C5 - E5 - A5 - G5 - | F5 - E5 - C5 - - - |"
        "E5 - - D5 C5 - G5 - | B5 - A5 - G5 - D5 - | F5 - A5 - G5 - F5 E5 | D5 - - - . . G4 - |"
        "A5 - - G5 E5 - C5 - | F5 - - E5 C5 - A4 - | G5 - E5 - C5 - E5 G5 | D5 - - - B4 - . . |"
        "A5 - - G5 F5 - A5 - | G5 - F5 - D5 - B4 - | C5 - E5 - G5 - C6 - | B5 - - - D5 - . . |";
    a.bass = "R - - R 5 - R -";
    a.kick = "x.......x.......";
    a.kickFill = "x.......x...x...";
    a.snare = "....x.......x...";
    a.snareFill = "....x.......x.xx";
    a.hat = "x.x.x.x.x.x.x.x.";
    a.drums = 0.8f;
    return Compose(a, name);
}

// The board sped up: brighter and quicker, D major, broken chords and a running bass.
AudioClip SpeedUpTheme(const std::string& name) {
    Arrangement a;
    a.bpm = 132.0f;
    a.chords = "D A Bm G D A G A  G A F#m Bm G A D A";
    a.melody =
        "F#5 - A5 - D6 - A5 - | E5 - A5 - C#6 - A5 - | D5 - F#5 - B5 - A5 F#5 | G5 - - - B5 - A5 "
        "G5 |"
        "F#5 - A5 - D6 - E6 - | C#6 - - A5 E5 - A5 - | B5 - A5 - G5 - F#5 - | E5 - - - . . A4 - |"
        "B5 - - A5 G5 - D5 - | C#6 - - B5 A5 - E5 - | A5 - F#5 - C#6 - A5 - | B5 - - - F#5 - D5 - |"
        "G5 - B5 - D6 - B5 - | A5 - C#6 - E6 - C#6 - | D6 - A5 - F#5 - A5 - | E5 - - - C#5 - E5 - "
        "|";
    a.bass = "R R O R R R O R";
    a.arp = "0123210.0123210.";
    a.kick = "x...x...x...x...";
    a.kickFill = "x...x...x...x.x.";
    a.snare = "....x.......x...";
    a.snareFill = "....x.......xxxx";
    a.hat = "x.xxx.xxx.xxx.xx";
    return Compose(a, name);
}

// The challenges: driving, A minor, a riff over a pumping bass and a busy kit.
AudioClip ChallengeTheme(const std::string& name) {
    Arrangement a;
    a.bpm = 144.0f;
    a.chords = "Am F C G Am F C G  F G Em Am F G E E";
    a.melody =
        "A5 - E5 - A5 - C6 B5 | A5 - F5 - C5 - F5 - | G5 - E5 - C5 - E5 G5 | B5 - - - D6 - B5 - |"
        "A5 - E5 - A5 - C6 D6 | E6 - D6 - C6 - A5 - | G5 - C6 - E6 - D6 C6 | B5 - - - G5 - . . |"
        "A5 - - - C6 - A5 - | B5 - - - D6 - B5 - | G5 - B5 - E6 - B5 - | C6 - B5 - A5 - E5 - |"
        "F5 - A5 - C6 - F6 - | D6 - B5 - G5 - B5 - | G#5 - B5 - E6 - D6 - | B5 - G#5 - E5 - . . |";
    a.bass = "R O R O R O 5 O";
    a.arp = "0.2.3.2.0.2.3.2.";
    a.kick = "x.....x.x.......";
    a.kickFill = "x.....x.x.x.x.x.";
    a.snare = "....x.......x...";
    a.snareFill = "....x.......xxxx";
    a.hat = "xxxxxxxxxxxxxxxx";
    return Compose(a, name);
}

AudioClip MakeMusic(AudioEnums::MusicId id) {
    using Id = AudioEnums::MusicId;
    const std::string name = "music_" + AudioEnums::GetMusicName(id);
    switch (id) {
        case Id::None:
            return AudioClip();
        case Id::Background:
            return BoardTheme(name);
        case Id::Background_SpeedUp:
            return SpeedUpTheme(name);
        case Id::ChallengeBackground:
            return ChallengeTheme(name);
    }
    return AudioClip();
}

template <class Id, class Make>
AudioClip Kept(std::map<Id, AudioClip>& kept, Id id, Make make) {
    auto found = kept.find(id);
    if (found != kept.end()) {
        return found->second;
    }
    AudioClip clip = make(id);
    if (clip) {
        kept.emplace(id, clip);
    }
    return clip;
}

}  // namespace

AudioClip SoundLibrary::BuildSound(AudioEnums::SoundId id) {
    return MakeSound(id);
}

AudioClip SoundLibrary::BuildMusic(AudioEnums::MusicId id) {
    return MakeMusic(id);
}

AudioClip SoundLibrary::BuildPraise(AudioManager::SFX_ENUM id) {
    return MakePraise(id);
}

AudioClip SoundLibrary::Sound(AudioEnums::SoundId id) {
    static std::map<AudioEnums::SoundId, AudioClip> kept;
    return Kept(kept, id, MakeSound);
}

AudioClip SoundLibrary::Music(AudioEnums::MusicId id) {
    static std::map<AudioEnums::MusicId, AudioClip> kept;
    return Kept(kept, id, MakeMusic);
}

AudioClip SoundLibrary::Praise(AudioManager::SFX_ENUM id) {
    static std::map<AudioManager::SFX_ENUM, AudioClip> kept;
    return Kept(kept, id, MakePraise);
}

std::vector<SoundProperties> SoundLibrary::SoundItems() {
    std::vector<SoundProperties> items;
    for (int i = 1; i < AudioEnums::SoundCount; ++i) {
        const auto id = static_cast<AudioEnums::SoundId>(i);
        items.push_back(SoundProperties{id, Sound(id)});
    }
    return items;
}

std::vector<MusicProperties> SoundLibrary::MusicItems() {
    std::vector<MusicProperties> items;
    for (int i = 1; i < AudioEnums::MusicCount; ++i) {
        const auto id = static_cast<AudioEnums::MusicId>(i);
        items.push_back(MusicProperties{id, Music(id)});
    }
    return items;
}
