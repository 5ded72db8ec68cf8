/*
 * Builds the main window, connects it and carries its settings from one start to the next. The
 * constructor keeps a fixed order: the font, the components, the helpers that work on them, the
 * remembered settings, and the signal connections last. From then on signals drive it: button
 * clicks pass through the error report, the run's signals go straight to their slots, and a
 * toggled check box or a finished save writes the settings anew.
 */
#include "ui/main_window.h"

#include "places/place_data_credits.h"
#include "ui/column_dialog.h"
#include "ui/design_metrics.h"
#include "ui/error_report.h"
#include "ui/message_boxes.h"
#include "ui/remembered_settings.h"
#include "ui/results_window.h"
#include "ui/run_controller.h"
#include "ui/save_icon.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

namespace velto {

namespace {

// The parent owns the button. The name becomes its object name, by which findChild can reach it,
// and has to be Latin-1.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    PlaceAtDesign(*button, left, top, width, height);
    return button;
}

// A label as wide as its text, whatever the font: the count line is made of two labels side
// by side, and the second must start where the first one's text ends.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    PlaceAtDesign(*label, left, top, width, height);
    // Comes after the placing, so that the text's own size wins over the design width.
    label->adjustSize();
    return label;
}

QString VersionText()
{
    // VELTO_VERSION must be a string literal, as it is joined to the text before it at compile
    // time. The empty string makes a blank line above the credits.
    return QStringList{QStringLiteral("ヴェルト"), QStringLiteral("ヴェルト開発チーム 作"),
                       QStringLiteral("           Ver " VELTO_VERSION), QStringLiteral("Copyright (C) 2026 ヴェルト開発チーム"),
                       QString(), PlaceDataCredits()}
        .join(QStringLiteral("\r\n"));
}

}  // namespace

// services.messages must not be null, while settings may be. The listers are moved on, each being
// needed once; startThread is not, since the tasks, the tree and the file list all need it.
MainWindow::MainWindow(MainWindowServices services)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      messages_(*services.messages),
      settings_(services.settings),
      tasks_(*this, services.startThread)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("標題・撮影日時のヴェルト"));
    // Set before any child is made, because the labels measure their text in the font they
    // inherit.
    setFont(DesignFont(DesignFace::ProportionalGothic, 17));
    setFixedSize(DesignSize(479, 357));
    move(0, 0);
    setAcceptDrops(true);

    folderTree_ = new FolderTreeView(std::move(services.folderLister), services.homePath, services.startThread, this);
    folderTree_->setObjectName(QStringLiteral("folderTree"));
    makeComponents();
    placeComponents();
    // Is given the list and the count label by reference, so makeComponents has to run first.
    folderListing_ = new FolderListing(*fileList_, *fileCount_, *this, messages_, std::move(services.photoLister),
                                       services.startThread);
    // The folder is passed as a function, so the saver gets the one selected when it asks, not the
    // one selected now.
    saver_ = new ResultsSaver(*this, messages_, [this] { return folderTree_->selectedFolder().text; });
    run_ = new RunController(this);

    const RememberedSettings remembered = settings_ ? settings_->load() : RememberedSettings{};
    columnDialog_ = new ColumnDialog(remembered.options, this);
    // Has to come before connectHandlers: ticking the box would otherwise run rememberSettings
    // while the tree has no selection yet, and an empty folder would replace the remembered one.
    takeSettings(remembered);
    connectHandlers();
}

