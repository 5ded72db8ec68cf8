/*
 * Builds a modal dialog where columns move between two lists and extraction options are ticked,
 * all exchanged as one ColumnOptions. The constructor makes and wires the controls, then keeps the
 * caller's options in options_ and shows them. accept() reads the controls back into options_ and
 * emits optionsChanged, while reject() puts the stored options back on the controls. The latitude
 * and longitude split does not wait for OK: its toggle changes options_ and is announced at once.
 * The move buttons work through moveSelected and moveAll, which both end by setting the focus and
 * refreshing the buttons.
 */
#include "ui/column_dialog.h"

#include "ui/design_metrics.h"
#include "ui/phrase_wrapping.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace velto {

namespace {

constexpr int kItemHeight = 19;
// Each list is tall enough for every column's name at once, without a scroll bar; what stands
// below the lists stands lower by as much as they grew beyond the eight names they first held.
constexpr int kListTop = 30;
constexpr int kListHeight = kItemHeight * static_cast<int>(kColumnCount) + 4;
// With 20 columns, for example, a list is 384 high against the former 157, so everything below
// moves down by 227.
constexpr int kBelowLists = kListHeight - (kItemHeight * 8 + 5);

// An item shows its column's name and keeps the column itself beside it.
Column ColumnOf(const QListWidgetItem* item)
{
    return static_cast<Column>(item->data(Qt::UserRole).toInt());
}

// Reads from top to bottom, so the order of the names in the list becomes the order of the columns
// in the options.
std::vector<Column> Columns(const QListWidget* list)
{
    std::vector<Column> columns;
    for (int i = 0; i < list->count(); ++i)
        columns.push_back(ColumnOf(list->item(i)));
    return columns;
}

void AppendColumn(QListWidget* list, Column column)
{
    // Giving the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(CatalogueRow(column).name, list);
    item->setData(Qt::UserRole, static_cast<int>(column));
    item->setSizeHint(QSize(list->viewport()->width(), DesignPixels(kItemHeight)));
}

void SetColumns(QListWidget* list, const std::vector<Column>& columns)
{
    list->clear();
    for (const Column column : columns)
        AppendColumn(list, column);
}

QListWidget* MakeNameList(QWidget* parent, const char* name, int left)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the view take one item's size for all of them, which holds because AppendColumn gives
    // every name the same height.
    list->setUniformItemSizes(true);
    PlaceAtDesign(*list, left, kListTop, 164, kListHeight);
    return list;
}

QToolButton* MakeMoveButton(QWidget* parent, const char* name, const QString& caption, const QString& hint, int top)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    // A click leaves the keyboard focus where it is; moveSelected and moveAll then set it
    // themselves. This is also why the tab order below leaves these buttons out.
    button->setFocusPolicy(Qt::NoFocus);
    PlaceAtDesign(*button, 192, top, 38, 24);
    return button;
}

// phrases: the caption's parts, between which its lines may break.
QCheckBox* MakeOptionBox(QWidget* parent, const char* name, const QStringList& phrases, int top, int width)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    PlaceAtDesign(*box, 30, top, width, 34);
    SetWrappedCaption(*box, phrases);
    return box;
}

