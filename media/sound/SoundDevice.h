#pragma once
// The game's sound device: a mixer of the numbered wave sounds of one collection.
// The battle's sound rules (TSoundControl) reach sound only through this, so a
// headless battle runs with the silent device. Every call with an index that is not
// an item of the loaded collection does nothing (or returns false / 0).
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "media/sound/WaveCollection.h"

namespace nx {

class ESoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The mixing format the device runs at.
struct TPcmFormat {
  int SamplesPerSecond = 22050;  // Hz
  int BitsPerSample = 16;        // 8 or 16
  int Channels = 1;              // 1 or 2
  bool operator==(const TPcmFormat&) const = default;
};

// Throws ESoundError unless 8000..96000 Hz, 8 or 16 bits, 1 or 2 channels.
void CheckPcmFormat(const TPcmFormat& format);

class TSoundDevice {
 public:
  virtual ~TSoundDevice() = default;

  // The mixing format; the device reopens at it when it changes. A format with values
  // out of range is an ESoundError.
  virtual void SetPrimaryFormat(const TPcmFormat& format) = 0;

  // Replaces the collection (every voice stops). LoadCollection throws
  // EWaveCollectionError for a missing or malformed file and then keeps the
  // collection it had.
  void LoadCollection(const std::filesystem::path& file) {
    SetCollection(LoadWaveCollection(file));
  }
  virtual void SetCollection(std::vector<TWaveCollectionItem> items) = 0;
  virtual int Count() const = 0;

  // Plays the item: a looped item keeps a single voice (a play while it sounds does
  // nothing); a one-shot starts another voice, overlapping earlier plays.
  virtual void Play(int index) = 0;
  // Stops every voice of the item.
  virtual void Stop(int index) = 0;
  // The item's volume in hundredths of a decibel (0 full, negative quieter, clamped to
  // -10000..0). It applies at once to the item's looped voice and to later plays.
  virtual void SetVolume(int index, int hundredths_db) = 0;
  virtual int Volume(int index) const = 0;
  // The item's pan in hundredths of a decibel (-10000 left only .. 10000 right only);
  // heard only on a two-channel format.
  virtual void SetPan(int index, int hundredths_db) = 0;
  virtual int Pan(int index) const = 0;
  // A voice of the item is sounding.
  virtual bool IsPlaying(int index) const = 0;
};

// The SDL2_mixer device, falling back to SDL's silent "dummy" driver when no audio
// device opens; the silent null device if even that fails.
std::unique_ptr<TSoundDevice> CreateSoundDevice(const TPcmFormat& format = {});

}  // namespace nx
