#pragma once

#include <QWidget>

#include <memory>

#include "list_discount_surcharge/add_discount_surcharge_bloc.h"
#include "list_discount_surcharge/list_discount_surcharge_bloc.h"

class QLabel;
class QVBoxLayout;

// "/manage_discount_surcharge_page": the two kinds, each opening its list.
class ManageDiscountSurchargePage : public QWidget {
public:
    explicit ManageDiscountSurchargePage(QWidget* parent = nullptr);
};

// "/list_discount_surcharge_page": one kind's presets; in edit mode each row edits or deletes.
class ListDiscountSurchargePage : public QWidget {
public:
    ListDiscountSurchargePage(const ListDiscountSurchargeAgrs& args,
                              DiscountSurchargeEnvironment environment, ShopBranch branch,
                              QWidget* parent = nullptr);
    ~ListDiscountSurchargePage() override;

    ListDiscountSurchargeBloc& bloc() { return *bloc_; }

private:
    void render(const ListDiscountSurchargeState& state);
    void openForm(std::optional<DischargeDto> item);
    QCoro::Task<void> confirmDelete(DischargeDto preset);

    ListDiscountSurchargeBloc* bloc_;
    QWidget* actions_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
};

// "/add_discount_surcharge_page": the form of one preset.
class AddDiscountSurchargePage : public QWidget {
public:
    AddDiscountSurchargePage(AddDiscountSurchargeArgs args, DiscountSurchargeEnvironment environment,
                             QWidget* parent = nullptr);
    ~AddDiscountSurchargePage() override;

    AddDiscountSurchargeBloc& bloc() { return *bloc_; }

private:
    void render(const AddDiscountSurchargeState& state);

    AddDiscountSurchargeArgs args_;
    AddDiscountSurchargeBloc* bloc_;
    QWidget* form_ = nullptr;
};
