// Staged scenes of the real game: each session starts the game from its own save folder and
// walks it by mouse and keys through screens and popups, keeping pictures on the way.
//
// The gallery renders them into PNG files; a benchmark of real scenes can drive the same
// sessions. A session needs a fresh process: the game's start-up runs once per process.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace harness::scenes {

// A state the script waited for never came.
struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Passes of the real main loop with input through the platform, and the pictures kept.
class Driver {
 public:
  // Pictures go into outFolder; their names, one a line, into the list file (none when empty).
  Driver(std::string outFolder, std::string listFile);

  void pass(int n = 1);
  // Passes until done() holds; throws SceneError naming `what` after maxFrames.
  void waitFor(const std::function<bool()>& done, int maxFrames, const std::string& what);
  void moveTo(int x, int y);
  void clickAt(int x, int y);
  void tap(int vk);
  void hold(int vk, bool down);
  void type(const std::string& text);
  // Keeps the frame the next pass presents as <out>/<name>.png.
  void shot(const std::string& name);
  const std::vector<std::string>& shots() const { return shots_; }

 private:
  std::string out_, list_;
  std::vector<std::string> shots_;
};

struct Session {
  std::string name;
  // Writes the save files the game finds at start-up; the folder ends in '/'.
  std::function<void(const std::string& saveFolder)> prepare;
  std::function<void(Driver&)> play;
};

// Every screen and popup in its typical states, in the order a player meets them.
const std::vector<Session>& gallerySessions();

// Runs one session in this process: platform on the dummy drivers with the data folder of
// `baseFolder`, a fresh save folder, start-up, then the script. Returns the pictures kept, also
// listed in <out>/<session>.list as they are taken; throws SceneError when a state never came.
std::vector<std::string> runSession(const Session& session, const std::string& baseFolder, const std::string& outFolder);

}  // namespace harness::scenes
