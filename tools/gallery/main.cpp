// The gallery: every screen and popup in its typical states, reached through the real game
// headless, as PNG files plus one contact sheet, for looking at the art where it is drawn.
//
//   korvalo_gallery [--out FOLDER] [--only SESSION-OR-PREFIX]
//
// Runs in the build folder (beside data/). Each session runs in a child process, since the
// game starts up once per process.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tools/harness/harness.h"
#include "tools/harness/scenes.h"

namespace fs = std::filesystem;
using harness::scenes::Session;

namespace {

constexpr int kTileW = 256, kTileH = 192, kColumns = 6, kGap = 4;

// Runs the session in a child; its pictures' names come back in <out>/<session>.list.
bool runChild(const Session& session, const std::string& base, const std::string& out) {
  std::cout.flush();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int code = 0;
    try {
      harness::scenes::runSession(session, base, out);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "gallery: session %s: %s\n", session.name.c_str(), e.what());
      code = 1;
    }
    std::fflush(nullptr);
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A box-filtered quarter of the picture into the sheet at (x0, y0).
void pasteTile(platform::testing::Frame& sheet, const std::vector<std::uint8_t>& rgba, int w, int h, int x0, int y0) {
  for (int ty = 0; ty < kTileH; ++ty)
    for (int tx = 0; tx < kTileW; ++tx) {
      int sum[3] = {0, 0, 0}, n = 0;
      for (int sy = ty * h / kTileH; sy < (ty + 1) * h / kTileH; ++sy)
        for (int sx = tx * w / kTileW; sx < (tx + 1) * w / kTileW; ++sx, ++n)
          for (int c = 0; c < 3; ++c) sum[c] += rgba[(static_cast<std::size_t>(sy) * w + sx) * 4 + c];
      if (n == 0) continue;
      std::uint8_t* px = &sheet.rgba[(static_cast<std::size_t>(y0 + ty) * sheet.width + x0 + tx) * 4];
      for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(sum[c] / n);
      px[3] = 255;
    }
}

void writeSheet(const std::vector<std::string>& names, const fs::path& out) {
  const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
  platform::testing::Frame sheet;
  sheet.width = kColumns * (kTileW + kGap) + kGap;
  sheet.height = rows * (kTileH + kGap) + kGap;
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 40);
  std::ofstream index(out / "index.txt");
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!harness::decodePngBare((out / (names[i] + ".png")).string(), rgba, w, h)) continue;
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    pasteTile(sheet, rgba, w, h, kGap + col * (kTileW + kGap), kGap + row * (kTileH + kGap));
    index << "row " << row + 1 << " column " << col + 1 << ": " << names[i] << ".png\n";
  }
  platform::testing::writePng(sheet, (out / "contact-sheet.png").string());
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "gallery", only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--out") out = argv[i + 1];
    else if (flag == "--only") only = argv[i + 1];
  }
  const std::string base = fs::current_path().string();
  if (!fs::exists(fs::path(base) / "data")) {
    std::cerr << "gallery: no data folder in " << base << " (run it in the build folder)\n";
    return 2;
  }
  fs::create_directories(out);
  std::vector<std::string> names;
  int failed = 0;
  for (const Session& session : harness::scenes::gallerySessions()) {
    if (!only.empty() && session.name.rfind(only, 0) != 0) continue;  // a name or its start
    std::cout << "gallery: " << session.name << std::endl;
    if (!runChild(session, base, out)) ++failed;
    std::ifstream list(fs::path(out) / (session.name + ".list"));
    for (std::string line; std::getline(list, line);)
      if (!line.empty()) names.push_back(line);
  }
  writeSheet(names, out);
  std::cout << "gallery: " << names.size() << " pictures in " << fs::absolute(out).string() << ", "
            << failed << " sessions failed" << std::endl;
  return failed == 0 ? 0 : 1;
}
