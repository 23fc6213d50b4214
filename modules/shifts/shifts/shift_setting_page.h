#pragma once

#include <QList>
#include <QWidget>

#include "data/entities/shop/funds_dto.h"
#include "data/entities/shop/shop_branch.h"

namespace QCoro {
template <typename T>
class Task;
}

class ShiftSettingBloc;
class QPushButton;
class QScrollArea;
struct ShiftSettingEnvironment;

// The picker of the funds counted as the cash in the safe; it shares the settings page's state
// machine. "Lưu" saves the choice at once; leaving without it puts back `restore`.
class SelectAsset : public QWidget {
public:
    SelectAsset(ShiftSettingBloc* bloc, QList<FundsDto> restore, QWidget* parent = nullptr);

    void tapSave();
    QList<FundsDto> restoreList() const { return restore_; }

private:
    void render();

    ShiftSettingBloc* bloc_;
    QList<FundsDto> restore_;
    QScrollArea* scroll_ = nullptr;
};

// The page of "/shift_setting_page": which funds make the cash in the safe, which are counted,
// the best-seller comparison, the stock check and its method, and what the report shows.
class ShiftSettingPage : public QWidget {
public:
    explicit ShiftSettingPage(QWidget* parent = nullptr);
    ShiftSettingPage(ShiftSettingEnvironment environment, ShopBranch branch, QWidget* parent = nullptr);
    ~ShiftSettingPage() override;

    ShiftSettingBloc* bloc() const { return bloc_; }
    QPushButton* saveButton() const { return save_; }

private:
    void render();
    QCoro::Task<void> openFundsPicker();
    QCoro::Task<void> openReasons();
    QCoro::Task<void> openInventory();

    ShiftSettingBloc* bloc_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPushButton* save_ = nullptr;
};
