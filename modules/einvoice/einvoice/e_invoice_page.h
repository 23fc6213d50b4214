#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "einvoice/e_invoice_bloc.h"
#include "initializer/route_description.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QComboBox;
class QVBoxLayout;
class QScrollArea;
class QButtonGroup;
class EInvoicePdfDownloader;

// The e-invoice list ("/e_invoice"): the period row, the state chips, search and sort, the
// quota bar, the cards of the orders with their selection, the summary with select-all, issue
// and issue-all, and an error view with a retry when a load failed.
class EInvoicePage : public QWidget {
public:
    explicit EInvoicePage(QWidget* parent = nullptr);
    EInvoicePage(EInvoiceEnvironment environment, std::int64_t shopId, QWidget* parent = nullptr);
    ~EInvoicePage() override;

    EInvoiceBloc* bloc() const { return bloc_; }

private:
    void render(const einvoice_list::EInvoiceState& state);
    QWidget* card(const EInvoiceOrderDto& row, const einvoice_list::EInvoiceState& state);
    void openDetail(const EInvoiceOrderDto& row);

    EInvoiceBloc* bloc_ = nullptr;
    QLabel* period_ = nullptr;
    QLabel* quota_ = nullptr;
    QLabel* summary_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* sort_ = nullptr;
    QButtonGroup* chips_ = nullptr;
    QCheckBox* selectAll_ = nullptr;
    QPushButton* publish_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* listHost_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};

// The detail of one listed order's e-invoice ("/detail-einvoice"): its numbers and buyer, and
// its PDF fetched from the provider's address.
struct DetailEInvoicePageArgs {
    EInvoiceOrderDto order;
};
Q_DECLARE_METATYPE(DetailEInvoicePageArgs)

class DetailEInvoicePage : public QWidget {
public:
    explicit DetailEInvoicePage(DetailEInvoicePageArgs args, QWidget* parent = nullptr);
    DetailEInvoicePage(DetailEInvoicePageArgs args, std::function<QCoro::Task<QString>(const EInvoiceOrderDto&)> pdfUrl,
                       std::shared_ptr<EInvoicePdfDownloader> downloader, QWidget* parent = nullptr);
    ~DetailEInvoicePage() override;

    // The address the page fetches: the record's "pdf_url", else the server's answer.
    const QString& pdfAddress() const { return pdfUrl_; }

private:
    QCoro::Task<void> loadPdf();

    DetailEInvoicePageArgs args_;
    std::function<QCoro::Task<QString>(const EInvoiceOrderDto&)> askPdfUrl_;
    std::shared_ptr<EInvoicePdfDownloader> downloader_;
    QString pdfUrl_;
    bool closed_ = false;
    QVBoxLayout* body_ = nullptr;
    QLabel* status_ = nullptr;
};

class EinvoiceRoutes {
public:
    static constexpr const char* kEInvoice = "/e_invoice";
    static constexpr const char* kDetail = "/detail-einvoice";
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
