#include "media/sound/SdlSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "media/sound/SoundVolume.h"

namespace nx {

namespace {

constexpr int kFirstChannels = 16;
// Enough voices for every explosion and launch of a heavy battle; a play beyond this
// is dropped rather than growing without bound.
constexpr int kMaxChannels = 64;

}  // namespace

TSdlSoundDevice::TSdlSoundDevice(const TPcmFormat& format) {
  CheckPcmFormat(format);
  if (Mix_QuerySpec(nullptr, nullptr, nullptr))
    throw ESoundError("the sound device is already open in this program");
  Open(format);
}

TSdlSoundDevice::~TSdlSoundDevice() {
  FreeChunks();
  Close();
}

bool TSdlSoundDevice::TryOpen(const TPcmFormat& format, const char* driver) {
  std::optional<std::string> previous;
  if (driver) {
    if (const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER)) previous = hint;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  }
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (ok) {
    Uint16 sdl_format = format.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    ok = Mix_OpenAudio(format.SamplesPerSecond, sdl_format, format.Channels, 1024) == 0;
    if (!ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (driver) {
    if (previous)
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, previous->c_str(), SDL_HINT_OVERRIDE);
    else
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  return ok;
}

void TSdlSoundDevice::Open(const TPcmFormat& format) {
  if (!TryOpen(format, nullptr)) {
    std::string why = SDL_GetError();
    if (!TryOpen(format, "dummy"))
      throw ESoundError("cannot open the sound device: " + why +
                        "; dummy driver: " + SDL_GetError());
  }
  format_ = format;
  open_ = true;
  channel_item_.assign(std::size_t(Mix_AllocateChannels(kFirstChannels)), -1);
}

void TSdlSoundDevice::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  channel_item_.clear();
}

void TSdlSoundDevice::SetPrimaryFormat(const TPcmFormat& format) {
  CheckPcmFormat(format);
  if (format == format_ && open_) return;
  FreeChunks();
  Close();
  Open(format);
  LoadChunks();
}

void TSdlSoundDevice::FreeChunks() {
  if (open_) Mix_HaltChannel(-1);
  for (TItem& item : items_) {
    if (item.Chunk) Mix_FreeChunk(item.Chunk);
    item.Chunk = nullptr;
  }
  std::fill(channel_item_.begin(), channel_item_.end(), -1);
}

void TSdlSoundDevice::LoadChunks() {
  for (TItem& item : items_) {
    // SDL reads memory of at most INT_MAX bytes; a larger wave stays silent.
    if (item.Data.Wave.empty() || item.Data.Wave.size() > std::size_t(INT_MAX)) continue;
    SDL_RWops* rw = SDL_RWFromConstMem(item.Data.Wave.data(), int(item.Data.Wave.size()));
    // A wave the mixer cannot decode leaves its item silent; the others still play.
    item.Chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  }
}

void TSdlSoundDevice::SetCollection(std::vector<TWaveCollectionItem> items) {
  FreeChunks();
  items_.clear();
  for (TWaveCollectionItem& data : items) items_.push_back({std::move(data)});
  LoadChunks();
}

int TSdlSoundDevice::FreeChannel() {
  for (std::size_t ch = 0; ch < channel_item_.size(); ++ch)
    if (!Mix_Playing(int(ch))) return int(ch);
  int count = int(channel_item_.size());
  if (count >= kMaxChannels) return -1;
  int grown = Mix_AllocateChannels(std::min(kMaxChannels, count * 2));
  channel_item_.resize(std::size_t(grown), -1);
  return grown > count ? count : -1;
}

void TSdlSoundDevice::ApplyLevel(int channel, const TItem& item) {
  Mix_Volume(channel, int(std::lround(VolumeToGain(item.Volume) * MIX_MAX_VOLUME)));
  if (format_.Channels == 2) {
    TPanGains pan = PanToGains(item.Pan);
    Mix_SetPanning(channel, Uint8(std::lround(pan.Left * 255)),
                   Uint8(std::lround(pan.Right * 255)));
  }
}

void TSdlSoundDevice::Play(int index) {
  if (!Valid(index) || !items_[index].Chunk) return;
  TItem& item = items_[index];
  if (item.Data.Looped && IsPlaying(index)) return;
  int channel = FreeChannel();
  if (channel < 0) return;
  channel_item_[std::size_t(channel)] = index;
  ApplyLevel(channel, item);
  if (Mix_PlayChannel(channel, item.Chunk, item.Data.Looped ? -1 : 0) < 0)
    channel_item_[std::size_t(channel)] = -1;
}

void TSdlSoundDevice::Stop(int index) {
  if (!Valid(index)) return;
  for (std::size_t ch = 0; ch < channel_item_.size(); ++ch)
    if (channel_item_[ch] == index) {
      Mix_HaltChannel(int(ch));
      channel_item_[ch] = -1;
    }
}

void TSdlSoundDevice::SetVolume(int index, int hundredths_db) {
  if (!Valid(index)) return;
  TItem& item = items_[index];
  item.Volume = std::clamp(hundredths_db, -10000, 0);
  // A looped voice follows its item's level; one-shots keep the level they began at.
  if (!item.Data.Looped) return;
  for (std::size_t ch = 0; ch < channel_item_.size(); ++ch)
    if (channel_item_[ch] == index && Mix_Playing(int(ch))) ApplyLevel(int(ch), item);
}

int TSdlSoundDevice::Volume(int index) const { return Valid(index) ? items_[index].Volume : 0; }

void TSdlSoundDevice::SetPan(int index, int hundredths_db) {
  if (!Valid(index)) return;
  TItem& item = items_[index];
  item.Pan = std::clamp(hundredths_db, -10000, 10000);
  if (!item.Data.Looped) return;
  for (std::size_t ch = 0; ch < channel_item_.size(); ++ch)
    if (channel_item_[ch] == index && Mix_Playing(int(ch))) ApplyLevel(int(ch), item);
}

int TSdlSoundDevice::Pan(int index) const { return Valid(index) ? items_[index].Pan : 0; }

bool TSdlSoundDevice::IsPlaying(int index) const {
  if (!Valid(index)) return false;
  for (std::size_t ch = 0; ch < channel_item_.size(); ++ch)
    if (channel_item_[ch] == index && Mix_Playing(int(ch))) return true;
  return false;
}

int TSdlSoundDevice::VoiceCount() const {
  int n = 0;
  for (std::size_t ch = 0; ch < channel_item_.size(); ++ch)
    if (channel_item_[ch] >= 0 && Mix_Playing(int(ch))) ++n;
  return n;
}

std::string TSdlSoundDevice::DriverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

}  // namespace nx
