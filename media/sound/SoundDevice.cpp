#include "media/sound/SoundDevice.h"

#include <string>

#include "media/sound/NullSoundDevice.h"
#include "media/sound/SdlSoundDevice.h"

namespace nx {

void CheckPcmFormat(const TPcmFormat& f) {
  if (f.SamplesPerSecond < 8000 || f.SamplesPerSecond > 96000 ||
      (f.BitsPerSample != 8 && f.BitsPerSample != 16) || (f.Channels != 1 && f.Channels != 2))
    throw ESoundError("unsupported sound format: " + std::to_string(f.SamplesPerSecond) + " Hz, " +
                      std::to_string(f.BitsPerSample) + " bits, " + std::to_string(f.Channels) +
                      " channels");
}

std::unique_ptr<TSoundDevice> CreateSoundDevice(const TPcmFormat& format) {
  try {
    return std::make_unique<TSdlSoundDevice>(format);
  } catch (const ESoundError&) {
    auto device = std::make_unique<TNullSoundDevice>();
    device->SetPrimaryFormat(format);
    return device;
  }
}

}  // namespace nx
