// Oscillators, filters, envelopes and the voices the effects and the music are built from.
#include "tools/datakit/synth.h"

#include <algorithm>
#include <cmath>

namespace kit::synth {

namespace {

// One full turn in radians. Phases here run from 0 to 1, so this is applied only where a sine or
// an exponent needs an angle.
constexpr double kTwoPi = 6.283185307179586;

// Correction for a waveform's jump at phase 0, non-zero only within one step `dt` on either side.
// Just after the jump it is -(1 - t)^2 and just before it (1 + t)^2, with t rescaled to steps.
// With dt 0.01 and phase 0.001, t becomes 0.1 and the result -0.81, so `saw` gives -0.998 + 0.81 =
// -0.188 instead of leaping straight to the bottom.
double blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Share of the remaining distance a one-pole filter covers per sample: about 0.13 at 1000 Hz. The
// exponential form keeps it below 1 for any positive cutoff, so the filters that use it cannot
// overshoot.
double coefficient(double cutoffHz) { return 1 - std::exp(-kTwoPi * std::min(cutoffHz, 20000.0) / kRate); }

// A note of `seconds` plus `tail`, as a buffer of zeros to fill.
Mono noteBuffer(double seconds, double tail) { return Mono(static_cast<std::size_t>(framesOf(seconds + tail)), 0.0f); }

}  // namespace

// A xorshift step on 32 bits. The state must never be 0, because shifts and xors would keep it
// there; the constructor turns a zero seed into 1. Changing the shifts or their order changes
// every sound made from noise.
float Noise::white() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

// Uses up one step of the generator, so an added call shifts all the noise drawn after it.
float Noise::uniform(float lo, float hi) { return lo + (hi - lo) * (white() * 0.5f + 0.5f); }

int framesOf(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880. Fractional notes fall between the
// semitones.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// An attack of 0 never reaches the division, since t < 0 has already returned. Both branches meet
// at 1 when t equals `attack`.
float percussive(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

// `hold` is counted from the start of the note, not from the end of the attack. With attack 0.06,
// hold 1 and release 0.15 the level is full from 0.06 to 1 and zero from 1.15. Voices therefore
// pass their length as `hold` and give the buffer a tail as long as the release.
float gate(double t, double attack, double hold, double release) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  if (t < hold) return 1;
  if (t < hold + release) return static_cast<float>(1 - (t - hold) / release);
  return 0;
}

float LowPass::run(float x, double cutoffHz) {
  y += static_cast<float>(coefficient(cutoffHz)) * (x - y);
  return y;
}

// Tracks the low part with the same one-pole step as `LowPass` and returns what is left over.
float HighPass::run(float x, double cutoffHz) {
  lp += static_cast<float>(coefficient(cutoffHz)) * (x - lp);
  return x - lp;
}

// The order of the updates matters: `low` moves with the previous `band`, then `high` uses the new
// `low`. The 7000 Hz cap keeps `f` just under 1 (about 0.96), because this form of filter becomes
// unstable as `f` grows. A higher centre is treated as 7000.
float BandPass::run(float x, double centreHz, double q) {
  float f = static_cast<float>(2 * std::sin(M_PI * std::min(centreHz, 7000.0) / kRate));
  float damp = static_cast<float>(1 / q);
  low += f * band;
  float high = x - low - damp * band;
  band += f * high;
  return band;
}

// Returns the phase from before the step, so a fresh oscillator starts exactly at `p`. Subtracting
// the floor keeps `p` in range even when a step exceeds a whole turn.
double Phase::next(double hz) {
  double now = p;
  p += hz / kRate;
  p -= std::floor(p);
  return now;
}

float sine(double phase) { return static_cast<float>(std::sin(kTwoPi * phase)); }

float triangle(double phase) { return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); }

// `step` must be the phase advance per sample, hz / kRate, matching the frequency given to
// `Phase::next`; otherwise the smoothed zone has the wrong width.
float saw(double phase, double step) { return static_cast<float>(2 * phase - 1 - blep(phase, step)); }

// Two jumps per cycle: the rise at phase 0 adds the correction, the fall at 0.5 subtracts it after
// half a turn's shift brings that edge to 0.
float square(double phase, double step) {
  double v = phase < 0.5 ? 1 : -1;
  v += blep(phase, step);
  double shifted = phase + 0.5;
  v -= blep(shifted - std::floor(shifted), step);
  return static_cast<float>(v);
}

// A delay line one period long is filled with filtered noise and read in a circle, each cell being
// replaced by the damped average of itself and its neighbour. The period is rounded to whole
// frames (440 Hz gives 100) and is at least 2, so that a cell has a distinct neighbour.
Mono pluck(double hz, double seconds, float brightness, std::uint32_t seed) {
  Mono out = noteBuffer(seconds, 0.08);
  const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
  Noise noise(seed);
  LowPass tone;
  std::vector<float> line(static_cast<std::size_t>(period));
  for (float& v : line) v = tone.run(noise.white(), 1500 + 6000 * brightness);
  // Multiplies a sum of two samples, so it must stay below 0.5 for the string to die away.
  // Brightness 0 keeps 0.997 per pass, brightness 1 keeps 0.9994 and rings longer.
  const float damping = 0.4985f + 0.0012f * brightness;
  std::size_t at = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::size_t nextAt = (at + 1) % line.size();
    float v = line[at];
    line[at] = (v + line[nextAt]) * damping;
    at = nextAt;
    double t = static_cast<double>(i) / kRate;
    out[i] = v * gate(t, 0.0005, seconds, 0.08);
  }
  return out;
}

