#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace velto {

// A RATIONAL (two unsigned 32-bit numbers) or an SRATIONAL (two signed ones); 64 bits hold
// either kind's values as they are.
struct Rational {
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;

    friend bool operator==(const Rational&, const Rational&) = default;
};

// The hemisphere a GPS reference names: "N" and "E" the positive one, "S" and "W" the
// negative one.
enum class Hemisphere { Unnamed, Positive, Negative };

// One GPS coordinate as the photograph holds it.
struct GpsCoordinate {
    // The last reference read before the coordinate itself.
    Hemisphere hemisphere = Hemisphere::Unnamed;
    // Degrees, minutes and seconds, once the coordinate was read.
    std::optional<std::array<Rational, 3>> parts;

    friend bool operator==(const GpsCoordinate&, const GpsCoordinate&) = default;
};

// The values read from one photograph's Exif directories, as it holds them: the texts decoded
// and trimmed, the date as written, the coordinates as numbers. No text is formatted here: an
// empty text is a value that was not found.
struct ExifValues {
    QString Title;         // ImageDescription or UserComment, else XPTitle or XPComment
    QString ShootingDate;  // as written ("2011:12:05 10:30:00"), of the tag the priority prefers
    QString Model;
    QString Author;
    GpsCoordinate Latitude;
    GpsCoordinate Longitude;
    // Whether the photograph gives a line: a wanted value was found, or none of these values
    // is wanted.
    bool RecordFound = false;

    // Whether the place has a coordinate to show; hemisphere references alone are no place.
    bool hasPlace() const { return Latitude.parts || Longitude.parts; }

    friend bool operator==(const ExifValues&, const ExifValues&) = default;
};

}  // namespace velto
