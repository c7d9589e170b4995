// The six music loops of data/music: small arrangements rendered into seamless stereo loops.
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include "tools/datakit/kit.h"
#include "tools/datakit/ogg_encode.h"
#include "tools/datakit/synth.h"

namespace kit {

namespace {

using namespace synth;

// Renders six loops, each by a function that sets up a Song, layers parts on it, adds echo and
// room, and returns interleaved stereo. The part writers (drums, pads, comp, bass, arpeggiate,
// melody) walk the bars, turn scale degrees into midi notes and place each voice's output through
// Song::play. All randomness in a song comes from its one Noise, so the order of the part calls is
// part of the tune: adding or moving a part changes what later parts draw. makeMusic runs the
// functions on separate threads, which works because songs share only constant tables.
constexpr float kMusicPeak = 0.84f;
constexpr float kQuality = 0.35f;

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// A song: tempo, metre, key and one chord (a scale degree) per bar, over a looping mix.
class Song {
 public:
  // The mix length is fixed here from bars and tempo: 16 bars of 4 beats at 104 bpm give 64 beats,
  // about 36.9 seconds. It is computed from the parameters, so it doesn't hang on the order of the
  // members.
  Song(double bpm, int beatsPerBar, int bars, int root, const int* scale, std::vector<int> chords, std::uint32_t seed)
      : bpm_(bpm),
        beatsPerBar_(beatsPerBar),
        bars_(bars),
        root_(root),
        scale_(scale),
        chords_(std::move(chords)),
        noise_(seed),
        mix_(std::llround(bars * beatsPerBar * 60.0 / bpm * kRate)) {}

  int bars() const { return bars_; }
  int beatsPerBar() const { return beatsPerBar_; }
  double beatSeconds() const { return 60.0 / bpm_; }
  // The chord list repeats over the song, so 4 chords serve 24 bars six times. The bar must not be
  // negative.
  int chordOf(int bar) const { return chords_[static_cast<std::size_t>(bar) % chords_.size()]; }
  // Midi note of a scale degree (0 = the key's root, 7 = an octave up).
  int noteOf(int degree) const {
    // Rounds down, not towards zero, so degrees below the root work: -2 gives octave -1 and scale
    // index 5, which in major is 12 - 9 = 3 semitones under the root.
    int octave = static_cast<int>(std::floor(degree / 7.0));
    return root_ + 12 * octave + scale_[degree - 7 * octave];
  }
  // Moves a note by octaves into [low, low + 12).
  static int fold(int note, int low) {
    while (note < low) note += 12;
    while (note >= low + 12) note -= 12;
    // The upper end is open: 65 with low 53 comes out as 53, not 65.
    return note;
  }
  // Lowers the gain by up to 12 percent so repeated notes don't sound identical. Each call takes a
  // draw from the song's shared noise.
  float humanise(float gain) { return gain * noise_.uniform(0.88f, 1.0f); }
  // The upper bound of 4e9 stays below 2^32, so the cast to 32 bits can't overflow.
  std::uint32_t seed() { return static_cast<std::uint32_t>(noise_.uniform(1, 4e9f)); }
  Noise& noise() { return noise_; }

  // Beats count from the start of the song, not of the bar, and may be fractional; callers add the
  // bar's offset themselves.
  void play(const Mono& note, double beat, float gain, float pan) {
    mix_.add(note, std::llround(beat * beatSeconds() * kRate), gain, pan);
  }
  LoopMix& mix() { return mix_; }

