#pragma once

namespace velto {

// From the call on, Ctrl-C (SIGINT) and SIGTERM no longer end the program where it stands:
// they ask the run to stop after the file it is at, so the program can end cleanly.
void CatchStopSignals();

// The signal that asked to stop, or 0 while none has.
int StopSignal();

}  // namespace velto
