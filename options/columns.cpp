#include "options/columns.h"

#include <algorithm>

namespace velto {

const std::array<ColumnInfo, kColumnCount>& ColumnCatalogue()
{
    static const std::array<ColumnInfo, kColumnCount> catalogue{{
        {Column::Title, QStringLiteral("標題（又はコメント）"), true, true, {}},
        {Column::ShootingDate, QStringLiteral("撮影日時"), true, true, {}},
        {Column::ShootingPlace, QStringLiteral("撮影地緯度経度"), true, true,
         {QStringLiteral("撮影地緯度"), QStringLiteral("撮影地経度")}},
        {Column::PlaceName, QStringLiteral("地名"), true, false, {}},
        {Column::CameraModel, QStringLiteral("機種モデル名"), true, true, {}},
        {Column::Author, QStringLiteral("作者名"), true, true, {}},
        {Column::Folder, QStringLiteral("フォルダ名"), false, true, {}},
        {Column::FileName, QStringLiteral("ファイル名"), false, true, {}},
        {Column::TimeStamp, QStringLiteral("タイムスタンプ"), false, true, {}},
    }};
    return catalogue;
}

const ColumnInfo& CatalogueRow(Column column)
{
    return ColumnCatalogue()[static_cast<std::size_t>(column)];
}

std::vector<Column> CatalogueColumns()
{
    std::vector<Column> columns;
    for (const ColumnInfo& info : ColumnCatalogue())
        columns.push_back(info.column);
    return columns;
}

std::vector<Column> DefaultColumns()
{
    std::vector<Column> columns;
    for (const ColumnInfo& info : ColumnCatalogue()) {
        if (info.chosenByDefault)
            columns.push_back(info.column);
    }
    return columns;
}

std::vector<Column> DefaultUnselectedColumns()
{
    return ColumnsBesides(DefaultColumns());
}

std::vector<Column> ColumnsBesides(const std::vector<Column>& columns)
{
    std::vector<Column> besides;
    for (const ColumnInfo& info : ColumnCatalogue()) {
        if (std::find(columns.begin(), columns.end(), info.column) == columns.end())
            besides.push_back(info.column);
    }
    return besides;
}

QStringList CatalogueNames()
{
    return ColumnNames(CatalogueColumns());
}

QStringList ColumnNames(const std::vector<Column>& columns)
{
    QStringList names;
    for (const Column column : columns)
        names.append(CatalogueRow(column).name);
    return names;
}

std::optional<Column> ColumnNamed(const QString& name)
{
    for (const ColumnInfo& info : ColumnCatalogue()) {
        if (info.name == name)
            return info.column;
    }
    return std::nullopt;
}

std::optional<std::vector<Column>> ColumnsNamed(const QStringList& names)
{
    std::vector<Column> columns;
    for (const QString& name : names) {
        const std::optional<Column> column = ColumnNamed(name);
        if (!column)
            return std::nullopt;
        columns.push_back(*column);
    }
    return columns;
}

}  // namespace velto
