/*
 * Builds the column dialog at fixed design positions and moves column names between its two lists.
 * The move buttons change only the widgets; options_ takes over their state in OKBtnClick(), and
 * CancelBtnClick() writes it back into them. Each move ends in FocusAndSelectItem(), which also
 * brings the move buttons up to date. The constructor has to create the widgets before it calls
 * FormCreate(), which commits the starting state from the lists.
 */
#include "ui/dual_list_dialog.h"

#include "ui/design_metrics.h"
#include "ui/wrapped_caption.h"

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

namespace velto {

namespace {

constexpr int kItemHeight = 19;

QStringList Names(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// The item enters the list through its constructor, behind the names already there, and the list
// owns it.
void AppendName(QListWidget* list, const QString& name)
{
    auto* item = new QListWidgetItem(name, list);
    item->setSizeHint(QSize(list->viewport()->width(), DesignPixels(kItemHeight)));
}

void SetNames(QListWidget* list, const QStringList& names)
{
    list->clear();
    for (const QString& name : names)
        AppendName(list, name);
}

QListWidget* MakeNameList(QWidget* parent, int left)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view may take one item's size for all of them, which holds because AppendName() gives
    // every item the same height.
    list->setUniformItemSizes(true);
    PlaceAtDesign(*list, left, 30, 164, 157);
    return list;
}

QToolButton* MakeMoveButton(QWidget* parent, const QString& caption, const QString& hint, int top)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(hint);
    // A click leaves the keyboard focus where it is; FocusAndSelectItem() then puts it on the list
    // the names came from.
    button->setFocusPolicy(Qt::NoFocus);
    PlaceAtDesign(*button, 192, top, 38, 24);
    return button;
}

QCheckBox* MakeOptionBox(QWidget* parent, const QString& caption, int top, int width, bool ticked)
{
    auto* box = new QCheckBox(parent);
    box->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    PlaceAtDesign(*box, 30, top, width, 34);
    SetWrappedCaption(*box, caption);
    box->setChecked(ticked);
    return box;
}

QLabel* MakeHeading(QWidget* parent, const QString& caption, int left, int width)
{
    auto* label = new QLabel(caption, parent);
    PlaceAtDesign(*label, left, 6, width, 25);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

TDualListDlg::TDualListDlg(QWidget* parent)
    // A fixed frame with a caption and no system menu, so no close box.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("抽出項目の選択"));
    setModal(true);
    setFont(DesignFont(DesignFace::Tahoma, 16));
    setFixedSize(DesignSize(436, 346));

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    PlaceAtDesign(*OKBtn, 172, 281, 119, 40);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    PlaceAtDesign(*CancelBtn, 299, 281, 118, 40);

    SrcList = MakeNameList(this, 13);
    DstList = MakeNameList(this, 243);
    // All columns start on the extracted side and SrcList stays empty, which is why the two
    // buttons that take from it are disabled below.
    SetNames(DstList, CatalogueNames());
    SrcLabel = MakeHeading(this, QStringLiteral("出力しない情報："), 13, 156);
    DstLabel = MakeHeading(this, QStringLiteral("抽出する項目："), 243, 165);

    IncludeBtn = MakeMoveButton(this, QStringLiteral(">"), QStringLiteral("追加"), 38);
    IncAllBtn = MakeMoveButton(this, QStringLiteral(">>"), QStringLiteral("全て追加"), 77);
    ExcludeBtn = MakeMoveButton(this, QStringLiteral("<"), QStringLiteral("削除"), 116);
    ExAllBtn = MakeMoveButton(this, QStringLiteral("<<"), QStringLiteral("全て削除"), 155);
    IncludeBtn->setEnabled(false);
    IncAllBtn->setEnabled(false);

    cbDtRep = MakeOptionBox(this, QStringLiteral("撮影日の区切を'/'にする"), 231, 131, false);
    cbHead = MakeOptionBox(this, QStringLiteral("１行目を項目名にする"), 309, 123, true);
    cbFPass = MakeOptionBox(this, QStringLiteral("フォルダ名をフルパス表示"), 192, 131, false);
    cbGPS = MakeOptionBox(this, QStringLiteral("緯度と経度を分けて出力する"), 270, 131, false);

    rgDate = new QGroupBox(QStringLiteral("撮影日時(Exif)オプション"), this);
    rgDate->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    PlaceAtDesign(*rgDate, 192, 194, 220, 74);
    // The caption sits on the frame's top line, so the three items have the box to themselves.
    rgDate->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: %1px; }"
                                         "QGroupBox::title { subcontrol-origin: margin; left: %2px; padding: 0 2px; }")
                              .arg(DesignPixels(8))
                              .arg(DesignPixels(8)));
    auto* dateColumn = new QVBoxLayout(rgDate);
    dateColumn->setContentsMargins(DesignPixels(8), DesignPixels(6), DesignPixels(8), DesignPixels(2));
    dateColumn->setSpacing(0);
    dateChoices_ = new QButtonGroup(rgDate);
    const QStringList dateItems{QStringLiteral("原画像生成日時を優先"), QStringLiteral("デジタル化日時を優先"),
                                QStringLiteral("画像変更日時を優先")};
    for (int i = 0; i < dateItems.size(); ++i) {
        auto* item = new QRadioButton(dateItems[i], rgDate);
        // The id is the item's position, 0 to 2, and is the value dateIndex() commits and
        // chooseDate() looks up. Without an explicit id the group would hand out negative ones,
        // which dateIndex() takes for no choice.
        dateChoices_->addButton(item, i);
        dateColumn->addWidget(item);
    }
    chooseDate(kPreferOriginal);

    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(SrcList, DstList);
    setTabOrder(DstList, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, cbDtRep);
    setTabOrder(cbDtRep, cbHead);
    setTabOrder(cbHead, cbFPass);
    setTabOrder(cbFPass, dateChoices_->button(0));
    setTabOrder(dateChoices_->button(0), cbGPS);

    connect(IncludeBtn, &QToolButton::clicked, this, &TDualListDlg::IncludeBtnClick);
    connect(ExcludeBtn, &QToolButton::clicked, this, &TDualListDlg::ExcludeBtnClick);
    connect(IncAllBtn, &QToolButton::clicked, this, &TDualListDlg::IncAllBtnClick);
    connect(ExAllBtn, &QToolButton::clicked, this, &TDualListDlg::ExcAllBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TDualListDlg::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TDualListDlg::reject);
    connect(cbGPS, &QCheckBox::toggled, this, [this](bool ticked) { options_.cbGPS = ticked; });

    FormCreate();
}

