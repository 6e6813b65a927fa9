/*
 * Checks sign-and-magnitude 16.16 fixed-point maths from its lookup tables up to the projected
 * screen point. The quarter-turn sine and tangent tables are compared with listed entries and with
 * the C library, then sin16, cos16 and tan16 with the tables, so a bad entry can be told from a
 * bad quadrant rule. The camera tests set the aircraft's attitude, call build_view_matrix, and go
 * on to to_view_space and project_point; they rebuild after each change of attitude because the
 * matrix is stored in the game state. The last group places the eye and checks the scaling and
 * range limits of relative positions.
 */
#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tests/fixture.h"
#include "vex/game.h"
#include "vex/render/fixmath.h"

namespace vex {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Decodes sign and magnitude separately: 0x18000 gives 1.5, and the same bits with kFixSign give
// -1.5. A plain cast to a signed integer would read the negative value wrongly, since this is not
// two's complement.
double value(Fix32 f) { return (fix_negative(f) ? -1.0 : 1.0) * fix_mag(f) / 65536.0; }

// ---- Tables ---------------------------------------------------------------------------------

TEST(TrigTables, SineHitsTheReferenceRows) {
  struct Row {
    int i;
    uint16_t v;
  };
  for (Row r : {Row{0, 0}, Row{1, 6}, Row{100, 628}, Row{1000, 6276}, Row{4096, 25089},
                Row{8192, 46355}, Row{12000, 59844}, Row{16000, 65493}}) {
    EXPECT_EQ(sine_table[r.i], r.v) << "entry " << r.i;
  }
  // The top of the table is flat: from entry 16320 the exact sine is within about 1.3 units of
  // 65536, and the entries hold 65535, the largest 16-bit value.
  for (int i = 16320; i < kTrigEntries; ++i) EXPECT_EQ(sine_table[i], 65535) << "entry " << i;
  EXPECT_LT(sine_table[16319], 65535);
}

TEST(TrigTables, SineRisesMonotonicallyAndStaysNearTheExactValue) {
  for (int i = 1; i < kTrigEntries; ++i) {
    ASSERT_GE(sine_table[i], sine_table[i - 1]) << "entry " << i;
    // Index i stands for i/65536 of a full turn, so the angle is i * pi / 32768. Entry 8192 is 45
    // degrees: the exact value is about 46341 and the table holds 46355, which is 14 off and
    // inside the bound of 30.
    const double exact = 65536.0 * std::sin(i * kPi / 32768.0);
    ASSERT_LT(std::fabs(sine_table[i] - exact), 30.0) << "entry " << i;
  }
}

TEST(TrigTables, TangentHitsTheReferenceRows) {
  struct Row {
    int i;
    uint32_t v;
  };
  for (Row r : {Row{0, 0}, Row{1, 6}, Row{100, 628}, Row{1000, 6305}, Row{4096, 27158},
                Row{8192, 65577}, Row{12000, 146813}, Row{16000, 1809690}, Row{16381, 108004954},
                Row{16382, 0xFFFFFFFFu}, Row{16383, 0xFFFFFFFFu}}) {
    EXPECT_EQ(tangent_table[r.i], r.v) << "entry " << r.i;
  }
}

TEST(TrigTables, TangentRisesMonotonicallyAndStaysWithinTwoPercentWhereUsed) {
  for (int i = 1; i < kTrigEntries; ++i)
    ASSERT_GE(tangent_table[i], tangent_table[i - 1]) << "entry " << i;
  // The check against std::tan stops at 16000 because the tangent runs away towards the pole and
  // the last two entries are saturated. The extra 1.0 in the bound is for the small entries, where
  // dropping the fraction alone exceeds two percent: entry 1 is 6 against 6.28.
  for (int i = 1; i < 16000; ++i) {
    const double exact = 65536.0 * std::tan(i * kPi / 32768.0);
    ASSERT_LT(std::fabs(tangent_table[i] - exact), 0.02 * exact + 1.0) << "entry " << i;
  }
}

// ---- Trigonometry -------------------------------------------------------------------------

TEST(Trig, QuadrantBoundariesAreExact) {
  // An exact 1.0 is 0x10000, one more than the largest sine entry, so a plain table lookup cannot
  // produce it and the peaks need their own handling.
  EXPECT_EQ(sin16(0x4000), kFixOne);
  EXPECT_EQ(sin16(0xC000), kFixOne | kFixSign);
  // Zeros are compared by magnitude because zero has two encodings, with and without the sign bit,
  // and either is accepted here.
  EXPECT_EQ(fix_mag(sin16(0x8000)), 0u);
  EXPECT_EQ(fix_mag(sin16(0)), 0u);
  EXPECT_EQ(cos16(0), kFixOne);
  EXPECT_EQ(cos16(0x8000), kFixOne | kFixSign);
  EXPECT_EQ(fix_mag(cos16(0x4000)), 0u);
}

TEST(Trig, QuadrantsMirrorTheTable) {
  // The second quadrant runs the table backwards: 0x4001 is one step past the peak and must equal
  // 0x3FFF, one step before it.
  EXPECT_EQ(sin16(0x4001), sin16(0x3FFF));
  EXPECT_EQ(sin16(0x7FFF), sin16(1));
  EXPECT_EQ(sin16(1), sine_table[1]);
  EXPECT_EQ(sin16(0x8001), sine_table[1] | kFixSign);
  EXPECT_EQ(sin16(0xFFFF), sine_table[1] | kFixSign);
  // Half a turn off gives 0x4001, which mirrors to 0x8000 - 0x4001 = 0x3FFF, entry 16383; the
  // lower half of the turn then adds the sign.
  EXPECT_EQ(sin16(0xC001), sine_table[16383] | kFixSign);
  EXPECT_EQ(cos16(0x2000), sin16(0x6000));
  // Every angle agrees with the true sine to the table's accuracy.
  for (uint32_t a = 0; a < 0x10000; a += 97) {
    EXPECT_NEAR(value(sin16(static_cast<Angle16>(a))), std::sin(a * kPi / 32768.0), 5e-4) << a;
  }
}

TEST(Trig, TangentHasPeriodHalfATurn) {
  EXPECT_EQ(tan16(0x2000), tangent_table[8192]);
  EXPECT_EQ(tan16(0x6000), tangent_table[8192] | kFixSign);
  EXPECT_EQ(tan16(0xA000), tan16(0x2000));
  EXPECT_EQ(tan16(0xE000), tan16(0x6000));
  // Past the quarter turn the index is mirrored and the result is negative: 0x8000 - 0x4180 =
  // 0x3E80 = 16000, the same as 16384 - 0x180.
  EXPECT_EQ(tan16(0x4180), tangent_table[16384 - 0x180] | kFixSign);
  EXPECT_NEAR(value(tan16(0x1000)), std::tan(kPi / 8), 1e-3);
}

TEST(Trig, ThePoleReadsTheSaturatedEntryNotPastTheTable) {
  // Mirroring 0x4000 gives index 16384, one past the last entry, so the pole has to be held inside
  // the table. The expected value has the full magnitude and the sign bit set, the same bits as
  // the saturated entry 0xFFFFFFFF.
  EXPECT_EQ(tan16(0x4000), kFixMagnitude | kFixSign);
  EXPECT_EQ(tan16(0xC000), kFixMagnitude | kFixSign);
}

// ---- Arithmetic -------------------------------------------------------------------------

TEST(FixMul, SignsAndTruncation) {
  const Fix32 hundred = 100u << 16, minus_half = 0x8000u | kFixSign;
  EXPECT_EQ(fix_mul(hundred, minus_half), (50u << 16) | kFixSign);
  EXPECT_EQ(fix_mul(minus_half, minus_half), 0x4000u);
  // 0.00002 * 0.5 = 0.00001 truncates to 0 fraction units; 3/65536 * 0.5 -> 1/65536.
  EXPECT_EQ(fix_mag(fix_mul(1u, 0x8000u)), 0u);
  // 3 * 0x8000 = 0x18000, and dropping 16 bits leaves 1. With the sign held apart, -1.5 units
  // becomes -1 in the next check, where an arithmetic shift of a two's complement product would
  // give -2.
  EXPECT_EQ(fix_mul(3u, 0x8000u), 1u);
  EXPECT_EQ(fix_mul(3u | kFixSign, 0x8000u), 1u | kFixSign);  // toward zero, not down
  EXPECT_EQ(fix_mul(0x1FFFFu, 0x1FFFFu), 0x3FFFCu);           // 1.99998^2 = 3.99994, truncated
}

TEST(FixMul, KeepsBits16To47OfTheProduct) {
  const uint32_t cases[][2] = {{0x12345678u, 0x00009ABCu},
                               {0x00017FFFu, 0x7FFF0001u},
                               {0x7FFFFFFFu, 0x7FFFFFFFu},
                               {0x0000FFFFu, 0x0000FFFFu},
                               {0x40000000u, 0x00040000u}};
  for (const auto& c : cases) {
    // The reference is the full 64-bit product. Overflow drops high bits and does not saturate:
    // 0x40000000 * 0x00040000 is 2^48, which shifts down to 2^32 and leaves a magnitude of 0. The
    // mask keeps the sign bit out of the comparison.
    const uint64_t full = static_cast<uint64_t>(c[0]) * c[1];
    EXPECT_EQ(fix_mul(c[0], c[1]) & kFixMagnitude,
              static_cast<uint32_t>(full >> 16) & kFixMagnitude)
        << std::hex << c[0] << " * " << c[1];
  }
}

TEST(FixAdd, MixedSigns) {
  struct Case {
    Fix32 a, b, sum, diff;
  };
  // Sums and differences are compared bit for bit, so the sign of a zero counts: -0.5 + 0.5 must
  // give plain 0, without kFixSign. A negative zero as input must act as zero, giving 7 for the
  // sum with 7 and -7 for the difference.
  const Case cases[] = {
      {fix_int(5), fix_int(3), fix_int(8), fix_int(2)},
      {fix_int(3), fix_int(5), fix_int(8), fix_int(-2)},
      {fix_int(-5), fix_int(3), fix_int(-2), fix_int(-8)},
      {fix_int(-5), fix_int(-3), fix_int(-8), fix_int(-2)},
      {0x8000u | kFixSign, 0x8000u, 0u, 0x10000u | kFixSign},
      {kFixSign, 7u, 7u, 7u | kFixSign},  // negative zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fix_add(c.a, c.b), c.sum) << std::hex << c.a << " + " << c.b;
    EXPECT_EQ(fix_sub(c.a, c.b), c.diff) << std::hex << c.a << " - " << c.b;
  }
}

// ---- Camera and projection ------------------------------------------------------------------

struct Camera : ::testing::Test {
  test::TestGame t;
  OwnAircraft& a() { return t.s().aircraft; }
  // Takes offsets from the eye in whole units. The result of to_view_space, true for a point
  // behind the viewer, is dropped here, so tests that need it call the function directly.
  ViewPoint view(int north, int east, int up) {
    RelativePosition rel{fix_int(north), fix_int(east), fix_int(up)};
    ViewPoint p{};
    to_view_space(t.g(), rel, &p);
    return p;
  }
  static int coord(const ViewCoord& c) { return c.sign ? -static_cast<int>(c.mag) : c.mag; }
};

TEST_F(Camera, LevelNorthIsTheIdentity) {
  build_view_matrix(t.g());
  const Fix32* m = t.s().view_matrix.m;
  const Fix32 expect[9] = {kFixOne, 0, 0, 0, kFixOne, 0, 0, 0, kFixOne};
  // fix_mag lets a zero entry carry either sign. The signs of the ones are covered by the point
  // below, whose three coordinates must come back with their signs unchanged.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(fix_mag(m[i]), expect[i]) << "m" << i;
  const ViewPoint p = view(1000, 200, -50);
  EXPECT_EQ(coord(p.forward), 1000);
  EXPECT_EQ(coord(p.lateral), 200);
  EXPECT_EQ(coord(p.vertical), -50);
}

TEST_F(Camera, HeadingEastProjectsOntoTheBoresightAndOffIt) {
  a().heading = 0x4000;
  build_view_matrix(t.g());
  ViewPoint p = view(0, 1000, 0);
  EXPECT_EQ(coord(p.forward), 1000);
  EXPECT_EQ(coord(p.lateral), 0);
  // The starting value 99 differs from the expected 0, so a projection that reports success
  // without writing its outputs is caught.
  int16_t sx = 99, sy = 99;
  ASSERT_TRUE(project_point(p, &sx, &sy));
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);

