#include "delivery/delivery_routes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "domain/order_use_case.h"
#include "common/utils/number_format_utils.h"
#include "delivery/delivery_pages.h"
#include "delivery/delivery_partner_blocs.h"
#include "delivery/delivery_unit_bloc.h"
#include "delivery/ordering_delivery_bloc.h"
#include "delivery/delivery_detail_bloc.h"
#include "resources/s.h"

namespace {

// The carrier selection: one button per service with its fee, the chosen fee editable, confirm.
class DeliveryUnitPage : public QWidget {
public:
    explicit DeliveryUnitPage(DeliveryUnitPageArgs args) : args_(std::move(args)) {
        setObjectName(QStringLiteral("deliveryUnitPage"));
        bloc_ = new DeliveryUnitBloc(DeliveryUnitEnvironment::standard(), args_.order, this);
        auto* outer = new QVBoxLayout(this);
        auto* title = new QLabel(S::current().selectDeliveryUnit(), this);
        title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:500;"));
        outer->addWidget(title);
        sender_ = new QLabel(this);
        outer->addWidget(sender_);
        list_ = new QVBoxLayout;
        outer->addLayout(list_, 1);
        fee_ = new QLineEdit(this);
        fee_->setPlaceholderText(S::current().shippingFee());
        outer->addWidget(fee_);
        auto* confirm = new QPushButton(S::current().confirm(), this);
        outer->addWidget(confirm);
        connect(fee_, &QLineEdit::editingFinished, this, [this] {
            bool ok = false;
            const double fee = fee_->text().remove(QLatin1Char(',')).remove(QLatin1Char('.')).toDouble(&ok);
            if (ok) bloc_->add(DeliveryUnitEvents::OnChangeShippingFee{fee});
        });
        connect(confirm, &QPushButton::clicked, this, [this] {
            QPointer<DeliveryUnitPage> self(this);
            bloc_->add(DeliveryUnitEvents::OnConfirm{[self](Order chosen) {
                                                         if (!self) return;
                                                         if (self->args_.onSelected) self->args_.onSelected(chosen);
                                                         if (Navigator* nav = Navigator::maybeOf(self)) nav->pop();
                                                     },
                                                     QString()});
        });
        bloc_->listen(this, [this](const DeliveryUnitState&) { rebuild(); });
        bloc_->add(DeliveryUnitEvents::OnInit{});
        bloc_->add(DeliveryUnitEvents::OnGetDeliveries{});
    }
    ~DeliveryUnitPage() override {
        bloc_->setParent(nullptr);
        bloc_->closeAndDeleteLater();
    }

private:
    void rebuild() {
        const DeliveryUnitState& s = bloc_->state();
        sender_->setText(s.addressSendingFull.value_or(QString()));
        while (QLayoutItem* item = list_->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        for (const DeliveryDto& partner : s.deliveryPartners) {
            for (const EstimateFeesDto& fee : partner.estimateFees) {
                auto* button = new QPushButton(partner.deliveryPartnerName.value_or(QString()) + QStringLiteral(" · ") +
                                               fee.serviceName.value_or(QString()) + QStringLiteral(" · ") +
                                               NumberFormatUtils::format(fee.estimateFee.value_or(0)));
                button->setCheckable(true);
                button->setChecked(s.deliveryUnitSelected && s.deliveryUnitSelected->serviceId == fee.serviceId &&
                                   s.deliveryUnitSelected->deliveryPartnerId == fee.deliveryPartnerId);
                connect(button, &QPushButton::clicked, this,
                        [this, fee] { bloc_->add(DeliveryUnitEvents::OnSelectDeliveryUnit{fee}); });
                list_->addWidget(button);
            }
        }
        if (s.deliveryUnitSelected && !fee_->hasFocus())
            fee_->setText(NumberFormatUtils::format(s.deliveryUnitSelected->estimateFee.value_or(0)));
    }

    DeliveryUnitPageArgs args_;
    DeliveryUnitBloc* bloc_ = nullptr;
    QLabel* sender_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QLineEdit* fee_ = nullptr;
};

// The delivery partners with their link state; a linked partner can be unlinked.
class IntegrationDeliveryPage : public QWidget {
public:
    IntegrationDeliveryPage() {
        setObjectName(QStringLiteral("integrationDeliveryPage"));
        bloc_ = new IntegrationDeliveryBloc(DeliveryPartnerEnvironment::standard(), this);
        list_ = new QVBoxLayout(this);
        bloc_->listen(this, [this](const IntegrationDeliveryState&) { rebuild(); });
        bloc_->add(IntegrationDeliveryEvents::OnInitLinkingDelivery{});
    }
    ~IntegrationDeliveryPage() override {
        bloc_->setParent(nullptr);
        bloc_->closeAndDeleteLater();
    }

private:
    void rebuild() {
        while (QLayoutItem* item = list_->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        for (const IntegrationDto& partner : bloc_->state().integrations.value_or(QList<IntegrationDto>())) {
            auto* row = new QWidget;
            auto* layout = new QHBoxLayout(row);
            layout->addWidget(new QLabel(partner.name.value_or(QString())), 1);
            if (isDeliveryPartnerLinked(partner)) {
                auto* unlink = new QPushButton(S::current().removeLinking());
                const std::int64_t id = partner.id.value_or(0);
                connect(unlink, &QPushButton::clicked, this,
                        [this, id] { bloc_->add(IntegrationDeliveryEvents::OnLinkingDeliveryRemove{id}); });
                layout->addWidget(unlink);
            }
            list_->addWidget(row);
        }
        list_->addStretch();
    }

    IntegrationDeliveryBloc* bloc_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};

}  // namespace

std::optional<RouteSpec> DeliveryRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kOrderingDelivery)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new OrderingDeliveryPage; }, false};
    }
    if (settings.name == QLatin1String(kDetail)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             if (route.arguments.canConvert<DetailOrderDeliveryArgs>())
                                 return new DeliveryDetailPage(route.arguments.value<DetailOrderDeliveryArgs>().order);
                             // The table map and the order lists name the stored order by its local id.
                             auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
                             const std::optional<Order> stored =
                                 route.arguments.typeId() == QMetaType::QString && orders
                                     ? orders->loadOrder(route.arguments.toString())
                                     : std::nullopt;
                             if (!stored) throw std::invalid_argument("the delivery detail needs a stored order");
                             return new DeliveryDetailPage(*stored);
                         },
                         false};
    }
    if (settings.name == QLatin1String(kDeliveryUnit)) {
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             if (!route.arguments.canConvert<DeliveryUnitPageArgs>())
                                 throw std::invalid_argument("the carrier selection needs DeliveryUnitPageArgs");
                             return new DeliveryUnitPage(route.arguments.value<DeliveryUnitPageArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kIntegrationDeliveryUnit)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new IntegrationDeliveryPage; }, false};
    }
    return std::nullopt;
}
