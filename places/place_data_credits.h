#pragma once

#include <QString>

namespace velto {

// The sources of the place data, as their licences ask the program to show them.
QString PlaceDataCredits();

}  // namespace velto
