#pragma once

#include <QString>

class QWidget;

namespace velto {

// The title of the program: the caption of its plain message boxes and error reports.
extern const QString kApplicationTitle;

// Every message box a window shows goes through one of these calls, so tests can read the
// text instead of waiting on a modal box.
class MessageBoxes {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~MessageBoxes() = default;
    // A plain message: the program's title as caption, one "OK" button.
    virtual void showMessage(QWidget* parent, const QString& text);
    // An error that ended what the user asked for: an error icon, one "OK" button.
    virtual void showError(QWidget* parent, const QString& text);
    // The confirmation question: caption "確認", はい(&Y) (the default), いいえ(&N), キャンセル.
    virtual Answer askConfirmation(QWidget* parent, const QString& text);

    // The boxes the program shows on screen.
    static MessageBoxes& onScreen();
};

}  // namespace velto