 private:
  double bpm_;
  int beatsPerBar_, bars_, root_;
  const int* scale_;
  std::vector<int> chords_;
  Noise noise_;
  LoopMix mix_;
};

using Voice = std::function<Mono(double hz, double seconds)>;

// Drum lanes: one character per step ('x' hit, 'o' soft, anything else rest).
void drums(Song& s, const std::string& steps, const std::function<Mono()>& voice, float gain, float pan) {
  // The lane always spans one bar, whatever its length: 16 characters in a 4-beat bar make steps
  // of a quarter beat.
  const double stepBeats = static_cast<double>(s.beatsPerBar()) / static_cast<double>(steps.size());
  for (int bar = 0; bar < s.bars(); ++bar)
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i] != 'x' && steps[i] != 'o') continue;
      float g = steps[i] == 'x' ? gain : gain * 0.5f;
      // The voice is called anew for every hit, so a voice that draws a seed gives each hit its
      // own noise.
      s.play(voice(), bar * s.beatsPerBar() + static_cast<double>(i) * stepBeats, s.humanise(g), pan);
    }
}

// Held chords, one triad per bar, voiced from `low` up.
void pads(Song& s, const Voice& voice, int low, float gain) {
  for (int bar = 0; bar < s.bars(); ++bar) {
    int c = s.chordOf(bar);
    // Spreads the triad over the stereo field: root at -0.4, third at 0, fifth at 0.4.
    int k = 0;
    for (int d : {0, 2, 4}) {
      // Each tone is folded on its own, so chords turn into inversions inside one octave instead
      // of jumping with the root. With root 65 in major and low 53, chord 0 gives 53, 57, 60 and
      // chord 4 gives 60, 64, 55.
      int note = Song::fold(s.noteOf(c + d), low);
      s.play(voice(midiHz(note), s.beatSeconds() * s.beatsPerBar()), bar * s.beatsPerBar(), gain, -0.4f + 0.4f * k++);
    }
  }
}

// Chord stabs at the given beats of every bar.
void comp(Song& s, const Voice& voice, const std::vector<double>& beats, double length, int low, float gain) {
  for (int bar = 0; bar < s.bars(); ++bar) {
    int c = s.chordOf(bar);
    for (double b : beats)
      for (int d : {0, 2, 4}) {
        int note = Song::fold(s.noteOf(c + d), low);
        s.play(voice(midiHz(note), length * s.beatSeconds()), bar * s.beatsPerBar() + b, s.humanise(gain), 0.15f);
      }
  }
}

// Bass: (beat, degree above the chord root, length in beats) per bar, in the octave from `low`.
struct BassNote {
  // Counted from the start of the bar.
  double beat;
  int degree;
  double length;
};
void bass(Song& s, const Voice& voice, const std::vector<BassNote>& pattern, int low, float gain) {
  for (int bar = 0; bar < s.bars(); ++bar)
    for (const BassNote& n : pattern) {
      // Only the chord root is folded; the interval is added afterwards. Folding the sum would
      // drop an octave (degree 7) back onto the root. With root 65 and low 41, degrees 0, 4 and 7
      // give 41, 48 and 53.
      int note = Song::fold(s.noteOf(s.chordOf(bar)), low) + (s.noteOf(s.chordOf(bar) + n.degree) - s.noteOf(s.chordOf(bar)));
      s.play(voice(midiHz(note), n.length * s.beatSeconds()), bar * s.beatsPerBar() + n.beat, s.humanise(gain), 0);
    }
}

// Broken chords: chord-tone indices (0 root, 1 third, 2 fifth, 3 octave...) on a fixed step.
void arpeggiate(Song& s, const Voice& voice, const std::vector<int>& order, double stepBeats, int low, float gain,
                float pan) {
  // Rounded, so a step that doesn't divide exactly in floating point still gives a whole count; 3
  // beats in half-beat steps make 6.
  const int perBar = static_cast<int>(std::lround(s.beatsPerBar() / stepBeats));
  for (int bar = 0; bar < s.bars(); ++bar) {
    int base = Song::fold(s.noteOf(s.chordOf(bar)), low);
    for (int i = 0; i < perBar; ++i) {
      // The order restarts at each bar line and is cut off there: six indices over eight steps
      // play 0 to 5, then 0 and 1 again.
      int idx = order[static_cast<std::size_t>(i) % order.size()];
      // Every third index climbs an octave: 2 is the fifth (degree 4), 3 the root an octave up
      // (degree 7), 4 the third above that (degree 9).
      int degree = s.chordOf(bar) + 2 * (idx % 3) + 7 * (idx / 3);
      int note = base + (s.noteOf(degree) - s.noteOf(s.chordOf(bar)));
      // Notes last one and a half steps, so each rings into the next.
      s.play(voice(midiHz(note), stepBeats * s.beatSeconds() * 1.5), bar * s.beatsPerBar() + i * stepBeats,
             s.humanise(gain), pan);
    }
  }
}