// The modulation depth, in radians, decays in 0.45 of the time the loudness takes, so the note
// starts rich in overtones and ends close to a plain sine.
Mono fmBell(double hz, double seconds, double ratio, double index, double decay) {
  Mono out = noteBuffer(seconds, decay * 3);
  Phase carrier, modulator;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double m = sine(modulator.next(hz * ratio)) * index * std::exp(-t / (decay * 0.45));
    double c = carrier.next(hz);
    out[i] = static_cast<float>(std::sin(kTwoPi * c + m)) * percussive(t, 0.002, decay);
  }
  return out;
}

// The strike overtone fades in 0.05 s against 0.32 s for the body. The gate holds 0.3 s past
// `seconds` and releases over 0.2 s, which exactly fills the 0.5 s tail.
Mono mallet(double hz, double seconds) {
  Mono out = noteBuffer(seconds, 0.5);
  Phase a, b;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float body = sine(a.next(hz)) * percussive(t, 0.001, 0.32);
    float strike = sine(b.next(hz * 3.93)) * percussive(t, 0.0007, 0.05);
    out[i] = (body + 0.35f * strike) * gate(t, 0, seconds + 0.3, 0.2);
  }
  return out;
}

// Two modulated sines: the body's depth falls from 1.85 to 0.25 and stays there, while the
// modulator at 14 times the pitch is gone within a fraction of a second and colours only the
// attack.
Mono electricPiano(double hz, double seconds) {
  Mono out = noteBuffer(seconds, 0.25);
  Phase carrier, mod, tineCarrier, tineMod;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double index = 1.6 * std::exp(-t / 0.45) + 0.25;
    double body = std::sin(kTwoPi * carrier.next(hz) + index * sine(mod.next(hz)));
    double tine = std::sin(kTwoPi * tineCarrier.next(hz) + 1.2 * std::exp(-t / 0.03) * sine(tineMod.next(hz * 14)));
    float env = percussive(t, 0.003, 1.3) * gate(t, 0, seconds, 0.25);
    out[i] = static_cast<float>(0.75 * body + 0.25 * tine) * env;
  }
  return out;
}

