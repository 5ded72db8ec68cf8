/*
 * Places two data files in the program's read-only section at assembly time and hands each out as
 * a span of bytes. The macro sets a label before and after each file's contents, the extern
 * declarations make those labels visible to C++, and the accessors turn each pair into a span.
 */
#include "places/embedded_place_data.h"

// The files become read-only data of the library; VELTO_PLACES_DATA_DIGEST only ties the
// object to their contents.
static_assert(sizeof(VELTO_PLACES_DATA_DIGEST) > 1);

// The closing .previous returns the assembler to the section it was in; without it, whatever the
// compiler emits next would land in .rodata.
#define VELTO_EMBED(symbol, file)                                                                                      \
    __asm__(".section .rodata\n"                                                                                       \
            ".balign 16\n"                                                                                             \
            ".global " #symbol "_begin\n" #symbol "_begin:\n"                                                          \
            ".incbin \"" VELTO_PLACES_DATA_DIR "/" file "\"\n"                                                         \
            ".global " #symbol "_end\n" #symbol "_end:\n"                                                              \
            ".previous\n")

VELTO_EMBED(velto_japan_municipalities, "japan-municipalities.bin");
VELTO_EMBED(velto_world_cities, "world-cities.bin");

// Declared as arrays because the label's address is the data itself; a pointer declaration would
// read the file's first bytes as an address.
extern "C" const char velto_japan_municipalities_begin[];
extern "C" const char velto_japan_municipalities_end[];
extern "C" const char velto_world_cities_begin[];
extern "C" const char velto_world_cities_end[];

namespace velto {

namespace {

std::span<const std::byte> Between(const char* begin, const char* end)
{
    return {reinterpret_cast<const std::byte*>(begin), static_cast<std::size_t>(end - begin)};
}

}  // namespace

std::span<const std::byte> EmbeddedJapanMunicipalities()
{
    return Between(velto_japan_municipalities_begin, velto_japan_municipalities_end);
}

std::span<const std::byte> EmbeddedWorldCities()
{
    return Between(velto_world_cities_begin, velto_world_cities_end);
}

}  // namespace velto
