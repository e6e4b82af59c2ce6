#pragma once
// The diagnostic trace a program writes when $NAUTILEX_TRACE names a file: one line
// per thing it did, prefixed by the machine's steady clock in milliseconds (the same
// clock in every process, so two programs' traces line up in time). Lines are
// appended with one write each, so several writers (the session half and the rest
// of a program, or two programs) can share a file without tearing lines. Off unless
// asked for; a file that cannot be opened leaves the trace off.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nx {

class TTraceWriter {
 public:
  explicit TTraceWriter(const std::string& path);
  ~TTraceWriter();
  TTraceWriter(const TTraceWriter&) = delete;
  TTraceWriter& operator=(const TTraceWriter&) = delete;

  // A writer on $NAUTILEX_TRACE, or none when it is unset or empty.
  static std::unique_ptr<TTraceWriter> FromEnvironment();

  bool IsOpen() const { return fd_ >= 0; }
  // Writes "<steady ms> <text>\n"; line breaks inside text become blanks.
  void Line(std::string_view text);

 private:
  int fd_ = -1;
};

}  // namespace nx
