#pragma once

#include <QStringList>

#include <vector>

// The register of every key the application keeps in the device's preferences. Keys are spelled
// exactly as stored, older ones included ("lanague" is misspelt on purpose: older versions wrote
// it so).
namespace PrefKeys {
inline constexpr char kAccessToken[] = "accessToken";
inline constexpr char kAccountId[] = "accountId";
inline constexpr char kShopId[] = "shopId";
inline constexpr char kApiDomain[] = "apiDomain";
inline constexpr char kApiDomainV2[] = "apiDomainV2";
inline constexpr char kWsAuthDomain[] = "wsAuthDomain";
inline constexpr char kImageDomain[] = "imageDomain";
inline constexpr char kIsLoginLocal[] = "isLoginLocal";
inline constexpr char kLoginLocalData[] = "loginLocalData";
inline constexpr char kLoginType[] = "loginType";
inline constexpr char kRequireLogoutFlag[] = "requireLogoutFlag";
inline constexpr char kStartupSyncPending[] = "startupSyncPending";
inline constexpr char kShowOnboarding[] = "showOnboarding";
// The shop whose orders and master data the local store holds; outlives sign-out, so a sign-in
// decides "another shop" from the data, not from the session.
inline constexpr char kLocalDataShopId[] = "localDataShopId";
inline constexpr char kToken[] = "token";
inline constexpr char kShop_id[] = "shop_id";
inline constexpr char kLogin_Device_Data[] = "Login_Device_Data";
inline constexpr char kMaster_Device_Data[] = "Master_Device_Data";
inline constexpr char kLanguageCode[] = "languageCode";
inline constexpr char kLanague[] = "lanague";
inline constexpr char kFnbComponents[] = "fnbComponents";
inline constexpr char kFnbNavbarItems[] = "fnbNavbarItems";
inline constexpr char kDailyItems[] = "dailyItems";
inline constexpr char kHasDisplayedIntro[] = "hasDisplayedIntro";
inline constexpr char kShowLockScreen[] = "showLockScreen";
inline constexpr char kLastUpsellProductsSyncDate[] = "lastUpsellProductsSyncDate";
inline constexpr char kKdsPrinter[] = "kdsPrinter";
inline constexpr char kKdsPrintKitchenType[] = "kdsPrintKitchenType";
inline constexpr char kKdsPrintOption[] = "kdsPrintOption";
inline constexpr char kProductsDeviceOptions[] = "productsDeviceOptions";
inline constexpr char kDisabledWallets[] = "disabledWallets";
inline constexpr char kMenusByDevice[] = "menusByDevice";
inline constexpr char kKioskConfigPrintWhenScan[] = "kioskConfigPrintWhenScan";
inline constexpr char kKioskConfigPrintFoodTicket[] = "kioskConfigPrintFoodTicket";
inline constexpr char kNotCompleteOrderWhenPay[] = "notCompleteOrderWhenPay";
inline constexpr char kPlaySoundWhenPaymentCard[] = "playSoundWhenPaymentCard";
inline constexpr char kTopUpCashFund[] = "topUpCashFund";
inline constexpr char kNfcMode[] = "nfcMode";
inline constexpr char kKioskIdleType[] = "kioskIdleType";
inline constexpr char kKioskImagePaths[] = "kioskImagePaths";
inline constexpr char kKioskVideoPath[] = "kioskVideoPath";
inline constexpr char kIdleTime[] = "idleTime";
inline constexpr char kKioskFastPrepaidCheckout[] = "kioskFastPrepaidCheckout";
inline constexpr char kTotalSyncErrorCount[] = "totalSyncErrorCount";
inline constexpr char kServerErrorsCount[] = "serverErrorsCount";
inline constexpr char kSyncCooldownUntilTimestamp[] = "syncCooldownUntilTimestamp";
inline constexpr char kServerClockSnapshot[] = "serverClockSnapshot";
inline constexpr char kTable_lock_states[] = "table_lock_states";
inline constexpr char kLastTimeOpenMsg[] = "lastTimeOpenMsg";
inline constexpr char kShowingNotifier[] = "showingNotifier";
inline constexpr char kShiftInfo[] = "shiftInfo";
inline constexpr char kSyncReminder[] = "syncReminder";
inline constexpr char kGeneratedDeviceId[] = "generatedDeviceId";
inline constexpr char kKeyHasUpdateDevice[] = "_keyHasUpdateDevice";
inline constexpr char kMigration_version[] = "migration_version";
inline constexpr char kEInvoiceSetting[] = "eInvoiceSetting";
inline constexpr char kPushOptions[] = "pushOptions";
inline constexpr char kZentilSharedKey[] = "zentilSharedKey";
inline constexpr char kConfigDomain[] = "configDomain";
inline constexpr char kDualDisplaySetting[] = "dualDisplaySetting";
inline constexpr char kReport_overview_config[] = "report_overview_config";
inline constexpr char kInformation_config[] = "information_config";
inline constexpr char kInformation_config_control_default_enabled[] =
    "information_config_control_default_enabled";
inline constexpr char kTransaction_assets[] = "transaction_assets";
inline constexpr char kOptionPrintSummary[] = "optionPrintSummary";
inline constexpr char kOrderReportFilter[] = "orderReportFilter";
inline constexpr char kInventoryDisplayDetailConfig[] = "inventoryDisplayDetailConfig";
inline constexpr char kNotificationSystemRead[] = "notificationSystemRead";
inline constexpr char kLinkBuyPaper[] = "linkBuyPaper";
inline constexpr char kTimeGetLinkBuyPaper[] = "timeGetLinkBuyPaper";
inline constexpr char kTimeOfLinkBuyPaper[] = "timeOfLinkBuyPaper";
inline constexpr char kSpaRepeatType[] = "spaRepeatType";
inline constexpr char kReservationEventInNotified[] = "reservationEventInNotified";
inline constexpr char kReservationEventOutNotified[] = "reservationEventOutNotified";
inline constexpr char kReservationEndNotified[] = "reservationEndNotified";
inline constexpr char kAssistantActiveDocumentId[] = "assistantActiveDocumentId";
inline constexpr char kAssistantKelviChatConfig[] = "assistantKelviChatConfig";
inline constexpr char kAssistantPendingIntent[] = "assistantPendingIntent";
inline constexpr char kAssistantTtsEnabled[] = "assistantTtsEnabled";
inline constexpr char kKey_Count_Order_Code_Local[] = "Key_Count_Order_Code_Local";
inline constexpr char kFailed_codes_queue_key[] = "failed_codes_queue_key";
inline constexpr char kKey_Dual_Screen_Setting[] = "Key_Dual_Screen_Setting";
// Failed offline sign-ins since the last successful one, and when the last one failed (ms).
inline constexpr char kOfflineSignInFailures[] = "offlineSignInFailures";
inline constexpr char kOfflineSignInLastFailure[] = "offlineSignInLastFailure";
// Wrong answers on the lock page since the last accepted one, and when the last one was (ms).
inline constexpr char kReAuthFailures[] = "reAuthFailures";
inline constexpr char kReAuthLastFailure[] = "reAuthLastFailure";
inline constexpr char kFeaturesConfig[] = "featuresConfig";
inline constexpr char kOverviewConfigs[] = "overviewConfigs";
inline constexpr char kAdminNavbarItems[] = "adminNavbarItems";
inline constexpr char kOverviewItems[] = "overviewItems";
inline constexpr char kHasInitOrderCode[] = "hasInitOrderCode";
inline constexpr char kInvoiceHomeComponents[] = "invoiceHomeComponents";
inline constexpr char kSpaHomeComponents[] = "spaHomeComponents";
inline constexpr char kSpaNavbarItems[] = "spaNavbarItems";
inline constexpr char kRetailHomeComponents[] = "retailHomeComponents";
// Formed at run time: this prefix, "_" and the shop id.
inline constexpr char kLastUpsellProductsSyncDatePrefix[] = "lastUpsellProductsSyncDate";
}  // namespace PrefKeys

enum class PrefKind { Integer, Boolean, Text, TextList, JsonText, JsonMap };

// What sign-out (AppPreferences::clear) does with a key.
enum class AtSignOut {
    Kept,
    Removed,
    // Removed unless this computer is bound to a shop device by a device sign-in.
    RemovedWithoutLoginDevice,
};

struct PrefKeyInfo {
    const char* key;
    PrefKind kind;
    AtSignOut atSignOut;
};

const std::vector<PrefKeyInfo>& prefKeyRegister();

// The keys sign-out removes in every case, in the order they are removed.
QStringList signOutKeys();
// The keys sign-out removes only when no shop device is bound to this computer.
QStringList signOutKeysWithoutLoginDevice();
