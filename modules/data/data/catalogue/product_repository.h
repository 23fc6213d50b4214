#pragma once

#include <memory>

#include "common/json.h"
#include "common/models/paged_list.h"
#include "data/catalogue/product_list_download.h"
#include "network/models/product_stock_response.h"
#include "network/models/upsell_product_paged_response.h"

class ProductLocal;
class ProductRemote;

namespace QCoro {
template <typename T>
class Task;
}

// A stock or suggestion answer that holds no page: the sync keeps what is stored.
class ProductAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The product reads of the cloud service, read into pages, and the local catalogue. Pages are
// read on a worker thread: a page of products with their options is large.
class ProductRepository {
public:
    virtual ~ProductRepository() = default;
    // Throws ProductListIncomplete when the answer holds no readable page.
    virtual QCoro::Task<ProductListPage> getProductsV2(Json map) = 0;
    // Items under "list_items"; throws ProductAnswerError when the data is no object.
    virtual QCoro::Task<PagedList<ProductStockResponse>> getProductQuantityInStock(Json map) = 0;
    // Throws ProductAnswerError when the data is no object.
    virtual QCoro::Task<UpsellProductPagedResponse> getUpsellProducts(Json map) = 0;
    virtual std::shared_ptr<ProductLocal> local() = 0;
    // The server calls themselves, for the reads and writes whose answers the use case reads.
    virtual std::shared_ptr<ProductRemote> remote() = 0;
};

class ProductRepositoryImpl : public ProductRepository {
public:
    ProductRepositoryImpl(std::shared_ptr<ProductRemote> remote,
                          std::shared_ptr<ProductLocal> local);
    QCoro::Task<ProductListPage> getProductsV2(Json map) override;
    QCoro::Task<PagedList<ProductStockResponse>> getProductQuantityInStock(Json map) override;
    QCoro::Task<UpsellProductPagedResponse> getUpsellProducts(Json map) override;
    std::shared_ptr<ProductLocal> local() override { return local_; }
    std::shared_ptr<ProductRemote> remote() override { return remote_; }

private:
    std::shared_ptr<ProductRemote> remote_;
    std::shared_ptr<ProductLocal> local_;
};
