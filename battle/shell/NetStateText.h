#pragma once
// The network state's text, as the status line shows it and the trace records it.
#include <cstdint>
#include <string>

std::string NetStateText(uint8_t state, int32_t frameLag);