Mono softPad(double hz, double seconds, std::uint32_t seed) {
  Mono out = noteBuffer(seconds, 0.6);
  Noise noise(seed);
  Phase voices[3];
  // Random starting phases keep the three saws from lining up at the first sample. The seed
  // affects nothing else in the pad.
  for (Phase& v : voices) v.p = noise.uniform(0, 1);
  const double detune[3] = {1.0, 1.0045, 0.9957};
  LowPass filter, smooth;
  const double cutoff = std::min(2600.0, hz * 4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float v = 0;
    for (int k = 0; k < 3; ++k) v += saw(voices[k].next(hz * detune[k]), hz * detune[k] / kRate);
    float env = gate(t, 0.35, seconds, 0.6);
    out[i] = smooth.run(filter.run(v / 3, cutoff), cutoff * 1.5) * env;
  }
  return out;
}

Mono brass(double hz, double seconds) {
  Mono out = noteBuffer(seconds, 0.12);
  Phase a, b, vibrato;
  LowPass filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The vibrato grows to its full 0.4 % over the first third of a second, so the attack stays in
    // tune.
    double wobble = 1 + 0.004 * sine(vibrato.next(5.2)) * std::min(1.0, t * 3);
    double f = hz * wobble;
    float v = 0.5f * (saw(a.next(f), f / kRate) + saw(b.next(f * 1.003), f * 1.003 / kRate));
    double open = 1 - std::exp(-t / 0.04);
    float env = gate(t, 0.025, seconds, 0.12);
    // The cutoff follows the envelope from 1.2 up to nearly 5.7 times the pitch and closes again
    // on release, so tone and loudness move together.
    out[i] = filter.run(v, hz * (1.2 + 4.5 * open * env)) * env;
  }
  return out;
}

Mono flute(double hz, double seconds) {
  Mono out = noteBuffer(seconds, 0.15);
  Phase a, b, vibrato;
  // The seed comes from the pitch, so the same note always gets the same breath noise.
  Noise noise(static_cast<std::uint32_t>(hz * 7));
  BandPass breath;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = hz * (1 + 0.0035 * sine(vibrato.next(4.8)) * std::min(1.0, t * 2.5));
    float v = sine(a.next(f)) + 0.18f * sine(b.next(2 * f)) + 0.25f * breath.run(noise.white(), hz * 2, 2);
    out[i] = v * gate(t, 0.06, seconds, 0.15);
  }
  return out;
}

Mono roundBass(double hz, double seconds) {
  Mono out = noteBuffer(seconds, 0.06);
  Phase a, b;
  LowPass filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double pa = a.next(hz);
    float v = sine(pa) + 0.3f * filter.run(saw(b.next(hz), hz / kRate), hz * 3);
    // The level peaks at 1 after 4 ms, then settles at 0.55 until the gate releases it.
    out[i] = v * (0.55f + 0.45f * percussive(t, 0.004, 0.25)) * gate(t, 0.004, seconds, 0.06);
  }
  return out;
}

Mono kick(double seconds) {
  Mono out = noteBuffer(seconds, 0);
  Phase p;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The pitch drops from 158 Hz towards 48 Hz with a 35 ms time constant. `Phase` accumulates,
    // so the sweep causes no jump in the wave.
    double hz = 48 + 110 * std::exp(-t / 0.035);
    out[i] = sine(p.next(hz)) * percussive(t, 0.0015, 0.16) * gate(t, 0, seconds - 0.02, 0.02);
  }
  return out;
}

Mono snare(std::uint32_t seed) {
  Mono out = noteBuffer(0.28, 0);
  Noise noise(seed);
  HighPass hp;
  Phase tone;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float n = hp.run(noise.white(), 1400) * percussive(t, 0.001, 0.07);
    float body = sine(tone.next(185 + 40 * std::exp(-t / 0.02))) * percussive(t, 0.001, 0.045);
    out[i] = (0.8f * n + 0.6f * body) * gate(t, 0, 0.26, 0.02);
  }
  return out;
}

