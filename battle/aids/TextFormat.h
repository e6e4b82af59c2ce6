#pragma once
// printf into a string, for the aids' texts with figures in them.
#include <string>

std::string TextFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
