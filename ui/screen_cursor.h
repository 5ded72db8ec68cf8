#pragma once

namespace velto {

// The program-wide mouse cursor: the hourglass during long work, the arrow otherwise. One
// setting for the whole program, however often either is asked for.
void ShowHourglass();
void ShowDefaultCursor();
bool HourglassShown();

}  // namespace velto
