/*
 * Checks how CInt turns values of different kinds into a 16-bit integer. A list pairs each input
 * with its expected result, where an empty optional stands for overflow, and one parameterized
 * test runs them all. Text that is no number is tested apart, as it throws instead of returning.
 */
#include "jet_functions.h"

#include <gtest/gtest.h>

#include <optional>

#include "ado/ado.h"

namespace {

using ado::detail::CInt;
using common::Value;

struct CIntCase {
  Value in;
  std::optional<Value> out;  // none: Overflow
};

class JetCInt : public testing::TestWithParam<CIntCase> {};

TEST_P(JetCInt, RoundsHalvesToEvenWithinSixteenBits) {
  EXPECT_EQ(CInt(GetParam().in), GetParam().out) << common::ToText(GetParam().in);
}

// Range is judged after rounding: -32768.5 goes to the even -32768 and fits, while 32767.5 goes to
// 32768 and overflows.
INSTANTIATE_TEST_SUITE_P(
    Values, JetCInt,
    testing::Values(CIntCase{common::Null{}, Value{common::Null{}}}, CIntCase{true, Value{std::int64_t{-1}}},
                    CIntCase{false, Value{std::int64_t{0}}}, CIntCase{std::int64_t{-7}, Value{std::int64_t{-7}}},
                    CIntCase{2.5, Value{std::int64_t{2}}}, CIntCase{3.5, Value{std::int64_t{4}}},
                    CIntCase{-2.5, Value{std::int64_t{-2}}}, CIntCase{2.4999, Value{std::int64_t{2}}},
                    CIntCase{-0.6, Value{std::int64_t{-1}}}, CIntCase{32767.4, Value{std::int64_t{32767}}},
                    CIntCase{-32768.5, Value{std::int64_t{-32768}}}, CIntCase{32767.5, std::nullopt},
                    CIntCase{std::int64_t{32768}, std::nullopt}, CIntCase{std::int64_t{-32769}, std::nullopt},
                    CIntCase{std::string(" 12 "), Value{std::int64_t{12}}}, CIntCase{1e300, std::nullopt}));

TEST(JetCInt, TextThatIsNoNumberIsATypeMismatch) { EXPECT_THROW(CInt(std::string("12x")), ado::Error); }

}  // namespace
