// Keyboard, mouse, typed characters and the window's suspend/resume events, fed by the pump.
#include <array>
#include <deque>

#include "platform/video_internal.h"

namespace platform_internal {
namespace {

// Keys by Windows virtual-key code. Scancodes are layout independent, like the codes of the
// digit row, so the top-row 1 is 49 on every layout and the keypad's digits are other keys.
struct KeyName {
  SDL_Scancode scancode;
  int vk;
};
// Several scancodes may share one code, as both Enter keys do. scancodeOf takes the first match
// here, so the order of the entries matters.
constexpr KeyName kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},  {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_LEFT, 37},   {SDL_SCANCODE_UP, 38},       {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},   {SDL_SCANCODE_0, 48},
};

// Scancode -> virtual key, 0 for keys the layer does not name.
const std::array<int, SDL_NUM_SCANCODES>& vkOfScancode() {
  static const std::array<int, SDL_NUM_SCANCODES> table = [] {
    std::array<int, SDL_NUM_SCANCODES> t{};
    for (const KeyName& k : kNamedKeys) t[k.scancode] = k.vk;
    // SDL numbers the digit row 1 to 9 and then 0, so 0 has its own entry in kNamedKeys. The codes
    // set here and above stay below 256, the size of hits, which handleKey indexes without a
    // check.
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = 49 + i;
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = 65 + i;
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = 112 + i;
    return t;
  }();
  return table;
}

// Once 64 characters wait unread, new ones are lost and the older ones kept.
constexpr std::size_t kCharQueueLimit = 64;
constexpr std::int64_t kFocusGraceUs = 250'000;

// The pump writes this state and the game polls it. Hits, wheel, characters, events and the
// terminate flag are used up by reading; held keys, buttons and focus follow the current
// situation.
struct InputState {
  // held goes by scancode and hits by virtual key, so two keys with one code are held separately
  // but counted together.
  std::array<bool, SDL_NUM_SCANCODES> held{};
  std::array<int, 256> hits{};
  std::deque<int> chars;
  int mouseX = 0, mouseY = 0;
  // Indexed by the game's button numbers 1 to 3; slot 0 stays unused.
  std::array<bool, 4> buttonDown{};
  std::array<int, 4> buttonHits{};
  int wheel = 0;
  bool terminate = false;
  // The layer's own event queue: only 257 and 258.
  std::deque<int> events;
  int currentEvent = 0;
  // Tracked from the events themselves, so injected events act like real ones.
  bool focused = true;
  bool minimised = false;
  // Focus events around a full-screen switch are held and settled as one.
  bool graceActive = false;
  std::int64_t graceEndUs = 0;
  // The focus when the grace period began, which inputPumpFinished compares with the focus at its
  // end.
  bool focusAtSwitch = true;
};

InputState& input() {
  static InputState state;
  return state;
}

void pushChar(int code) {
  if (input().chars.size() < kCharQueueLimit) input().chars.push_back(code);
}

// UTF-8 to code points; 1..255 are queued, larger ones dropped, malformed bytes skipped.
void pushText(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned lead = *p;
    // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot start
    // a sequence.
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
      ++p;
      continue;
    }
    // The mask strips the length bits from the lead: for 0xC3 0xA9 it leaves 3, and 3 << 6 | 0x29
    // gives 233, which is queued.
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int i = 1; i <= extra; ++i) {
      // The terminating NUL fails this test too, so a sequence cut off by the end of the text is
      // not read past it.
      if ((p[i] & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (p[i] & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (!valid || code < kSmallest[extra]) {
      ++p;  // overlong or cut short: skip the lead byte and resynchronise
      continue;
    }
    p += extra + 1;
    if (code >= 1 && code <= 255) pushChar(static_cast<int>(code));
  }
}

// SDL counts the middle button as 2 and the right one as 3, the reverse of the game. Other buttons
// give 0 and are ignored.
int gameButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

// The clock is tested as well, since graceActive stays set until inputPumpFinished runs after the
// period has ended.
bool inGrace() { return input().graceActive && nowUs() < input().graceEndUs; }

void suspendOrResume(int id) {
  // An event within the grace period is dropped, not delayed. The callers have updated focused and
  // minimised by then, and inputPumpFinished works out from these what to queue.
  if (!inGrace()) input().events.push_back(id);
}

// A key let go while another window has the focus sends no release here and would seem stuck. Hits
// and queued characters are kept.
void releaseAll() {
  input().held.fill(false);
  input().buttonDown.fill(false);
}

void handleWindowEvent(const SDL_WindowEvent& e) {
  InputState& s = input();
  // Events of other windows are ignored; an ID of 0 passes.
  if (video().window && e.windowID != 0 && e.windowID != SDL_GetWindowID(video().window)) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      s.focused = false;
      releaseAll();
      suspendOrResume(kEventSuspend);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      s.focused = true;
      // Focus and restore may arrive in either order: this test and the one on focused below leave
      // the resume to whichever comes second.
      if (!s.minimised) suspendOrResume(kEventResume);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      s.minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // After the game minimised itself, the player's restore must resume it.
      s.minimised = false;
      if (s.focused) suspendOrResume(kEventResume);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      s.terminate = true;
      break;
    default:
      break;
  }
}

void handleKey(const SDL_KeyboardEvent& e, bool down) {
  InputState& s = input();
  SDL_Scancode sc = e.keysym.scancode;
  if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
  s.held[sc] = down;
  if (!down) return;
  int vk = vkOfScancode()[sc];
  // Repeats add no hits, so holding a key counts as one press.
  if (!e.repeat && vk) ++s.hits[vk];
  // Like Windows' character messages these repeat while held.
  if (sc == SDL_SCANCODE_BACKSPACE) pushChar(8);
  if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) pushChar(13);
}

