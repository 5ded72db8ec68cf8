#pragma once

#include <QString>
#include <QStringList>

#include <tuple>

namespace velto {

// The order in which the file list and the folder tree show names: by their lower-case form
// (QString::toLower), ties by the exact name, so the order is total and the same on every
// machine whatever its locale.
struct NameOrderKey {
    explicit NameOrderKey(QString name) : lower(name.toLower()), exact(std::move(name)) {}
    QString lower;
    QString exact;
    friend bool operator<(const NameOrderKey& a, const NameOrderKey& b)
    {
        return std::tie(a.lower, a.exact) < std::tie(b.lower, b.exact);
    }
};

void SortNamesIgnoringCase(QStringList& names);

}  // namespace velto