void MakeHeading(QWidget* parent, const QString& caption, int left, int width)
{
    auto* label = new QLabel(caption, parent);
    PlaceAtDesign(*label, left, 6, width, 25);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

ColumnDialog::ColumnDialog(const ColumnOptions& options, QWidget* parent)
    // A fixed frame with a caption and no system menu, so no close box.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("columnDialog"));
    setWindowTitle(QStringLiteral("抽出項目の選択"));
    setModal(true);
    setFont(DesignFont(DesignFace::Tahoma, 16));
    setFixedSize(DesignSize(436, 426 + kBelowLists));

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // At the foot, below every choice they commit.
    PlaceAtDesign(*okButton, 172, 384 + kBelowLists, 119, 34);
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    PlaceAtDesign(*cancelButton, 299, 384 + kBelowLists, 118, 34);

    unselectedList_ = MakeNameList(this, "unselectedList", 13);
    selectedList_ = MakeNameList(this, "selectedList", 243);
    MakeHeading(this, QStringLiteral("出力しない情報："), 13, 156);
    MakeHeading(this, QStringLiteral("抽出する項目："), 243, 165);

    includeButton_ = MakeMoveButton(this, "includeButton", QStringLiteral(">"), QStringLiteral("追加"), 38);
    includeAllButton_ = MakeMoveButton(this, "includeAllButton", QStringLiteral(">>"), QStringLiteral("全て追加"), 77);
    excludeButton_ = MakeMoveButton(this, "excludeButton", QStringLiteral("<"), QStringLiteral("削除"), 116);
    excludeAllButton_ = MakeMoveButton(this, "excludeAllButton", QStringLiteral("<<"), QStringLiteral("全て削除"), 155);

    dateSlash_ = MakeOptionBox(this, "dateSlash", {QStringLiteral("撮影日の区切を"), QStringLiteral("'/'にする")},
                               231 + kBelowLists, 131);
    // MakeOptionBox places its boxes at a left edge of 30, so this one is made there and then
    // moved to its own place.
    headerLine_ = MakeOptionBox(this, "headerLine", {QStringLiteral("１行目を"), QStringLiteral("項目名にする")},
                                270 + kBelowLists, 123);
    // Beside the latitude box, under the dates.
    headerLine_->move(DesignRect(192, 274 + kBelowLists, 123, 34).topLeft());
    fullPathFolder_ =
        MakeOptionBox(this, "fullPathFolder", {QStringLiteral("フォルダ名を"), QStringLiteral("フルパス表示")}, 192 + kBelowLists, 131);
    splitLatitudeLongitude_ = MakeOptionBox(this, "splitLatitudeLongitude",
                                            {QStringLiteral("緯度と経度を"), QStringLiteral("分けて出力する")}, 270 + kBelowLists, 131);
    allFormats_ = new QCheckBox(QStringLiteral("JPEG 以外の写真も対象とする"), this);
    allFormats_->setObjectName(QStringLiteral("allFormats"));
    allFormats_->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    allFormats_->setToolTip(QStringLiteral("HEIC・RAW・TIFF・PNG・WebP など、JPEG 以外の写真の Exif も読み取ります"));
    PlaceAtDesign(*allFormats_, 30, 312 + kBelowLists, 380, 22);
    xmpIptc_ = new QCheckBox(QStringLiteral("XMP・IPTC の標題と作者も使う"), this);
    xmpIptc_->setObjectName(QStringLiteral("xmpIptc"));
    xmpIptc_->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    xmpIptc_->setToolTip(QStringLiteral("Exif に標題や作者がないとき、XMP のサイドカーファイル、写真の中の XMP、"
                                        "IPTC の順に探します"));
    PlaceAtDesign(*xmpIptc_, 30, 334 + kBelowLists, 380, 22);
    keepGoing_ = new QCheckBox(QStringLiteral("開けないファイルがあっても続ける"), this);
    keepGoing_->setObjectName(QStringLiteral("keepGoing"));
    keepGoing_->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    keepGoing_->setToolTip(QStringLiteral("読めないファイルは「行のないファイル」に理由と共に載せ、抽出を続けます"));
    PlaceAtDesign(*keepGoing_, 30, 356 + kBelowLists, 380, 22);

    datePriority_ = new QGroupBox(QStringLiteral("撮影日時(Exif)オプション"), this);
    datePriority_->setObjectName(QStringLiteral("datePriority"));
    datePriority_->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    PlaceAtDesign(*datePriority_, 192, 194 + kBelowLists, 220, 74);
    // The caption sits on the frame's top line, so the three items have the box to themselves.
    datePriority_->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: %1px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: %2px; padding: 0 2px; }")
            .arg(DesignPixels(8))
            .arg(DesignPixels(8)));
    auto* dateColumn = new QVBoxLayout(datePriority_);
    dateColumn->setContentsMargins(DesignPixels(8), DesignPixels(6), DesignPixels(8), DesignPixels(2));
    dateColumn->setSpacing(0);
    dateChoices_ = new QButtonGroup(datePriority_);
    const QStringList dateItems{QStringLiteral("原画像生成日時を優先"), QStringLiteral("デジタル化日時を優先"),
                                QStringLiteral("画像変更日時を優先")};
    for (int i = 0; i < dateItems.size(); ++i) {
        auto* item = new QRadioButton(dateItems[i], datePriority_);
        // The item's position is its id, and showOptions and shownOptions cast that id to and from
        // DatePriority. The order of dateItems must therefore follow the values of that enum.
        dateChoices_->addButton(item, i);
        dateColumn->addWidget(item);
    }

    // Each call puts its second widget right after its first, so the pairs have to run from the
    // start of the chain to its end. A new control needs both a pair leading to it and one leading
    // on from it.
    setTabOrder(unselectedList_, selectedList_);
    setTabOrder(selectedList_, dateSlash_);
    setTabOrder(dateSlash_, headerLine_);
    setTabOrder(headerLine_, fullPathFolder_);
    setTabOrder(fullPathFolder_, dateChoices_->button(0));
    setTabOrder(dateChoices_->button(0), splitLatitudeLongitude_);
    setTabOrder(splitLatitudeLongitude_, allFormats_);
    setTabOrder(allFormats_, xmpIptc_);
    setTabOrder(xmpIptc_, keepGoing_);
    setTabOrder(keepGoing_, okButton);
    setTabOrder(okButton, cancelButton);

    connect(includeButton_, &QToolButton::clicked, this, [this] { moveSelected(unselectedList_, selectedList_); });
    connect(excludeButton_, &QToolButton::clicked, this, [this] { moveSelected(selectedList_, unselectedList_); });
    connect(includeAllButton_, &QToolButton::clicked, this, [this] { moveAll(unselectedList_, selectedList_); });
    connect(excludeAllButton_, &QToolButton::clicked, this, [this] { moveAll(selectedList_, unselectedList_); });
    connect(okButton, &QPushButton::clicked, this, &ColumnDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &ColumnDialog::reject);

    // The controls are filled before the split box is connected, so showing the opening options
    // announces no change.
    options_ = options;
    showOptions(options_);
    // Since options_ takes the new value here, a later reject() shows the split as last ticked,
    // not as it was when the dialog opened.
    connect(splitLatitudeLongitude_, &QCheckBox::toggled, this, [this](bool ticked) {
        options_.splitLatitudeLongitude = ticked;
        emit optionsChanged();
    });
}

