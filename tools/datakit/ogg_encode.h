// Ogg Vorbis encoding of synthesised sound for the data folder.
#pragma once

#include <string>
#include <vector>

namespace kit {

// Interleaved float samples (-1..1) at `rate` Hz; VBR at `quality` (-0.1..1). Deterministic.
std::string encodeVorbis(const std::vector<float>& samples, int channels, int rate, float quality);

}  // namespace kit
