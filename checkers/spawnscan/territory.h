#pragma once
// The territories of npcpos.txt: a named polygon in the horizontal plane, its corners in script
// order, with a height range. The checker tests each territory for convexity; the inside test
// and the random point are what a server spawning into the territory uses.
#include <cstdint>
#include <vector>

#include "platform/wide_string.h"

// A point in space. Coordinates are kept as doubles and read back truncated toward zero.
class CVector3 {
 public:
  CVector3() = default;
  CVector3(int x, int y, int z) : x(x), y(y), z(z) {}
  CVector3(double x, double y, double z) : x(x), y(y), z(z) {}

  int GetX() const { return TruncateToInt(x); }
  int GetY() const { return TruncateToInt(y); }
  int GetZ() const { return TruncateToInt(z); }
  void SetZ(int value) { z = value; }

  void Clear() { x = y = z = 0.0; }
  CVector3 operator+(const CVector3& other) const {
    return {x + other.x, y + other.y, z + other.z};
  }
  CVector3& operator+=(const CVector3& other) { return *this = *this + other; }
  CVector3 operator*(double scale) const { return {x * scale, y * scale, z * scale}; }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

 private:
  // A coordinate beyond the int range reads as the nearest int limit (NaN as 0), so reading
  // back a computed point is always defined.
  static int TruncateToInt(double value);
};

class CTerritory {
 public:
  CTerritory() = default;
  virtual ~CTerritory() = default;

  void SetName(const WideString& text) { name = text; }
  const WideString& GetName() const { return name; }

  int GetMinZ() const { return minZ; }
  void SetMinZ(int value) { minZ = value; }
  int GetMaxZ() const { return maxZ; }
  void SetMaxZ(int value) { maxZ = value; }
  int GetMinX() const { return minX; }
  int GetMaxX() const { return maxX; }
  int GetMinY() const { return minY; }
  int GetMaxY() const { return maxY; }

  // Appends a corner and widens the x and y bounds to it.
  void AddPoint(const CVector3& point);
  int GetPointCount() const { return static_cast<int>(points.size()); }
  const CVector3& GetPoint(int index) const { return points[static_cast<size_t>(index)]; }

  // a, b, c turn counter-clockwise (y growing upward).
  static bool IsLeftTurn(const CVector3& a, const CVector3& b, const CVector3& c);
  static bool IsCollinear(const CVector3& a, const CVector3& b, const CVector3& c);

  // Fewer than three corners are no area; any three corners are convex. Otherwise every corner
  // that is not collinear with its neighbours turns the same way, and the corners go round once.
  bool IsConvex() const;

  // The point lies within the height range (when checkHeights), within the bounds, and on the
  // inner side of every edge or on an edge.
  bool IsInside(const CVector3& v, bool checkHeights) const;

  // A point inside the territory, the corners weighted at random, at the territory's top height.
  CVector3 GetRandomPoint() const;

 private:
  WideString name;
  std::vector<CVector3> points;
  // A new territory's height range is empty (its low above its high) until a corner sets it.
  int minZ = 32768;
  int maxZ = -32767;
  int maxX = INT32_MIN;
  int minX = INT32_MAX;
  int maxY = INT32_MIN;
  int minY = INT32_MAX;
};

// a + r / 32767 * (b - a), r the C runtime generator's next value cut to 0..32767.
double RandomInRange(double a, double b);
