#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct CommissionDetail;
struct Product;
struct Promotion;

// The price rules the ordering grid applies before products become entries, so the grid shows
// what the order will charge, and the choice of price list that follows a channel, a table or a
// customer. Pure functions of their inputs.
namespace GridPriceRules {

// Ordering grid price lists: retail lists (customer groups, tables, one default) and lists bound
// to sale channels.
inline constexpr std::int64_t kRetailPolicyType = 3;
inline constexpr std::int64_t kChannelPolicyType = 4;

// The category tabs (decimal texts) a list that sells only its own products leaves visible; none
// when nothing is restricted (no list, a list covering every product, or menu mode).
std::optional<QSet<QString>> visibleTabIds(const std::optional<CommissionDetail>& policy,
                                           bool useMenu);

// The lists among `policies` of `type`.
std::vector<CommissionDetail> ofType(const std::vector<CommissionDetail>& policies,
                                     std::int64_t type);
// The channel-bound lists of a channel; empty without a channel.
std::vector<CommissionDetail> channelPolicies(const std::vector<CommissionDetail>& channelLists,
                                              std::optional<std::int64_t> channelId);
// The first retail list marked as the default, if any.
std::optional<CommissionDetail> defaultRetailPolicy(const std::vector<CommissionDetail>& retail);
// The first retail list whose table list holds the table; unreadable lists never match.
std::optional<CommissionDetail> tablePolicy(const std::vector<CommissionDetail>& retail,
                                            std::int64_t tableId);
// Whether a list is bound to customer groups (a group id, or a group list summing to 1 or more).
bool isBoundToCustomerGroups(const CommissionDetail& policy);
// The list a customer of `groupId` is priced with: the last retail list naming the group in its
// group list, else the last whose own group is it (none matches none), else none.
std::optional<CommissionDetail> customerGroupPolicy(const std::vector<CommissionDetail>& retail,
                                                    std::optional<std::int64_t> groupId);

// The products as the grid shows them: repriced by the list (products outside a list that sells
// only its own are left out), then each same-price promotion in force unless `spcbDisabled`.
// Changed products are copies; the inputs keep their catalogue prices.
std::vector<Product> adjustProductsPrice(const std::vector<Product>& products,
                                         const std::optional<CommissionDetail>& policy,
                                         const std::vector<Promotion>& activePromotions,
                                         bool spcbDisabled);

// Whole numbers of a JSON list text; empty for an empty, unreadable or non-list text.
std::vector<std::int64_t> readIdList(const std::optional<QString>& text);

}  // namespace GridPriceRules
