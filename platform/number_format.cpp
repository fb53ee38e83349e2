/*
 * Renders a double in %e form, with infinities and NaNs spelled as a signed INF or NAN, such as
 * +INF.
 */
#include "platform/number_format.h"

#include <cmath>
#include <cstdio>

namespace aula {

std::string FormatE(double value) {
  if (std::isinf(value) || std::isnan(value)) {
    std::string text = std::signbit(value) ? "-" : "+";
    return text + (std::isinf(value) ? "INF" : "NAN");
  }
  char text[32];
  std::snprintf(text, sizeof text, "%e", value);
  return text;
}

}  // namespace aula
