#pragma once
#include <initializer_list>
#include <string_view>

#include "core/model/BoardModel.h"

namespace tess::testing {

// A board from eight rows of text: '#' a square, '*' a square with a star, anything else free.
inline BoardModel BoardFrom(std::initializer_list<std::string_view> rows, int color = 0) {
  BoardModel b;
  int r = 0;
  for (std::string_view row : rows) {
    for (int c = 0; c < 8 && c < static_cast<int>(row.size()); ++c)
      if (row[c] == '#' || row[c] == '*') b.SetCell(r, c, true, color, row[c] == '*');
    ++r;
  }
  return b;
}

inline uint64_t MaskFrom(std::initializer_list<std::string_view> rows) {
  return BoardFrom(rows).Occupied();
}

}  // namespace tess::testing