// A melody of two-bar phrases: a few phrases generated once and repeated in an A B A C form, so
// the tune is recognisable. Notes are degrees above the bar's chord root; strong beats land on
// chord tones, so the line always fits the harmony.
struct MelodyNote {
  double beat;  // from the phrase start
  double length;
  int degree;
};
// Builds one phrase as a random walk over scale degrees, drawing from the song's noise. With
// cadence set, the closing notes go to the chord root.
std::vector<MelodyNote> phrase(Song& s, double density, bool cadence) {
  Noise& rnd = s.noise();
  std::vector<MelodyNote> notes;
  const double total = 2.0 * s.beatsPerBar();
  // Starts on a chord tone: the draw is cut to 0, 1 or 2 and doubled to degree 0, 2 or 4.
  int degree = static_cast<int>(rnd.uniform(0, 2.99f)) * 2;
  for (double beat = 0; beat < total;) {
    double left = total - beat;
    double length;
    // Needs three notes already placed; a sparser phrase keeps drawing lengths, capped below so it
    // can't run past its end.
    if (left <= 2 && notes.size() > 2) {
      length = left;  // the phrase ends on a long note
    } else {
      float r = rnd.uniform(0, 1);
      // Higher density means shorter notes. At 0.6, draws below 0.3 give half a beat, below 0.6
      // one beat, below 0.85 one and a half, and the rest two.
      length = r < density * 0.5 ? 0.5 : r < density ? 1.0 : r < 0.85 ? 1.5 : 2.0;
      length = std::min(length, left);
    }
    // The exact comparison holds because every length is a multiple of half a beat, which floating
    // point stores without error.
    bool strong = std::fmod(beat, 1.0) == 0;
    // No rest at the very start or in the last two beats, so a phrase keeps a clear opening and
    // ending.
    if (rnd.uniform(0, 1) < 0.12f && !notes.empty() && left > 2) {
      beat += length;  // a breath
      continue;
    }
    int step = static_cast<int>(std::lround(rnd.uniform(-2.4f, 2.4f)));
    degree = std::clamp(degree + step, -2, 9);
    if (strong) {
      // Brings negative degrees into 0..6 as well, since % keeps the sign: -1 becomes 6.
      int m = ((degree % 7) + 7) % 7;
      // Snaps to the nearest of root, third and fifth: 1, 3 and 5 step down, 6 steps up to the
      // octave. This runs after the clamp, so -2 can end as -3.
      if (m == 1 || m == 3 || m == 5 || m == 6) degree += m == 6 ? 1 : -1;
    }
    // Overrides the walk for the ending: degrees above 3 go to the upper root, the others to the
    // lower one.
    if (cadence && left <= 2) degree = degree > 3 ? 7 : 0;
    notes.push_back({beat, length, degree});
    beat += length;
  }
  return notes;
}

