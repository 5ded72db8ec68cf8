#pragma once

#include <QString>

namespace velto {

// The country's name in Japanese as ICU gives it ("FR": "フランス"); a code ICU does not know
// stays the code.
QString CountryNameInJapanese(QLatin1StringView isoCode);

}  // namespace velto
