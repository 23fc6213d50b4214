#pragma once

namespace store {
struct Model;

// The application's entity model: the 57 entities with their ids and uids, keys, further indexes,
// to-many relations and retired ids. Built once; each entity class's binding is checked against
// it when its box is first opened.
const Model& getStoreModel();
}  // namespace store
