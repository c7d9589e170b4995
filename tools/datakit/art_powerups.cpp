// The four power-up holders: a glass pod with eyes on a short stem, in its lit, unlit and empty
// looks, blink frames, the cup it sits in, its glow, the running animations and the beetles.
#include <cmath>

#include "tools/datakit/art.h"

namespace kit::art {
namespace {

// Composes the power-up pictures from a Pod, which holds the kind, look, eyes and animation
// values. Parts of the pod are placed through at(), so a shift moves body, emblem and eyes
// together, and drawPod stacks them from shadow to eyes. Still pictures are a bare podImage; the
// animation frames draw the pod first and then add sparks, streaks, gusts or an arm. addPowerupArt
// lists the pictures by kind and by frame, both counted from 1.
constexpr int kW = 128, kH = 140;
const V2 kCentre{64, 70};

enum class Look { Lit, Off, Empty };
enum class Eyes { Open, Half, Shut, None };

// Pods are built by position, as in {2, Look::Lit, Eyes::Open, turn, glow, shift}. Swapping the
// two floats would still compile but change the animations, so keep the order of the fields.
struct Pod {
  int n = 1;
  Look look = Look::Lit;
  Eyes eyes = Eyes::Open;
  float emblemTurn = 0;  // degrees, for the shuffle arrows
  float glow = 0;        // extra inner light, 0..1
  V2 shift{0, 0};        // frames are drawn 5 px up-left of the holder, so their pod moves back
};

V2 at(const Pod& pod, float x, float y) { return kCentre + pod.shift + V2{x, y}; }

// smin melts bulb and stem into a neck over 8 px, while the foot joins with a plain minimum and
// keeps a crisp edge.
float podShape(const Pod& pod, V2 p) {
  const float bulb = sdCircle(p, at(pod, 0, -24), 45);
  const float stem = sdBox(p, at(pod, 0, 32), {13, 18}, 5);
  const float foot = sdBox(p, at(pod, 0, 46), {24, 5}, 4);
  return std::min(smin(bulb, stem, 8), foot);
}

// The dynamite lies tilted a little, its fuse curling up to the right.
V2 dynamiteFrame(V2 c, V2 p) { return rot(p - c - V2{-2, 4}, -15); }

// The dynamite's band, and its three sticks, which show red beside the band where it is lit.
float dynamiteBand(V2 u) { return sdBox(u, {0, 0}, {10.5f, 2.4f}, 1); }
float dynamiteSticks(V2 c, V2 p) {
  const V2 u = dynamiteFrame(c, p);
  float d = 1e9f;
  for (float x : {-6.6f, 0.f, 6.6f}) d = std::min(d, sdBox(u, {x, 0}, {2.8f, 12}, 1.6f));
  return opSub(d, dynamiteBand(u) + 0.8f);
}

// The emblem of power-up n: 1 bolt (strike), 2 circling arrows (shuffle), 3 broom (moss
// sweep), 4 bundle of dynamite with a sparking fuse. Each must read as its power on its own,
// at holder size and at a fifth of it on a beetle's back.
float emblemAround(int n, float turn, V2 c, V2 p) {
  switch (n) {
    case 1: {
      const std::vector<V2> bolt{c + V2{4, -20}, c + V2{-11, 3}, c + V2{-1, 3}, c + V2{-6, 21},
                                 c + V2{11, -4}, c + V2{1, -4}, c + V2{8, -20}};
      return sdPolygon(p, bolt) - 0.8f;
    }
    case 2: {
      const float t = turn;
      return std::min(sdArrowArc(p, c, 14, 200 + t, 330 + t, 2.6f, 7),
                      sdArrowArc(p, c, 14, 20 + t, 150 + t, 2.6f, 7));
    }
    case 3: {
      // Handle up to the right, the bristles fanning out below the binding, split by two slits.
      const V2 u = rot(p - c - V2{2, 0}, -40);
      const float handle = sdSegment(u, {0, -25}, {0, -4}, 2.2f);
      const float binding = sdBox(u, {0, -2}, {5, 2.2f}, 1);
      const std::vector<V2> fan{{-5, 1}, {5, 1}, {11, 19}, {-11, 19}};
      float bristles = sdPolygon(u, fan) - 0.6f;
      for (float x : {-3.8f, 3.8f}) bristles = opSub(bristles, sdSegment(u, {x * 0.5f, 6}, {x * 1.6f, 21}, 0.7f));
      return std::min({handle, binding, bristles});
    }
    default: {
      const V2 u = dynamiteFrame(c, p);
      const V2 f0{0, -12}, f1{2, -17}, f2{7, -18}, f3{10, -23};
      float d = std::min({sdSegment(u, f0, f1, 1.2f), sdSegment(u, f1, f2, 1.2f), sdSegment(u, f2, f3, 1.2f)});
      d = std::min(d, sdPolygon(u, starPoints(f3 + V2{1, -1}, 6.5f, 2.2f, 6, 10)));
      return std::min({d, dynamiteBand(u), dynamiteSticks(c, p)});
    }
  }
}

V2 emblemCentre(const Pod& pod) { return at(pod, 4, -16); }

float emblemShape(const Pod& pod, V2 p) { return emblemAround(pod.n, pod.emblemTurn, emblemCentre(pod), p); }

void drawEye(Img& img, V2 c, Eyes eyes, float dim, float k = 1) {
  const Box b = whole(img);
  if (eyes == Eyes::None) return;
  if (eyes == Eyes::Shut) {
    fillShape(img, b, [=](V2 p) { return sdArc(p, c + V2{0, -2 * k}, 5 * k, 30, 150, 1.3f * k); }, rgb(40, 30, 40));
    return;
  }
  const Col white = mix(rgb(255, 255, 250), rgb(120, 125, 140), dim);
  fillShape(img, b, [=](V2 p) { return sdEllipse(p, c, V2{5, 6.5f} * k) - 0.8f * k; }, rgb(40, 30, 40));
  fillShape(img, b, [=](V2 p) { return sdEllipse(p, c, V2{5, 6.5f} * k); }, white);
  fillShape(img, b, [=](V2 p) { return sdCircle(p, c + V2{1, 1} * k, 3 * k); }, rgb(35, 28, 40));
  fillShape(img, b, [=](V2 p) { return sdCircle(p, c + V2{0, -0.5f} * k, 1 * k); }, rgb(255, 255, 255));
  if (eyes == Eyes::Half) {
    // An eyelid over the upper half.
    fillShape(img, b, [=](V2 p) { return opInter(sdEllipse(p, c, V2{5.8f, 7.3f} * k), c.y + 0.5f * k - p.y); }, rgb(60, 50, 70));
    fillShape(img, b, [=](V2 p) { return sdSegment(p, c + V2{-5.5f, 0.5f} * k, c + V2{5.5f, 0.5f} * k, 0.9f * k); },
              rgb(30, 22, 30));
  }
}

void drawPod(Img& img, const Pod& pod) {
  const Box b = whole(img);
  const Col hue = beetleHue(pod.n);
  auto shape = [&](V2 p) { return podShape(pod, p); };
  if (pod.look != Look::Empty) softShadow(img, b, shape, V2{2, 3}, 4, Col{0, 0, 0.05f, 0.4f});
  if (pod.look == Look::Empty) {
    // Glass outline only.
    fillShape(img, b, [&](V2 p) { return opRing(shape(p) + 1.5f, 1.5f); }, rgb(200, 215, 235, 0.7f));
    fillShape(img, b, shape, rgb(180, 200, 230, 0.12f));
  } else {
    const bool lit = pod.look == Look::Lit;
    Material m;
    const V2 core = at(pod, -6, -30);
    m.base = [&](V2 p) {
      const float r = len(p - core) / 60;
      if (!lit) return mix(rgb(92, 100, 122), rgb(44, 48, 64), clamp01(r));
      const Col bright = mix(hue, rgb(255, 255, 240), 0.55f + 0.3f * pod.glow);
      return mix(bright, scaleRgb(hue, 0.62f), clamp01(r * (1.1f - 0.4f * pod.glow)));
    };
    m.outline = lit ? scaleRgb(hue, 0.3f) : rgb(28, 30, 40);
    m.outlineWidth = 1.6f;
    m.bevel = 9;
    m.gloss = 0.8f;
    m.shininess = 30;
    fillBevel(img, b, shape, m);
  }
  // Stem ring in gold, tying the pod to its cup.
  fillBevel(img, b, [&](V2 p) { return sdBox(p, at(pod, 0, 26), {15, 3.5f}, 2); }, goldMaterial(2.5f));
  // Emblem.
  const float ea = pod.look == Look::Lit ? 0.92f : pod.look == Look::Off ? 0.4f : 0.28f;
  const Col ec = pod.look == Look::Lit ? rgb(255, 255, 250) : rgb(200, 205, 220);
  auto emblem = [&](V2 p) { return emblemShape(pod, p); };
  if (pod.look == Look::Lit) fillShape(img, b, [&](V2 p) { return emblem(p) - 1.6f; }, withAlpha(scaleRgb(hue, 0.35f), 0.8f));
  fillShape(img, b, emblem, withAlpha(ec, ea));
  if (pod.look == Look::Lit) paintEmblemColour(img, pod.n, emblemCentre(pod), 1);
  // Glass window highlight.
  fillShape(img, b, [&](V2 p) { return sdArc(p, at(pod, 0, -24), 37, 200, 250, 3.2f); }, rgb(255, 255, 255, 0.55f));
  fillShape(img, b, [&](V2 p) { return sdCircle(p, at(pod, 27, -50), 3); }, rgb(255, 255, 255, 0.45f));
  if (pod.look != Look::Empty) {
    const float dim = pod.look == Look::Off ? 0.6f : 0;
    drawEye(img, at(pod, -18, -39), pod.eyes, dim);
    drawEye(img, at(pod, -6, -41), pod.eyes, dim);
  }
}

Img podImage(const Pod& pod) {
  Img img(kW, kH);
  drawPod(img, pod);
  return img;
}

Img drawShell(int n) {
  Img img(140, 110);
  const Col hue = scaleRgb(beetleHue(n), 0.55f);
  // A bowl below a rim ellipse, open at the top where the pod stands.
  auto bowl = [](V2 p) {
    const float lower = sdEllipse(p, {70, 62}, {62, 40});
    // The maximum intersects the ellipse with everything below y = 58, which cuts the bowl open at
    // the top.
    return std::max(lower, 58 - p.y);
  };
  auto rim = [](V2 p) { return opRing(sdEllipse(p, {70, 60}, {60, 11}), 3.5f); };
  const Box b = whole(img);
  softShadow(img, b, bowl, V2{0, 3}, 5, Col{0, 0, 0.05f, 0.5f});
  // The dark inside must come before the bowl, which covers its front part and leaves the back
  // visible above y = 58.
  fillShape(img, b, [](V2 p) { return sdEllipse(p, {70, 60}, {58, 9}); }, scaleRgb(hue, 0.45f));
  Material m = gradientMaterial(hue, scaleRgb(hue, 0.55f), 60, 100, 8);
  m.outline = scaleRgb(hue, 0.3f);
  m.gloss = 0.35f;
  fillBevel(img, b, bowl, m);
  // Scalloped band round the bowl.
  for (int k = 0; k < 7; ++k) {
    // Seven circles at x = 28 to 112 are centred on the bowl's axis at 70. Intersecting with
    // bowl(p) + 3 keeps them 3 px inside its edge.
    const float x = 28.f + k * 14;
    fillShape(img, b, [x, &bowl](V2 p) { return opInter(sdCircle(p, {x, 80}, 4), bowl(p) + 3); },
              withAlpha(scaleRgb(hue, 1.5f), 0.5f));
  }
  // The rim goes last so that it covers the cut upper edge of the bowl.
  fillBevel(img, b, rim, goldMaterial(2.5f));
  return img;
}

Img drawHolderGlow(int n) {
  Img img(kW, kH);
  const Col hue = beetleHue(n);
  forPixels(img, whole(img), [&](float x, float y, Col& c) {
    const float r = len(V2{x, y} - (kCentre + V2{0, -14})) / 64;
    // At r = 1, which is 64 px out, the exponential is still about 0.03. The second factor takes
    // it to zero from 0.8 onward, so the glow ends without a visible ring.
    const float a = std::exp(-r * r * 3.5f) * (1 - smooth(0.8f, 1.0f, r));
    blend(c, mix(hue, rgb(255, 255, 255), std::exp(-r * r * 12) * 0.5f), a);
  });
  return img;
}

const V2 kShift{5, 5};

// Strike: crackles grow over the pod, then a bolt leaves its top.
Img drawStrikeFrame(int j) {
  Pod pod{1, Look::Lit, Eyes::Open, 0, 0.15f * j, kShift};
  if (j >= 6) pod.eyes = Eyes::Shut;
  Img img = podImage(pod);
  // A seed per frame gives each frame its own sparks and the same ones on each run, whatever the
  // order of drawing.
  Rng rng(100 + j);
  const int sparks = 2 + j;
  for (int k = 0; k < sparks; ++k) {
    const float a = rng.range(0, 360) * kPi / 180;
    const V2 c = at(pod, 0, -24);
    // Sparks start 40 px from the bulb's centre, 5 px inside its edge, so they seem to grow out of
    // the glass.
    V2 p = c + V2{std::cos(a), std::sin(a)} * 40;
    std::vector<V2> pts{p};
    for (int s = 0; s < 3; ++s) {
      // Each step goes outward by 3 to 5 + j px plus a jitter of up to 4 px either way, so later
      // frames throw longer sparks.
      p = p + V2{std::cos(a), std::sin(a)} * rng.range(3, 5 + j) + V2{rng.range(-4, 4), rng.range(-4, 4)};
      pts.push_back(p);
    }
    auto crackle = [&](V2 q) {
      float d = 1e9f;
      for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, sdSegment(q, pts[i - 1], pts[i], 0.8f));
      return d;
    };
    glowShape(img, whole(img), crackle, 0, 4, rgb(255, 240, 150, 0.7f));
    fillShape(img, whole(img), crackle, rgb(255, 255, 230));
  }
  if (j >= 6) {
    // The bolt: a zigzag from the pod's middle up through its top, longer in the last frame.
    const float reach = j == 6 ? 0.6f : 1.f;
    // With the frame shift both ends lie at x = 73, so the bolt rises straight from y = 59. Frame
    // 6 stops at about y = 24 and frame 7 reaches y = 1.
    const V2 from = at(pod, 4, -16), to{kCentre.x + 9, 1};
    const V2 tip = from + (to - from) * reach;
    // The kinks at 35 and 70 percent are pushed left and right to make the zigzag.
    const V2 k1 = from + (tip - from) * 0.35f + V2{-8, 0}, k2 = from + (tip - from) * 0.7f + V2{7, 0};
    auto bolt = [&](V2 q) {
      return std::min({sdSegment(q, from, k1, 2.4f), sdSegment(q, k1, k2, 2.4f), sdSegment(q, k2, tip, 2.0f)});
    };
    glowShape(img, whole(img), bolt, 0, 9, rgb(255, 230, 120, 0.85f));
    fillShape(img, whole(img), bolt, rgb(255, 255, 235));
  }
  return img;
}

Img drawShuffleFrame(int j) {
  // The arrows turn 60 degrees a frame, 0 to 300 over six frames, so going from the last frame
  // back to the first is one more equal step.
  Pod pod{2, Look::Lit, Eyes::Open, 60.f * (j - 1), 0.15f * j, kShift};
  Img img = podImage(pod);
  // Speed streaks circling the pod.
  const float t = 60.f * (j - 1);
  for (int k = 0; k < 3; ++k) {
    // The streaks start 120 degrees apart and grow from 33 to 73 degrees, so they do not run into
    // each other.
    const float a0 = t + k * 120;
    fillShape(img, whole(img), [&](V2 p) { return sdArc(p, at(pod, 0, -24), 50, a0, a0 + 25 + 8 * j, 1.4f); },
              rgb(220, 255, 220, 0.3f + 0.1f * j));
  }
  return img;
}

Img drawSweepFrame(int j) {
  const bool rest = j == 7;
  Pod pod{3, Look::Lit, rest ? Eyes::Open : Eyes::Half, 0, rest ? 0.f : 0.3f, kShift};
  Img img = podImage(pod);
  if (rest) return img;
  // Gusts leaving the top of the pod, rising a little with each frame.
  for (int k = 0; k < 3; ++k) {
    // The gusts run a third of a cycle apart. In frame 1 the phases are 0, 1/3 and 2/3, and fmod
    // sends a gust past 1 back to the start.
    const float phase = std::fmod((j - 1) / 6.f + k / 3.f, 1.f);
    const float y = -72 + 40 * (1 - phase);
    const float x = -18 + 18 * k;
    // Opacity is 0 at phase 0, which hides a gust's jump back to its low starting point.
    const float a = std::sin(phase * kPi);
    fillShape(img, whole(img), [&](V2 p) {
      return std::min(sdArc(p, at(pod, x, y), 7, 160, 390, 1.8f), sdSegment(p, at(pod, x - 12, y + 7), at(pod, x, y + 7), 1.8f));
    }, rgb(255, 240, 210, 0.85f * a));
  }
  return img;
}

Img drawThrowFrame(int j) {
  Pod pod{4, Look::Lit, Eyes::Open, 0, 0.1f * j, kShift};
  Img img(kW, kH);
  // The arm swings back over frames 1-3 and forward over 4-6; it is drawn behind the pod.
  const float angles[7] = {0, 20, 45, 70, 30, -20, -60};
  // Frames count from 1, so entry 0 is only filler, and j must not exceed 6.
  const float a = angles[j];
  const V2 shoulder = at(pod, 30, -10);
  const V2 hand = shoulder + rot(V2{22, -14}, -a);
  drawPod(img, pod);
  fillShape(img, whole(img), [&](V2 p) { return sdSegment(p, shoulder, hand, 3.2f); }, rgb(60, 40, 50));
  fillShape(img, whole(img), [&](V2 p) { return sdSegment(p, shoulder, hand, 2.2f); }, scaleRgb(beetleHue(4), 0.8f));
  // The stick is missing in the last frame: it has left the hand.
  if (j < 6) {
    Material m = plainMaterial(rgb(210, 40, 30), 3);
    fillBevel(img, whole(img), [&](V2 p) { return sdBox(rot(p - hand, a - 20), {0, -6}, {3.5f, 9}, 1.5f); }, m);
    // The stick is tilted by turning the sample point by a - 20, so the spark's offset is turned
    // the opposite way to stay at the stick's end.
    glowShape(img, whole(img), [&](V2 p) { return sdCircle(p, hand + rot(V2{3, -17}, -(a - 20)), 1.5f); }, 0, 6,
              rgb(255, 180, 60));
  }
  return img;
}

}  // namespace

