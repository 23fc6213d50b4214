#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "data/store/box.h"
#include "data/store/store_model.h"

// One store in a temporary folder per test.
class CatalogueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path(), store::getStoreModel());
    }
    void TearDown() override { store_.reset(); }

    template <class T>
    store::Box<T>& box() {
        return store_->box<T>();
    }
    // Runs SQL on the database file beside the store (as another writer would).
    void runSql(const char* sql);

    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
};