// Runs on every showing, so a dialog the user had dragged away is centred again. With an available
// area of 1920 x 1040 at the origin and a dialog of 349 x 277, the centres are (959, 519) and
// (174, 138), and the dialog moves to (785, 381).
void TDualListDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// Gives Cancel something to return to before OK was ever pressed. The three flags and the date
// choice are constants here, not read from the controls, so they must match the ticks and the
// choice set in the constructor; otherwise the first Cancel would change the boxes.
void TDualListDlg::FormCreate()
{
    options_.SelectedColumns = Names(DstList);
    options_.UnselectedColumns = Names(SrcList);
    options_.DateSlash = false;
    options_.HeaderLine = true;
    options_.FullPathFolder = false;
    options_.DatePriority = kPreferOriginal;
}

// Commits before the base class closes the dialog and emits its signals, so that whoever reacts to
// them reads the new options.
void TDualListDlg::accept()
{
    OKBtnClick();
    QDialog::accept();
}

void TDualListDlg::reject()
{
    CancelBtnClick();
    QDialog::reject();
}

void TDualListDlg::IncludeBtnClick()
{
    MoveSelected(SrcList, DstList);
}

void TDualListDlg::ExcludeBtnClick()
{
    MoveSelected(DstList, SrcList);
}

void TDualListDlg::IncAllBtnClick()
{
    MoveAll(SrcList, DstList);
}

