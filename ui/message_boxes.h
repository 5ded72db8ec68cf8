#pragma once

#include <QString>

class QWidget;

namespace velto {

// The title of the program: the caption of its plain message boxes and error reports.
extern const QString kApplicationTitle;

// Every message box a window shows goes through one of these calls, so tests can read the
// text instead of waiting on a modal box. A box whose text is taller than the screen leaves
// room for its buttons: its text scrolls.
class MessageBoxes {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~MessageBoxes() = default;
    // A plain message: the program's title as caption, one "OK" button.
    virtual void showMessage(QWidget* parent, const QString& text);
    // An error that ended what the user asked for: an error icon, one "OK" button.
    virtual void showError(QWidget* parent, const QString& text);
    // The message of a run that gave no line (an error when error is set), with a second
    // button, "行のないファイルを表示", beside "OK": whether the user pressed it.
    virtual bool showMessageOfferingList(QWidget* parent, const QString& text, bool error);
    // The confirmation question: caption "確認", はい(&Y) (the default), いいえ(&N), キャンセル.
    virtual Answer askConfirmation(QWidget* parent, const QString& text);

    // The boxes the program shows on screen.
    static MessageBoxes& onScreen();
};

}  // namespace velto
