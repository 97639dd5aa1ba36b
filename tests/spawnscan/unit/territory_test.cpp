// The territory geometry: polygons as tables of corners, and what each test answers for them.
#include "territory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Corner coordinates as integers; Polygon turns each one into a CVector3 at height 0.
struct Point {
  int x;
  int y;
};

// Adds the corners with AddPoint in the listed order, so the territory's corner order, and with it
// its direction of travel, follows the vector.
CTerritory Polygon(const std::vector<Point>& corners) {
  CTerritory territory;
  for (Point corner : corners) territory.AddPoint(CVector3(corner.x, corner.y, 0));
  return territory;
}

// The same corners in the opposite order, which turns a clockwise outline into a counterclockwise
// one; the parameterized tests use it to check that answers do not depend on direction.
std::vector<Point> Reversed(std::vector<Point> corners) {
  return {corners.rbegin(), corners.rend()};
}

const std::vector<Point> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Products of these coordinates pass 2^31: a 32-bit orientation wraps and changes sign.
const std::vector<Point> kLargeSquare = {
    {-300000, -300000}, {300000, -300000}, {300000, 300000}, {-300000, 300000}};
// Its edges' cross products reach about 350000 * 130000 = 4.55e10, far past 2^31, as the large
// square's do.
const std::vector<Point> kLargeQuadrilateral = {
    {-200000, 100000}, {150000, 120000}, {160000, 250000}, {-180000, 260000}};
// The last two corners and the first lie on one line (the left edge).
const std::vector<Point> kCollinearAtTheSeam = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}};
// The pentagon's corners taken every second one (0, 2, 4, 1, 3), so the outline crosses itself and
// goes round twice.
const std::vector<Point> kPentagram = {{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}};
// The same five corners in order round the outline.
const std::vector<Point> kPentagon = {{0, 100}, {95, 31}, {59, -81}, {-59, -81}, {-95, 31}};

// convex is the answer IsConvex must give for the corners in either order.
struct ConvexCase {
  const char* name;
  std::vector<Point> corners;
  bool convex;
};

// GoogleTest calls this to show a case by its name in failure messages.
void PrintTo(const ConvexCase& c, std::ostream* os) { *os << c.name; }

class Convexity : public testing::TestWithParam<ConvexCase> {};

TEST_P(Convexity, AnswersForTheCornersInEitherOrder) {
  const ConvexCase& c = GetParam();
  EXPECT_EQ(Polygon(c.corners).IsConvex(), c.convex);
  EXPECT_EQ(Polygon(Reversed(c.corners)).IsConvex(), c.convex) << "reversed";
}

