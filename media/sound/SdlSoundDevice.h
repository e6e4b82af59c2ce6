#pragma once
// The sound device over SDL2_mixer: one mixer channel per sounding voice, so one-shot
// plays of an item overlap while its looped voice stays single. When no audio device
// opens it falls back to SDL's silent "dummy" driver, so a machine without sound
// still plays the game. Only one can be open in a process (the mixer is one device).
#include <string>
#include <vector>

#include "media/sound/SoundDevice.h"

struct Mix_Chunk;

namespace nx {

class TSdlSoundDevice : public TSoundDevice {
 public:
  // Opens the mixer at the format; ESoundError when neither the system's audio nor
  // the dummy driver opens, or when a mixer is already open.
  explicit TSdlSoundDevice(const TPcmFormat& format = {});
  ~TSdlSoundDevice() override;
  TSdlSoundDevice(const TSdlSoundDevice&) = delete;
  TSdlSoundDevice& operator=(const TSdlSoundDevice&) = delete;

  void SetPrimaryFormat(const TPcmFormat& format) override;
  void SetCollection(std::vector<TWaveCollectionItem> items) override;
  int Count() const override { return int(items_.size()); }
  void Play(int index) override;
  void Stop(int index) override;
  void SetVolume(int index, int hundredths_db) override;
  int Volume(int index) const override;
  void SetPan(int index, int hundredths_db) override;
  int Pan(int index) const override;
  bool IsPlaying(int index) const override;

  // The SDL audio driver in use ("dummy" after a fallback) and the open format.
  std::string DriverName() const;
  TPcmFormat Format() const { return format_; }
  // Voices sounding now, over all items.
  int VoiceCount() const;

 private:
  struct TItem {
    TWaveCollectionItem Data;
    Mix_Chunk* Chunk = nullptr;  // null when the mixer could not decode the wave
    int Volume = 0;
    int Pan = 0;
  };

  void Open(const TPcmFormat& format);
  bool TryOpen(const TPcmFormat& format, const char* driver);
  void Close();
  void LoadChunks();
  void FreeChunks();
  int FreeChannel();
  void ApplyLevel(int channel, const TItem& item);
  bool Valid(int index) const { return index >= 0 && index < int(items_.size()); }

  TPcmFormat format_;
  bool open_ = false;
  std::vector<TItem> items_;
  std::vector<int> channel_item_;  // item index of each mixer channel's last voice, -1 none
};

}  // namespace nx
