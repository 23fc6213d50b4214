#pragma once

#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "data/entities/fund/asset_info_dto.h"

class TextController;

// The funds other than the safe at shift close: what each brought in, and for the funds the shop
// verifies, the counted amount and orders with their differences. Editable on the close page,
// read-only in a past shift's detail. It keeps no state: the counts live in the caller's fields
// and a change of the partner-discount choice comes back through the caller's state.
class VerifyAssets : public QWidget {
public:
    struct Fields {
        QList<AssetInfoDto> funds;
        bool readOnly = false;
        std::function<TextController*(const QString& key)> controller;
        std::function<void(const QString& partnerType, std::int64_t fundId)> onPartnerType;
    };
    explicit VerifyAssets(Fields fields, QWidget* parent = nullptr);

private:
    void render();

    Fields f_;
};
