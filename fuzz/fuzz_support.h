// What every fuzz target shares: the real platform started as the harness starts it, a
// scratch folder per process for the files a reader opens by name, and the promises a target
// checks beyond the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Starts the platform (dummy video, software renderer, manual audio and clock) once per process
// and gives it a fresh scratch folder as its save folder. With gameData the program's folder is
// the build folder, so the generated data/ is there; otherwise the scratch folder is.
void startOnce(bool gameData);
// The scratch folder, ending in "/".
const std::string& scratch();
// Writes the input as a file under the scratch folder (folders created) and returns its path.
std::string writeInput(const std::string& relative, const std::uint8_t* data, std::size_t size);
std::string asString(const std::uint8_t* data, std::size_t size);
// A broken promise: prints what and aborts, so libFuzzer keeps the input.
void promise(bool kept, const char* what);

}  // namespace fuzzing
