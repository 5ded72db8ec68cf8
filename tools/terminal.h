#pragma once

#include <cstdio>

namespace velto {

// Whether the stream is connected to a terminal, where a person watches it.
bool IsTerminal(std::FILE* stream);

}  // namespace velto
