#pragma once

#include <QString>

#include <exception>

namespace velto {

// An error whose text is meant for the user, shown as it stands in a message box
// (or on standard error by the batch program).
class UserError : public std::exception {
public:
    explicit UserError(QString text) : text_(std::move(text)), utf8_(text_.toUtf8()) {}
    const QString& text() const { return text_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString text_;
    QByteArray utf8_;
};

}  // namespace velto
