#pragma once

#include <QList>
#include <QWidget>

#include "data/entities/fund/asset_info_dto.h"
#include "shifts/shift_page_args.h"

class CloseShiftBloc;
class QVBoxLayout;
class QWidget;
struct CloseShiftEnvironment;

// The page of "/close_shift": the hand-over of one shift (this device's, or the one of the
// arguments): the cash in the safe with its count by denomination, the funds to verify, the
// compared products with their reasons, the stock count, who takes over and the note, and the
// two close buttons. CloseShiftBloc decides; while a close runs both buttons are disabled.
class CloseShiftPage : public QWidget {
public:
    explicit CloseShiftPage(CloseShiftPageArgs args, QWidget* parent = nullptr);
    CloseShiftPage(CloseShiftPageArgs args, CloseShiftEnvironment environment,
                   QWidget* parent = nullptr);
    ~CloseShiftPage() override;

    CloseShiftBloc* bloc() const { return bloc_; }
    void tapClose(bool print);

private:
    void render();

    CloseShiftPageArgs args_;
    CloseShiftBloc* bloc_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    QList<QWidget*> closeButtons_;
    QList<AssetInfoDto> shownAssets_;
    bool shownLoaded_ = false;
};
