#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "common/models/list_view_state.h"
#include "common/models/paged_list.h"
#include "common/paging/load_more_helper.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/entities/shop/shop_branch.h"
#include "shifts/shift_ui.h"

class GetProductsParam;

struct SelectShiftInventoryState {
    QList<ShiftInventoryDto> listSelected;
    ListViewState<ShiftInventoryDto> listProduct;
    ShopBranch branch;
    bool selectAll = false;
};

namespace SelectShiftInventoryEvents {
struct OnInit {};
struct OnRefresh {
    std::optional<QString> text;
};
struct OnLoadMore {};
struct OnSelectAll {
    bool value = false;
};
struct OnSelectInventory {
    ShiftInventoryDto item;
    bool value = false;
};
struct OnSave {
    std::function<void(QList<ShiftInventoryDto>)> onSaved;
};
}  // namespace SelectShiftInventoryEvents

struct SelectShiftInventoryEnvironment {
    std::function<QCoro::Task<PagedList<Product>>(const GetProductsParam&)> getProducts;
    std::function<QCoro::Task<void>(Json)> updateShopOptions;
    ShiftUi ui;

    static SelectShiftInventoryEnvironment standard();
};

// The products counted in the stock check, chosen from the shop's stock-managed products page
// by page with a search by name. "Select all" adds what is listed to the selection and its
// untick removes only what is listed: products chosen under another search stay chosen.
class SelectShiftInventoryBloc : public Bloc<SelectShiftInventoryState> {
public:
    SelectShiftInventoryBloc(SelectShiftInventoryEnvironment environment, ShopBranch branch,
                             QList<ShiftInventoryDto> inventorySetup, QObject* parent = nullptr);
    ~SelectShiftInventoryBloc() override;

    // A listed product as a stock-check line: its name, with its unit in parentheses when it
    // is sold in several units.
    static ShiftInventoryDto lineOf(const Product& product);
    // The saved form of the selection ("inventory_setup").
    static QString inventorySetupText(const QList<ShiftInventoryDto>& lines);
    QString searchText() const { return search_; }

private:
    using Pager = LoadMoreHelper<ShiftInventoryDto, std::int64_t>;
    QCoro::Task<Pager::Page> loadPage(int page);
    QCoro::Task<void> reload(Emitter<SelectShiftInventoryState>& emitter);

    SelectShiftInventoryEnvironment env_;
    std::unique_ptr<Pager> pager_;
    QString search_;
};
