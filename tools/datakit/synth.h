// Small synthesis kit for the game's sounds: noise, envelopes, filters, voices and a looping mix.
#pragma once

#include <cstdint>
#include <vector>

namespace kit::synth {

constexpr int kRate = 44100;
using Mono = std::vector<float>;

// Deterministic noise; every sound owns its own generator with a fixed seed.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float white();                 // -1..1
  float uniform(float lo, float hi);
 private:
  std::uint32_t state_;
};

int framesOf(double seconds);
double midiHz(double note);

// Attack then exponential decay (time constant `decay` seconds).
float percussive(double t, double attack, double decay);
// Attack, hold, then a linear release over `release` seconds; 0 after.
float gate(double t, double attack, double hold, double release);

// One-pole low-pass and high-pass, and a state-variable band-pass with a movable centre.
struct LowPass {
  float y = 0;
  float run(float x, double cutoffHz);
};
struct HighPass {
  float lp = 0;
  float run(float x, double cutoffHz);
};
struct BandPass {
  float low = 0, band = 0;
  float run(float x, double centreHz, double q);
};

// An oscillator whose frequency may change every sample.
struct Phase {
  double p = 0;  // 0..1
  double next(double hz);
};
float sine(double phase);
float triangle(double phase);
// Band-limited saw and square (polyBLEP), so high notes stay clean.
float saw(double phase, double step);
float square(double phase, double step);

// Voices used by both the effects and the music; each returns a mono note with its tail.
Mono pluck(double hz, double seconds, float brightness, std::uint32_t seed);  // string (Karplus-Strong)
Mono fmBell(double hz, double seconds, double ratio, double index, double decay);
Mono mallet(double hz, double seconds);  // marimba-like
Mono electricPiano(double hz, double seconds);
Mono softPad(double hz, double seconds, std::uint32_t seed);
Mono brass(double hz, double seconds);
Mono flute(double hz, double seconds);
Mono roundBass(double hz, double seconds);
Mono kick(double seconds = 0.35);
Mono snare(std::uint32_t seed);
Mono hat(std::uint32_t seed, bool open);
Mono shaker(std::uint32_t seed);
Mono timpani(double hz, std::uint32_t seed);

// Adds `src` into `dst` at `at` (mono), scaled.
void addInto(Mono& dst, const Mono& src, std::int64_t at, float gain = 1);
// Scales to the peak and fades the last `fadeSeconds` out, so an effect ends without a click.
void finishEffect(Mono& m, float peak, double fadeSeconds = 0.01);

// A stereo loop: everything added past the end wraps to the start, so the loop is seamless.
class LoopMix {
 public:
  explicit LoopMix(std::int64_t frames);
  std::int64_t frames() const { return frames_; }
  void add(const Mono& note, std::int64_t at, float gain, float pan);
  // A stereo echo and a small room, run over the loop twice so their tails wrap too.
  void echo(double delaySeconds, float feedback, float wet);
  void room(float wet);
  // Peak-normalised, gently limited, interleaved L R.
  std::vector<float> interleaved(float peak) const;

 private:
  std::int64_t frames_;
  std::vector<float> l_, r_;
};

}  // namespace kit::synth
