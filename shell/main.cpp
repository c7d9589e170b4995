// Korvalo: the program's entry.
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

int main() {
  platformStart();
  startup();
  runMainLoop();
  shutdown();
}
