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
class TfrmRlt : public QWidget {
    Q_OBJECT

public:
    // The window shows a copy of the lines: later changes to them do not reach it.
    TfrmRlt(QWidget* owner, const QStringList& ResultLines);
    ~TfrmRlt() override;

    QPlainTextEdit* Memo1;
    QPushButton* btEnd;

    // Whether this window is open: set when it is created, cleared when it closes.
    bool ResultWindowOpen() const { return open_; }

    // Whether the text box holds every line yet. A large result goes in a part at a time,
    // the window handling its events in between, so the program never stops responding.
    bool textComplete() const { return nextLine_ >= lines_.size(); }

    // The left edge of the close button for an outer window width: half the width, minus
    // the designed offset.
    static int EndButtonLeft(int outerWidth, int offset);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate(const QStringList& ResultLines);
    void FormResize();
    void FormDeactivate();
    void btEndClick();
    void appendSomeLines();

    bool open_ = false;
    QStringList lines_;
    qsizetype nextLine_ = 0;
};

}  // namespace velto
