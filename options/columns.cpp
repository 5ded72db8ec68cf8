#include "options/columns.h"

namespace velto {

const std::array<ColumnInfo, kColumnCount>& ColumnCatalogue()
{
    static const std::array<ColumnInfo, kColumnCount> catalogue{{
        {Column::Title, QStringLiteral("標題（又はコメント）"), true, {}},
        {Column::ShootingDate, QStringLiteral("撮影日時"), true, {}},
        {Column::ShootingPlace, QStringLiteral("撮影地緯度経度"), true,
         {QStringLiteral("撮影地緯度"), QStringLiteral("撮影地経度")}},
        {Column::PlaceName, QStringLiteral("地名"), true, {}},
        {Column::CameraModel, QStringLiteral("機種モデル名"), true, {}},
        {Column::Author, QStringLiteral("作者名"), true, {}},
        {Column::Folder, QStringLiteral("フォルダ名"), false, {}},
        {Column::FileName, QStringLiteral("ファイル名"), false, {}},
        {Column::TimeStamp, QStringLiteral("タイムスタンプ"), false, {}},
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
