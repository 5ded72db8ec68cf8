#pragma once

#include "ui/result_rows.h"
#include "ui/thumbnail_image.h"
#include "ui/thumbnail_loader.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace velto {

class ResultTableModel;

// The results window's page "一覧": the lines as a table, sorted by a click on a column's
// heading (a second click turns the order round), and a filter box above it that keeps the
// rows holding its text in any column, with the count of the rows shown beside it. A double
// click on a row, or Enter, opens its photograph in the desktop's viewer; the row's context
// menu opens it or its folder. The first column shows the thumbnail each photograph carries,
// decoded only for the rows on screen once the scrolling pauses; a box hides the column, and
// the rows are as high as a thumbnail only while it is shown.
class ResultTablePage : public QWidget {
    Q_OBJECT

public:
    explicit ResultTablePage(std::shared_ptr<const ResultRows> rows, QWidget* parent = nullptr,
                             ThumbnailDecoder decoder = DecodeEmbeddedThumbnail);

    ResultTableModel& model() const { return *model_; }
    ThumbnailLoader& thumbnails() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showThumbnailColumn(bool shown);
    void askForVisibleThumbnails();
    void showCount();
    void fitColumns();
    void openPhoto(const QModelIndex& index) const;
    void showRowMenu(const QPoint& place);

    QLineEdit* filter_;
    QLabel* count_;
    QTableView* table_;
    ResultTableModel* model_;
    QTimer* typing_;  // the filter follows the typing once it pauses
    QCheckBox* thumbnailsBox_;
    QTimer* scrolling_;  // the thumbnails follow the scrolling once it pauses
};

}  // namespace velto
