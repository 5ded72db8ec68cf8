#pragma once

#include <cstddef>
#include <span>

namespace velto {

// The place data as the program carries it, read in place: no copy is made, and pages that no
// lookup touches are never read from the program file.
std::span<const std::byte> EmbeddedJapanMunicipalities();
std::span<const std::byte> EmbeddedWorldCities();

}  // namespace velto
