#pragma once

#include <QString>

#include <stdexcept>

// An error that ends the handler it was raised in; the event loop shows its text to the
// user in a message box and the program goes on.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    [[nodiscard]] const QString& message() const { return message_; }

private:
    QString message_;
};
