#pragma once

#include "ui/main_window.h"
#include "ui/message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace velto::test {

// Message boxes that are only written down: the window's text, never a box that waits.
class RecordedMessages : public MessageBoxes {
public:
    enum class Kind { Message, Error, Question };
    struct Shown {
        Kind kind;
        QString text;
        bool offeredList = false;  // with the button that shows the files without a line
    };

    void showMessage(QWidget*, const QString& text) override { shown.push_back({Kind::Message, text}); }
    void showError(QWidget*, const QString& text) override { shown.push_back({Kind::Error, text}); }
    bool showMessageOfferingList(QWidget*, const QString& text, bool error) override
    {
        shown.push_back({error ? Kind::Error : Kind::Message, text, true});
        return listAsked;
    }
    Answer askConfirmation(QWidget*, const QString& text) override
    {
        shown.push_back({Kind::Question, text});
        Answer answer = answers.empty() ? Answer::Cancel : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Shown& message : shown)
            all.append(message.text);
        return all;
    }

    std::vector<Shown> shown;
    std::deque<Answer> answers;  // the answers to the questions asked, in turn
    bool listAsked = false;      // whether the list is asked for where it is offered
};

// Does something with the next modal window as soon as it is open (a dialog shown with exec()
// waits for it); gives up after a few seconds, so a window that never opens fails the test
// instead of hanging it.
inline void WhenModalOpens(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, action = std::move(action)] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            poll->deleteLater();
            poll->stop();
            action(modal);
        } else if (++*waited > 500) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no modal window opened";
        }
    });
    poll->start(10);
}

// Answers the next message box that opens (a question of a dialog, such as the save dialog's
// before it replaces a file) with the button of that role, and notes its text.
inline void WhenMessageBoxOpens(QMessageBox::StandardButton answer, QString* text = nullptr)
{
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, answer, text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            poll->deleteLater();
            poll->stop();
            if (text)
                *text = box->text();
            box->button(answer)->click();
        } else if (++*waited > 500) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no message box opened";
        }
    });
    poll->start(10);
}

// A window's part by its object name; the test fails when there is none.
template <typename Part>
Part& Find(const QObject& window, const char* name)
{
    Part* part = window.findChild<Part*>(QLatin1String(name));
    if (!part) {
        ADD_FAILURE() << "no " << name;
        throw std::runtime_error(name);
    }
    return *part;
}

// The main window with everything the user sees of it.
struct MainWindowFixture {
    // A main window whose folder tree starts at the given folder, which is selected, as a
    // user's click would select it, and listed. services may stand in for what the window
    // takes from outside; its messages are always these.
    explicit MainWindowFixture(const QString& folder, MainWindowServices services = {});
    ~MainWindowFixture();

    // Presses the run button and waits for the run to end.
    void run();
    // Presses the save button (the save dialog then waits for an answer).
    void save();
    // Waits until the chosen folder's files are listed.
    bool waitForListing() const;
    // "対象ファイル(n)" as the two labels show it.
    QString countLine() const;
    QStringList listedNames() const;

    template <typename Part>
    Part& find(const char* name) const
    {
        return Find<Part>(*window, name);
    }

    RecordedMessages messages;
    std::unique_ptr<MainWindow> window;
};

}  // namespace velto::test
