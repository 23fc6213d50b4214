#pragma once

// Money precision of the amounts the order entities derive. The number of currency decimals
// comes from the shop's number-format settings; until those are wired in, it is set here (2 by
// default, 0 for a currency shown without decimals).
namespace OrderMoney {

void setCurrencyDecimals(int decimals);
int currencyDecimals();

// The value rounded to the currency decimals, halves away from zero on its exact binary value:
// 500.5 -> 501 (0 decimals), 0.125 -> 0.13, -2.5 -> -3. NaN and infinities stay as they are.
double precise(double value);
double precise(double value, int decimals);

}  // namespace OrderMoney