float powerEmblem(int n, V2 p, V2 c, float k) { return emblemAround(n, 0, c, c + (p - c) * (1 / k)) * k; }

void paintEmblemColour(Img& img, int n, V2 c, float k) {
  if (n != 4) return;
  const Box b = around(c, 30 * k, 30 * k);
  fillShape(img, b, [&](V2 p) { return dynamiteSticks(c, c + (p - c) * (1 / k)) * k; },
            [&](V2 p) { return mix(rgb(240, 80, 60), rgb(170, 25, 20), clamp01((p.y - c.y) / (24 * k) + 0.5f)); });
}

void drawFriendlyEye(Img& img, V2 c, float k) { drawEye(img, c, Eyes::Open, 0, k); }

void addPowerupArt(ArtList& list) {
  for (int n = 1; n <= 4; ++n) {
    const std::string s = std::to_string(n);
    // Fields left out take their defaults, so the still pictures have no shift. n is captured by
    // value and does not depend on the loop variable.
    addPng(list, "pu/puholder" + s + ".png", [n] { return podImage({n, Look::Lit, Eyes::Open}); });
    addPng(list, "pu/puholder" + s + "off.png", [n] { return podImage({n, Look::Off, Eyes::Open}); });
    addPng(list, "pu/pudisabled" + s + ".png", [n] { return podImage({n, Look::Empty, Eyes::None}); });
    addPng(list, "pu/pu" + s + "eyes1.png", [n] { return podImage({n, Look::Lit, Eyes::Half}); });
    addPng(list, "pu/pu" + s + "eyes2.png", [n] { return podImage({n, Look::Lit, Eyes::Shut}); });
    addPng(list, "pu/pushell" + s + ".png", [n] { return drawShell(n); });
    addPng(list, "pu/puholder" + s + "glow.png", [n] { return drawHolderGlow(n); });
    addPng(list, "pu/puitem" + s + ".png", [n] { return drawBeetle(n, 56); });
  }
  for (int j = 1; j <= 7; ++j) {
    const std::string s = std::to_string(j);
    addPng(list, "pu/pu1/m" + s + ".png", [j] { return drawStrikeFrame(j); });
    addPng(list, "pu/pu3/m" + s + ".png", [j] { return drawSweepFrame(j); });
    // Kinds 2 and 4 have six frames; a seventh would read past the angle table in drawThrowFrame.
    if (j <= 6) {
      addPng(list, "pu/pu2/m" + s + ".png", [j] { return drawShuffleFrame(j); });
      addPng(list, "pu/pu4/m" + s + ".png", [j] { return drawThrowFrame(j); });
    }
  }
}

}  // namespace kit::art
