#pragma once

#include "run/files_without_lines.h"
#include "ui/run_results.h"

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace velto {

class ResultTablePage;

// The results window "抽出結果": on its first page the lines of one run that gave records,
// read-only, as they are saved; on its second, "一覧", the same lines as a table to sort and
// filter; on its third, "行のないファイル (N)", the files of that run that gave no line,
// each with its path and its reason, and a button that saves that list. A window without
// lines shows the list alone, as "行のないファイル". Its title names the run's folder and
// when the run ended.
//
// It is not modal, but while it is open it keeps the focus within the program: when another
// window of the program becomes active, it makes itself active again. Closing it destroys it.
class ResultsWindow : public QWidget {
    Q_OBJECT

public:
    // The window shows a copy of the results: later changes to them do not reach it.
    ResultsWindow(QWidget* owner, const RunResults& results);
    // Lines that come from no particular run.
    ResultsWindow(QWidget* owner, const QStringList& lines, const FilesWithoutLines& withoutLines = {});
    ~ResultsWindow() override;

    // Whether the text box holds every line yet. The lines go in a part at a time once the
    // window is shown, the program handling its events in between, so it never stops
    // responding.
    bool textComplete() const { return nextLine_ >= lines_.size(); }

    // Moves the window next to the main window, by PlaceResultsWindow, so that it hides
    // neither the main window nor, on a small screen, the buttons in mainButtons (in screen
    // coordinates); where the screen is short of room, the window is made smaller.
    void placeBeside(const QWidget& mainWindow, const QRect& mainButtons);

signals:
    // The list's save button was pressed.
    void saveListRequested(const velto::FilesWithoutLines& files);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeListPage(const FilesWithoutLines& withoutLines);
    void appendSomeLines();
    void placeCloseButton();
    void fitListColumns();
    void takeFocusBack();

    QTabWidget* pages_;
    QPlainTextEdit* resultsText_;
    QTableView* listTable_ = nullptr;
    ResultTablePage* tablePage_;
    QPushButton* closeButton_;
    bool open_ = false;  // from its creation until it closes
    QStringList lines_;
    qsizetype nextLine_ = 0;
};

}  // namespace velto
