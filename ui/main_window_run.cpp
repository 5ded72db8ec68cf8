// The run behind "Ｏ  Ｋ": the chosen folder (and every folder below it, when asked) becomes
// the target lists, the extraction runs over them, and the outcome is reported.

#include "ui/main_window.h"

#include "extract/run_extraction.h"
#include "extract/target_collection.h"
#include "platform/folder_check.h"
#include "platform/locale_formats.h"
#include "ui/dual_list_dialog.h"
#include "ui/message_boxes.h"
#include "ui/screen_cursor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <array>

namespace velto {

namespace {

const QString kNotAFolder =
    QStringLiteral("フォルダ（ディレクトリ）の指定が不適切です！\r\nより下位のフォルダを指定してみて下さい。");
const QString kNoColumns = QStringLiteral("出力（抽出）項目が設定されていません！");
const QString kNoTargets = QStringLiteral("対象とする画像がありません。");
const QString kNoRecords = QStringLiteral("抽出可能な画像がありません。");
const QString kRecords = QStringLiteral("件のデータを抽出しました。");
const QString kStopped = QStringLiteral("中止しました。\r\n");
const QString kRunCaption = QStringLiteral("Ｏ  Ｋ");
const QString kStopCaption = QStringLiteral("中  止");

// The main window as the run's host: its progress bar, its events handled between files, and
// the user's request to stop, which those events may bring.
class WindowRunHost final : public RunHost {
public:
    WindowRunHost(QProgressBar& bar, const bool& stopRequested) : bar_(bar), stopRequested_(stopRequested) {}
    void setProgressPosition(int position) override { bar_.setValue(position); }
    void processPendingEvents() override { QCoreApplication::processEvents(); }
    bool stopRequested() const override { return stopRequested_; }

private:
    QProgressBar& bar_;
    const bool& stopRequested_;
};

}  // namespace

// While a run is in progress the buttons whose work would change what the run reads are
// shown disabled, and their handlers refuse as well; the run button stops the run, and so
// does Esc.
class TfrmVelto::RunInProgress {
public:
    explicit RunInProgress(TfrmVelto& window)
        : window_(window),
          buttons_{window.btSelDl, window.btShow, window.btSave},
          wereEnabled_{window.btSelDl->isEnabled(), window.btShow->isEnabled(), window.btSave->isEnabled()}
    {
        window_.runInProgress_ = true;
        window_.stopRequested_ = false;
        for (QPushButton* button : buttons_)
            button->setEnabled(false);
        window_.btOK->setText(kStopCaption);
        window_.stopKey_->setEnabled(true);
    }
    ~RunInProgress()
    {
        window_.stopKey_->setEnabled(false);
        window_.btOK->setText(kRunCaption);
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            buttons_[i]->setEnabled(wereEnabled_[i]);
        window_.runInProgress_ = false;
    }
    RunInProgress(const RunInProgress&) = delete;
    RunInProgress& operator=(const RunInProgress&) = delete;

private:
    TfrmVelto& window_;
    std::array<QPushButton*, 3> buttons_;
    std::array<bool, 3> wereEnabled_;
};

void TfrmVelto::btOKClick()
{
    if (runInProgress_) {
        stopRequested_ = true;  // the run ends after the file it is at
        return;
    }
    if (!IsExistingFolder(tvFoldr->selectedFolder().bytes)) {
        messages_.showMessage(this, kNotAFolder);
        return;
    }
    if (!DualListDlg->ExcludeBtn->isEnabled()) {
        messages_.showMessage(this, kNoColumns);
        return;
    }

    ShowHourglass();
    QString skipNote;
    try {
        skipNote = CollectTargets(tvFoldr->selectedFolder(), FLBox.names, chbUnDr->isChecked(),
                                  DualListDlg->options().targetKinds(), targets);
    } catch (...) {
        ShowDefaultCursor();
        throw;
    }
    if (targets.FileNameList.isEmpty()) {
        messages_.showMessage(this, kNoTargets + skipNote);
        ShowDefaultCursor();
        return;
    }

    int records = 0;
    try {
        RunInProgress running(*this);
        const LocaleFormats locale = LocaleFormats::forUser();
        WindowRunHost host(*pbKen, stopRequested_);
        RunContext context{targets, DualListDlg->options(), locale, host, ResultLines};
        records = RunExtraction(context);
    } catch (...) {
        ShowDefaultCursor();
        pbKen->setValue(0);
        throw;
    }
    ShowDefaultCursor();
    const QString outcome = records == 0 ? kNoRecords : QString::number(records) + kRecords;
    messages_.showMessage(this, (stopRequested_ ? kStopped : QString()) + outcome + skipNote);
    pbKen->setValue(0);
    if (records > 0) {
        btShowClick();
        UnsavedResults = true;
    }
}

}  // namespace velto
