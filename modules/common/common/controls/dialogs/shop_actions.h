#pragma once

// The shop-level actions of CommonFunc that show something: the guest count, the two e-invoice
// notices, the share sheet of the online store, picking a picture or a video, the local database
// file, and telling the shop's other devices that master data changed.

#include "common/enums/small_enums.h"
#include "common/sync/sync_data_type.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// What these actions need of the platform and of the modules above (the sign-in data, the system
// data service). Each part may be replaced; tests replace them all.
struct ShopActionsPlatform {
    // The signed-in account's ordering site and shop name (none until sign-in connects them).
    std::function<std::optional<QString>()> orderDomain;
    std::function<std::optional<QString>()> shopName;
    // The ordering site when the account has none: the deployment setting
    // "default_order_site" unless replaced.
    std::function<QString()> defaultOrderSite;
    // Shares a text. There is no share sheet on this desktop: the default copies the text and
    // says so.
    std::function<void(const QString& text, const QString& title)> share;
    // Picks a file of the kind; nothing when the user picked none.
    std::function<QCoro::Task<std::optional<QString>>(PickImageSource source)> pickImageFile;
    std::function<QCoro::Task<std::optional<QString>>()> pickVideoFile;
    // Asks the server to tell the shop's other devices (SystemUseCase.pushSyncDataByType).
    std::function<QCoro::Task<void>(SyncDataType type, bool allShop)> pushSyncData;
    // The documents folder (the store lives in "app_database" under it).
    std::function<QString()> documentsDirectory;

    static ShopActionsPlatform& current();
    static void reset();
};

namespace CommonFunc {

// The guest count: 16 tiles, or another number typed in the number dialog (cut to an integer);
// 0 when closed with ×, or when no window shows.
QCoro::Task<int> selectNumOfCustomer(QWidget* context = nullptr);
// "The invoice discount will be spread over the item prices": true once understood.
QCoro::Task<bool> showDialogDistribution(QWidget* context);
// The e-invoice provider failed: (retry, issue later). From the payment screen the pay button
// closes it with the issue-later check box's state.
QCoro::Task<std::pair<bool, bool>> showDialogPublishEInvoiceFailed(QWidget* context,
                                                                   const QString& message,
                                                                   bool fromPayment);
// The sheet that copies or shares the shop's ordering-site address.
void openSharePage(QWidget* context);
// A picture file of at most 5 MB (larger: the size toast and nothing); never throws.
QCoro::Task<std::optional<QString>> pickImage(QWidget* context,
                                              PickImageSource source = PickImageSource::both);
// A video file (no size limit); never throws.
QCoro::Task<std::optional<QString>> pickVideo();
// The local store's file, when it exists.
std::optional<QString> getDatabaseFile();
// Tells the shop's other devices to sync `type` again; does not wait and ignores the outcome.
void pushSyncChanges(SyncDataType type);

// The largest picture pickImage accepts.
constexpr qint64 kMaxImageBytes = 5LL * 1024 * 1024;
// The texts these actions build.
QString shareText(const std::optional<QString>& shopName, const QString& link);
QString orderSiteAddress();

}  // namespace CommonFunc