// Centres the dialog on its owner's window each time it is shown, or on its own screen when it has
// no parent, and then pulls it inside the part of the screen free for windows.
void ColumnDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The parent may be a widget inside a window, so its top-level window is what counts as the
    // owner.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(owner ? owner->frameGeometry().center() : screen->availableGeometry().center());
    // Wholly on the screen, even when the owner stands at its edge.
    const QRect available = screen->availableGeometry();
    // On a screen from 0 to 1919, a frame 500 wide gets a left edge between 0 and 1419. The inner
    // max keeps the upper bound from falling below the lower one, for which std::clamp is
    // undefined; a frame wider than the screen then starts at the left edge.
    frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width())));
    // A frame taller than the screen starts at the top, so its caption stays in view and the foot
    // runs off.
    frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
    // For a window, move() takes the corner of the frame including its caption, which is the
    // corner worked out here.
    move(frame.topLeft());
}

// options_ is replaced before the signal goes out, so a directly connected slot finds the new
// choices there.
void ColumnDialog::accept()
{
    options_ = shownOptions();
    emit optionsChanged();
    QDialog::accept();
}

// The Escape key comes here too, through QDialog. Putting the controls back means that a dialog
// shown again starts from the stored options, not from the abandoned choices.
void ColumnDialog::reject()
{
    showOptions(options_);
    QDialog::reject();
}

