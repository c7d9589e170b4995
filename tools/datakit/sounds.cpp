// The sound effects of data/sound: each synthesised from envelopes, FM, noise and plucks.
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "tools/datakit/kit.h"
#include "tools/datakit/ogg_encode.h"
#include "tools/datakit/synth.h"

namespace kit {

namespace {

using namespace synth;

// Synthesises short mono effects and writes each as its own file. Small generators (glide, sweep,
// click, bang, grains and others) make raw buffers, which arpeggio, mix and scaled combine into
// the recipes of the effects table. makeSounds passes that table to inParallel, where each worker
// runs a recipe, trims long results, finishes, encodes and writes them. Every recipe carries its
// own fixed seeds and shares no state with others, so the order in which workers take them doesn't
// affect the sound.
constexpr float kEffectPeak = 0.708f;  // about -3 dBFS
constexpr float kQuality = 0.4f;
constexpr double kLongestEffect = 1.5;

double timeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

// A short tone with an exponential pitch glide from `fromHz` to `toHz`.
Mono glide(double fromHz, double toHz, double seconds, double attack, double decay) {
  Mono out(static_cast<std::size_t>(framesOf(seconds)));
  Phase p;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    // Moves by equal ratios in equal times, which the ear hears as a steady glide: from 300 to 900
    // Hz the midpoint is about 520, not 600. Both frequencies must be above zero.
    double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    out[i] = sine(p.next(hz)) * percussive(t, attack, decay);
  }
  return out;
}

// Band-passed noise whose centre moves from `fromHz` to `toHz`, shaped by attack and release.
Mono sweep(double fromHz, double toHz, double seconds, double q, std::uint32_t seed) {
  Mono out(static_cast<std::size_t>(framesOf(seconds)));
  Noise noise(seed);
  BandPass bp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    // The 0.7 power moves the peak forward to about 37 percent of the length, so the swell rises
    // faster than it dies away. It starts from zero.
    float env = static_cast<float>(std::sin(M_PI * std::pow(t / seconds, 0.7)));
    out[i] = bp.run(noise.white(), hz, q) * env;
  }
  return out;
}

Mono tick(double hz, std::uint32_t seed) {
  // Drops 8 percent in pitch over its 45 ms, so 620 Hz ends near 570.
  Mono out = glide(hz, hz * 0.92, 0.045, 0.0008, 0.012);
  Noise noise(seed);
  HighPass hp;
  // Adds a much shorter burst of high-passed noise on top of the tone to sharpen its start.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.3f * hp.run(noise.white(), 3000) * percussive(timeOf(i), 0.0003, 0.003);
  return out;
}

Mono click(double hz, std::uint32_t seed) {
  Mono out(static_cast<std::size_t>(framesOf(0.06)));
  Noise noise(seed);
  BandPass bp;
  Phase p;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    // The noise sits an octave above the tone and has half its decay time, so it colours only the
    // start.
    out[i] = 0.8f * sine(p.next(hz)) * percussive(t, 0.0004, 0.008) +
             bp.run(noise.white(), hz * 2, 3) * percussive(t, 0.0002, 0.004);
  }
  return out;
}

// Tones of a chord or a run, each starting `spacing` seconds after the last.
Mono arpeggio(std::initializer_list<double> notes, double spacing, double ring, double ratio, double index) {
  // Starts empty and is lengthened as tones are added, so the result ends with the last tone still
  // ringing rather than at a preset length.
  Mono out;
  int k = 0;
  // The notes are midi numbers. The counter places the first tone at 0 and the next ones at
  // multiples of the spacing: 0, 0.12 for the hint.
  for (double n : notes) addInto(out, fmBell(midiHz(n), 0.05, ratio, index, ring), framesOf(spacing * k++), 1);
  return out;
}

Mono bang(double seconds, double body, std::uint32_t seed) {
  Mono out(static_cast<std::size_t>(framesOf(seconds)));
  Noise noise(seed);
  LowPass lp, lp2;
  Phase p;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    // The noise starts bright at 5200 Hz and darkens quickly towards 200; after 0.06 seconds the
    // cutoff is near 2040.
    double cutoff = 200 + 5000 * std::exp(-t / 0.06);
    // Two low-passes in a row with the same cutoff fall off more steeply than one.
    float n = lp2.run(lp.run(noise.white(), cutoff), cutoff) * percussive(t, 0.001, seconds * 0.3);
    // The thump falls from 2.2 times the body pitch towards 0.6 times it: for 70 Hz, from 154 down
    // to 42.
    float thump = sine(p.next(body * (0.6 + 1.6 * std::exp(-t / 0.04)))) * percussive(t, 0.002, 0.14);
    out[i] = 1.4f * n + 0.9f * thump;
  }
  return out;
}

