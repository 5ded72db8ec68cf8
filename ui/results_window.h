#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace velto {

// The results window "抽出結果": the lines of the latest run that gave records, read-only.
//
// It is not modal, but while it is open it keeps the focus within the program: when another
// window of the program becomes active, it makes itself active again. Closing it destroys it.
class ResultsWindow : public QWidget {
    Q_OBJECT

public:
    // The window shows a copy of the lines: later changes to them do not reach it.
    ResultsWindow(QWidget* owner, const QStringList& ResultLines);
    ~ResultsWindow() override;

    // Whether the text box holds every line yet. The lines go in a part at a time once the
    // window is shown, the program handling its events in between, so it never stops
    // responding.
    bool textComplete() const { return nextLine_ >= lines_.size(); }

    // Moves the window next to the main window, by PlaceResultsWindow, so that it hides
    // neither the main window nor, on a small screen, the buttons in mainButtons (in screen
    // coordinates); where the screen is short of room, the window is made smaller.
    void placeBeside(const QWidget& mainWindow, const QRect& mainButtons);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void appendSomeLines();
    void placeCloseButton();
    void takeFocusBack();

    QPlainTextEdit* resultsText_;
    QPushButton* closeButton_;
    bool open_ = false;  // from its creation until it closes
    QStringList lines_;
    qsizetype nextLine_ = 0;
};

}  // namespace velto
