#include "ui/main_window.h"

#include "platform/folder_check.h"
#include "ui/design_metrics.h"
#include "ui/dual_list_dialog.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"
#include "ui/save_icon.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace velto {

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* button = new QPushButton(caption, parent);
    PlaceAtDesign(*button, left, top, width, height);
    return button;
}

// A label as wide as its text, whatever the font: the count line is made of two labels side
// by side, and the second must start where the first one's text ends.
QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new QLabel(caption, parent);
    PlaceAtDesign(*label, left, top, width, height);
    label->adjustSize();
    return label;
}

}  // namespace

TfrmVelto::TfrmVelto(TreeFolderLister lister, const QByteArray& homePath, MessageBoxes& messages)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      messages_(messages)
{
    setWindowTitle(QStringLiteral("標題・撮影日時のヴェルト"));
    setFont(DesignFont(DesignFace::ProportionalGothic, 17));
    setFixedSize(DesignSize(479, 357));
    move(0, 0);
    setAcceptDrops(true);

    // In the order of the keyboard focus.
    btOK = MakeButton(this, QStringLiteral("Ｏ  Ｋ"), 272, 312, 81, 33);
    btEX = MakeButton(this, QStringLiteral("ＥＸＩＴ"), 384, 312, 73, 33);
    FLList = new QListWidget(this);
    btVer = MakeButton(this, QStringLiteral("Version"), 173, 285, 47, 25);
    btSave = MakeButton(this, QString(), 25, 285, 28, 25);
    btShow = MakeButton(this, QStringLiteral("表示"), 65, 285, 40, 25);
    tvFoldr = new FolderTreeView(std::move(lister), homePath, this);
    chbUnDr = new QCheckBox(QStringLiteral("下位フォルダも対象とする"), this);
    pbKen = new QProgressBar(this);
    btSelDl = MakeButton(this, QStringLiteral("設定"), 118, 285, 40, 25);
    Label2 = MakeLabel(this, QStringLiteral("対象ファイル("), 48, 2, 95, 17);
    Label1 = MakeLabel(this, QStringLiteral("0)"), 144, 2, 14, 17);
    Label3 = MakeLabel(this, QStringLiteral("処理対象フォルダ"), 268, 2, 128, 17);
    dlgSave = MakeSaveDialog(this);
    stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopKey_->setEnabled(false);
    placeComponents();
    connectHandlers();
    FormCreate();

    DualListDlg = new TDualListDlg(this);
}

TfrmVelto::~TfrmVelto() = default;

void TfrmVelto::placeComponents()
{
    PlaceAtDesign(*FLList, 19, 24, 177, 249);
    FLList->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    FLList->setSelectionMode(QAbstractItemView::SingleSelection);
    FLList->setUniformItemSizes(true);

    PlaceAtDesign(*tvFoldr, 211, 24, 249, 249);
    tvFoldr->setFont(DesignFont(DesignFace::ProportionalGothic, 15));

    btSave->setIcon(SaveIcon());
    btSave->setIconSize(DesignSize(16, 15));
    btSave->setToolTip(QStringLiteral("抽出結果の保存"));
    btSave->setEnabled(false);
    btShow->setEnabled(false);
    btSelDl->setToolTip(QStringLiteral("抽出項目などの設定"));
    btVer->setFont(DesignFont(DesignFace::ProportionalGothic, 13));
    btOK->setFont(DesignFont(DesignFace::ProportionalGothic, 18, true));
    btEX->setFont(DesignFont(DesignFace::ProportionalGothic, 18, true));

    PlaceAtDesign(*chbUnDr, 235, 285, 222, 17);
    PlaceAtDesign(*pbKen, 13, 320, 242, 25);
    pbKen->setRange(0, 100);
    pbKen->setValue(0);
    pbKen->setTextVisible(false);
    pbKen->setFocusPolicy(Qt::NoFocus);

    setTabOrder(btOK, btEX);
    setTabOrder(btEX, FLList);
    setTabOrder(FLList, btVer);
    setTabOrder(btVer, btSave);
    setTabOrder(btSave, btShow);
    setTabOrder(btShow, tvFoldr);
    setTabOrder(tvFoldr, chbUnDr);
    setTabOrder(chbUnDr, btSelDl);
    btOK->setFocus();
}

void TfrmVelto::connectHandlers()
{
    auto handle = [this](auto handler) {
        return [this, handler] { WithErrorReport(messages_, this, [this, handler] { (this->*handler)(); }); };
    };
    connect(btOK, &QPushButton::clicked, this, [this, run = handle(&TfrmVelto::btOKClick)] {
        run();
        if (std::exchange(closeAfterRun_, false))
            close();
    });
    connect(btEX, &QPushButton::clicked, this, handle(&TfrmVelto::btEXClick));
    connect(btVer, &QPushButton::clicked, this, handle(&TfrmVelto::btVerClick));
    connect(btSave, &QPushButton::clicked, this, handle(&TfrmVelto::btSaveClick));
    connect(btShow, &QPushButton::clicked, this, handle(&TfrmVelto::btShowClick));
    connect(btSelDl, &QPushButton::clicked, this, handle(&TfrmVelto::btSelDlClick));
    connect(tvFoldr, &FolderTreeView::selectionChanged, this, handle(&TfrmVelto::tvFoldrChange));
    connect(dlgSave, &QFileDialog::filterSelected, this, handle(&TfrmVelto::dlgSaveTypeChange));
    connect(stopKey_, &QShortcut::activated, this, handle(&TfrmVelto::btOKClick));
}

void TfrmVelto::FormCreate()
{
    targets.clear();
    ResultLines.clear();
    // The count stands right behind "対象ファイル(", as one line of text.
    Label1->move(Label2->x() + Label2->width() + 1, Label1->y());
    UnsavedResults = false;
}

void TfrmVelto::btEXClick()
{
    close();
}

void TfrmVelto::tvFoldrChange()
{
    try {
        const QByteArray path = tvFoldr->selectedFolder().bytes;
        FLBox = IsExistingFolder(path) ? ListPhotoFiles(path, DualListDlg->options().targetKinds()) : PhotoListing{};
        FLList->clear();
        for (const NativePath& name : FLBox.names)
            FLList->addItem(name.text);
    } catch (...) {
        FLBox = {};
        FLList->clear();
        showFileCount();
        throw;
    }
    showFileCount();
}

void TfrmVelto::showFileCount()
{
    Label1->setText(QString::number(FLList->count()) + QLatin1Char(')'));
    Label1->adjustSize();
}

QString TfrmVelto::VersionText()
{
    return QStringList{QStringLiteral("ヴェルト"), QStringLiteral("ヴェルト開発チーム 作"),
                       QStringLiteral("           Ver 1.10"), QStringLiteral("Copyright (C) 2026 ヴェルト開発チーム")}
        .join(QStringLiteral("\r\n"));
}

void TfrmVelto::btVerClick()
{
    messages_.showMessage(this, VersionText());
}

void TfrmVelto::btSelDlClick()
{
    if (refusedDuringRun())
        return;
    DualListDlg->exec();
}

}  // namespace velto