  p = view(100, 1000, -200);
  EXPECT_EQ(coord(p.forward), 1000);
  // Facing east, north lies to the left, and left is negative.
  EXPECT_EQ(coord(p.lateral), -100);
  EXPECT_EQ(coord(p.vertical), -200);
  ASSERT_TRUE(project_point(p, &sx, &sy));  // divisor 1000 >> 7 = 7
  // Quotients are truncated towards zero: 100 / 7 gives 14 and 200 / 7 gives 28. The vertical sign
  // flips because screen y grows downwards, so a point below the eye has a positive sy.
  EXPECT_EQ(sx, -14);
  EXPECT_EQ(sy, 28);
}

TEST_F(Camera, PitchAndRollTurnTheViewTheRightWay) {
  // Nose down (positive pitch) 45 degrees: a point straight ahead on the horizon rises on screen.
  a().pitch = 128;
  build_view_matrix(t.g());
  ViewPoint p = view(1000, 0, 0);
  EXPECT_GT(coord(p.vertical), 0);
  EXPECT_FALSE(to_view_space(t.g(), {fix_int(1000), 0, 0}, &p));
  // Nose up: the same point sinks.
  a().pitch = -128;
  build_view_matrix(t.g());
  EXPECT_LT(coord(view(1000, 0, 0).vertical), 0);
  // Left wing down 90 degrees: a point to the right appears below (world turns clockwise).
  a().pitch = 0;
  // Roll counts 65536 steps to the turn, so 0x4000 is 90 degrees, while pitch above reaches 45
  // degrees at 128, which makes 1024 steps to the turn.
  a().roll = 0x4000;
  build_view_matrix(t.g());
  p = view(1000, 300, 0);
  EXPECT_EQ(coord(p.lateral), 0);
  EXPECT_EQ(coord(p.vertical), -300);
}

