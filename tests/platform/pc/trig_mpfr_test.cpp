// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// pc::sin and pc::cos against MPFR's correctly rounded values, on the angles
// the programs compute, on every binade, near multiples of pi/2 and on inputs
// whose value lies very near a halfway point between two doubles; and each of
// the two paths alone: the fast one within its bound, the accurate one exact.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/pc/arith.h"
#include "platform/pc/trig_parts.h"
#include "platform/pc/trig_tables.h"

namespace pc::trig {
namespace {

double FromBits(uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint64_t BitsOf(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// An MPFR number of the given precision, freed at the end of its scope.
class Big {
 public:
  explicit Big(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Big() { mpfr_clear(value_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The function at high precision, into result.
void Exact(double radians, Function function, mpfr_ptr result) {
  Big angle(53);
  mpfr_set_d(angle.get(), radians, MPFR_RNDN);
  if (function == Function::kSine) {
    mpfr_sin(result, angle.get(), MPFR_RNDN);
  } else {
    mpfr_cos(result, angle.get(), MPFR_RNDN);
  }
}

// MPFR's correctly rounded double.
double Reference(double radians, Function function) {
  Big result(53);
  Exact(radians, function, result.get());
  return mpfr_get_d(result.get(), MPFR_RNDN);
}

const char* Name(Function function) { return function == Function::kSine ? "sin" : "cos"; }

double Ours(double radians, Function function) {
  return function == Function::kSine ? pc::sin(radians) : pc::cos(radians);
}

// Compares both functions on every angle; names the first few that differ.
void ExpectCorrectlyRounded(const std::vector<double>& angles) {
  int wrong = 0;
  for (const double angle : angles) {
    for (const Function function : {Function::kSine, Function::kCosine}) {
      const double expected = Reference(angle, function);
      const double got = Ours(angle, function);
      if (BitsOf(got) == BitsOf(expected)) continue;
      if (++wrong <= 10) {
        ADD_FAILURE() << Name(function) << "(" << std::hexfloat << angle << ") = " << got
                      << ", MPFR gives " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << angles.size() << " angles";
}

// x * pi / divisor rounded to a double, worked out by MPFR.
double PiTimes(double x, double divisor) {
  Big value(400);
  mpfr_const_pi(value.get(), MPFR_RNDN);
  mpfr_mul_d(value.get(), value.get(), x, MPFR_RNDN);
  mpfr_div_d(value.get(), value.get(), divisor, MPFR_RNDN);
  return mpfr_get_d(value.get(), MPFR_RNDN);
}

// Degrees turned into radians as the programs do: 3.14 for pi, in the PC's
// extended precision, stored as a double.
double ProgramRadians(double degrees) { return ext(degrees) * 3.14 / 180.0; }

constexpr int kTurns = 300;

TEST(TrigAgainstMpfr, WholeDegreesAsTheProgramsTurnThem) {
  std::vector<double> angles;
  for (int degrees = -360 * kTurns; degrees <= 360 * kTurns; ++degrees) {
    angles.push_back(ProgramRadians(degrees));
  }
  // Multiples of 15 degrees over many more turns.
  for (int step = -24 * 20 * kTurns; step <= 24 * 20 * kTurns; ++step) {
    angles.push_back(ProgramRadians(15.0 * step));
  }
  ExpectCorrectlyRounded(angles);
}

TEST(TrigAgainstMpfr, WholeDegreesInTrueRadians) {
  std::vector<double> angles;
  for (int degrees = -360 * kTurns; degrees <= 360 * kTurns; ++degrees) {
    angles.push_back(PiTimes(degrees, 180));
  }
  for (int step = -24 * 20 * kTurns; step <= 24 * 20 * kTurns; step += 7) {
    angles.push_back(PiTimes(15.0 * step, 180));
  }
  ExpectCorrectlyRounded(angles);
}

// The phasor animation's angles: omegapixel * t + the phase, t advancing by its
// step each frame, in extended precision, for every whole degree of phase.
TEST(TrigAgainstMpfr, TheAnimationsAngles) {
  struct Animation {
    double omegapixel;
    double divisore;
  };
  const Animation animations[] = {
      {ext(0.5) * 1.15, 100000.0},  // sinusoid
      {3.0, 1000000.0},             // sinus
  };
  std::vector<double> angles;
  for (const Animation& animation : animations) {
    for (int degrees = -360; degrees <= 360; ++degrees) {
      const double phase = ProgramRadians(degrees);
      double t = 0.0;
      for (int frame = 0; frame < 400; ++frame) {
        angles.push_back(ext(animation.omegapixel) * t + phase);
        t = ext(10000.0) / animation.divisore + t;
      }
    }
  }
  ExpectCorrectlyRounded(angles);
}

// Random significands in every binade, from the subnormals up to 2^53, both signs.
std::vector<double> RandomAngles(int lowest_exponent, int highest_exponent, int per_binade) {
  std::mt19937_64 random(static_cast<uint64_t>(lowest_exponent) * 7919 + 1);
  std::vector<double> angles;
  for (int biased = lowest_exponent + 1023; biased <= highest_exponent + 1023; ++biased) {
    for (int i = 0; i < per_binade; ++i) {
      const uint64_t bits = (static_cast<uint64_t>(biased) << 52) | (random() >> 12);
      angles.push_back(i % 2 ? FromBits(bits) : -FromBits(bits));
    }
  }
  return angles;
}

TEST(TrigAgainstMpfr, RandomTinyAndSubnormalAngles) {
  std::vector<double> angles = RandomAngles(-1023, -20, 400);  // -1023: the subnormals
  ExpectCorrectlyRounded(angles);
}

TEST(TrigAgainstMpfr, RandomAnglesBelowOne) {
  ExpectCorrectlyRounded(RandomAngles(-20, -1, 40000));
}

TEST(TrigAgainstMpfr, RandomAnglesUpToTwoToThe53) {
  ExpectCorrectlyRounded(RandomAngles(0, 52, 12000));
}

// The doubles nearest k * pi/2 and their neighbours, where the reduction cancels
// most bits; and for each binade the doubles nearest a multiple of pi/2 of all,
// from the continued fraction of pi/2 scaled to the binade.
std::vector<double> NearestToMultiplesOfHalfPi() {
  std::vector<double> angles;
  Big scaled(2000), fraction(2000), whole(2000);
  for (int shift = -53; shift <= 52; ++shift) {
    // x = p * 2^-shift is near q * pi/2 when p/q is a convergent of pi/2 * 2^shift.
    mpfr_const_pi(scaled.get(), MPFR_RNDN);
    mpfr_mul_2si(scaled.get(), scaled.get(), shift - 1, MPFR_RNDN);
    mpfr_set(fraction.get(), scaled.get(), MPFR_RNDN);
    long double p_prev = 1, p = 0, q_prev = 0, q = 1;  // exact: below 2^64
    for (int term = 0; term < 80; ++term) {
      mpfr_floor(whole.get(), fraction.get());
      const long double a = mpfr_get_ld(whole.get(), MPFR_RNDN);
      const long double p_next = a * p_prev + p;  // p_prev and p swap roles below
      const long double q_next = a * q_prev + q;
      p = p_prev;
      q = q_prev;
      p_prev = p_next;
      q_prev = q_next;
      if (p_next >= 0x1p53L) break;
      if (p_next >= 1) {
        const double x = std::ldexp(static_cast<double>(p_next), -shift);
        if (x >= 1 && x < 0x1p53) angles.push_back(x);
      }
      mpfr_sub(fraction.get(), fraction.get(), whole.get(), MPFR_RNDN);
      if (mpfr_zero_p(fraction.get())) break;
      mpfr_ui_div(fraction.get(), 1, fraction.get(), MPFR_RNDN);
    }
  }
  return angles;
}

TEST(TrigAgainstMpfr, NearSmallMultiplesOfHalfPi) {
  std::vector<double> angles;
  for (int k = 1; k <= 50000; ++k) {
    const double nearest = PiTimes(k, 2);
    angles.push_back(nearest);
    angles.push_back(std::nextafter(nearest, 0.0));
    angles.push_back(std::nextafter(nearest, 1e300));
  }
  ExpectCorrectlyRounded(angles);
}

TEST(TrigAgainstMpfr, NearLargeMultiplesOfHalfPi) {
  std::vector<double> angles;
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    angles.push_back(PiTimes(static_cast<double>(random() >> 12), 2));  // k up to 2^52
  }
  const std::vector<double> closest = NearestToMultiplesOfHalfPi();
  EXPECT_GT(closest.size(), 1000u);
  angles.insert(angles.end(), closest.begin(), closest.end());
  ExpectCorrectlyRounded(angles);
}

// How near the exact value lies to a halfway point between two doubles, in
// units in the last place (0 = on it, 0.5 = on a double).
double DistanceToHalfway(double radians, Function function) {
  Big exact(250);
  Exact(radians, function, exact.get());
  mpfr_abs(exact.get(), exact.get(), MPFR_RNDN);
  // In [2^(e-1), 2^e) the last place is 2^(e-53).
  mpfr_mul_2si(exact.get(), exact.get(), 53 - mpfr_get_exp(exact.get()), MPFR_RNDN);
  mpfr_frac(exact.get(), exact.get(), MPFR_RNDN);
  return std::fabs(mpfr_get_d(exact.get(), MPFR_RNDN) - 0.5);
}

// Angles x = m * 2^s, m odd, a multiple of 3 and of b bits, s = (b - 53) / 2,
// make x^3/6 fall exactly on a halfway point of x's binade: then sin x lies
// x^5/120 from it, 2^-35 units in the last place for b = 5.
std::vector<double> HalfwaySines() {
  std::vector<double> angles;
  for (int bits = 5; bits <= 7; bits += 2) {
    for (int m = 1 << (bits - 1); m < (1 << bits); ++m) {
      if (m % 2 == 1 && m % 3 == 0) angles.push_back(std::ldexp(m, (bits - 53) / 2));
    }
  }
  return angles;
}

// Of many angles, those whose value comes nearest a halfway point.
std::vector<double> NearestHalfwayOfAScan() {
  struct Scanned {
    double distance;
    double angle;
  };
  std::vector<Scanned> scanned;
  std::mt19937_64 random(11);
  for (int i = 0; i < 30000; ++i) {
    const double x = std::ldexp(static_cast<double>(random() >> 11) * 0x1p-53, 1 - (i % 24));
    for (const Function function : {Function::kSine, Function::kCosine}) {
      scanned.push_back({DistanceToHalfway(x, function), x});
    }
  }
  std::sort(scanned.begin(), scanned.end(),
            [](const Scanned& a, const Scanned& b) { return a.distance < b.distance; });
  std::vector<double> nearest;
  for (int i = 0; i < 20; ++i) nearest.push_back(scanned[i].angle);
  return nearest;
}

// Sines that lie within 2^-44 units in the last place (2^-97 of the value) of a
// halfway point, among the inputs other libraries' tests list as tricky.
constexpr double kHardestKnownSines[] = {
    -0x1.ab514bfc61c76p+7,  // 2^-44.8 units from halfway
    -0x1.f7898d5a756ddp+2,  // 2^-45.1
    -0x1.14823229799c2p+7,  // 2^-52.0
    -0x1.0285070f9f1bcp-5,  // 2^-50.7
    0x1.23f40dccdef72p+0,   // 2^-49.7
};

// The fast path cannot decide these: the accurate one does.
TEST(TrigAgainstMpfr, HardestKnownSinesTakeTheAccuratePath) {
  for (const double x : kHardestKnownSines) {
    EXPECT_LT(DistanceToHalfway(x, Function::kSine), 0x1p-44) << std::hexfloat << x;
    const Estimate estimate = FastEstimate(x, Function::kSine);
    EXPECT_TRUE(estimate.available && !RoundsSurely(estimate)) << std::hexfloat << x;
    EXPECT_EQ(pc::sin(x), Reference(x, Function::kSine)) << std::hexfloat << x;
    EXPECT_EQ(pc::sin(-x), -Reference(x, Function::kSine)) << std::hexfloat << x;
  }
}

TEST(TrigAgainstMpfr, HardToRoundCases) {
  std::vector<double> hard;
  double nearest = 1;
  for (const double x : HalfwaySines()) {
    const double distance = DistanceToHalfway(x, Function::kSine);
    EXPECT_LT(distance, 0x1p-16) << std::hexfloat << x;
    nearest = std::min(nearest, distance);
    hard.push_back(x);
    hard.push_back(-x);
  }
  EXPECT_LT(nearest, 0x1p-30);
  const std::vector<double> scanned = NearestHalfwayOfAScan();
  hard.insert(hard.end(), scanned.begin(), scanned.end());
  ExpectCorrectlyRounded(hard);
  for (const double x : hard) {
    for (const Function function : {Function::kSine, Function::kCosine}) {
      EXPECT_EQ(AccurateValue(x, function), Reference(x, function)) << std::hexfloat << x;
    }
  }
}

// The fast path's estimate is within its bound, with room: its error is a
// sixteenth of the bound at most (the bound has room for analysis slack).
TEST(TrigAgainstMpfr, FastPathWithinItsBound) {
  std::vector<double> angles = RandomAngles(-27, 52, 2000);
  for (int degrees = -3600; degrees <= 3600; ++degrees) angles.push_back(ProgramRadians(degrees));
  double worst = 0;
  Big exact(300), error(300);
  for (const double angle : angles) {
    for (const Function function : {Function::kSine, Function::kCosine}) {
      const Estimate estimate = FastEstimate(angle, function);
      if (!estimate.available) continue;
      Exact(angle, function, exact.get());
      mpfr_set_d(error.get(), estimate.hi, MPFR_RNDN);
      mpfr_add_d(error.get(), error.get(), estimate.lo, MPFR_RNDN);
      mpfr_sub(error.get(), error.get(), exact.get(), MPFR_RNDN);
      const double relative = std::fabs(mpfr_get_d(error.get(), MPFR_RNDN) / estimate.hi);
      if (relative > worst) worst = relative;
    }
  }
  EXPECT_LT(worst, 0x1p-94) << "worst relative error " << std::hexfloat << worst;
}

TEST(TrigAgainstMpfr, AccuratePathAlone) {
  const std::vector<double> angles = RandomAngles(-27, 52, 300);
  int wrong = 0;
  for (const double angle : angles) {
    for (const Function function : {Function::kSine, Function::kCosine}) {
      if (AccurateValue(angle, function) != Reference(angle, function)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The tables' words are the bits of 2/pi and pi/2.
TEST(TrigAgainstMpfr, TablesHoldTheBitsOfPi) {
  Big value(32 * kTableWords + 64), word(64);
  auto expect_words = [&](const std::array<uint32_t, kTableWords>& table, const char* name) {
    for (int i = 0; i < kTableWords; ++i) {
      mpfr_mul_2ui(value.get(), value.get(), 32, MPFR_RNDN);
      mpfr_floor(word.get(), value.get());
      EXPECT_EQ(mpfr_get_ui(word.get(), MPFR_RNDN), table[i]) << name << " word " << i;
      mpfr_sub(value.get(), value.get(), word.get(), MPFR_RNDN);
    }
  };
  mpfr_const_pi(value.get(), MPFR_RNDN);
  mpfr_ui_div(value.get(), 2, value.get(), MPFR_RNDN);
  expect_words(kTwoOverPi, "2/pi");
  mpfr_const_pi(value.get(), MPFR_RNDN);
  mpfr_div_2ui(value.get(), value.get(), 1, MPFR_RNDN);
  mpfr_sub_ui(value.get(), value.get(), 1, MPFR_RNDN);
  expect_words(kHalfPiFraction, "pi/2");
}

// Just below the 2^53 at which they give up, they are still correctly rounded.
TEST(TrigAgainstMpfr, JustBelowTwoToThe53) {
  std::vector<double> angles;
  double x = 0x1p53;
  for (int i = 0; i < 1000; ++i) {
    x = std::nextafter(x, 0.0);
    angles.push_back(x);
    angles.push_back(-x);
  }
  ExpectCorrectlyRounded(angles);
}

}  // namespace
}  // namespace pc::trig
