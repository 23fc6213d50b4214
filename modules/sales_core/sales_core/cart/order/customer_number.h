#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
struct ShopOptions;
namespace QCoro {
template <typename T>
class Task;
}

// The guests row of the order screens: "Số khách: n", shown only while the shop asks for the
// number of guests. A tap picks a new number; a pick of 0 (a closed picker) changes nothing.
class CustomerNumber : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        bool phoneLayout = false;  // start-aligned with a hairline under it
        std::function<void(std::int64_t)> onChanged;
        // The guest-count picker; the shop's standard one when absent.
        std::function<QCoro::Task<int>(QWidget*)> pickNumber;
    };
    explicit CustomerNumber(Settings settings, QWidget* parent = nullptr);

    // Redraws for the state's shop options (none while they are not loaded) and guest count.
    void showFor(const std::optional<ShopOptions>& options, std::int64_t personNum);
    void pick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Settings s_;
    QLabel* text_ = nullptr;
};