// With pitch, roll and heading together the camera is the roll turn after the pitch turn after
// the heading turn, each as the game builds it alone.
TEST_F(Camera, PitchRollAndHeadingComposeInThatOrder) {
  using Matrix = std::array<std::array<double, 3>, 3>;
  // Sets the whole attitude and returns the matrix as a copy in doubles. The copy matters because
  // each call overwrites the one matrix in the game state. Entries are stored row by row: index 5
  // is row 1, column 2.
  auto built = [&](int16_t pitch, int16_t roll, uint16_t heading) {
    a().pitch = pitch;
    a().roll = roll;
    a().heading = heading;
    build_view_matrix(t.g());
    Matrix m{};
    for (int i = 0; i < 9; ++i) {
      const Fix32 v = t.s().view_matrix.m[i];
      m[i / 3][i % 3] = (fix_negative(v) ? -1.0 : 1.0) * fix_mag(v) / 65536.0;
    }
    return m;
  };
  auto times = [](const Matrix& x, const Matrix& y) {
    Matrix r{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) r[i][j] += x[i][k] * y[k][j];
    return r;
  };
  struct Case {
    int16_t pitch, roll;
    uint16_t heading;
  };
  // 0xA000 does not fit a positive int16_t; the cast makes it -24576, a roll of -135 degrees.
  for (const Case c : {Case{100, 0x2A00, 0x6300}, Case{-180, static_cast<int16_t>(0xA000), 0xD123},
                       Case{40, 0x5000, 0x1000}}) {
    // The matrices act on column vectors, so the rightmost factor is applied first: heading, then
    // pitch, then roll. The tolerance of four fraction units leaves room for the truncation in the
    // fixed-point products.
    const Matrix expect =
        times(built(0, c.roll, 0), times(built(c.pitch, 0, 0), built(0, 0, c.heading)));
    const Matrix m = built(c.pitch, c.roll, c.heading);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(m[i][j], expect[i][j], 4.0 / 65536) << "m" << 3 * i + j << " pitch " << c.pitch;
  }
}

