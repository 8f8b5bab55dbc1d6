#pragma once
// Rectangles and sizes in device-independent pixels (96 per inch at 100 % scale).

struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

struct TExtent {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TExtent&, const TExtent&) = default;
};
