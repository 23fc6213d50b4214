#pragma once

#include <QtCore/QString>

// A real number as the message tables insert it: the shortest decimal that reads back to the
// same value, always with a fractional part ("2.0", "2.5", "0.1"). Very large and very small
// magnitudes use an exponent ("1e+21", "1e-7"); NaN and infinities read "NaN", "Infinity".
QString doubleToText(double value);