// Short bursts of band-passed noise at random moments: crumbling stone, a riffle of cards.
Mono grains(double seconds, int count, double lowHz, double highHz, double grainSeconds, std::uint32_t seed) {
  Mono out(static_cast<std::size_t>(framesOf(seconds)));
  // Used only to choose times, pitches and levels; each grain's sound has its own noise below.
  Noise pick(seed);
  for (int g = 0; g < count; ++g) {
    // The power crowds grains towards the start: a draw of 0.5 becomes 0.33, then 0.28 of the
    // length. The 0.85 keeps late grains clear of the very end.
    double start = seconds * std::pow(pick.uniform(0, 1), 1.6) * 0.85;
    double hz = pick.uniform(static_cast<float>(lowHz), static_cast<float>(highHz));
    // Later grains are quieter. As starts stop at 85 percent, this factor doesn't fall below 0.15.
    float level = pick.uniform(0.3f, 1.0f) * static_cast<float>(1 - start / seconds);
    Mono grain(static_cast<std::size_t>(framesOf(grainSeconds)));
    // Gives every grain a different seed. With fewer than 31 grains, sounds with neighbouring
    // seeds don't share any.
    Noise noise(seed * 31 + static_cast<std::uint32_t>(g));
    BandPass bp;
    for (std::size_t i = 0; i < grain.size(); ++i)
      grain[i] = bp.run(noise.white(), hz, 2.5) * percussive(timeOf(i), 0.0005, grainSeconds / 4);
    addInto(out, grain, framesOf(start), level);
  }
  // Pins the length to the requested time, since a grain longer than 15 percent of it could run
  // past the end.
  out.resize(static_cast<std::size_t>(framesOf(seconds)));
  return out;
}

Mono buzz(double hz, double seconds) {
  Mono out(static_cast<std::size_t>(framesOf(seconds)));
  Phase a, b;
  LowPass lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    // Two square waves 6 percent apart rub against each other: 110 and 116.6 Hz beat about 6.6
    // times a second.
    float v = square(a.next(hz), hz / kRate) + square(b.next(hz * 1.06), hz * 1.06 / kRate);
    out[i] = lp.run(v, 1800) * gate(t, 0.004, seconds - 0.04, 0.04);
  }
  return out;
}

Mono chirp(double fromHz, double toHz, double seconds) {
  Mono out = glide(fromHz, toHz, seconds, 0.004, seconds * 0.6);
  // The decay time is 60 percent of the length, so the gate closes the last 0.02 seconds instead
  // of leaving a hard cut.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] *= gate(timeOf(i), 0.004, seconds - 0.02, 0.02);
  return out;
}

Mono scrub(std::uint32_t seed) {
  const double seconds = 0.5;
  Mono out(static_cast<std::size_t>(framesOf(seconds)));
  Noise noise(seed);
  BandPass bp;
  LowPass lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    // Three strokes, each brighter as the brush presses in, over a wet low rumble.
    double stroke = std::fmod(t, seconds / 3) / (seconds / 3);
    // Reaches zero at both ends of a stroke, which hides the jump in filter frequency when the
    // next stroke begins.
    float strokeEnv = static_cast<float>(std::sin(M_PI * stroke));
    float v = bp.run(noise.white(), 1800 + 2200 * stroke, 1.4) * strokeEnv;
    // Takes a second draw from the same noise, so the rumble is not just a filtered copy of the
    // brush.
    float wet = lp.run(noise.white(), 400) * strokeEnv;
    out[i] = (v + 1.5f * wet) * gate(t, 0.005, seconds - 0.03, 0.03);
  }
  return out;
}

