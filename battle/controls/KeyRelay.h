#pragma once
// What the key dispatcher tells the network game about the keys it reads: which keys
// were held (queued while recording) and when a frame's keys are complete. Outside a
// network run every call does nothing; the network game fills it in.
class IKeyRelay {
 public:
  virtual ~IKeyRelay() = default;
  virtual void QueueKey(int /*virtualKey*/) {}
  // Starting a recording empties the queue, so only the keys read while it runs travel.
  virtual void SetRecording(bool /*on*/) {}
  // The keys are weapon steering (Ctrl held) rather than boat keys.
  virtual void SetWireMode(bool /*on*/) {}
  virtual void SendKeys() {}
};