TEST_F(Camera, ThePointBehindIsFlaggedAndNotProjected) {
  a().heading = 0x8000;  // looking south
  build_view_matrix(t.g());
  ViewPoint p{};
  EXPECT_TRUE(to_view_space(t.g(), {fix_int(1000), 0, 0}, &p));
  EXPECT_EQ(p.forward.sign, kViewNegative);
  // Left unset on purpose of the check: the projection must refuse the point, and the values are
  // not read afterwards.
  int16_t sx, sy;
  EXPECT_FALSE(project_point(p, &sx, &sy));
}

TEST(Project, NearPointsFail) {
  int16_t sx, sy;
  // The divisor is forward >> 7, so 127 would give 0 and must be refused, while 128 gives 1, the
  // smallest usable divisor.
  EXPECT_FALSE(project_point({{100, 0}, {0, 0}, {0, 0}}, &sx, &sy));
  EXPECT_FALSE(project_point({{127, 0}, {0, 0}, {0, 0}}, &sx, &sy));
  EXPECT_TRUE(project_point({{128, 0}, {5, kViewNegative}, {7, 0}}, &sx, &sy));
  EXPECT_EQ(sx, -5);
  EXPECT_EQ(sy, -7);
}

TEST(Project, PointsJustPastTheNearPlaneFarOffTheAxisAreBounded) {
  struct Case {
    uint16_t forward, lateral, lateral_sign, vertical, vertical_sign;
    int16_t sx, sy;
  };
  // When either quotient exceeds 16383, both are scaled so that the larger becomes 16383. With
  // forward 150 the divisor is 1, so 56000 becomes 16383 and 40000 becomes 11702. Quotients within
  // the limit stay exact: 32767 / 2 truncates to 16383 and needs no scaling.
  const Case cases[] = {
      {150, 56000, 0, 40000, kViewNegative, 16383, 11702},  // 40000 * 16383 / 56000
      {255, 56000, kViewNegative, 40000, 0, -16383, -11702},
      {200, 16383, 0, 16384, 0, 16382, -16383},
      {200, 0, 0, 50000, kViewNegative, 0, 16383},
      {256, 40000, 0, 300, 0, 16383, -122},  // d = 2: 20000 and 150, pulled in together
      {256, 20000, 0, 300, 0, 10000, -150},  // d = 2: in range, exact
      {256, 32767, 0, 32767, 0, 16383, -16383},
  };
  for (const Case& c : cases) {
    int16_t sx = 0, sy = 0;
    ASSERT_TRUE(project_point(
        {{c.forward, 0}, {c.lateral, c.lateral_sign}, {c.vertical, c.vertical_sign}}, &sx, &sy));
    EXPECT_EQ(sx, c.sx) << c.forward << " " << c.lateral;
    EXPECT_EQ(sy, c.sy) << c.forward << " " << c.vertical;
    // The clipping stages take differences of two such offsets in 16-bit signed arithmetic.
    EXPECT_LE(std::abs(sx), 16383);
    // Two offsets at opposite limits differ by 2 * 16383 = 32766, which still fits a signed 16-bit
    // value.
    EXPECT_LE(std::abs(sy), 16383);
    // The point stays on its line from the centre (to within the rounding of the pull-in).
    const double want = static_cast<double>(c.vertical) / c.lateral;
    // Skips the row with lateral 0, for which the ratio is not finite, and small offsets, where
    // truncation would distort the ratio.
    if (c.lateral > 1000 && std::abs(sx) > 100) {
      EXPECT_NEAR(std::abs(sy) / double(std::abs(sx)), want, 0.01);
    }
  }
}

