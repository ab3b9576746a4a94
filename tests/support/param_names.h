// Names for the cases of parameterised tests: Google Test allows letters,
// digits and underscores, and without a name a case is shown by its bytes.
#pragma once

#include <cstdio>
#include <string>

// A number as a name's part: 1.675 is "1_675", -2 is "minus2".
inline std::string nameOf(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", number);
  std::string name;
  for (char c : std::string(text)) {
    if (c == '.') {
      name += '_';
    } else if (c == '-') {
      name += "minus";
    } else {
      name += c;
    }
  }
  return name;
}
