// The data kit's stages. Each writes its part of the data folder and is safe to run beside the
// others on its own thread. Output is deterministic: every random draw comes from a fixed seed.
#pragma once

#include <filesystem>
#include <string>

namespace kit {

struct Output {
  std::filesystem::path programDir;  // icon32.ico goes here
  std::filesystem::path dataDir;     // programDir / "data"
};

void makeImages(const Output& out);  // every picture under data/ (art.cpp and friends)
void makeFonts(const Output& out);   // data/fonts/*.gwf
void makeTexts(const Output& out);   // data/texts/codetexts.txt
void makeBranding(const Output& out);  // data/branding/splashconfig.txt
void makeIcon(const Output& out);    // icon32.ico
void makeSounds(const Output& out);  // data/sound/*.ogg
void makeMusic(const Output& out);   // data/music/*.ogg
void makeLevels(const Output& out);  // data/levels/lvla000..100.lvl

// One PNG showing every image of the data folder with its name.
void writeContactSheet(const Output& out, const std::filesystem::path& png);

// Creates the file's folder and writes the bytes; throws std::runtime_error on failure.
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace kit
