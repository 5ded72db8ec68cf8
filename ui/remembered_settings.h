#pragma once

#include "options/column_options.h"

#include <QByteArray>
#include <QString>

namespace velto {

// What the desktop program remembers from one start to the next. A first start, and anything
// missing, damaged or written by someone else, gives the defaults below.
struct RememberedSettings {
    ColumnOptions options;
    bool includeSubfolders = false;
    QByteArray lastFolder;   // the folder last chosen, by its bytes; empty for none
    QString lastSaveFolder;  // the folder of the last save; empty for none
    int saveType = 0;        // the position of the file type last chosen in the save dialog

    friend bool operator==(const RememberedSettings&, const RememberedSettings&) = default;
};

// The settings file: an INI file in the desktop's usual place for settings
// (~/.config/velto/velto.conf), or any file tests give it.
class SettingsStore {
public:
    explicit SettingsStore(QString filePath) : filePath_(std::move(filePath)) {}
    static QString defaultFilePath();

    RememberedSettings load() const;
    // Writes every setting. A file that cannot be written costs only the settings: the next
    // start gives the defaults for what is missing.
    void save(const RememberedSettings& settings) const;

private:
    QString filePath_;
};

}  // namespace velto
