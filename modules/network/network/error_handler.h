#pragma once

#include <exception>
#include <string>

#include "network/failure.h"

class NetworkEnvironment;
class TransportError;

// What every failed call throws: one Failure. Its text form is the failure's message.
class ErrorHandler : public std::exception {
public:
    explicit ErrorHandler(Failure failure);

    Failure failure;

    const char* what() const noexcept override { return what_.c_str(); }
    QString toString() const { return failure.errorMessage; }

    // Maps a caught error to an ErrorHandler (returned, not thrown): a transport error by its
    // kind and answer, an ErrorHandler unchanged, anything else the default failure. Sign-out,
    // logging and texts go through the environment (the process-wide one when not given).
    static ErrorHandler handle(std::exception_ptr error);
    static ErrorHandler handle(std::exception_ptr error, NetworkEnvironment& env);

    // The failure of one transport error (module use; ErrorHandler::handle calls it).
    static Failure handleTransportError(const TransportError& error, std::exception_ptr errorPtr,
                                        NetworkEnvironment& env);

private:
    std::string what_;
};
