#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tess {

// A piece's 0/1 matrix: at most 5 x 5, row 0 on top, column 0 on the left. A plain value, so the
// shape tables are compile-time constants and a turned piece owns its own copy.
struct ShapeMatrix {
  static constexpr int MAXSIDE = 5;
  int rows = 0;
  int cols = 0;
  std::array<std::array<uint8_t, MAXSIDE>, MAXSIDE> cells{};

  // From rows written as "011" strings, top to bottom.
  constexpr ShapeMatrix(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
      for (int c = 0; c < static_cast<int>(line.size()) && c < MAXSIDE; ++c)
        cells[rows][c] = line[c] == '1' ? 1 : 0;
      if (static_cast<int>(line.size()) > cols) cols = static_cast<int>(line.size());
      if (++rows == MAXSIDE) break;
    }
  }
  constexpr ShapeMatrix() = default;

  constexpr int Rows() const { return rows; }
  constexpr int Cols() const { return cols; }
  constexpr int At(int r, int c) const {
    return r >= 0 && r < rows && c >= 0 && c < cols ? cells[r][c] : 0;
  }
  constexpr void Set(int r, int c, int v) {
    if (r >= 0 && r < MAXSIDE && c >= 0 && c < MAXSIDE) cells[r][c] = v ? 1 : 0;
  }
  constexpr int Count() const {
    int n = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) n += cells[r][c];
    return n;
  }
  constexpr bool operator==(const ShapeMatrix&) const = default;
};

// A clockwise quarter turn as seen on screen: new[i][k] = old[R-1-k][i], a C x R matrix.
constexpr ShapeMatrix RotateMatrixClockwise(const ShapeMatrix& old) {
  ShapeMatrix turned;
  turned.rows = old.cols;
  turned.cols = old.rows;
  for (int i = 0; i < turned.rows; ++i)
    for (int k = 0; k < turned.cols; ++k) turned.cells[i][k] = old.cells[old.rows - 1 - k][i];
  return turned;
}

}  // namespace tess
