#pragma once

#include <vector>

// Base of the mappers from a server answer to a stored entity.
template <class Response, class Entity>
class BaseDataMapper {
public:
    virtual ~BaseDataMapper() = default;

    virtual Entity mapToEntity(const Response& response) const = 0;

    // A new list of mapToEntity of each element, in order.
    std::vector<Entity> mapToListEntity(const std::vector<Response>& responses) const {
        std::vector<Entity> entities;
        entities.reserve(responses.size());
        for (const Response& response : responses) entities.push_back(mapToEntity(response));
        return entities;
    }
};
