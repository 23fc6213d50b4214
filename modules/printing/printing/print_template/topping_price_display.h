#pragma once

struct ComponentConfig;

// Topping prices print only when the item table shows a price or total column: switching both
// off hides them too.
bool isShowToppingPrice(const ComponentConfig& config);
