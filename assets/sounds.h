// Sound effects by slot, played at most once per frame, and the one looping music track.
#pragma once

#include <array>
#include <string>

#include "platform/sound.h"

constexpr int kSfxSlots = 50;

// Empty until initSounds fills it, so an early playSfx plays nothing.
extern std::array<Sound, kSfxSlots + 1> gSfx;
extern std::array<int, kSfxSlots + 1> gSfxPlayed;
extern int gSoundOk;
extern Channel gMusicChannel;
extern Channel gSpareChannel;
extern Sound gMusic;

Sound loadSfx(const std::string& name, int flags);
int initSounds();
// x is the screen x of the source, 512 for the centre.
int playSfx(int slot, int x);
int playMusic(const std::string& name);
int stopMusic();
// Once per frame: live volume towards the chosen one, the fade, the per-frame effect flags.
int updateMusic();
