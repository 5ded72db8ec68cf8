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
// options(); Cancel, Esc and a close by the window manager show the committed values again,
// so the lists on screen and the committed choice always agree once the dialog is closed.
// The "split latitude and longitude" box has no committed copy: it writes
// options().splitLatitudeLongitude the moment it is toggled, and neither OK nor Cancel
// changes it.
class ColumnDialog : public QDialog {
    Q_OBJECT

public:
    // Starts with the given options committed and shown.
    explicit ColumnDialog(const ColumnOptions& options = {}, QWidget* parent = nullptr);

    const ColumnOptions& options() const { return options_; }

    void accept() override;  // OK, Enter
    void reject() override;  // Cancel, Esc, a close by the window manager

signals:
    // The committed options changed: OK was pressed, or the live box was toggled.
    void optionsChanged();

protected:
    // The dialog opens centred over the window that owns it.
    void showEvent(QShowEvent* event) override;

private:
    void showOptions(const ColumnOptions& options);
    ColumnOptions shownOptions() const;

    void moveSelected(QListWidget* source, QListWidget* target);
    void moveAll(QListWidget* source, QListWidget* target);
    static int firstSelectedIndex(const QListWidget* list);
    static void transferSelectedItems(QListWidget* list, QListWidget* target);
    void focusAndSelectItem(QListWidget* list, int index);
    void updateMoveButtons();

    ColumnOptions options_;

    QListWidget* unselectedList_;
    QListWidget* selectedList_;
    QToolButton* includeButton_;
    QToolButton* includeAllButton_;
    QToolButton* excludeButton_;
    QToolButton* excludeAllButton_;
    QCheckBox* dateSlash_;
    QCheckBox* headerLine_;
    QCheckBox* fullPathFolder_;
    QGroupBox* datePriority_;
    QButtonGroup* dateChoices_;
    QCheckBox* splitLatitudeLongitude_;
    QCheckBox* allFormats_;
    QCheckBox* xmpIptc_;
    QCheckBox* keepGoing_;
};

}  // namespace velto