// All lengths scale with `decay`: 3.8 held plus 0.2 released make the 4 of the buffer, 0.48 s open
// and 0.088 s closed.
Mono hat(std::uint32_t seed, bool open) {
  const double decay = open ? 0.12 : 0.022;
  Mono out = noteBuffer(decay * 4, 0);
  Noise noise(seed);
  HighPass hp, hp2;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] = hp2.run(hp.run(noise.white(), 7000), 5000) * percussive(t, 0.0005, decay) *
             gate(t, 0, decay * 3.8, decay * 0.2);
  }
  return out;
}

Mono shaker(std::uint32_t seed) {
  Mono out = noteBuffer(0.12, 0);
  Noise noise(seed);
  BandPass bp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] = bp.run(noise.white(), 6500, 1.2) * percussive(t, 0.012, 0.03) * gate(t, 0, 0.11, 0.01);
  }
  return out;
}

Mono timpani(double hz, std::uint32_t seed) {
  Mono out = noteBuffer(1.4, 0);
  Noise noise(seed);
  LowPass lp;
  Phase a, b;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Starts 6 % sharp and sinks to the pitch as the drum settles.
    double f = hz * (1 + 0.06 * std::exp(-t / 0.05));
    float v = sine(a.next(f)) + 0.35f * sine(b.next(f * 1.5)) * percussive(t, 0.001, 0.2);
    float hit = lp.run(noise.white(), 900) * percussive(t, 0.001, 0.03);
    out[i] = (v * percussive(t, 0.002, 0.45) + hit) * gate(t, 0, 1.36, 0.04);
  }
  return out;
}

