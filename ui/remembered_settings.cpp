#include "ui/remembered_settings.h"

#include "options/columns.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace velto {

namespace {

// A value written as "true" or "false", else the default.
bool ReadBool(const QSettings& file, const QString& key, bool fallback)
{
    const QString text = file.value(key).toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

// A whole number from first to last, else the default.
int ReadNumber(const QSettings& file, const QString& key, int first, int last, int fallback)
{
    bool isNumber = false;
    const int number = file.value(key).toString().toInt(&isNumber);
    return isNumber && number >= first && number <= last ? number : fallback;
}

// A folder as the program writes it (its bytes, "@ByteArray(...)"), or as a person writes it
// by hand: a plain absolute path ("/home/user/写真"). Anything else gives no folder.
QByteArray ReadFolder(const QSettings& file, const QString& key)
{
    const QVariant value = file.value(key);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.typeId() == QMetaType::QString && value.toString().startsWith(QLatin1Char('/')))
        return QFile::encodeName(value.toString());
    return {};
}

// The two column lists only when together they hold every column of the catalogue once.
bool IsColumnChoice(const QStringList& selected, const QStringList& unselected)
{
    QStringList all = selected + unselected;
    QStringList catalogue = CatalogueNames();
    std::sort(all.begin(), all.end());
    std::sort(catalogue.begin(), catalogue.end());
    return all == catalogue;
}

}  // namespace

QString SettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/velto/velto.conf");
}

RememberedSettings SettingsStore::load() const
{
    RememberedSettings settings;
    const QSettings file(filePath_, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return settings;

    ColumnOptions& options = settings.options;
    const QStringList selected = file.value(QStringLiteral("columns/selected")).toStringList();
    const QStringList unselected = file.value(QStringLiteral("columns/unselected")).toStringList();
    if (IsColumnChoice(selected, unselected)) {
        options.SelectedColumns = selected;
        options.UnselectedColumns = unselected;
    }
    options.DatePriority =
        ReadNumber(file, QStringLiteral("options/datePriority"), kPreferOriginal, kPreferModified, options.DatePriority);
    options.DateSlash = ReadBool(file, QStringLiteral("options/dateSlash"), options.DateSlash);
    options.HeaderLine = ReadBool(file, QStringLiteral("options/headerLine"), options.HeaderLine);
    options.FullPathFolder = ReadBool(file, QStringLiteral("options/fullPathFolder"), options.FullPathFolder);
    options.cbGPS = ReadBool(file, QStringLiteral("options/splitLatitudeLongitude"), options.cbGPS);
    options.AllFormats = ReadBool(file, QStringLiteral("options/allFormats"), options.AllFormats);
    options.XmpIptc = ReadBool(file, QStringLiteral("options/xmpIptc"), options.XmpIptc);
    options.KeepGoing = ReadBool(file, QStringLiteral("options/keepGoing"), options.KeepGoing);

    settings.includeSubfolders = ReadBool(file, QStringLiteral("run/includeSubfolders"), settings.includeSubfolders);
    settings.lastFolder = ReadFolder(file, QStringLiteral("run/lastFolder"));
    settings.lastSaveFolder = file.value(QStringLiteral("save/folder")).toString();
    settings.saveType = ReadNumber(file, QStringLiteral("save/type"), 0, 99, settings.saveType);
    return settings;
}

void SettingsStore::save(const RememberedSettings& settings) const
{
    QSettings file(filePath_, QSettings::IniFormat);
    const ColumnOptions& options = settings.options;
    // An empty list is written as an empty text, which reads back as no column at all.
    file.setValue(QStringLiteral("columns/selected"), options.SelectedColumns);
    file.setValue(QStringLiteral("columns/unselected"), options.UnselectedColumns);
    file.setValue(QStringLiteral("options/datePriority"), options.DatePriority);
    file.setValue(QStringLiteral("options/dateSlash"), options.DateSlash);
    file.setValue(QStringLiteral("options/headerLine"), options.HeaderLine);
    file.setValue(QStringLiteral("options/fullPathFolder"), options.FullPathFolder);
    file.setValue(QStringLiteral("options/splitLatitudeLongitude"), options.cbGPS);
    file.setValue(QStringLiteral("options/allFormats"), options.AllFormats);
    file.setValue(QStringLiteral("options/xmpIptc"), options.XmpIptc);
    file.setValue(QStringLiteral("options/keepGoing"), options.KeepGoing);
    file.setValue(QStringLiteral("run/includeSubfolders"), settings.includeSubfolders);
    file.setValue(QStringLiteral("run/lastFolder"), settings.lastFolder);
    file.setValue(QStringLiteral("save/folder"), settings.lastSaveFolder);
    file.setValue(QStringLiteral("save/type"), settings.saveType);
}

}  // namespace velto
