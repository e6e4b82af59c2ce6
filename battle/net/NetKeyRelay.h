#pragma once
// TNetKeyRelay: the key dispatcher's calls handed to the network game object, which
// queues the keys read while it records and sends them at the tick's end.
#include "battle/controls/KeyRelay.h"
#include "battle/net/NetGame.h"

class TNetKeyRelay : public IKeyRelay {
 public:
  explicit TNetKeyRelay(TNetGame& net) : net_(net) {}
  void QueueKey(int virtualKey) override { net_.QueueKey(virtualKey); }
  void SetRecording(bool on) override { net_.SetRecording(on); }
  void SetWireMode(bool on) override { net_.WireMode = on; }
  void SendKeys() override { net_.SendKeys(); }

 private:
  TNetGame& net_;
};
