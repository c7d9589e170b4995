// The effect table, playSfx with its once-per-frame rule, and the music channel's per-frame update.
#include "assets/sounds.h"

#include "assets/settings.h"
#include "match3/board_state.h"
#include "shell/game_state.h"

std::array<Sound, kSfxSlots + 1> gSfx;
std::array<int, kSfxSlots + 1> gSfxPlayed{};
int gSoundOk = 0;
Channel gMusicChannel = 0;
Channel gSpareChannel = 0;
Sound gMusic;

namespace {

constexpr float kPanScale = 0.0017f;
constexpr float kFadeScale = 0.00390625f;  // gFadeLevel / 256

struct EffectFile {
  int slot;
  const char* file;
};
constexpr EffectFile kEffects[] = {
    {3, "mark1.ogg"},      {4, "mark2.ogg"},       {5, "turnup.ogg"},     {6, "turndown.ogg"},
    {7, "bell1.ogg"},      {8, "shuffle.ogg"},     {9, "hint.ogg"},       {10, "failure.ogg"},
    {11, "gamebutt1.ogg"}, {12, "mo.ogg"},         {13, "button1.ogg"},   {14, "bomb.ogg"},
    {16, "pucollect.ogg"}, {17, "colorer.ogg"},    {19, "match.ogg"},     {20, "puready.ogg"},
    {21, "enterping.ogg"}, {22, "pucollect2.ogg"}, {23, "contact2.ogg"},  {25, "explosion.ogg"},
    {28, "bell1.ogg"},     {29, "puhit.ogg"},      {30, "takepu.ogg"},    {32, "glitter.ogg"},
    {33, "laypart.ogg"},   {34, "pustart.ogg"},    {35, "stone2.ogg"},    {36, "butt.ogg"},
    {40, "moss2.ogg"},     {41, "mmh1.ogg"},       {44, "pufull.ogg"},    {45, "puno.ogg"},
    {46, "cash.ogg"},      {47, "build.ogg"},
};

// Between the menu and the roadmap the title music plays on through the fade; so it does into the
// roadmap once a level is won. Tested in order, the last match deciding.
bool musicIgnoresFade() {
  bool ignore = false;
  if (gScreen == kScreenLoading) ignore = true;
  if (gScreen == kScreenMenu && gNextScreen == kScreenRoadmap) ignore = true;
  if (gScreen == kScreenRoadmap && gNextScreen == kScreenMenu) ignore = true;
  if (gScreen == kScreenMenu && gPrevScreen == kScreenRoadmap) ignore = true;
  if (gScreen == kScreenRoadmap && gPrevScreen == kScreenMenu) ignore = true;
  if (gScreen == kScreenGame && gNextScreen == kScreenRoadmap && gLevelEnd > 0) ignore = true;
  if (gScreen == kScreenRoadmap && gNextScreen == kScreenGame) ignore = false;
  return ignore;
}

}  // namespace

Sound loadSfx(const std::string& name, int flags) { return loadSound("data/sound/" + name, flags); }

int initSounds() {
  gMusicChannel = allocChannel();
  gSpareChannel = allocChannel();
  // One trial load tells whether sound works at all; without it the game runs silent.
  gSoundOk = loadSfx("button1.ogg", kSoundLoop) ? 1 : 0;
  if (gSoundOk == 1) {
    for (const EffectFile& effect : kEffects) gSfx[effect.slot] = loadSfx(effect.file, 0);
  }
  stopChannel(gSpareChannel);
  return 0;
}

int playSfx(int slot, int x) {
  if (slot < 1 || slot > kSfxSlots) return 0;
  if (gConfig.soundlaut <= 10 || gSfxPlayed[slot] == 1 || !gSfx[slot]) return 0;
  Channel channel = playSound(gSfx[slot]);
  setChannelVolume(channel, static_cast<float>(gConfig.soundlaut) * kVolumeScale);
  setChannelPan(channel, static_cast<float>(x - 512) * kPanScale * 0.5f);
  gSfxPlayed[slot] = 1;
  return 0;
}

int playMusic(const std::string& name) {
  stopChannel(gMusicChannel);
  gMusic = loadSound("data/music/" + name, kSoundLoop);
  // Cued paused: the next updateMusic that finds the game running starts it.
  if (gMusic) gMusicChannel = cueSound(gMusic);
  setChannelVolume(gMusicChannel, static_cast<float>(gConfig.musiklaut) * kVolumeScale);
  return 0;
}

int stopMusic() {
  stopChannel(gMusicChannel);
  return 0;
}

int updateMusic() {
  if (gScreen == kScreenSplash) return 0;
  TConfig& c = gConfig;
  if (c.musiklaut < c.musiklautsoll) c.musiklaut += 5;
  if (c.musiklaut > c.musiklautsoll) c.musiklaut -= 5;
  if (c.musiklautsoll < 10) c.musiklaut = 0;

  float volume = static_cast<float>(c.musiklaut) * kVolumeScale;
  if (!musicIgnoresFade()) volume = volume * static_cast<float>(gFadeLevel) * kFadeScale;

  for (int slot = 1; slot <= kSfxSlots; ++slot) gSfxPlayed[slot] = 0;
  setChannelVolume(gMusicChannel, volume);
  if (gPaused == -1 && channelPlaying(gMusicChannel) == 0) resumeChannel(gMusicChannel);
  return 0;
}
