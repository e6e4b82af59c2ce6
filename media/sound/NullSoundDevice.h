#pragma once
// The silent sound device for headless runs (the simulator, tests of sound rules): it
// keeps the collection, volumes and pans and counts a looped item as playing from
// Play to Stop; one-shots end at once.
#include <vector>

#include "media/sound/SoundDevice.h"

namespace nx {

class TNullSoundDevice : public TSoundDevice {
 public:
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

  TPcmFormat Format() const { return format_; }

 private:
  struct TItemState {
    bool Looped = false;
    bool Playing = false;
    int Volume = 0;
    int Pan = 0;
  };
  bool Valid(int index) const { return index >= 0 && index < int(items_.size()); }

  TPcmFormat format_;
  std::vector<TItemState> items_;
};

}  // namespace nx