void MainWindow::makeComponents()
{
    // In the order of the keyboard focus.
    runButton_ = MakeButton(this, "runButton", QStringLiteral("Ｏ  Ｋ"), 272, 312, 81, 33);
    exitButton_ = MakeButton(this, "exitButton", QStringLiteral("ＥＸＩＴ"), 384, 312, 73, 33);
    fileList_ = new QListWidget(this);
    fileList_->setObjectName(QStringLiteral("fileList"));
    versionButton_ = MakeButton(this, "versionButton", QStringLiteral("Version"), 173, 285, 47, 25);
    // Has no caption; placeComponents gives it an icon and a hint instead.
    saveButton_ = MakeButton(this, "saveButton", QString(), 25, 285, 28, 25);
    showButton_ = MakeButton(this, "showButton", QStringLiteral("表示"), 65, 285, 40, 25);
    includeSubfolders_ = new QCheckBox(QStringLiteral("下位フォルダも対象とする"), this);
    includeSubfolders_->setObjectName(QStringLiteral("includeSubfolders"));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    settingsButton_ = MakeButton(this, "settingsButton", QStringLiteral("設定"), 118, 285, 40, 25);
    fileCountCaption_ = MakeLabel(this, "fileCountCaption", QStringLiteral("対象ファイル("), 48, 2, 95, 17);
    // Closes the bracket that the caption before it opens.
    fileCount_ = MakeLabel(this, "fileCount", QStringLiteral("0)"), 144, 2, 14, 17);
    // Needs no member, as its text stays the same; the window deletes it with its other children.
    MakeLabel(this, "folderTreeCaption", QStringLiteral("処理対象フォルダ"), 268, 2, 128, 17);
    stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopKey_->setContext(Qt::ApplicationShortcut);
    // Esc shares the run button's handler, so if it were enabled with no run in progress it would
    // act like a click on that button.
    stopKey_->setEnabled(false);
    saveKey_ = new QShortcut(QKeySequence::Save, this);
    saveKey_->setContext(Qt::ApplicationShortcut);
}

void MainWindow::placeComponents()
{
    PlaceAtDesign(*fileList_, 19, 24, 177, 249);
    fileList_->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    fileList_->setSelectionMode(QAbstractItemView::SingleSelection);
    fileList_->setUniformItemSizes(true);
    // A name too long for the list can be scrolled to, and its hint shows it whole.
    fileList_->setTextElideMode(Qt::ElideNone);
    fileList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    PlaceAtDesign(*folderTree_, 211, 24, 249, 249);
    folderTree_->setFont(DesignFont(DesignFace::ProportionalGothic, 15));

    saveButton_->setIcon(SaveIcon());
    saveButton_->setIconSize(DesignSize(16, 15));
    saveButton_->setToolTip(QStringLiteral("抽出結果の保存"));
    // Before the first run there is nothing to save or show.
    saveButton_->setEnabled(false);
    showButton_->setEnabled(false);
    settingsButton_->setToolTip(QStringLiteral("抽出項目などの設定"));
    versionButton_->setFont(DesignFont(DesignFace::ProportionalGothic, 13));
    runButton_->setFont(DesignFont(DesignFace::ProportionalGothic, 18, true));
    exitButton_->setFont(DesignFont(DesignFace::ProportionalGothic, 18, true));

    PlaceAtDesign(*includeSubfolders_, 235, 285, 222, 17);
    PlaceAtDesign(*progressBar_, 13, 320, 242, 25);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressBar_->setFocusPolicy(Qt::NoFocus);
    // The count stands right behind "対象ファイル(", as one line of text.
    fileCount_->move(fileCountCaption_->x() + fileCountCaption_->width() + 1, fileCount_->y());

    // Each call puts its second widget right behind its first, so the chain has to be built from
    // front to back. It replaces the order of creation, in which the folder tree comes first.
    setTabOrder(runButton_, exitButton_);
    setTabOrder(exitButton_, fileList_);
    setTabOrder(fileList_, versionButton_);
    setTabOrder(versionButton_, saveButton_);
    setTabOrder(saveButton_, showButton_);
    setTabOrder(showButton_, folderTree_);
    setTabOrder(folderTree_, includeSubfolders_);
    setTabOrder(includeSubfolders_, settingsButton_);
    runButton_->setFocus();
}

