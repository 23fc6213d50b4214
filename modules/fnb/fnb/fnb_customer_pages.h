#pragma once

// Gives the cart's customer bar the customer picker of the customer module, which builds after
// the sales modules and so cannot be reached from them.
void installCustomerPages();
