// Which renderer draws the window. Where OpenGL is itself a software rasteriser (no working GPU
// driver, a virtual machine, a remote desktop) it spends its CPU per pixel on every layer the game
// blends, over several threads, while SDL's software renderer blits the same frame at its own
// size for a fraction of that. On a larger desktop it draws the frame at that size too and scales
// it to the screen once, still far below what OpenGL costs there. A real GPU keeps OpenGL.
//
// Asking OpenGL who it is loads its driver, which stays mapped for the life of the process (tens
// of megabytes where the rasteriser is LLVM-based); so a short-lived child process asks, before
// SDL starts here, and hands the answer back through a pipe.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/image_data.h"

namespace platform_internal {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString(GL_RENDERER)
constexpr int kProbeWaitMs = 5000;

int gProbeFd = -1;
pid_t gProbePid = -1;
bool gProbed = false;
std::string gGlRenderer;

// In the child: a hidden OpenGL window of its own, its context's renderer string.
std::string glRendererHere() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return "";
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = context && getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

void finishProbe() {
  if (gProbed) return;
  gProbed = true;
  if (gProbeFd < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProbeWaitMs);
  char buffer[256];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{gProbeFd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      kill(gProbePid, SIGKILL);  // a driver that hangs: answer unknown
      gGlRenderer.clear();
      break;
    }
    const ssize_t n = read(gProbeFd, buffer, sizeof buffer);
    if (n <= 0) break;
    gGlRenderer.append(buffer, static_cast<std::size_t>(n));
  }
  close(gProbeFd);
  gProbeFd = -1;
  waitpid(gProbePid, nullptr, 0);
}

bool containsWord(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
    const std::size_t end = at + word.size();
    const bool endsWord = end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
    if (startsWord && endsWord) return true;
  }
  return false;
}

}  // namespace

bool softwareRasteriser(const std::string& glRenderer) {
  std::string name = glRenderer;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // Mesa's llvmpipe, softpipe, swrast and OpenSWR, zink or virgl over lavapipe, SwiftShader,
  // Windows' GDI and WARP, Apple's fallback. An "LLVM" in a GPU's string (Radeon, SVGA3D) is its
  // shader compiler, not a rasteriser.
  static const char* const kWords[] = {"llvmpipe", "softpipe", "swrast", "lavapipe", "swr", "swiftshader",
                                       "software rasterizer", "software renderer", "gdi generic",
                                       "microsoft basic render driver", "mesa x11"};
  for (const char* word : kWords) {
    if (containsWord(name, word)) return true;
  }
  return false;
}

bool rendererChoiceAutomatic() {
  const VideoSystem& v = video();
  if (v.software) return false;
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return !asked || !*asked;
}

void startRendererProbe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string name = glRendererHere();
    if (!name.empty() && write(fds[1], name.data(), name.size()) < 0) _exit(1);
    _exit(0);  // no exit handlers: they belong to the game
  }
  close(fds[1]);
  gProbeFd = fds[0];
  gProbePid = pid;
}

void endRendererProbe() {
  if (gProbeFd < 0) return;
  // Not needed any more (a second instance ending at once): it goes with us.
  kill(gProbePid, SIGKILL);
  close(gProbeFd);
  gProbeFd = -1;
  waitpid(gProbePid, nullptr, 0);
  gProbed = true;
}

RendererChoice choiceFor(const std::string& glRenderer, bool scaled, int screenW, int screenH) {
  if (glRenderer.empty()) return {false, "OpenGL gave no renderer name"};
  const std::string here = "OpenGL here is " + glRenderer;
  if (!softwareRasteriser(glRenderer)) return {false, here + ", a graphics processor"};
  if (scaled) {
    return {true, here + ", a software rasteriser; the picture is drawn at its own size and scaled once to " +
                      std::to_string(screenW) + " x " + std::to_string(screenH)};
  }
  return {true, here + ", a software rasteriser, and the picture is drawn at its own size"};
}

RendererChoice chooseRenderer(bool scaled, int screenW, int screenH) {
  if (video().software) return {true, "set by the configuration"};
  if (!rendererChoiceAutomatic()) {
    const std::string asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return {asked == "software", "asked for by SDL_RENDER_DRIVER=" + asked};
  }
  finishProbe();
  return choiceFor(gGlRenderer, scaled, screenW, screenH);
}

}  // namespace platform_internal

bool platform::testing::prefersSoftwareRenderer(const std::string& glRenderer, bool scaled) {
  return platform_internal::choiceFor(glRenderer, scaled, 1920, 1080).software;
}
