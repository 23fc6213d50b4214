#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <optional>

struct Area;
class AreaRepository;
class GetAreasParam;
class SaveAreaParam;
class DeleteAreaParam;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's areas: the local copy the table map reads offline, its sync, and the server-side
// edits of the table settings mirrored into the box. Every operation calls the server first, so
// a failed call changes nothing locally and signals nothing.
class AreaUseCase {
public:
    // Tells the shop's other devices that the areas changed; not awaited, its outcome ignored.
    using ChangeSignal = std::function<void()>;

    explicit AreaUseCase(std::shared_ptr<AreaRepository> repository, ChangeSignal changed = {});

    // Replaces the box with the server's list in one transaction. An empty list empties the
    // box; an answer whose data is no list throws ServerListFormatError and keeps the box.
    QCoro::Task<void> syncAreas();
    // The server's areas (without a parameter: the current shop's); an empty list for an
    // answer that is no list. The box is not touched.
    QCoro::Task<QList<Area>> getAllAreas(const GetAreasParam* param = nullptr);
    QList<Area> loadAreas();
    QCoro::Task<Area> createArea(const SaveAreaParam& param);
    QCoro::Task<Area> updateArea(const SaveAreaParam& param);
    QCoro::Task<void> deleteArea(const DeleteAreaParam& param);

private:
    void signalChange();
    std::shared_ptr<AreaRepository> repository_;
    ChangeSignal changed_;
};