void handleButton(const SDL_MouseButtonEvent& e, bool down) {
  InputState& s = input();
  // The position is taken even for a button the game does not know, so a click without a preceding
  // motion event is still placed correctly.
  s.mouseX = e.x;
  s.mouseY = e.y;
  int b = gameButton(e.button);
  if (!b) return;
  s.buttonDown[b] = down;
  // The count outlives the release, so a click shorter than one frame is still seen by mouseHit.
  if (down) ++s.buttonHits[b];
}

}  // namespace

void inputHandleEvent(const SDL_Event& event) {
  InputState& s = input();
  switch (event.type) {
    case SDL_QUIT: s.terminate = true; break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_KEYDOWN: handleKey(event.key, true); break;
    case SDL_KEYUP: handleKey(event.key, false); break;
    case SDL_TEXTINPUT: pushText(event.text.text); break;
    case SDL_MOUSEMOTION:
      // The renderer's event watch has already turned these into logical coordinates.
      s.mouseX = event.motion.x;
      s.mouseY = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN: handleButton(event.button, true); break;
    case SDL_MOUSEBUTTONUP: handleButton(event.button, false); break;
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports the opposite sign, which is undone here. Notches add up until
      // mouseZSpeed fetches them.
      s.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    default: break;
  }
}

// Asks SDL for the pointer, as the stored position would otherwise stay old until the mouse first
// moves. Without a renderer the window coordinates are used unconverted.
void inputWindowOpened() {
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  float lx = static_cast<float>(wx), ly = static_cast<float>(wy);
  if (video().renderer) SDL_RenderWindowToLogical(video().renderer, wx, wy, &lx, &ly);
  input().mouseX = static_cast<int>(lx);
  input().mouseY = static_cast<int>(ly);
}

void inputModeSwitched() {
  InputState& s = input();
  // A further switch during the grace period extends it but keeps the first focus value, so the
  // whole series is judged against the state before it.
  if (!s.graceActive) s.focusAtSwitch = s.focused;
  s.graceActive = true;
  s.graceEndUs = nowUs() + kFocusGraceUs;
}

void inputPumpFinished() {
  InputState& s = input();
  if (!s.graceActive || nowUs() < s.graceEndUs) return;
  s.graceActive = false;
  // Losing and regaining focus within the period queues nothing, while a loss that lasts queues a
  // single suspend.
  if (s.focused == s.focusAtSwitch) return;
  if (!s.focused) {
    s.events.push_back(kEventSuspend);
  } else if (!s.minimised) {
    s.events.push_back(kEventResume);
  }
}

void inputReset() {
  input() = InputState{};
  // Events a previous test pushed but never pumped.
  if (video().sdlUp) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace platform_internal

using platform_internal::input;

// Reading resets the count, so a second call for the same key sees only newer presses.
int keyHit(int vk) {
  if (vk < 0 || vk > 255) return 0;
  int hits = input().hits[vk];
  input().hits[vk] = 0;
  return hits;
}

int keyDown(int vk) {
  // Code 0 is refused because the table holds 0 for every unnamed scancode, and such a key being
  // held would match.
  if (vk <= 0 || vk > 255) return 0;
  const auto& table = platform_internal::vkOfScancode();
  // Looks at all scancodes because keys may share a code: either Enter key answers for 13.
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    if (table[sc] == vk && input().held[sc]) return 1;
  }
  return 0;
}

// A result of 0 clearly means an empty queue, since no character of code 0 is ever queued.
int getChar() {
  auto& chars = input().chars;
  if (chars.empty()) return 0;
  int code = chars.front();
  chars.pop_front();
  return code;
}

void flushKeys() {
  // A key still physically down reads as up until its next key-down event. Mouse state and window
  // events are left alone.
  input().held.fill(false);
  input().hits.fill(0);
  input().chars.clear();
  ++platform_internal::graphicsRecord().flushKeysCount;
}

int mouseX() { return input().mouseX; }

int mouseY() { return input().mouseY; }

int mouseHit(int button) {
  if (button < 1 || button > 3) return 0;
  int hits = input().buttonHits[button];
  input().buttonHits[button] = 0;
  return hits;
}

int mouseDown(int button) { return button >= 1 && button <= 3 && input().buttonDown[button] ? 1 : 0; }

int mouseZSpeed() {
  int notches = input().wheel;
  input().wheel = 0;
  return notches;
}

int appTerminateHit() {
  bool asked = input().terminate;
  input().terminate = false;
  return asked ? 1 : 0;
}

int peekEvent() { return input().events.empty() ? 0 : 1; }

// Moves the oldest event into currentEvent, where currentEventId finds it until the next poll.
// Polling an empty queue resets it to 0.
int pollEvent() {
  auto& s = input();
  if (s.events.empty()) {
    s.currentEvent = 0;
    return 0;
  }
  s.currentEvent = s.events.front();
  s.events.pop_front();
  return s.currentEvent;
}

int currentEventId() { return input().currentEvent; }

// Test seams that need the key table.
namespace platform::testing {

// Gives one scancode even where several share the code: 13 yields Return, not the keypad's Enter.
// A code without a key yields SDL_SCANCODE_UNKNOWN.
int scancodeOf(int vk) {
  const auto& table = platform_internal::vkOfScancode();
  for (const auto& k : platform_internal::kNamedKeys) {
    if (k.vk == vk) return k.scancode;
  }
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    if (table[sc] == vk) return sc;
  }
  return SDL_SCANCODE_UNKNOWN;
}

int scancodeKeypadEnter() { return SDL_SCANCODE_KP_ENTER; }

// This key has no virtual key in the table, so pressing it adds no hits.
int scancodeKeypad1() { return SDL_SCANCODE_KP_1; }

}  // namespace platform::testing