// Each character of the form stands for two bars; letters A to D pick a phrase and anything else
// is silence. Forms shorter than the song repeat.
void melody(Song& s, const Voice& voice, int low, float gain, double density, const std::string& form, float pan) {
  std::vector<std::vector<MelodyNote>> phrases;
  // All four phrases are drawn even if the form leaves some out, so editing the form doesn't
  // change the tunes themselves. Only D gets the cadence.
  for (char c = 'A'; c <= 'D'; ++c) phrases.push_back(phrase(s, density, c == 'D'));
  for (int seg = 0; seg * 2 < s.bars(); ++seg) {
    char which = form[static_cast<std::size_t>(seg) % form.size()];
    if (which < 'A' || which > 'D') continue;  // a rest
    for (const MelodyNote& n : phrases[static_cast<std::size_t>(which - 'A')]) {
      double beat = seg * 2 * s.beatsPerBar() + n.beat;
      // The bar is taken from the note's own beat, so the second half of a phrase follows the
      // second bar's chord. A note held over the bar line keeps the chord it began on.
      int bar = static_cast<int>(beat / s.beatsPerBar());
      int c = s.chordOf(bar);
      int base = Song::fold(s.noteOf(c), low);
      int note = base + (s.noteOf(c + n.degree) - s.noteOf(c));
      // Held for 92 percent of its length, which leaves a small gap between repeated notes.
      s.play(voice(midiHz(note), n.length * s.beatSeconds() * 0.92), beat, s.humanise(gain), pan);
    }
  }
}

// The returned voice keeps a reference to the song and draws a new seed per note, so it must not
// outlive that song.
Voice padVoice(Song& s) {
  return [&s](double hz, double seconds) { return softPad(hz, seconds, s.seed()); };
}
Voice pluckVoice(Song& s, float brightness) {
  return [&s, brightness](double hz, double seconds) { return pluck(hz, seconds, brightness, s.seed()); };
}
Voice bellVoice(double ratio, double index, double decay) {
  return [=](double hz, double seconds) { return fmBell(hz, seconds, ratio, index, decay); };
}

// Eight chords run twice over 16 bars. The form string has eight letters, one per two bars, so it
// spans the loop once and the D cadence falls right before the repeat.
std::vector<float> titleTheme() {
  Song s(104, 4, 16, 65, kMajor, {0, 4, 5, 3, 0, 4, 3, 4}, 101);
  pads(s, padVoice(s), 53, 0.10f);
  comp(s, electricPiano, {0, 1.5, 2.5, 3.5}, 0.6, 57, 0.07f);
  bass(s, roundBass, {{0, 0, 1.4}, {1.5, 0, 0.4}, {2, 4, 1.4}, {3.5, 7, 0.4}}, 41, 0.42f);
  melody(s, mallet, 72, 0.34f, 0.55, "ABACABAD", -0.15f);
  melody(s, bellVoice(3.5, 0.8, 0.5), 84, 0.06f, 0.5, "..A...A.", 0.3f);
  drums(s, "x.......x.......", [] { return kick(); }, 0.5f, 0);
  drums(s, "....x.......x...", [&s] { return snare(s.seed()); }, 0.22f, 0.05f);
  drums(s, "x.x.x.x.x.x.x.x.", [&s] { return hat(s.seed(), false); }, 0.09f, 0.3f);
  drums(s, ".o.o.o.o.o.o.o.o", [&s] { return shaker(s.seed()); }, 0.06f, -0.3f);
  s.mix().echo(s.beatSeconds() * 0.75, 0.3f, 0.22f);
  s.mix().room(0.18f);
  return s.mix().interleaved(kMusicPeak);
}

// In three-four time, so the six arpeggio indices at half a beat each fill a bar exactly.
std::vector<float> storyTheme() {
  Song s(76, 3, 16, 62, kMajor, {0, 3, 4, 0, 5, 3, 1, 4}, 202);
  pads(s, padVoice(s), 50, 0.12f);
  arpeggiate(s, pluckVoice(s, 0.35f), {0, 1, 2, 3, 2, 1}, 0.5, 50, 0.22f, 0.2f);
  bass(s, roundBass, {{0, 0, 2.6}}, 38, 0.3f);
  melody(s, flute, 69, 0.24f, 0.15, "A.B.A.C.", -0.2f);
  melody(s, bellVoice(2.0, 0.6, 0.9), 81, 0.07f, 0.1, ".A...D..", 0.35f);
  s.mix().echo(s.beatSeconds(), 0.28f, 0.16f);
  s.mix().room(0.32f);
  return s.mix().interleaved(kMusicPeak);
}