void MainWindow::connectHandlers()
{
    // Makes a slot out of a member function. The slot takes no arguments, so those of the signal,
    // such as the checked state of clicked, are dropped.
    auto handle = [this](auto handler) {
        return [this, handler] { WithErrorReport(messages_, this, [this, handler] { (this->*handler)(); }); };
    };
    connect(runButton_, &QPushButton::clicked, this, handle(&MainWindow::onRunClicked));
    connect(stopKey_, &QShortcut::activated, this, handle(&MainWindow::onRunClicked));
    connect(exitButton_, &QPushButton::clicked, this, handle(&MainWindow::onExitClicked));
    connect(versionButton_, &QPushButton::clicked, this, handle(&MainWindow::onVersionClicked));
    connect(saveButton_, &QPushButton::clicked, this, handle(&MainWindow::onSaveClicked));
    // As a click: nothing while the button is disabled; and a key of the whole program is not
    // taken while a modal dialog blocks this window.
    connect(saveKey_, &QShortcut::activated, saveButton_, &QPushButton::click);
    connect(showButton_, &QPushButton::clicked, this, handle(&MainWindow::onShowClicked));
    connect(settingsButton_, &QPushButton::clicked, this, handle(&MainWindow::onSettingsClicked));
    connect(folderTree_, &FolderTreeView::selectionChanged, this, handle(&MainWindow::onFolderSelected));
    connect(&folderTree_->folders(), &FolderTreeModel::readFailed, this,
            [this](const QString& error) { messages_.showError(this, error); });
    connect(columnDialog_, &ColumnDialog::optionsChanged, this, &MainWindow::onOptionsChanged);
    connect(includeSubfolders_, &QCheckBox::toggled, this, &MainWindow::rememberSettings);
    connect(saver_, &ResultsSaver::saved, this, &MainWindow::rememberSettings);
    // Connected directly, because these slots take the values the signals carry, which handle
    // would drop.
    connect(run_, &RunController::foldersGathered, this, &MainWindow::showFoldersGathered);
    connect(run_, &RunController::readingStarted, this, &MainWindow::showReadingStarted);
    connect(run_, &RunController::filesRead, this, &MainWindow::showFilesRead);
    connect(run_, &RunController::finished, this, &MainWindow::finishRun);
}

// What the last start left: the options (already in the column dialog), the check box, the
// save dialog's folder and type, and the folder, chosen again when the tree can reach it.
void MainWindow::takeSettings(const RememberedSettings& remembered)
{
    includeSubfolders_->setChecked(remembered.includeSubfolders);
    saver_->takeSettings(remembered.lastSaveFolder, remembered.saveType);
    // May return before the folder is selected: the tree first reads the folders on the way and
    // goes on each time folderRead arrives.
    if (!remembered.lastFolder.isEmpty())
        folderTree_->selectFolder(remembered.lastFolder);
}

void MainWindow::rememberSettings() const
{
    if (!settings_)
        return;
    // Each save writes the whole record, so a new setting has to be filled in here as well as
    // taken up at the start; otherwise its default would replace the stored value.
    RememberedSettings remembered;
    remembered.options = columnDialog_->options();
    remembered.includeSubfolders = includeSubfolders_->isChecked();
    // The bytes rather than the text, because selectFolder finds its way by comparing names byte
    // for byte.
    remembered.lastFolder = folderTree_->selectedFolder().bytes;
    remembered.lastSaveFolder = saver_->lastSaveFolder();
    remembered.saveType = saver_->saveType();
    settings_->save(remembered);
}

void MainWindow::onExitClicked()
{
    // Leads to closeEvent, as the title bar's button does, so both ways out are decided in one
    // place.
    close();
}

void MainWindow::onVersionClicked()
{
    messages_.showMessage(this, VersionText());
}

void MainWindow::onSettingsClicked()
{
    // Keeps the options from being changed in the dialog under a run in progress.
    if (runInProgress())
        return;
    // What exec returns is not looked at: changed options arrive through the optionsChanged
    // signal.
    columnDialog_->exec();
}

}  // namespace velto
