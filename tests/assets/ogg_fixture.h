// A tiny Ogg Vorbis file made in memory, for the sound tests.
#pragma once

#include <string>

// A mono 22,050 Hz tone of the given length, as the bytes of an .ogg file.
std::string encodeToneOgg(double seconds);
