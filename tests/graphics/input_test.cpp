// Keys, typed characters, mouse and window events, fed as real SDL events through the pump.
#include "tests/harness/harness.h"

namespace {

namespace pt = platform::testing;

// Queues keyboard, mouse and window events, lets pt::pump deliver them, and then reads the result
// through the game's own input calls. Nothing is expected to change before the pump, so each test
// goes in the order queue, pump, read. Many reads also clear what they return, which is why some
// checks ask twice. Typing and window sequences run from tables of scripts.
class Input : public harness::GameTest {};

// getChar returns 0 once the queue is empty, and that ends the loop.
std::vector<int> drainChars() {
  std::vector<int> codes;
  while (int c = getChar()) codes.push_back(c);
  return codes;
}

// peekEvent only tells whether an event waits; pollEvent takes it and makes its id the current
// one. After the loop the last id stays current, which SuspendAndResume relies on.
std::vector<int> drainEvents() {
  std::vector<int> ids;
  while (peekEvent()) {
    pollEvent();
    ids.push_back(currentEventId());
  }
  return ids;
}

TEST_F(Input, AutoRepeatNeverCountsAsAHit) {
  int esc = pt::scancodeOf(kVkEscape);
  pt::keyPress(esc);
  pt::keyRepeat(esc);
  pt::keyRepeat(esc);
  pt::pump();
  EXPECT_EQ(keyHit(kVkEscape), 1);
  EXPECT_EQ(keyHit(kVkEscape), 0) << "cleared on read";
  EXPECT_EQ(keyDown(kVkEscape), 1);
  pt::keyRelease(esc);
  pt::pump();
  EXPECT_EQ(keyDown(kVkEscape), 0);
  // Both taps are pressed and released before one pump, so the key ends up but its two presses are
  // still counted.
  pt::tapKey(esc);
  pt::tapKey(esc);
  pt::pump();
  EXPECT_EQ(keyDown(kVkEscape), 0);
  EXPECT_EQ(keyHit(kVkEscape), 2) << "presses count until read";
}

TEST_F(Input, KeysMapByPositionNotByKeypad) {
  pt::keyPress(pt::scancodeKeypadEnter());
  pt::keyPress(pt::scancodeKeypad1());
  pt::pump();
  // The keypad's Enter does count as Enter, unlike the keypad's 1 below.
  EXPECT_EQ(keyDown(kVkEnter), 1);
  EXPECT_EQ(keyHit(kVk1), 0) << "the keypad's 1 is not the top-row 1";
  EXPECT_EQ(keyDown(kVk1), 0);
  pt::tapKey(pt::scancodeOf(kVk1));
  pt::tapKey(pt::scancodeOf(kVkF6));
  pt::pump();
  EXPECT_EQ(keyHit(kVk1), 1);
  EXPECT_EQ(keyHit(kVkF6), 1);
}

struct TypingCase {
  const char* name;
  std::function<void()> script;
  std::vector<int> codes;
};

class Typing : public Input, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, QueuesLatin1Codes) {
  GetParam().script();
  pt::pump();
  EXPECT_EQ(drainChars(), GetParam().codes);
}

