#pragma once

#include "common/json.h"

#include <QString>

// A printer's advanced settings, the JSON text kept in PrinterConfig::advancedSettings: how to
// print on it (text or image, pauses, connection waits, label position) and what layouts show.
// Read afresh at each use. A key missing from an object takes its default; no settings at all
// (absent, empty or unreadable text) differ in one key: printTextAnotherDevice is then false.
struct AdvancedConfig {
    double restTime = 0.2;
    std::int64_t typePrint = 0;
    bool showShopName = false;
    bool showNameTable = true;
    bool showPrice = true;
    bool showTime = true;
    bool showCodeOfBill = true;
    bool showShopPhone = false;
    bool showNoteItem = true;
    bool showToppingItems = true;
    bool showPriceKitchen = false;
    bool textLargeForKitchen = false;
    bool printUnicode = false;
    bool printTextAnotherDevice = true;
    bool showCustomerName = false;
    bool showCustomerPhoneNumber = false;
    bool showCustomerAddress = false;
    bool showNoteOfBill = false;
    bool showAtCounter = false;
    bool showZentil = true;
    bool rotateImage = false;
    bool showBorder = true;
    std::int64_t waitConnect = 3;
    double printX = 0;
    double printY = 0;
    double delayPrintSticker = 0.3;
    bool disconnectEachPrint = false;
    bool useTemplateForDispenser = false;
    bool dispenserQrEndWithPipe = true;
    bool showChannelName = false;

    static AdvancedConfig fromJson(const std::optional<QString>& text);
    static AdvancedConfig fromMap(const Json& map);
    Json toJson() const;
    AdvancedConfig clone() const { return fromMap(toJson()); }
    // Label rows that the enabled parts need (7 with the defaults).
    int countRowUse() const;
    // The pause after each copy: restTime in milliseconds, 200 when that is not positive.
    int restMs() const;
    // 1 selects text printing; anything else prints images.
    bool printsText() const { return typePrint == 1; }

    friend bool operator==(const AdvancedConfig&, const AdvancedConfig&) = default;
};