Mono crack(std::uint32_t seed) {
  Mono out(static_cast<std::size_t>(framesOf(0.42)));
  Noise noise(seed);
  BandPass bp;
  HighPass hp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    out[i] = 1.6f * bp.run(noise.white(), 1400, 1.3) * percussive(t, 0.0005, 0.018) +
             0.5f * hp.run(noise.white(), 2500) * percussive(t, 0.0003, 0.006);
  }
  Mono bits = grains(0.42, 16, 900, 4200, 0.025, seed + 9);
  addInto(out, bits, framesOf(0.02), 0.55f);
  // The crumbs last 0.42 seconds but start 0.02 late, so the sum would end at 0.44; this cuts it
  // back.
  out.resize(static_cast<std::size_t>(framesOf(0.42)));
  return out;
}

Mono knock(double hz, std::uint32_t seed) {
  Mono out(static_cast<std::size_t>(framesOf(0.09)));
  Noise noise(seed);
  BandPass bp;
  Phase p;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    // The pitch starts 30 percent high and settles within a few milliseconds, which gives the
    // impact: 820 Hz begins at 1066.
    out[i] = sine(p.next(hz * (1 + 0.3 * std::exp(-t / 0.006)))) * percussive(t, 0.0006, 0.025) +
             0.6f * bp.run(noise.white(), hz * 3, 2) * percussive(t, 0.0003, 0.01);
  }
  return out;
}

// Each pair holds a sound and its start in seconds. Parts are summed at full gain, so their
// balance is set beforehand with scaled.
Mono mix(std::initializer_list<std::pair<Mono, double>> parts) {
  Mono out;
  for (const auto& [m, at] : parts) addInto(out, m, framesOf(at), 1);
  return out;
}

Mono scaled(Mono m, float gain) {
  for (float& v : m) v *= gain;
  return m;
}

struct Effect {
  const char* file;
  // Runs only when a worker calls it, so building the table synthesises nothing.
  std::function<Mono()> make;
};

// Built once on the first call and kept until the program ends, so the reference stays valid for
// all workers.
const std::vector<Effect>& effects() {
  static const std::vector<Effect> list = {
      {"mark1.ogg", [] { return tick(620, 11); }},
      {"mark2.ogg", [] { return tick(930, 12); }},
      {"turnup.ogg", [] { return mix({{sweep(350, 3600, 0.28, 2.2, 13), 0}, {scaled(glide(300, 900, 0.28, 0.1, 0.2), 0.25f), 0}}); }},
      {"turndown.ogg", [] { return mix({{sweep(3600, 350, 0.28, 2.2, 14), 0}, {scaled(glide(900, 300, 0.28, 0.1, 0.2), 0.25f), 0}}); }},
      {"bell1.ogg", [] { return fmBell(1318.5, 0.05, 2.76, 1.8, 0.45); }},
      {"shuffle.ogg", [] { return mix({{grains(0.62, 22, 1500, 5200, 0.03, 15), 0}, {scaled(sweep(500, 2500, 0.62, 1.5, 16), 0.6f), 0}}); }},
      {"hint.ogg", [] { return arpeggio({88, 95}, 0.12, 0.45, 3.0, 0.6); }},
      {"failure.ogg", [] { return mix({{scaled(brass(midiHz(64), 0.22), 0.8f), 0}, {brass(midiHz(60), 0.4), 0.26}}); }},
      {"gamebutt1.ogg", [] { return click(1300, 17); }},
      {"mo.ogg", [] { return mix({{glide(880, 990, 0.09, 0.002, 0.04), 0}}); }},
      {"button1.ogg", [] { return click(1900, 18); }},
      {"bomb.ogg", [] { return bang(0.9, 70, 19); }},
      {"pucollect.ogg", [] { return mix({{glide(380, 1100, 0.08, 0.002, 0.05), 0}, {scaled(arpeggio({84, 88, 91, 96}, 0.045, 0.25, 3.5, 1.2), 0.6f), 0.05}}); }},
      {"colorer.ogg", [] { return mix({{scaled(arpeggio({91, 95, 98, 103}, 0.07, 0.35, 2.0, 0.9), 0.7f), 0}, {scaled(sweep(4000, 7000, 0.6, 4, 20), 0.3f), 0}}); }},
      {"match.ogg", [] { return arpeggio({79, 86}, 0.06, 0.12, 1.0, 1.5); }},
      {"puready.ogg", [] { return mix({{fmBell(midiHz(91), 0.05, 1.0, 1.2, 0.28), 0}, {scaled(fmBell(midiHz(98), 0.05, 1.0, 0.8, 0.22), 0.5f), 0}}); }},
      {"enterping.ogg", [] { return fmBell(midiHz(96), 0.05, 2.0, 0.7, 0.3); }},
      {"pucollect2.ogg", [] { return mix({{glide(500, 1400, 0.07, 0.002, 0.04), 0}, {scaled(arpeggio({88, 93, 96}, 0.04, 0.2, 3.5, 1.0), 0.5f), 0.04}}); }},
      {"contact2.ogg", [] { return knock(820, 21); }},
      {"explosion.ogg", [] { return mix({{bang(0.6, 90, 22), 0}, {scaled(grains(0.6, 26, 300, 2200, 0.05, 23), 0.7f), 0.03}}); }},
      {"puhit.ogg", [] { return mix({{bang(0.25, 110, 24), 0}, {scaled(click(2400, 25), 0.5f), 0}}); }},
      {"takepu.ogg", [] { return arpeggio({79, 83, 86, 91}, 0.05, 0.16, 1.0, 1.0); }},
      {"glitter.ogg", [] { return arpeggio({86, 88, 91, 93, 95, 98, 100, 103, 105, 107}, 0.055, 0.18, 3.5, 0.9); }},
      {"laypart.ogg", [] { return mix({{knock(180, 26), 0}, {scaled(arpeggio({72, 76, 79, 84}, 0.04, 0.5, 1.0, 0.7), 0.6f), 0.02}}); }},
      {"pustart.ogg", [] { return mix({{scaled(brass(220, 0.05), 0.3f), 0}, {glide(260, 2200, 0.32, 0.004, 0.2), 0}, {scaled(sweep(800, 6000, 0.32, 3, 27), 0.5f), 0}}); }},
      {"stone2.ogg", [] { return crack(28); }},
      {"butt.ogg", [] { return mix({{chirp(1700, 3100, 0.08), 0}, {chirp(2000, 3600, 0.1), 0.11}}); }},
      {"moss2.ogg", [] { return scrub(29); }},
      {"mmh1.ogg", [] { return mix({{softPad(midiHz(48), 0.4, 30), 0}, {scaled(flute(midiHz(60), 0.4), 0.3f), 0}}); }},
      {"pufull.ogg", [] { return mix({{arpeggio({76, 80, 83, 88}, 0.07, 0.5, 1.0, 0.8), 0}, {scaled(softPad(midiHz(64), 0.3, 31), 0.4f), 0.2}}); }},
      {"puno.ogg", [] { return buzz(110, 0.24); }},
      {"cash.ogg", [] { return mix({{fmBell(midiHz(83), 0.05, 1.0, 0.5, 0.06), 0}, {fmBell(midiHz(88), 0.05, 1.0, 0.5, 0.3), 0.075}}); }},
      {"build.ogg", [] { return mix({{knock(240, 32), 0}, {knock(220, 33), 0.14}}); }},
  };
  return list;
}

