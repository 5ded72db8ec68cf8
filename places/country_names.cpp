/*
 * Looks a country up in ICU through a locale built from the region code alone, with no language.
 */
#include "places/country_names.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>

namespace velto {

QString CountryNameInJapanese(QLatin1StringView isoCode)
{
    const std::string code(isoCode.data(), static_cast<std::size_t>(isoCode.size()));
    const icu::Locale region("", code.c_str());
    icu::UnicodeString name;
    region.getDisplayCountry(icu::Locale::getJapanese(), name);
    if (name.isEmpty())
        return QString(isoCode);
    // ICU and Qt both use UTF-16, so the units are copied unconverted.
    return QString(reinterpret_cast<const QChar*>(name.getBuffer()), name.length());
}

}  // namespace velto