// The bytes C3 A9 are UTF-8 for 3 * 64 + 41 = 233, which fits Latin-1, while the euro sign lies
// above 255 and is dropped. Broken sequences lose only their bad bytes, so the y after a lone C3
// is kept. The split literal stops b from being read as part of the hex escape. Backspace queues a
// code for the repeat too, although repeats never count as hits.
INSTANTIATE_TEST_SUITE_P(
    Characters, Typing,
    ::testing::Values(
        TypingCase{"accented", [] { pt::typeText("\xC3\xA9"); }, {233}},
        TypingCase{"euro dropped", [] { pt::typeText("a\xE2\x82\xAC" "b"); }, {'a', 'b'}},
        TypingCase{"malformed skipped", [] { pt::typeText("x\xC3y\xFFz\xC0\xAF"); }, {'x', 'y', 'z'}},
        TypingCase{"enter from either key", [] {
                     pt::tapKey(pt::scancodeOf(kVkEnter));
                     pt::tapKey(pt::scancodeKeypadEnter());
                   }, {13, 13}},
        TypingCase{"backspace repeats", [] {
                     int bs = pt::scancodeOf(kVkBackspace);
                     pt::keyPress(bs);
                     pt::keyRepeat(bs);
                     pt::keyRelease(bs);
                   }, {8, 8}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Input, CharacterQueueIsCapped) {
  pt::typeText(std::string(100, 'q'));
  pt::pump();
  // Of the 100 characters typed before any read, 64 remain.
  EXPECT_EQ(drainChars().size(), 64u);
}

TEST_F(Input, FlushKeysForgetsKeysAndCharactersButNotTheMouse) {
  pt::keyPress(pt::scancodeOf(kVkSpace));
  pt::typeText("ab");
  pt::click(5, 6);
  pt::pump();
  flushKeys();
  EXPECT_EQ(keyDown(kVkSpace), 0);
  EXPECT_EQ(keyHit(kVkSpace), 0);
  EXPECT_EQ(getChar(), 0);
  // The click was pumped together with the keys and must survive the flush.
  EXPECT_EQ(mouseHit(1), 1);
  EXPECT_EQ(pt::graphicsCalls().flushKeysCount, 1);
}

TEST_F(Input, MouseInLogicalCoordinatesWithGameButtonNumbers) {
  pt::mouseMove(300, 400);
  pt::pump();
  EXPECT_EQ(mouseX(), 300);
  EXPECT_EQ(mouseY(), 400);
  pt::click(10, 20);
  pt::click(11, 21);
  pt::mouseButton(3, true);  // SDL's right button
  pt::pump();
  EXPECT_EQ(mouseX(), 11);
  // Both clicks count, while the position is that of the last one.
  EXPECT_EQ(mouseHit(1), 2);
  EXPECT_EQ(mouseHit(1), 0);
  EXPECT_EQ(mouseDown(1), 0);
  EXPECT_EQ(mouseDown(2), 1) << "the right button is the game's 2";
  // SDL's button 3 must not show up under the same number in the game as well.
  EXPECT_EQ(mouseHit(3), 0);
  pt::mouseMove(-40, 900);  // outside the window: not clamped
  pt::focusLost();
  pt::pump();
  EXPECT_EQ(mouseX(), -40);
  EXPECT_EQ(mouseY(), 900);
  EXPECT_EQ(mouseDown(2), 0) << "released with the focus";
}

// A flipped device reports the opposite sign, so its -1 counts as +1 and the last case gives 1 + 2
// + 1 = 4. Reading the sum clears it.
TEST_F(Input, WheelSumsNotchesAndUndoesFlippedDevices) {
  struct Case {
    std::vector<std::pair<int, bool>> events;
    int notches;
  };
  for (const Case& c : {Case{{{1, false}}, 1}, Case{{{1, true}}, -1}, Case{{{-2, false}}, -2},
                        Case{{{1, false}, {2, false}, {-1, true}}, 4}}) {
    for (auto [n, flipped] : c.events) pt::wheel(n, flipped);
    pt::pump();
    EXPECT_EQ(mouseZSpeed(), c.notches);
    EXPECT_EQ(mouseZSpeed(), 0);
  }
}

TEST_F(Input, CloseRequestsReadOnce) {
  pt::closeWindow();
  pt::sdlQuit();
  pt::pump();
  // Two requests before the read still give 1: this is a flag, not a count like keyHit.
  EXPECT_EQ(appTerminateHit(), 1);
  EXPECT_EQ(appTerminateHit(), 0);
}

struct EventCase {
  const char* name;
  std::vector<void (*)()> script;
  std::vector<int> ids;
};

class WindowEvents : public Input, public ::testing::WithParamInterface<EventCase> {};

TEST_P(WindowEvents, SuspendAndResume) {
  for (auto step : GetParam().script) step();
  pt::pump();
  EXPECT_EQ(drainEvents(), GetParam().ids);
  EXPECT_EQ(currentEventId(), GetParam().ids.empty() ? 0 : GetParam().ids.back());
}

// Here 257 is the suspend and 258 the resume. Losing focus and being minimised together raise one
// suspend, and the resume waits until the window is both restored and focused. Minimising with the
// focus kept raises nothing by itself, but the restore still raises 258.
INSTANTIATE_TEST_SUITE_P(
    Sequences, WindowEvents,
    ::testing::Values(
        EventCase{"focus lost", {pt::focusLost}, {257}},
        EventCase{"lost and back", {pt::focusLost, pt::focusGained}, {257, 258}},
        EventCase{"own minimise then restore", {pt::focusLost, pt::minimised, pt::restored, pt::focusGained}, {257, 258}},
        EventCase{"restored while focused", {pt::minimised, pt::restored}, {258}},
        EventCase{"focus while minimised", {pt::focusLost, pt::minimised, pt::focusGained}, {257}},
        EventCase{"restore without focus", {pt::focusLost, pt::restored}, {257}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Input, FocusFlapsAroundAFullScreenSwitchSettleAsOne) {
  struct Case {
    std::vector<void (*)()> flaps;
    std::vector<int> afterGrace;
  };
  for (const Case& c : {Case{{pt::focusLost, pt::focusGained}, {}}, Case{{pt::focusLost}, {257}},
                        Case{{pt::focusLost, pt::focusGained, pt::focusLost}, {257}}}) {
    // Switches to the other mode on each pass, so that every case starts with a real switch and a
    // new grace time.
    openGraphics(1024, 768, isFullscreen() ? 0 : 32, 60, 0);
    for (auto flap : c.flaps) flap();
    pt::pump();
    EXPECT_EQ(drainEvents(), std::vector<int>{}) << "held within the grace";
    pt::advanceMs(260);
    pt::pump();
    // Only the state left after the grace counts: lost and regained gives nothing, lost twice
    // gives one suspend.
    EXPECT_EQ(drainEvents(), c.afterGrace);
    // Gives the focus back and empties the queue, so the next case does not inherit this one's
    // suspend.
    pt::focusGained();
    pt::pump();
    drainEvents();
  }
}

}  // namespace
