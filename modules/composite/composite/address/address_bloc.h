#pragma once

#include <QList>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "network/models/registration_dtos.h"

// An address as the address sheet gives it back.
struct AddressModel {
    std::optional<UnifiedProvinceDto> province;
    std::optional<UnifiedWardDto> ward;
    QString street;
    bool isNew = false;
};

struct AddressState {
    QList<UnifiedProvinceDto> newProvinces;
    QList<UnifiedWardDto> wards;
    std::optional<UnifiedProvinceDto> provinceSelected;
    std::optional<UnifiedWardDto> wardSelected;

    bool operator==(const AddressState&) const = default;
};

struct OnInit {
    std::optional<UnifiedProvinceDto> province;
    std::optional<UnifiedWardDto> ward;
};
struct OnSelectProvince {
    UnifiedProvinceDto province;
};
struct OnSelectWard {
    UnifiedWardDto ward;
};

// The address sheet's province and ward lists over the location service's unified Vietnamese
// list. Events start as they arrive, so several lookups may be out at once: an answer that is
// no longer wanted (the wards of a province the user has since left) is dropped, never shown
// against the newer choice.
class AddressBloc : public Bloc<AddressState> {
    Q_OBJECT
public:
    struct Env {
        std::function<QCoro::Task<QList<UnifiedProvinceDto>>(Json params)> getProvinces;
        std::function<QCoro::Task<QList<UnifiedWardDto>>(Json params, std::optional<std::int64_t> provinceCode)> getWards;
        std::function<std::optional<std::int64_t>()> shopId;
        std::function<void(std::exception_ptr)> reportError;
    };
    // The location use case of the service locator, the signed-in shop and the error log.
    static Env defaultEnv();

    explicit AddressBloc(Env env = defaultEnv(), QObject* parent = nullptr);

private:
    QCoro::Task<void> onInit(const OnInit& event, Emitter<AddressState>& emitter);
    QCoro::Task<void> onSelectProvince(const OnSelectProvince& event, Emitter<AddressState>& emitter);
    void onSelectWard(const OnSelectWard& event, Emitter<AddressState>& emitter);
    Json baseParams() const;

    Env env_;
    bool provincesRequested_ = false;
};
