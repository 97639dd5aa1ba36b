#include "territory.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Exact products of coordinate differences: a difference of two ints needs 33 bits, a product
// of two of them 66, so neither 32 nor 64 bits hold every territory the script may define.
__extension__ typedef __int128 Wide;

struct Corner {
  int64_t x;
  int64_t y;
  bool operator==(const Corner&) const = default;
};

Corner CornerOf(const CVector3& v) { return {v.GetX(), v.GetY()}; }

// Twice the signed area of the triangle a, b, c: positive when they turn counter-clockwise,
// 0 when they lie on one line.
Wide Orientation(Corner a, Corner b, Corner c) {
  return Wide(b.x - a.x) * (c.y - a.y) - Wide(b.y - a.y) * (c.x - a.x);
}

}  // namespace

int CVector3::TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int>(value);
}

void CTerritory::AddPoint(const CVector3& point) {
  // Most territories have a handful of corners: room for them at once rather than growing.
  if (points.empty()) points.reserve(8);
  points.push_back(point);
  int x = point.GetX();
  int y = point.GetY();
  if (x < minX) minX = x;
  if (x > maxX) maxX = x;
  if (y < minY) minY = y;
  if (y > maxY) maxY = y;
}

bool CTerritory::IsLeftTurn(const CVector3& a, const CVector3& b, const CVector3& c) {
  return Orientation(CornerOf(a), CornerOf(b), CornerOf(c)) > 0;
}

bool CTerritory::IsCollinear(const CVector3& a, const CVector3& b, const CVector3& c) {
  return Orientation(CornerOf(a), CornerOf(b), CornerOf(c)) == 0;
}

bool CTerritory::IsConvex() const {
  if (points.size() < 3) return false;
  if (points.size() == 3) return true;

  // A corner repeated right after itself is one corner: the turn is taken where the polygon
  // really turns, not hidden between two copies of a point.
  // Kept from one call to the next: a script's territories are checked one after another.
  static thread_local std::vector<Corner> corners;
  corners.clear();
  for (const CVector3& point : points) {
    Corner corner = CornerOf(point);
    if (corners.empty() || corners.back() != corner) corners.push_back(corner);
  }
  while (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();

  // Every corner that is not collinear with its neighbours must turn the way the first such
  // corner turns, and all turns together must make one round: a star drawn in one stroke
  // turns the same way at every corner but goes round twice.
  size_t count = corners.size();
  int referenceSign = 0;
  double turning = 0.0;
  for (size_t i = 0; i < count; ++i) {
    Corner previous = corners[(i + count - 1) % count];
    Corner corner = corners[i];
    Corner next = corners[(i + 1) % count];
    Wide cross = Orientation(previous, corner, next);
    if (cross == 0) continue;
    int sign = cross > 0 ? 1 : -1;
    if (referenceSign == 0) referenceSign = sign;
    if (sign != referenceSign) return false;
    Wide dot = Wide(corner.x - previous.x) * (next.x - corner.x) +
               Wide(corner.y - previous.y) * (next.y - corner.y);
    turning += std::atan2(static_cast<double>(cross), static_cast<double>(dot));
  }
  // One round is 2 pi, two rounds 4 pi; the corners left out above (on a line, or turning
  // back along it) add nothing here, so halfway between is a safe bound.
  // A polygon whose corners all lie on one line counts as convex.
  return std::fabs(turning) < 3.0 * std::numbers::pi;
}

bool CTerritory::IsInside(const CVector3& v, bool checkHeights) const {
  if (points.empty()) return false;
  if (checkHeights) {
    int z = v.GetZ();
    if (z < minZ || z > maxZ) return false;
  }
  int x = v.GetX();
  int y = v.GetY();
  if (x < minX || x > maxX || y < minY || y > maxY) return false;

  // Inside when no two edges see the point on opposite sides; a point on an edge (orientation
  // 0) is inside whichever way the corners are listed.
  Corner point = CornerOf(v);
  bool leftOfSome = false;
  bool rightOfSome = false;
  size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    Wide side = Orientation(CornerOf(points[i]), CornerOf(points[(i + 1) % count]), point);
    if (side > 0) leftOfSome = true;
    if (side < 0) rightOfSome = true;
  }
  return !(leftOfSome && rightOfSome);
}

CVector3 CTerritory::GetRandomPoint() const {
  if (points.empty()) return CVector3(0, 0, 0);
  CVector3 sum(0, 0, 0);
  double total = 0.0;
  for (const CVector3& point : points) {
    double r = RandomInRange(0.0, 1.0);
    double weight = r * r;
    sum += point * weight;
    total += weight;
  }
  // When every draw was 0 no corner has weight; the first corner is a point of the territory.
  CVector3 result = total > 0.0 ? sum * (1.0 / total) : points.front();
  result.SetZ(maxZ);
  return result;
}

double RandomInRange(double a, double b) {
  // The formula takes draws of 0 to 32767; glibc's rand reaches far higher, so only its low 15
  // bits are taken, which keeps the result between a and b.
  int r = std::rand() & 0x7FFF;
  return a + (r / 32767.0) * (b - a);
}
