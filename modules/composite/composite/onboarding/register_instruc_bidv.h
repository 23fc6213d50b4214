#pragma once

#include <QWidget>

// The static guide to opening an account at the bank BIDV: where to get the bank's app and where
// to register. Its three addresses are deployment settings ("bidv_app_store_url",
// "bidv_google_play_url", "bidv_register_url"); each opens in the system browser, and an empty
// or unusable one does nothing.
class RegisterInstrucBidv : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kAppStoreKey = "bidv_app_store_url";
    static constexpr const char* kGooglePlayKey = "bidv_google_play_url";
    static constexpr const char* kRegisterKey = "bidv_register_url";

    explicit RegisterInstrucBidv(QWidget* parent = nullptr);

    // Opens the address kept under the setting `key`.
    static void openSetting(const char* key);
};
