#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/json.h"

struct ApiResponse;
struct Order;
struct RecentlyShift;
struct RecentlyShiftDto;
struct ShiftInfoDto;
struct ShiftInventoryDto;
struct ShiftOrderProductDto;
struct ShiftWorkingHours;
class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// An answer whose data has not the shape the call needs (an object where a list came, ...).
class ShiftAnswerFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shift calls of the cloud service (system family). Each sends the general body (or query)
// with the map laid over it and hands back the envelope; failures are thrown by the client.
class ShiftRemote {
public:
    virtual ~ShiftRemote() = default;
    // POST "/api/openCloseShiftLocal": opens or closes by the map's "actionflg".
    virtual QCoro::Task<ApiResponse> closeShift(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getRecentlyShift(Json filter) = 0;
    // GET "/api/shiftWorkingHours" with "shop_id" under the filter.
    virtual QCoro::Task<ApiResponse> getShiftWorkingHours(Json filter) = 0;
    virtual QCoro::Task<ApiResponse> getReportOrderShiftLocal(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getReportOrderProductShiftLocal(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getInfoCloseShiftLocal(Json map) = 0;
    // GET "/api/v2/inventory/inventory-transactions-by-shift", the map as its query.
    virtual QCoro::Task<ApiResponse> getInventoryTransactionsByShift(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getInventoryByProductIdsShiftLocal(Json map) = 0;
    // Waits long enough that the client takes the next page for a page read in turn, not for a
    // repeated load-more.
    virtual QCoro::Task<void> beforeNextPage() = 0;
};

class ShiftRemoteImpl : public ShiftRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit ShiftRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> closeShift(Json map) override;
    QCoro::Task<ApiResponse> getRecentlyShift(Json filter) override;
    QCoro::Task<ApiResponse> getShiftWorkingHours(Json filter) override;
    QCoro::Task<ApiResponse> getReportOrderShiftLocal(Json map) override;
    QCoro::Task<ApiResponse> getReportOrderProductShiftLocal(Json map) override;
    QCoro::Task<ApiResponse> getInfoCloseShiftLocal(Json map) override;
    QCoro::Task<ApiResponse> getInventoryTransactionsByShift(Json map) override;
    QCoro::Task<ApiResponse> getInventoryByProductIdsShiftLocal(Json map) override;
    QCoro::Task<void> beforeNextPage() override;

private:
    RestApiClient& client();
    QCoro::Task<ApiResponse> post(const QString& path, Json map);
    QCoro::Task<ApiResponse> get(const QString& path, Json query);
    ClientSource client_;
};

// The recent-shift and working-hours boxes. Each replace is one transaction: a crash or a
// concurrent reader never sees the box emptied and not refilled.
class ShiftLocal {
public:
    virtual ~ShiftLocal() = default;
    virtual void replaceRecentlyShifts(std::vector<RecentlyShift> shifts) = 0;
    virtual void insertRecentlyShifts(std::vector<RecentlyShift> shifts) = 0;
    virtual void deleteAllShift() = 0;
    virtual QList<RecentlyShift> loadAllRecentlyShift() = 0;
    virtual void replaceShiftWorkingHours(std::vector<ShiftWorkingHours> rows) = 0;
    virtual void insertShiftWorkingHours(std::vector<ShiftWorkingHours> rows) = 0;
    virtual void deleteAllShiftWorkingHours() = 0;
    // In store-id order, which is the order of the answer of the last replace.
    virtual QList<ShiftWorkingHours> loadAllShiftWorkingHours() = 0;
};

class ShiftLocalImpl : public ShiftLocal {
public:
    explicit ShiftLocalImpl(std::shared_ptr<AppDatabase> database);
    void replaceRecentlyShifts(std::vector<RecentlyShift> shifts) override;
    void insertRecentlyShifts(std::vector<RecentlyShift> shifts) override;
    void deleteAllShift() override;
    QList<RecentlyShift> loadAllRecentlyShift() override;
    void replaceShiftWorkingHours(std::vector<ShiftWorkingHours> rows) override;
    void insertShiftWorkingHours(std::vector<ShiftWorkingHours> rows) override;
    void deleteAllShiftWorkingHours() override;
    QList<ShiftWorkingHours> loadAllShiftWorkingHours() override;

private:
    std::shared_ptr<AppDatabase> database_;
};

// Reads the shift answers into records. A list answer whose data is no list reads as none
// (the syncs then keep their boxes); an item that is no object is skipped and logged.
class ShiftRepository {
public:
    virtual ~ShiftRepository() = default;
    // True when the server accepted the request (its failures are thrown by the client).
    virtual QCoro::Task<bool> openCloseShift(Json map) = 0;
    virtual QCoro::Task<std::optional<QList<RecentlyShift>>> getRecentlyShifts(Json filter) = 0;
    // Throws ShiftAnswerFormatError when the data is no object.
    virtual QCoro::Task<RecentlyShiftDto> getAllRecentlyShift(Json filter) = 0;
    virtual QCoro::Task<std::optional<QList<ShiftWorkingHours>>> getShiftWorkingHours(
        Json filter) = 0;
    // An order without "order_id" or "shop_id" is skipped and logged; the others are kept.
    virtual QCoro::Task<QList<Order>> getReportOrderShiftLocal(Json map) = 0;
    virtual QCoro::Task<QList<ShiftOrderProductDto>> getReportOrderProductShiftLocal(Json map) = 0;
    // Throws ShiftAnswerFormatError when the data is no object.
    virtual QCoro::Task<ShiftInfoDto> getInfoCloseShiftLocal(Json map) = 0;
    // Every page of the shift's stock movements, from the map's "page" on, up to
    // kMaxInventoryPages pages; throws ShiftAnswerFormatError when a page is no object.
    virtual QCoro::Task<QList<ShiftInventoryDto>> getInventoryTransactionsByShift(Json map) = 0;
    virtual QCoro::Task<QList<ShiftInventoryDto>> getInventoryByProductIdsShiftLocal(Json map) = 0;
    virtual std::shared_ptr<ShiftLocal> local() = 0;

    // Far beyond any shop's stock-check list at the usual 1,000 lines a page, and a bound on
    // what a server that keeps announcing further pages can make the till ask for.
    static constexpr int kMaxInventoryPages = 50;
};

class ShiftRepositoryImpl : public ShiftRepository {
public:
    ShiftRepositoryImpl(std::shared_ptr<ShiftRemote> remote, std::shared_ptr<ShiftLocal> local);
    QCoro::Task<bool> openCloseShift(Json map) override;
    QCoro::Task<std::optional<QList<RecentlyShift>>> getRecentlyShifts(Json filter) override;
    QCoro::Task<RecentlyShiftDto> getAllRecentlyShift(Json filter) override;
    QCoro::Task<std::optional<QList<ShiftWorkingHours>>> getShiftWorkingHours(Json filter) override;
    QCoro::Task<QList<Order>> getReportOrderShiftLocal(Json map) override;
    QCoro::Task<QList<ShiftOrderProductDto>> getReportOrderProductShiftLocal(Json map) override;
    QCoro::Task<ShiftInfoDto> getInfoCloseShiftLocal(Json map) override;
    QCoro::Task<QList<ShiftInventoryDto>> getInventoryTransactionsByShift(Json map) override;
    QCoro::Task<QList<ShiftInventoryDto>> getInventoryByProductIdsShiftLocal(Json map) override;
    std::shared_ptr<ShiftLocal> local() override { return local_; }

private:
    std::shared_ptr<ShiftRemote> remote_;
    std::shared_ptr<ShiftLocal> local_;
};
