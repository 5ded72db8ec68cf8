/*
 * Asks the system about the descriptor beneath the stream.
 */
#include "tools/terminal.h"

#include <unistd.h>

namespace velto {

bool IsTerminal(std::FILE* stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

}  // namespace velto
