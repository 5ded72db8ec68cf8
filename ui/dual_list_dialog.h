#pragma once

#include "options/column_options.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace velto {

// The column dialog "抽出項目の選択": the columns not written on the left, the columns to
// extract in output order on the right, and the run options below.
//
// It is the one editor of the column choice and options. OK commits what it shows into
// options(); Cancel, Esc and a close by the window manager put the committed values back into
// the controls, so the lists on screen and the committed choice always agree once the dialog
// is closed. The "split latitude and longitude" box has no committed copy: it writes
// options().cbGPS the moment it is toggled, and neither OK nor Cancel changes it.
class TDualListDlg : public QDialog {
    Q_OBJECT

public:
    explicit TDualListDlg(QWidget* parent = nullptr);

    const ColumnOptions& options() const { return options_; }

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QListWidget* SrcList;
    QListWidget* DstList;
    QLabel* SrcLabel;
    QLabel* DstLabel;
    QToolButton* IncludeBtn;
    QToolButton* IncAllBtn;
    QToolButton* ExcludeBtn;
    QToolButton* ExAllBtn;
    QCheckBox* cbDtRep;
    QCheckBox* cbHead;
    QCheckBox* cbFPass;
    QGroupBox* rgDate;
    QCheckBox* cbGPS;

    void accept() override;  // OK, Enter
    void reject() override;  // Cancel, Esc, a close by the window manager

protected:
    // The dialog opens in the middle of the screen.
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExcAllBtnClick();
    void OKBtnClick();
    void CancelBtnClick();

    void MoveSelected(QListWidget* source, QListWidget* target);
    void MoveAll(QListWidget* source, QListWidget* target);
    static int FirstSelectedIndex(const QListWidget* list);
    static void TransferSelectedItems(QListWidget* list, QListWidget* target);
    void FocusAndSelectItem(QListWidget* list, int index);
    void UpdateMoveButtons();

    int dateIndex() const;
    void chooseDate(int index);

    ColumnOptions options_;
    QButtonGroup* dateChoices_;
};

}  // namespace velto
