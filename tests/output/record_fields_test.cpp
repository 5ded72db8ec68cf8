/*
 * Checks that the row of fields built for a record agrees with the CSV line built from the same
 * values. The test quotes and joins the row's fields itself and compares the result with the line,
 * for a photograph with half a place and one with none, under both settings of split and slash.
 * Expected texts are not spelled out, so the line's own tests must hold for this comparison to
 * mean anything.
 */
#include "output/record_fields.h"

#include "output/field_format.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// The row's fields quoted as a record line quotes them: an empty field without quotes (the
// line's place field is "" when a coordinate is missing beside one that is not).
QString AsLine(const RecordRow& row)
{
    QStringList quoted;
    for (const QStringView field : row.fields())
        quoted.append(field.isEmpty() ? QString() : QuoteField(field.toString()));
    return quoted.join(QLatin1Char(','));
}

TEST(BuildRecordRow, HoldsTheFieldsOfTheRecordLineBeforeQuoting)
{
    // The catalogue's columns except the place name, in an order unlike the default one. The place
    // is neither first nor last, which the replacement below needs.
    const std::vector<Column> all{Column::Title,  Column::CameraModel, Column::Author,   Column::ShootingDate,
                                  Column::ShootingPlace, Column::Folder, Column::FileName, Column::TimeStamp};
    ExifValues values;
    values.RecordFound = true;
    // These values begin with signs that a spreadsheet takes for a formula. The row must hold them
    // bare, and the single quote in front must appear only in the quoted text.
    values.Title = QStringLiteral("=HYPERLINK(\"x\")");
    values.Author = QStringLiteral("-5");
    values.Model = QStringLiteral("@Cam, \"Mk II\"");
    // The text past the 19th character is dropped with slashes and kept without, so both ways have
    // to agree between row and line.
    values.ShootingDate = QStringLiteral("2024:02:29 13:45:06 extra");
    values.Latitude.hemisphere = Hemisphere::Positive;
    // The latitude stands without a longitude, which gives the split line its quoted empty field.
    values.Latitude.parts = std::array<Rational, 3>{Rational{35, 1}, Rational{39, 1}, Rational{123, 10}};
    ExifValues noPlace = values;
    noPlace.Latitude = {};
    for (const ExifValues& photo : {values, noPlace}) {
        for (const bool split : {false, true}) {
            for (const bool slash : {false, true}) {
                ColumnOptions options;
                options.SelectedColumns = all;
                options.splitLatitudeLongitude = split;
                options.DateSlash = slash;
                const LineFormat format(options, test::JapaneseFormats());
                const FileColumns file{QStringLiteral("/写真/+1"), QStringLiteral("\ta.jpg"), FileTime{1'700'000'000}};
                const RecordRow row = BuildRecordRow(photo, format, file);
                QString line = BuildRecordLine(photo, format, file);
                // Makes the quoted empty longitude a bare empty field, as AsLine writes it. The
                // pattern needs a comma on both sides.
                line.replace(QStringLiteral(",\"\","), QStringLiteral(",,"));
                EXPECT_EQ(AsLine(row).toStdString(), line.toStdString()) << split << slash;
                // Split gives nine fields and joined eight, even for the photograph without a
                // place.
                EXPECT_EQ(row.fields().size(), RowFieldKinds(all, split).size());
                EXPECT_EQ(row.fields().front(), values.Title);
            }
        }
    }
    // Default values have no record found, so the row is empty, as the line is.
    EXPECT_TRUE(BuildRecordRow(ExifValues{}, LineFormat(ColumnOptions{}, test::JapaneseFormats()),
                               {QString(), QString(), std::nullopt})
                    .fields()
                    .empty());
}

}  // namespace
}  // namespace velto