// A negative `at` drops the whole note rather than its early part. `dst` grows as needed, and
// `src` must be a different buffer, since resizing would change it too.
void addInto(Mono& dst, const Mono& src, std::int64_t at, float gain) {
  if (at < 0) return;
  std::size_t need = static_cast<std::size_t>(at) + src.size();
  if (dst.size() < need) dst.resize(need, 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[static_cast<std::size_t>(at) + i] += src[i] * gain;
}

// Scales first, then fades, so a peak inside the fade ends up below `peak`. Silence skips the
// division. The fade counts back from the end: the last sample is multiplied by 0, and the fade is
// cut to the buffer's length if that is shorter.
void finishEffect(Mono& m, float peak, double fadeSeconds) {
  float top = 0;
  for (float v : m) top = std::max(top, std::fabs(v));
  if (top > 0) {
    for (float& v : m) v *= peak / top;
  }
  std::size_t fade = std::min(m.size(), static_cast<std::size_t>(framesOf(fadeSeconds)));
  for (std::size_t i = 0; i < fade; ++i) m[m.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// `frames` must be above 0, because `add` takes positions modulo it.
LoopMix::LoopMix(std::int64_t frames)
    : frames_(frames), l_(static_cast<std::size_t>(frames)), r_(static_cast<std::size_t>(frames)) {}

// Equal-power pan; the tail of a note past the loop's end sounds at its start.
void LoopMix::add(const Mono& note, std::int64_t at, float gain, float pan) {
  // Pan -1 to 1 becomes 0 to 90 degrees. The square root of 2 makes both gains equal `gain` in the
  // centre; hard left gives 1.41 and 0.
  double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * M_PI / 4;
  float gl = gain * static_cast<float>(std::cos(angle) * M_SQRT2);
  float gr = gain * static_cast<float>(std::sin(angle) * M_SQRT2);
  // The second modulo brings negative positions into range: -100 in a loop of 1000 becomes 900.
  std::int64_t pos = ((at % frames_) + frames_) % frames_;
  for (float v : note) {
    l_[static_cast<std::size_t>(pos)] += v * gl;
    r_[static_cast<std::size_t>(pos)] += v * gr;
    if (++pos == frames_) pos = 0;
  }
}

// Affects only what is already in the mix, so notes added later stay dry. The first pass just
// fills the delay lines; the second writes the result, with the end of the loop already echoing
// into its start. The input comes from the dry copies because `l_` and `r_` are overwritten on the
// way. The delay must be at least one frame, and `feedback` below 1 for the repeats to fade.
void LoopMix::echo(double delaySeconds, float feedback, float wet) {
  const std::size_t d = static_cast<std::size_t>(framesOf(delaySeconds));
  std::vector<float> lineL(d), lineR(d);
  const std::vector<float> dryL = l_, dryR = r_;
  std::size_t at = 0;
  for (std::int64_t n = 0; n < 2 * frames_; ++n) {
    std::size_t i = static_cast<std::size_t>(n % frames_);
    float yl = lineL[at], yr = lineR[at];
    lineL[at] = (dryL[i] + dryR[i]) * 0.5f + feedback * yr;  // ping-pong between the sides
    lineR[at] = feedback * yl;
    at = (at + 1) % d;
    if (n >= frames_) {
      l_[i] = dryL[i] + wet * yl;
      r_[i] = dryR[i] + wet * yr;
    }
  }
}

// Each side sends the mono sum through four combs in parallel, then two diffusing delays in
// series. As in `echo`, the first pass only charges the lines.
void LoopMix::room(float wet) {
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float damp = 0;
    float run(float x) {
      float y = line[at];
      // Smoothing inside the feedback makes high tones die sooner than low ones. The 0.78 must
      // stay below 1 or the tail would grow.
      damp = y * 0.7f + damp * 0.3f;
      line[at] = x + damp * 0.78f;
      at = (at + 1) % line.size();
      return y;
    }
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
    float run(float x) {
      float y = line[at];
      line[at] = x + y * 0.5f;
      at = (at + 1) % line.size();
      return y - x * 0.5f;
    }
  };
  auto makeSide = [](int spread) {
    std::vector<Comb> combs;
    for (int len : {1116, 1188, 1277, 1356}) combs.push_back({std::vector<float>(static_cast<std::size_t>(len + spread))});
    std::vector<AllPass> passes;
    for (int len : {556, 441}) passes.push_back({std::vector<float>(static_cast<std::size_t>(len + spread))});
    return std::make_pair(combs, passes);
  };
  // The right side's lines are 23 frames longer, so the two tails differ and the room sounds wide
  // although its input is mono.
  auto left = makeSide(0), right = makeSide(23);
  const std::vector<float> dryL = l_, dryR = r_;
  auto side = [](std::pair<std::vector<Comb>, std::vector<AllPass>>& s, float x) {
    float sum = 0;
    for (Comb& c : s.first) sum += c.run(x);
    for (AllPass& a : s.second) sum = a.run(sum);
    return sum * 0.25f;
  };
  for (std::int64_t n = 0; n < 2 * frames_; ++n) {
    std::size_t i = static_cast<std::size_t>(n % frames_);
    float in = (dryL[i] + dryR[i]) * 0.5f;
    float wl = side(left, in), wr = side(right, in);
    if (n >= frames_) {
      l_[i] = dryL[i] + wet * wl;
      r_[i] = dryR[i] + wet * wr;
    }
  }
}

// One gain for both channels, taken from the louder one, keeps the stereo balance: a top of 3 and
// a peak of 0.9 scale everything by 0.3. A silent mix gives zeros. The mix itself is left
// unchanged.
std::vector<float> LoopMix::interleaved(float peak) const {
  float top = 0;
  for (std::size_t i = 0; i < l_.size(); ++i) top = std::max({top, std::fabs(l_[i]), std::fabs(r_[i])});
  const float scale = top > 0 ? peak / top : 0;
  std::vector<float> out(2 * l_.size());
  for (std::size_t i = 0; i < l_.size(); ++i) {
    out[2 * i] = l_[i] * scale;
    out[2 * i + 1] = r_[i] * scale;
  }
  return out;
}

}  // namespace kit::synth
