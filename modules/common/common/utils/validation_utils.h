#pragma once

#include <QString>

// Format checks that forms and device settings share; each answers a boolean and the form
// chooses its own message.
class ValidationUtils {
public:
    // An optional "+" or "0" with a digit 1-9, then 10 to 12 digits; the text is not trimmed.
    static bool isValidPhoneNumber(const QString& text);
    // An international number ("+84...") valid by its country's numbering plan.
    static bool isValidPhoneNumberWithCountryCode(const QString& text);
    static bool isValidEmail(const QString& text);
    // Vietnamese tax codes: 10 digits with the check digit, 13 digits (a branch of a valid
    // 10-digit code, not "000"), or 12 digits (a personal identification number).
    static bool isValidTaxcode(const QString& text);
    // Four dot-separated numbers 0-255, one to three digits each; the whole text.
    static bool isIpAddress(const QString& text);
};
