#include "options/columns.h"

namespace velto {

const QString kPlaceColumnName = QStringLiteral("撮影地緯度経度");
const QString kLatitudeColumnName = QStringLiteral("撮影地緯度");
const QString kLongitudeColumnName = QStringLiteral("撮影地経度");

const std::array<ColumnInfo, 8>& ColumnCatalogue()
{
    static const std::array<ColumnInfo, 8> catalogue{{
        {Column::Title, QStringLiteral("標題（又はコメント）"), QStringLiteral("標"), true},
        {Column::ShootingDate, QStringLiteral("撮影日時"), QStringLiteral("撮影日"), true},
        {Column::ShootingPlace, kPlaceColumnName, QStringLiteral("撮影地"), true},
        {Column::CameraModel, QStringLiteral("機種モデル名"), QStringLiteral("機"), true},
        {Column::Author, QStringLiteral("作者名"), QStringLiteral("作"), true},
        {Column::Folder, QStringLiteral("フォルダ名"), QStringLiteral("フォ"), false},
        {Column::FileName, QStringLiteral("ファイル名"), QStringLiteral("ファ"), false},
        {Column::TimeStamp, QStringLiteral("タイムスタンプ"), QStringLiteral("タイ"), false},
    }};
    return catalogue;
}

QStringList CatalogueNames()
{
    QStringList names;
    for (const ColumnInfo& info : ColumnCatalogue())
        names.append(info.name);
    return names;
}

bool BeginsWithKeyPrefix(const QString& name, const QString& keyPrefix)
{
    return name.size() >= keyPrefix.size() && name.startsWith(keyPrefix, Qt::CaseInsensitive);
}

bool IsColumnWanted(const QStringList& selectedColumns, Column column)
{
    const QString& prefix = ColumnCatalogue()[static_cast<std::size_t>(column)].keyPrefix;
    for (const QString& name : selectedColumns) {
        if (BeginsWithKeyPrefix(name, prefix))
            return true;
    }
    return false;
}

}  // namespace velto