// 24 bars need 12 form characters; the two pairs of dots leave the tune out for four bars at a
// time while the backing goes on.
std::vector<float> levelTheme1() {
  Song s(112, 4, 24, 67, kMajor, {0, 5, 1, 4}, 303);
  arpeggiate(s, pluckVoice(s, 0.6f), {0, 1, 2, 1, 3, 1, 2, 1}, 0.5, 60, 0.17f, 0.35f);
  pads(s, padVoice(s), 55, 0.07f);
  bass(s, roundBass, {{0, 0, 0.9}, {1, 0, 0.4}, {1.5, 4, 0.4}, {2, 0, 0.9}, {3, 4, 0.4}, {3.5, 2, 0.4}}, 43, 0.38f);
  melody(s, mallet, 74, 0.3f, 0.6, "ABAC..ABAD..", -0.25f);
  drums(s, "x.....x...x.....", [] { return kick(); }, 0.48f, 0);
  drums(s, "....x.......x..o", [&s] { return snare(s.seed()); }, 0.2f, 0);
  drums(s, "x.xox.xox.xox.xo", [&s] { return hat(s.seed(), false); }, 0.08f, 0.25f);
  s.mix().echo(s.beatSeconds() * 0.5, 0.25f, 0.15f);
  s.mix().room(0.15f);
  return s.mix().interleaved(kMusicPeak);
}

// The bass line is played by the plucked voice here instead of roundBass, folded from low 33.
std::vector<float> levelTheme2() {
  Song s(96, 4, 20, 57, kMinor, {0, 5, 2, 6}, 404);
  comp(s, electricPiano, {0, 2.5}, 1.8, 57, 0.1f);
  bass(s, pluckVoice(s, 0.2f), {{0, 0, 1.5}, {1.5, 0, 0.5}, {2.5, 4, 0.5}, {3, 0, 1}}, 33, 0.5f);
  melody(s, flute, 69, 0.26f, 0.45, "A.B.A.C.AD", 0.15f);
  drums(s, "x.......x.x.....", [] { return kick(); }, 0.42f, 0);
  drums(s, "....x.......x...", [&s] { return snare(s.seed()); }, 0.16f, 0);
  drums(s, "xoxxxoxxxoxxxoxx", [&s] { return shaker(s.seed()); }, 0.07f, -0.25f);
  drums(s, "..x...x...x...x.", [&s] { return hat(s.seed(), true); }, 0.05f, 0.3f);
  s.mix().echo(s.beatSeconds() * 0.75, 0.35f, 0.2f);
  s.mix().room(0.2f);
  return s.mix().interleaved(kMusicPeak);
}

std::vector<float> levelTheme3() {
  Song s(124, 4, 24, 63, kMajor, {0, 3, 5, 4}, 505);
  arpeggiate(s, mallet, {0, 2, 1, 3, 2, 1}, 0.5, 63, 0.16f, -0.3f);
  comp(s, pluckVoice(s, 0.5f), {0.5, 1.5, 2.5, 3.5}, 0.4, 58, 0.08f);
  // Degree 7 on the off-beats makes the bass leap an octave: with root 63 and low 39, bar one
  // alternates 39 and 51 at first.
  bass(s, roundBass, {{0, 0, 0.4}, {0.5, 7, 0.4}, {1, 0, 0.4}, {1.5, 7, 0.4}, {2, 4, 0.4}, {2.5, 7, 0.4}, {3, 2, 0.4}, {3.5, 7, 0.4}}, 39, 0.34f);
  melody(s, bellVoice(1.0, 1.1, 0.35), 75, 0.28f, 0.7, "ABACABAD....", 0.2f);
  drums(s, "x...x...x...x...", [] { return kick(); }, 0.45f, 0);
  drums(s, "....x.......x...", [&s] { return snare(s.seed()); }, 0.18f, 0);
  drums(s, "..x...x...x...x.", [&s] { return hat(s.seed(), true); }, 0.06f, 0.25f);
  drums(s, "x.x.x.x.x.x.x.x.", [&s] { return hat(s.seed(), false); }, 0.05f, -0.25f);
  s.mix().echo(s.beatSeconds() * 0.75, 0.25f, 0.14f);
  s.mix().room(0.14f);
  return s.mix().interleaved(kMusicPeak);
}

