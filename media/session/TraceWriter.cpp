#include "media/session/TraceWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace nx {

namespace {

// CLOCK_MONOTONIC: shared by every process of the machine.
uint64_t NowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

TTraceWriter::TTraceWriter(const std::string& path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

TTraceWriter::~TTraceWriter() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<TTraceWriter> TTraceWriter::FromEnvironment() {
  const char* path = std::getenv("NAUTILEX_TRACE");
  if (!path || !*path) return nullptr;
  auto writer = std::make_unique<TTraceWriter>(path);
  if (!writer->IsOpen()) return nullptr;
  return writer;
}

void TTraceWriter::Line(std::string_view text) {
  if (fd_ < 0) return;
  std::string line = std::to_string(NowMs());
  line += ' ';
  for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
  line += '\n';
  // One write per line: O_APPEND keeps concurrent writers' lines whole.
  ssize_t written = ::write(fd_, line.data(), line.size());
  (void)written;  // a trace that cannot be written is simply lost
}

}  // namespace nx