// Writes the files of `list` on a few threads; the first failure is rethrown here.
template <typename Item, typename Make>
void inParallel(const std::vector<Item>& list, Make make) {
  std::atomic<std::size_t> next{0};
  std::vector<std::exception_ptr> errors(list.size());
  auto worker = [&] {
    // The atomic increment gives each index to exactly one worker. Every worker steps past the end
    // once before it stops, which is harmless.
    for (std::size_t i; (i = next++) < list.size();) {
      try {
        make(list[i]);
      } catch (...) {
        // The worker carries on with the next item, so one failure doesn't keep the other files
        // from being written.
        errors[i] = std::current_exception();
      }
    }
  };
  // Between 1 and 6 threads; hardware_concurrency may return 0 when the count is unknown.
  unsigned n = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  // First means first in list order, not in time; later errors are dropped.
  for (auto& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace

void makeSounds(const Output& out) {
  inParallel(effects(), [&](const Effect& e) {
    Mono m = e.make();
    // Ringing tails past this are inaudible in play; cut them with a gentle fade.
    bool trimmed = m.size() > static_cast<std::size_t>(framesOf(kLongestEffect));
    if (trimmed) m.resize(static_cast<std::size_t>(framesOf(kLongestEffect)));
    // Must follow the cut, so the fade covers the new end. A trimmed sound gets 0.2 seconds
    // because it is still ringing there; others need only 0.01.
    finishEffect(m, kEffectPeak, trimmed ? 0.2 : 0.01);
    writeFileBytes(out.dataDir / "sound" / e.file, encodeVorbis(m, 1, kRate, kQuality));
  });
}

}  // namespace kit