std::vector<float> winTheme() {
  Song s(120, 4, 16, 60, kMajor, {0, 3, 4, 0, 5, 3, 4, 0}, 606);
  // Bar one is the fanfare call; the rest is a proud march that leads back into it.
  const double call[][3] = {{0, 0.5, 67}, {0.5, 0.5, 67}, {1, 0.5, 67}, {1.5, 2.5, 72}};
  // Plays the call at bars 0 and 8. The factor 4 is this song's beats per bar and must change with
  // the metre.
  for (int rep = 0; rep < s.bars(); rep += 8)
    for (const auto& n : call) s.play(brass(midiHz(n[2]), n[1] * s.beatSeconds()), rep * 4 + n[0], 0.32f, -0.1f);
  comp(s, brass, {0, 2}, 1.8, 55, 0.08f);
  bass(s, roundBass, {{0, 0, 0.9}, {1, 4, 0.9}, {2, 0, 0.9}, {3, 4, 0.9}}, 36, 0.36f);
  // The leading dot leaves the first call uncovered; the second one, at bar 8, sounds together
  // with phrase C.
  melody(s, brass, 67, 0.22f, 0.55, ".ABACAB.", 0.12f);
  melody(s, bellVoice(3.5, 0.9, 0.4), 79, 0.06f, 0.55, ".A...A..", 0.35f);
  for (int bar = 0; bar < s.bars(); bar += 4) s.play(timpani(midiHz(36), s.seed()), bar * 4, 0.4f, 0);
  drums(s, "x...o...x...o...", [&s] { return timpani(midiHz(43), s.seed()); }, 0.18f, 0);
  drums(s, "x..xx.x.x..xx.xx", [&s] { return snare(s.seed()); }, 0.12f, 0.1f);
  s.mix().echo(s.beatSeconds() * 0.5, 0.2f, 0.1f);
  s.mix().room(0.25f);
  return s.mix().interleaved(kMusicPeak);
}

struct Track {
  const char* file;
  std::vector<float> (*make)();
};

const Track kTracks[] = {
    {"titel.ogg", titleTheme},      {"introstory.ogg", storyTheme}, {"ingame1.ogg", levelTheme1},
    {"ingame2.ogg", levelTheme2},   {"ingame3.ogg", levelTheme3},   {"win.ogg", winTheme},
};

}  // namespace

// One thread per track: rendering and encoding dominate the data kit's time.
void makeMusic(const Output& out) {
  // One slot per thread, so no lock is needed. Holding exception pointers keeps the original type
  // for the rethrow.
  std::vector<std::exception_ptr> errors(std::size(kTracks));
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < std::size(kTracks); ++i) {
    threads.emplace_back([&, i] {
      try {
        std::vector<float> pcm = kTracks[i].make();
        writeFileBytes(out.dataDir / "music" / kTracks[i].file, encodeVorbis(pcm, 2, kRate, kQuality));
      } catch (...) {
        errors[i] = std::current_exception();
      }
    });
  }
  // All threads must be joined before anything is rethrown, because destroying a joinable
  // std::thread ends the program.
  for (auto& t : threads) t.join();
  for (auto& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace kit
