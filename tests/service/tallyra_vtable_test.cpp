// The vtable of _Tallyra: the IDispatch functions, then the 19 members in interface order.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tallyra_interface.h"

namespace {

using service::_Tallyra;

// The Itanium C++ ABI (x86-64) holds a pointer to a virtual function as 1 + its vtable offset.
template <typename Function>
std::ptrdiff_t VtableSlot(Function function) {
  // Under this ABI a pointer to a member function is two words, the function part and the
  // adjustment of this. Another layout stops the build here instead of giving wrong slots.
  static_assert(sizeof(Function) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t representation[2];
  // The bytes are copied because the language has no cast from a member pointer to an integer.
  std::memcpy(representation, &function, sizeof representation);
  // With 8-byte pointers, slot 7 is held as 1 + 7 * 8 = 57, and (57 - 1) / 8 gives 7 back.
  return (representation[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// An early-bound caller compiled against the interface calls by slot number, so a moved member
// would make it run another function.
TEST(TallyraVtable, MembersFollowIDispatchInInterfaceOrder) {
  const std::vector<std::pair<std::string, std::ptrdiff_t>> slots = {
      {"QueryInterface", VtableSlot(&_Tallyra::QueryInterface)},
      {"GetTypeInfoCount", VtableSlot(&_Tallyra::GetTypeInfoCount)},
      {"Invoke", VtableSlot(&_Tallyra::Invoke)},
      {"MakeRFQReport", VtableSlot(&_Tallyra::MakeRFQReport)},
      {"PathAddBackslashIfRequired", VtableSlot(&_Tallyra::PathAddBackslashIfRequired)},
      {"OutputFileBaseName", VtableSlot(&_Tallyra::OutputFileBaseName)},
      {"put_DBPath", VtableSlot(&_Tallyra::put_DBPath)},
      {"get_DBPath", VtableSlot(&_Tallyra::get_DBPath)},
      {"put_Font", VtableSlot(&_Tallyra::put_Font)},
      {"get_Font", VtableSlot(&_Tallyra::get_Font)},
      {"put_FontSize", VtableSlot(&_Tallyra::put_FontSize)},
      {"get_FontSize", VtableSlot(&_Tallyra::get_FontSize)},
      {"put_CharSet", VtableSlot(&_Tallyra::put_CharSet)},
      {"get_CharSet", VtableSlot(&_Tallyra::get_CharSet)},
      {"put_Password", VtableSlot(&_Tallyra::put_Password)},
      {"MakeAnalysisReport", VtableSlot(&_Tallyra::MakeAnalysisReport)},
      {"MakeUpdateReport", VtableSlot(&_Tallyra::MakeUpdateReport)},
      {"MakeEvaluationReport", VtableSlot(&_Tallyra::MakeEvaluationReport)},
      {"MakeStatusReport", VtableSlot(&_Tallyra::MakeStatusReport)},
      {"BuildAdoConnectString", VtableSlot(&_Tallyra::BuildAdoConnectString)},
      {"PrepareFont", VtableSlot(&_Tallyra::PrepareFont)},
      {"put_UILanguage", VtableSlot(&_Tallyra::put_UILanguage)},
  };
  // IUnknown takes slots 0 to 2 and IDispatch 3 to 6, of which 0, 3 and 6 are sampled. The
  // interface's own 19 members follow without a gap from 7 to 25.
  const std::vector<std::ptrdiff_t> expected = {0, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                                16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  // The loop reads both lists by one index, so different lengths must stop the test first.
  ASSERT_EQ(slots.size(), expected.size());
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].second, expected[i]) << slots[i].first;
}

}  // namespace