void TDualListDlg::ExcAllBtnClick()
{
    MoveAll(DstList, SrcList);
}

// The order of the names in DstList is kept, as it is the order of output.
void TDualListDlg::OKBtnClick()
{
    options_.SelectedColumns = Names(DstList);
    options_.UnselectedColumns = Names(SrcList);
    options_.DateSlash = cbDtRep->isChecked();
    options_.HeaderLine = cbHead->isChecked();
    options_.FullPathFolder = cbFPass->isChecked();
    options_.DatePriority = dateIndex();
}

void TDualListDlg::CancelBtnClick()
{
    SetNames(DstList, options_.SelectedColumns);
    SetNames(SrcList, options_.UnselectedColumns);
    cbDtRep->setChecked(options_.DateSlash);
    cbHead->setChecked(options_.HeaderLine);
    cbFPass->setChecked(options_.FullPathFolder);
    // Both lists have been refilled by now, and the buttons depend on their counts.
    UpdateMoveButtons();
    chooseDate(options_.DatePriority);
}

// The first selected row is noted before the transfer removes it; afterwards that row holds the
// next name left. With A B C D E and B and D selected, first is 1, the target receives D and then
// B, and C is selected in what remains, A C E. With nothing selected no name moves, and the first
// row becomes selected.
void TDualListDlg::MoveSelected(QListWidget* source, QListWidget* target)
{
    const int first = FirstSelectedIndex(source);
    TransferSelectedItems(source, target);
    FocusAndSelectItem(source, first);
}

// Unlike MoveSelected(), this keeps the source's order, behind the names the target already has.
void TDualListDlg::MoveAll(QListWidget* source, QListWidget* target)
{
    for (const QString& name : Names(source))
        AppendName(target, name);
    source->clear();
    FocusAndSelectItem(source, 0);
}

int TDualListDlg::FirstSelectedIndex(const QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            return i;
    }
    return -1;
}

void TDualListDlg::TransferSelectedItems(QListWidget* list, QListWidget* target)
{
    // From the bottom up, so the selected names arrive in reverse list order.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->item(i)->isSelected()) {
            AppendName(target, list->item(i)->text());
            // takeItem() hands the item to the caller, so it must be deleted here. The rows still
            // to be visited have lower numbers and do not shift.
            delete list->takeItem(i);
        }
    }
}

void TDualListDlg::FocusAndSelectItem(QListWidget* list, int index)
{
    list->setFocus();
    // -1 stands for no earlier selection and becomes the first row; an index past the end becomes
    // the last row. After the last of three names has left, index 2 becomes 1.
    if (index == -1)
        index = 0;
    else if (index > list->count() - 1)
        index = list->count() - 1;
    // For an empty list the step above has turned 0 into -1, so no row is selected.
    if (index >= 0 && index < list->count())
        list->setCurrentRow(index, QItemSelectionModel::Select);
    UpdateMoveButtons();
}

// A button depends on whether its list has names, not on whether one is selected.
void TDualListDlg::UpdateMoveButtons()
{
    const bool sourceHasNames = SrcList->count() > 0;
    const bool destinationHasNames = DstList->count() > 0;
    IncludeBtn->setEnabled(sourceHasNames);
    IncAllBtn->setEnabled(sourceHasNames);
    ExcludeBtn->setEnabled(destinationHasNames);
    ExAllBtn->setEnabled(destinationHasNames);
}

// checkedId() is -1 when no item is checked, and the original date then counts as chosen.
int TDualListDlg::dateIndex() const
{
    const int checked = dateChoices_->checkedId();
    return checked < 0 ? kPreferOriginal : checked;
}

// An index without a button leaves the present choice as it is.
void TDualListDlg::chooseDate(int index)
{
    if (QAbstractButton* item = dateChoices_->button(index))
        item->setChecked(true);
}

}  // namespace velto