// ---- Relative positions -----------------------------------------------------------------

struct Relative : ::testing::Test {
  test::TestGame t;
  // x runs east and z runs north, both 32 bits wide, while the altitude has 16 bits.
  void eye(uint32_t x, uint32_t z, uint16_t alt) {
    t.s().aircraft.pos_x = x;
    t.s().aircraft.pos_z = z;
    t.s().aircraft.altitude = alt;
  }
};

TEST_F(Relative, ObjectScalingAndTheFarFlag) {
  struct Case {
    int32_t dz, dx;
    int dy;
    uint16_t eye_alt;
    bool ok, far;
    Fix32 north, east, up;
  };
  // Height is treated differently above and below the eye. A far object keeps its height above the
  // eye (9 stays 9) but has a depth below it divided by 4 and truncated (-9 becomes -2). A near
  // object gets four times that: 10 becomes 40, and -10 becomes -2 * 4 = -8.
  const Case cases[] = {
      // near: horizontal whole units, up x4 above the eye, two low bits cleared below it
      {1000, -2000, 10, 1000, true, false, fix_int(1000), fix_int(-2000), fix_int(40)},
      {1000, 2000, -10, 1000, true, false, fix_int(1000), fix_int(2000), fix_int(-8)},
      // 40000 north: quarter units, far
      {40000, 100, 0, 1000, true, true, fix_int(10000), fix_int(25), fix_int(0)},
      // far by the east difference: the stored north is divided by 4 as well, sign kept
      {-1001, 0x9000, 9, 1000, true, true, fix_int(-250), fix_int(0x2400), fix_int(9)},
      {0, 40000, -9, 1000, true, true, fix_int(0), fix_int(10000), fix_int(-2)},
      // out of range
      {0x7FFF * 4, 0, 0, 1000, false, false, 0, 0, 0},
      {0x7FFE * 4, 0, 0, 1000, true, true, fix_int(0x7FFE), 0, 0},
      {0, -0x7FFF * 4, 0, 1000, false, false, 0, 0, 0},
      // 8000 <= altitude < 10000 always counts as far
      {100, 100, 0, 8000, true, true, fix_int(100), fix_int(100), fix_int(0)},
      {100, 100, 0, 9999, true, true, fix_int(100), fix_int(100), fix_int(0)},
      {100, 100, 0, 10000, true, false, fix_int(100), fix_int(100), fix_int(0)},
      {100, 100, 0, 7999, true, false, fix_int(100), fix_int(100), fix_int(0)},
  };
  for (const Case& c : cases) {
    eye(0x30000000u, 0x50000000u, c.eye_alt);
    RelativePosition rel{};
    bool far = false;
    // Casting a negative difference to unsigned and adding it wraps modulo 2^32, which amounts to
    // a subtraction: dx = -2000 gives 0x30000000 - 2000.
    const bool ok = relative_position_object(t.g(), 0x30000000u + static_cast<uint32_t>(c.dx),
                                             0x50000000u + static_cast<uint32_t>(c.dz),
                                             static_cast<uint16_t>(c.eye_alt + c.dy), &rel, &far);
    ASSERT_EQ(ok, c.ok) << c.dz << "," << c.dx;
    if (!ok) continue;
    // The altitude band only raises the flag. With the eye at 8000 and differences of 100, far is
    // true, yet north and east stay 100 and are not divided to 25.
    EXPECT_EQ(far, c.far) << c.dz << "," << c.dx;
    EXPECT_EQ(rel.d_north, c.north) << c.dz << "," << c.dx;
    EXPECT_EQ(rel.d_east, c.east) << c.dz << "," << c.dx;
    EXPECT_EQ(rel.d_up, c.up) << c.dz << "," << c.dx;
  }
}

