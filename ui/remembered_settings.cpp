#include "ui/remembered_settings.h"

#include "options/columns.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <vector>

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

// Whether the two lists together name columns, none of them twice (a file without the lists
// names none).
bool IsColumnChoice(const std::vector<Column>& selected, const std::vector<Column>& unselected)
{
    std::vector<Column> all = selected;
    all.insert(all.end(), unselected.begin(), unselected.end());
    std::sort(all.begin(), all.end());
    return !all.empty() && std::adjacent_find(all.begin(), all.end()) == all.end();
}

// The unselected columns with every column that neither list names (one added to the
// catalogue after the file was written) among them, unchosen, before the first unselected
// column that follows it in the catalogue: where a first start shows it.
std::vector<Column> WithNewColumns(const std::vector<Column>& selected, std::vector<Column> unselected)
{
    for (const Column column : CatalogueColumns()) {
        if (std::ranges::find(selected, column) != selected.end()
            || std::ranges::find(unselected, column) != unselected.end())
            continue;
        const auto later = std::ranges::find_if(unselected, [column](Column other) { return other > column; });
        unselected.insert(later, column);
    }
    return unselected;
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
    // The lists by the columns' catalogue names; a name of no column spoils the choice.
    const std::optional<std::vector<Column>> selected =
        ColumnsNamed(file.value(QStringLiteral("columns/selected")).toStringList());
    const std::optional<std::vector<Column>> unselected =
        ColumnsNamed(file.value(QStringLiteral("columns/unselected")).toStringList());
    if (selected && unselected && IsColumnChoice(*selected, *unselected)) {
        options.SelectedColumns = *selected;
        options.UnselectedColumns = WithNewColumns(*selected, *unselected);
    }
    options.DatePriority = static_cast<DatePriority>(
        ReadNumber(file, QStringLiteral("options/datePriority"), static_cast<int>(DatePriority::PreferOriginal),
                   static_cast<int>(DatePriority::PreferModified), static_cast<int>(options.DatePriority)));
    options.DateSlash = ReadBool(file, QStringLiteral("options/dateSlash"), options.DateSlash);
    options.HeaderLine = ReadBool(file, QStringLiteral("options/headerLine"), options.HeaderLine);
    options.FullPathFolder = ReadBool(file, QStringLiteral("options/fullPathFolder"), options.FullPathFolder);
    options.splitLatitudeLongitude =
        ReadBool(file, QStringLiteral("options/splitLatitudeLongitude"), options.splitLatitudeLongitude);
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
    file.setValue(QStringLiteral("columns/selected"), ColumnNames(options.SelectedColumns));
    file.setValue(QStringLiteral("columns/unselected"), ColumnNames(options.UnselectedColumns));
    file.setValue(QStringLiteral("options/datePriority"), static_cast<int>(options.DatePriority));
    file.setValue(QStringLiteral("options/dateSlash"), options.DateSlash);
    file.setValue(QStringLiteral("options/headerLine"), options.HeaderLine);
    file.setValue(QStringLiteral("options/fullPathFolder"), options.FullPathFolder);
    file.setValue(QStringLiteral("options/splitLatitudeLongitude"), options.splitLatitudeLongitude);
    file.setValue(QStringLiteral("options/allFormats"), options.AllFormats);
    file.setValue(QStringLiteral("options/xmpIptc"), options.XmpIptc);
    file.setValue(QStringLiteral("options/keepGoing"), options.KeepGoing);
    file.setValue(QStringLiteral("run/includeSubfolders"), settings.includeSubfolders);
    file.setValue(QStringLiteral("run/lastFolder"), settings.lastFolder);
    file.setValue(QStringLiteral("save/folder"), settings.lastSaveFolder);
    file.setValue(QStringLiteral("save/type"), settings.saveType);
}

}  // namespace velto