// The one place the options meet the controls: shown here, read back by shownOptions().
void ColumnDialog::showOptions(const ColumnOptions& options)
{
    SetColumns(selectedList_, options.SelectedColumns);
    SetColumns(unselectedList_, options.UnselectedColumns);
    dateSlash_->setChecked(options.DateSlash);
    headerLine_->setChecked(options.HeaderLine);
    fullPathFolder_->setChecked(options.FullPathFolder);
    // button() gives null for a value that has no item, and the choice ticked before then stays.
    if (QAbstractButton* item = dateChoices_->button(static_cast<int>(options.DatePriority)))
        item->setChecked(true);
    splitLatitudeLongitude_->setChecked(options.splitLatitudeLongitude);
    allFormats_->setChecked(options.AllFormats);
    xmpIptc_->setChecked(options.XmpIptc);
    keepGoing_->setChecked(options.KeepGoing);
    // Both lists were refilled, so which of them is empty may have changed.
    updateMoveButtons();
}

ColumnOptions ColumnDialog::shownOptions() const
{
    // Starts from default options, not from options_: a field that is not read from a control
    // below comes back with its default, and accept() would store that.
    ColumnOptions shown;
    shown.SelectedColumns = Columns(selectedList_);
    shown.UnselectedColumns = Columns(unselectedList_);
    shown.DateSlash = dateSlash_->isChecked();
    shown.HeaderLine = headerLine_->isChecked();
    shown.FullPathFolder = fullPathFolder_->isChecked();
    // checkedId() is -1 while nothing is ticked; the default priority then stays.
    if (dateChoices_->checkedId() >= 0)
        shown.DatePriority = static_cast<DatePriority>(dateChoices_->checkedId());
    shown.splitLatitudeLongitude = splitLatitudeLongitude_->isChecked();
    shown.AllFormats = allFormats_->isChecked();
    shown.XmpIptc = xmpIptc_->isChecked();
    shown.KeepGoing = keepGoing_->isChecked();
    return shown;
}

// The first selected row is noted before the transfer, because the selection leaves with the
// items. With rows 2 and 4 of six selected, four names remain and row 2 is selected again, now
// holding what was row 3.
void ColumnDialog::moveSelected(QListWidget* source, QListWidget* target)
{
    const int first = firstSelectedIndex(source);
    transferSelectedItems(source, target);
    focusAndSelectItem(source, first);
}

// Appends the names in list order, unlike transferSelectedItems. The source ends up empty, so the
// last call selects nothing there but still sets the focus and refreshes the buttons.
void ColumnDialog::moveAll(QListWidget* source, QListWidget* target)
{
    for (const Column column : Columns(source))
        AppendColumn(target, column);
    source->clear();
    focusAndSelectItem(source, 0);
}

int ColumnDialog::firstSelectedIndex(const QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            return i;
    }
    // focusAndSelectItem takes -1 as the first row.
    return -1;
}

// Going upwards also keeps the rows still to be visited at their indices when one is taken out.
// With A and C selected in A, B, C, the target receives C and then A, and B stays.
void ColumnDialog::transferSelectedItems(QListWidget* list, QListWidget* target)
{
    // From the bottom up, so the selected names arrive in reverse list order.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->item(i)->isSelected()) {
            AppendColumn(target, ColumnOf(list->item(i)));
            // takeItem() hands the item over to the caller, so it must be deleted here, after its
            // column has been read.
            delete list->takeItem(i);
        }
    }
}

// Brings the index into the list's range: 5 in a list of three becomes 2, the last row. In an
// empty list it becomes -1, and the check before setCurrentRow() then skips the selection.
void ColumnDialog::focusAndSelectItem(QListWidget* list, int index)
{
    list->setFocus();
    if (index == -1)
        index = 0;
    else if (index > list->count() - 1)
        index = list->count() - 1;
    if (index >= 0 && index < list->count())
        list->setCurrentRow(index, QItemSelectionModel::Select);
    updateMoveButtons();
}

// A button depends on whether its source list has names, not on whether one is selected. Pressed
// without a selection, the single-arrow buttons move nothing and select the first name, ready for
// the next press.
void ColumnDialog::updateMoveButtons()
{
    const bool unselectedHasNames = unselectedList_->count() > 0;
    const bool selectedHasNames = selectedList_->count() > 0;
    includeButton_->setEnabled(unselectedHasNames);
    includeAllButton_->setEnabled(unselectedHasNames);
    excludeButton_->setEnabled(selectedHasNames);
    excludeAllButton_->setEnabled(selectedHasNames);
}

}  // namespace velto