TEST_F(Relative, ObjectDifferencesWrapAroundTheWorld) {
  eye(0xFFFFFF00u, 10, 64);
  RelativePosition rel{};
  bool far = true;
  // 0x100 - 0xFFFFFF00 is 0x200 modulo 2^32, so an object across the edge of the world counts as a
  // near one to the east.
  ASSERT_TRUE(relative_position_object(t.g(), 0x100u, 0, 64, &rel, &far));
  EXPECT_EQ(rel.d_east, fix_int(0x200));
  EXPECT_EQ(rel.d_north, fix_int(-10));
  EXPECT_FALSE(far);
}

TEST_F(Relative, TerrainUsesQuarterHorizontalUnits) {
  eye(0x100003u, 0x200000u, 500);
  RelativePosition rel{};
  // Each coordinate is shifted before the difference: (0x100000 >> 2) - (0x100003 >> 2) = 0.
  ASSERT_TRUE(relative_position_terrain(t.g(), 0x100000u, 0x200000u + 4000, 300, &rel));
  EXPECT_EQ(rel.d_east, fix_int(0));
  EXPECT_EQ(rel.d_north, fix_int(1000));
  // Height is the plain difference 300 - 500, with no scaling, although the horizontal 4000 became
  // 1000.
  EXPECT_EQ(rel.d_up, fix_int(-200));
  // The limit applies after the division by 4: a difference of 0x7FFE quarter units is accepted
  // and 0x7FFF is refused, in either direction.
  ASSERT_TRUE(relative_position_terrain(t.g(), 0x100000u - 4 * 0x7FFE, 0x200000u, 500, &rel));
  EXPECT_EQ(rel.d_east, fix_int(-0x7FFE));
  EXPECT_FALSE(relative_position_terrain(t.g(), 0x100000u + 4 * 0x7FFF, 0x200000u, 500, &rel));
  EXPECT_FALSE(relative_position_terrain(t.g(), 0x100000u, 0x200000u - 4 * 0x7FFF, 500, &rel));
}

}  // namespace
}  // namespace vex
