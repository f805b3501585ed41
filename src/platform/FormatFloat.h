// Number formatting with a picture such as "#,##0.00", as display formats of
// numeric fields use it.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

// Format has up to three sections separated by ';': for positive values, for
// negative values (written without a minus sign: the section supplies its own
// text) and for zero. An empty or missing section falls back to the first.
// Within a section:
//   0        a digit, written always (leading and trailing zeros included)
//   #        a digit, written only when significant
//   .        the decimal point; written only when fraction digits follow
//   ,        anywhere among the digit placeholders: group thousands with ','
//   E+ E- e+ e-  followed by 0s: scientific notation with at least that many
//            exponent digits; E+ always writes the exponent's sign, E- only '-'
//   "x" 'x'  literal text
//   anything else is literal text, written where it stands.
// Values are rounded to the number of fraction placeholders. An empty Format
// gives the value with 15 significant digits.
std::string FormatFloat(const std::string& Format, double Value);

// Value with at most Digits significant digits ("%g" style, '.' as the point).
std::string FormatSignificant(double Value, int Digits);

RILO_END_EXPORTS
