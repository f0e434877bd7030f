// The quick comparison of printable ASCII must order exactly as the collator does.
#include "jet_collation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using ado::detail::JetTextOrder;

// Two comparisons may return different numbers for the same order, so only the sign counts: 7
// becomes 1 and -3 becomes -1.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(JetTextOrder, AgreesWithTheCollatorOnChosenPairs) {
  const JetTextOrder order;
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"C1", "c1"},        {"alpha.xml", "Beta.xml"}, {"F10", "F9"},        {"a-b", "ab"},   {"a b", "ab"},
      {"O'Neil", "ONeil"}, {"x_1", "x-1"},           {"Z", "a"},           {"", "a"},       {"abc", "ab"},
      {"a\tb", "ab"},      {"Äpfel", "Apfel"},       {"Äpfel", "apfelz"}, {"Éclair", "eclair"}, {"日本語", "Zulu"},
      {"1033", "104"},     {"{x}", "[x]"},           {"~", "!"},           {"a\x7f", "a"}};
  for (const auto& [a, b] : pairs) {
    // Each pair is compared both ways round, which also catches an order that depends on which
    // text comes first.
    EXPECT_EQ(Sign(order.Compare(a, b)), Sign(order.CompareByCollator(a, b))) << a << " / " << b;
    EXPECT_EQ(Sign(order.Compare(b, a)), Sign(order.CompareByCollator(b, a))) << b << " / " << a;
  }
  // Agreement alone would not notice both comparisons being wrong together, so two results are
  // fixed outright.
  EXPECT_EQ(order.Compare("COMPONENT", "component"), 0);
  EXPECT_LT(order.Compare("alpha.xml", "Beta.xml"), 0);
}

TEST(JetTextOrder, AgreesWithTheCollatorOnRandomKeys) {
  const JetTextOrder order;
  // The fixed seed makes a failing pair come up again on the next run.
  std::mt19937 rng(11);
  const std::string alphabet = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcxyz{|}~\t";
  // Both bounds are inclusive, hence the size less one. Lengths start at 0 to include empty texts,
  // and staying short makes equal beginnings frequent.
  std::uniform_int_distribution<std::size_t> length(0, 6), pick(0, alphabet.size() - 1);
  const auto random_text = [&] {
    std::string s(length(rng), ' ');
    for (char& c : s) c = alphabet[pick(rng)];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string a = random_text(), b = random_text();
    ASSERT_EQ(Sign(order.Compare(a, b)), Sign(order.CompareByCollator(a, b))) << "'" << a << "' / '" << b << "'";
  }
}

}  // namespace