// The expected answers set the edge cases. Fewer than three corners is not convex. Three collinear
// or equal corners, a corner on an edge, a repeated corner, a closing corner equal to the first, a
// straight run across the seam between the last and first corners, and all corners on one line
// each stay convex.
INSTANTIATE_TEST_SUITE_P(
    Polygons, Convexity,
    testing::Values(
        ConvexCase{"NoCorner", {}, false}, ConvexCase{"OneCorner", {{1, 1}}, false},
        ConvexCase{"TwoCorners", {{0, 0}, {10, 0}}, false},
        ConvexCase{"ThreeCollinearCorners", {{0, 0}, {5, 0}, {10, 0}}, true},
        ConvexCase{"ThreeRepeatedCorners", {{3, 3}, {3, 3}, {3, 3}}, true},
        ConvexCase{"Square", kSquare, true},
        ConvexCase{"NeighboursSwapped", {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, false},
        ConvexCase{"CornerOnAnEdge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        ConvexCase{"RepeatedCorner", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        ConvexCase{"LastCornerRepeatsTheFirst", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true},
        ConvexCase{"CollinearAtTheSeam", kCollinearAtTheSeam, true},
        ConvexCase{"Dent", {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}}, false},
        // A repeated corner does not hide the turn the polygon makes there.
        ConvexCase{
            "DentAtARepeatedCorner", {{0, 0}, {10, 0}, {5, 5}, {5, 5}, {10, 10}, {0, 10}}, false},
        ConvexCase{"AllCornersOnOneLine", {{0, 0}, {5, 5}, {10, 10}, {2, 2}}, true},
        ConvexCase{"LargeSquare", kLargeSquare, true},
        ConvexCase{"LargeQuadrilateral", kLargeQuadrilateral, true},
        ConvexCase{
            "LargeDent",
            {{-300000, -300000}, {300000, -300000}, {0, 0}, {300000, 300000}, {-300000, 300000}},
            false},
        ConvexCase{"SquareAtTheIntLimits",
                   {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
                   true},
        ConvexCase{"Pentagon", kPentagon, true},
        // Turns the same way at every corner but goes round twice.
        ConvexCase{"PentagramInStarOrder", kPentagram, false}));

// Ten corners, the pentagon listed twice, turn the same way at every corner but wind round twice,
// and IsConvex must answer no.
TEST(Territory, PentagramListedTwiceRoundIsNotConvexEither) {
  std::vector<Point> twice = kPentagon;
  twice.insert(twice.end(), kPentagon.begin(), kPentagon.end());
  EXPECT_FALSE(Polygon(twice).IsConvex());
}

// Coordinate differences here reach INT_MAX - INT_MIN = 2^32 - 1, and their products reach about
// 2^64, so 32-bit arithmetic would wrap; the expected answers are the true geometric ones.
TEST(Territory, OrientationIsExactForLargeCoordinates) {
  CVector3 a(-300000, -300000, 0), b(300000, -300000, 0), c(300000, 300000, 0);
  EXPECT_TRUE(CTerritory::IsLeftTurn(a, b, c));
  EXPECT_FALSE(CTerritory::IsLeftTurn(c, b, a));
  EXPECT_FALSE(CTerritory::IsCollinear(a, b, c));
  CVector3 low(INT_MIN, INT_MIN, 0), middle(0, 0, 0), high(INT_MAX, INT_MAX, 0);
  EXPECT_TRUE(CTerritory::IsCollinear(low, middle, high));
  // Three collinear points do not count as a left turn, so the test is strict.
  EXPECT_FALSE(CTerritory::IsLeftTurn(low, middle, high));
  // Right along the bottom edge, then up: a counterclockwise turn over the widest possible spans.
  EXPECT_TRUE(CTerritory::IsLeftTurn(CVector3(INT_MIN, INT_MIN, 0), CVector3(INT_MAX, INT_MIN, 0),
                                     CVector3(INT_MAX, INT_MAX, 0)));
}

// A new territory's X and Y minimums start above their maximums, so the first corner sets both
// ends of each range and every later corner can only widen them.
TEST(Territory, NewTerritoryHasEmptyRangesThatCornersWiden) {
  CTerritory territory;
  EXPECT_EQ(territory.GetMinZ(), 32768);
  EXPECT_EQ(territory.GetMaxZ(), -32767);
  EXPECT_EQ(territory.GetMinX(), INT_MAX);
  EXPECT_EQ(territory.GetMaxX(), INT_MIN);
  territory.AddPoint(CVector3(5, -7, 0));
  territory.AddPoint(CVector3(-3, 9, 0));
  territory.AddPoint(CVector3(2, 2, 0));
  EXPECT_EQ(territory.GetPointCount(), 3);
  EXPECT_EQ(territory.GetPoint(1).GetX(), -3);
  // The minimum X of -3 comes from the second corner and the maximum of 5 from the first; the
  // third corner, (2, 2), lies inside both ranges.
  EXPECT_EQ(territory.GetMinX(), -3);
  EXPECT_EQ(territory.GetMaxX(), 5);
  EXPECT_EQ(territory.GetMinY(), -7);
  EXPECT_EQ(territory.GetMaxY(), 9);
}

// CVector3 holds doubles and its integer getters cut toward zero: -2.9 reads as -2 and 2.9 as 2,
// while 1e300, which is past the int range, reads as INT_MAX.
TEST(Territory, CoordinatesReadBackTruncatedTowardZero) {
  CVector3 v(-2.9, 2.9, 1e300);
  EXPECT_EQ(v.GetX(), -2);
  EXPECT_EQ(v.GetY(), 2);
  EXPECT_EQ(v.GetZ(), INT_MAX);  // beyond the int range: the nearest limit
  v.SetZ(-4);
  EXPECT_EQ(v.GetZ(), -4);
  // (1, 2, 3) + (3, 1, 0) = (4, 3, 3), read here from the double fields directly.
  CVector3 sum = CVector3(1, 2, 3) + CVector3(1.5, 0.5, 0.0) * 2.0;
  EXPECT_EQ(sum.x, 4.0);
  EXPECT_EQ(sum.y, 3.0);
  sum.Clear();
  EXPECT_EQ(sum.z, 0.0);
}

// inside is the answer IsInside must give when the height is ignored.
struct InsideCase {
  const char* name;
  std::vector<Point> corners;
  Point point;
  bool inside;
};

void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }

class Inside : public testing::TestWithParam<InsideCase> {};

TEST_P(Inside, AnswersForTheCornersInEitherOrder) {
  const InsideCase& c = GetParam();
  CVector3 point(c.point.x, c.point.y, 0);
  EXPECT_EQ(Polygon(c.corners).IsInside(point, false), c.inside);
  EXPECT_EQ(Polygon(Reversed(c.corners)).IsInside(point, false), c.inside) << "reversed";
}

const std::vector<Point> kTriangle = {{0, 0}, {10, 0}, {0, 10}};

// Corners and edges count as inside. In OnTheLineOfAnEdgeButOutside, (10, 20) lies on the line x =
// 10 that carries the edge from (10, 0) to (10, 10), and inside the bounding box, yet it is past
// the corner (5, 20).
INSTANTIATE_TEST_SUITE_P(
    Points, Inside,
    testing::Values(InsideCase{"NoCorners", {}, {0, 0}, false},
                    InsideCase{"Centre", kSquare, {5, 5}, true},
                    InsideCase{"Corner", kSquare, {10, 10}, true},
                    InsideCase{"FirstCorner", kSquare, {0, 0}, true},
                    InsideCase{"OnAnEdge", kSquare, {5, 0}, true},
                    InsideCase{"BeyondTheBounds", kSquare, {11, 5}, false},
                    InsideCase{"OnTheSlopedEdge", kTriangle, {5, 5}, true},
                    InsideCase{"WithinTheBoundsButOutside", kTriangle, {8, 8}, false},
                    InsideCase{"OnTheLineOfAnEdgeButOutside",
                               {{0, 0}, {10, 0}, {10, 10}, {5, 20}, {0, 10}},
                               {10, 20},
                               false},
                    InsideCase{"LargeSquareCentre", kLargeSquare, {1, -1}, true},
                    InsideCase{"LargeSquareCorner", kLargeSquare, {300000, -300000}, true}));

// A new territory's height range is empty (32768 above -32767), so every point fails the height
// check. With -50..100 set, both ends count, and 101 and -51 fall outside.
TEST(Territory, InsideChecksTheHeightRangeWhenAsked) {
  CTerritory territory = Polygon(kSquare);
  CVector3 point(5, 5, 100);
  EXPECT_FALSE(territory.IsInside(point, true)) << "a new territory's height range is empty";
  EXPECT_TRUE(territory.IsInside(point, false));
  territory.SetMinZ(-50);
  territory.SetMaxZ(100);
  EXPECT_TRUE(territory.IsInside(point, true));
  point.SetZ(101);
  EXPECT_FALSE(territory.IsInside(point, true));
  point.SetZ(-51);
  EXPECT_FALSE(territory.IsInside(point, true));
}

// GetRandomPoint puts the point at the maximum height and draws from the C random state, so
// seeding std::srand with the same value gives the same x and y.
TEST(Territory, RandomPointIsInsideAtTheTopHeightAndFollowsTheSeed) {
  CTerritory territory = Polygon({{100, 100}, {400, 150}, {350, 500}, {120, 420}});
  territory.SetMinZ(-10);
  territory.SetMaxZ(77);
  for (unsigned seed = 1; seed <= 50; ++seed) {
    std::srand(seed);
    CVector3 point = territory.GetRandomPoint();
    EXPECT_EQ(point.GetZ(), 77);
    EXPECT_TRUE(territory.IsInside(point, true)) << "seed " << seed;
    std::srand(seed);
    CVector3 again = territory.GetRandomPoint();
    EXPECT_EQ(again.x, point.x);
    EXPECT_EQ(again.y, point.y);
  }
}

// With no corners the result is all zeros, the height included.
TEST(Territory, RandomPointOfNoCornersIsTheOrigin) {
  CVector3 point = CTerritory().GetRandomPoint();
  EXPECT_EQ(point.x, 0.0);
  EXPECT_EQ(point.y, 0.0);
  EXPECT_EQ(point.z, 0.0);
}

TEST(Territory, RandomPointWithEveryWeightZeroIsTheFirstCorner) {
  // A seed whose first draw is 0 gives the only corner no weight.
  unsigned seed = 1;
  // Tries seeds from 1 upward until the first RandomInRange(0, 1) returns exactly 0, and gives up
  // at ten million.
  for (;; ++seed) {
    std::srand(seed);
    if (RandomInRange(0.0, 1.0) == 0.0) break;
    ASSERT_LT(seed, 10000000u);
  }
  // One corner, whose weight is that zero draw, so the point falls back to the corner itself at
  // the maximum height of 12.
  CTerritory territory = Polygon({{-40, 25}});
  territory.SetMaxZ(12);
  // Reseeding makes GetRandomPoint's first draw the zero found above.
  std::srand(seed);
  CVector3 point = territory.GetRandomPoint();
  EXPECT_EQ(point.GetX(), -40);
  EXPECT_EQ(point.GetY(), 25);
  EXPECT_EQ(point.GetZ(), 12);
}

// Both ends are allowed: the check is -2 <= value <= 6 over a thousand draws.
TEST(Territory, RandomInRangeStaysBetweenItsEnds) {
  std::srand(3);
  for (int i = 0; i < 1000; ++i) {
    double value = RandomInRange(-2.0, 6.0);
    EXPECT_GE(value, -2.0);
    EXPECT_LE(value, 6.0);
  }
}

TEST(Territory, HundredThousandCorners) {
  // A bowl: each edge one step right and one step steeper than the one before, closed by a
  // nearly flat lid. Checked in linear time.
  CTerritory territory;
  const int count = 100000;
  int y = 0;
  for (int x = 0; x < count; ++x) {
    territory.AddPoint(CVector3(x, y, 0));
    // y at x is the sum of k - 50000 for every k below x. It is lowest near x = 50000, at
    // -1,250,025,000, which still fits in an int, and the last corner is (99999, -99999).
    y += x - count / 2;
  }
  EXPECT_TRUE(territory.IsConvex());
  // (50000, -100000000) lies above the bottom, near -1.25e9, and below the lid that runs from
  // (99999, -99999) back to (0, 0).
  EXPECT_TRUE(territory.IsInside(CVector3(count / 2, -100000000, 0), false));
  // (1, 0) lies above the lid, which at x = 1 is about y = -1, so it is outside; the bowl's corner
  // there is (1, -50000).
  EXPECT_FALSE(territory.IsInside(CVector3(1, 0, 0), false));
}

}  // namespace
