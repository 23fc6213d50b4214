#pragma once

#include <QString>

#include <exception>
#include <tuple>

// A failed call: an error code (HTTP status, server error code or a negative client code) and a
// message for the user, with the error that caused it where there is one.
struct Failure {
    qint64 errorCode = 0;
    QString errorMessage;
    bool isShow = true;
    std::exception_ptr error;

    auto props() const { return std::tie(errorCode, errorMessage, isShow); }
    bool operator==(const Failure& other) const { return props() == other.props(); }
};
