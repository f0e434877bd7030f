/*
 * Checks that error objects keep their texts and that the pending error belongs to one thread and
 * can be taken once. MakeError builds an object, SetErrorInfo makes it pending, and GetErrorInfo
 * hands it over and empties the place.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "com/bstr.h"
#include "com/errorinfo.h"
#include "com/ptr.h"

namespace {

// Writes through one interface and returns the other one of the same object. The returned pointer
// holds its own reference, so the object outlives create.
com::ComPtr<IErrorInfo> MakeError(const char16_t* description) {
  com::ComPtr<ICreateErrorInfo> create;
  EXPECT_EQ(CreateErrorInfo(create.Out()), S_OK);
  create->SetDescription(const_cast<LPOLESTR>(description));
  create->SetSource(const_cast<LPOLESTR>(u"Test.Source"));
  com::ComPtr<IErrorInfo> info;
  EXPECT_EQ(create.As(IID_IErrorInfo, info), S_OK);
  return info;
}

// The text belongs to the caller, so it is copied with its stored length and then freed.
std::u16string Description(IErrorInfo* info) {
  BSTR text = nullptr;
  EXPECT_EQ(info->GetDescription(&text), S_OK);
  std::u16string out(text, SysStringLen(text));
  SysFreeString(text);
  return out;
}

TEST(ErrorInfo, TheObjectKeepsWhatWasSet) {
  com::ComPtr<IErrorInfo> info = MakeError(u"it failed");
  EXPECT_EQ(Description(info.get()), u"it failed");
  BSTR source = nullptr;
  ASSERT_EQ(info->GetSource(&source), S_OK);
  EXPECT_EQ(std::u16string(source), u"Test.Source");
  SysFreeString(source);
  com::ComPtr<IUnknown> other;
  EXPECT_EQ(info.As(IID_IClassFactory, other), E_NOINTERFACE);
}

TEST(ErrorInfo, GetTakesTheThreadsErrorAndClearsIt) {
  ASSERT_EQ(SetErrorInfo(0, MakeError(u"first").get()), S_OK);
  ASSERT_EQ(SetErrorInfo(0, MakeError(u"second").get()), S_OK);  // replaces the first
  com::ComPtr<IErrorInfo> taken;
  ASSERT_EQ(GetErrorInfo(0, taken.Out()), S_OK);
  EXPECT_EQ(Description(taken.get()), u"second");
  com::ComPtr<IErrorInfo> again;
  EXPECT_EQ(GetErrorInfo(0, again.Out()), S_FALSE);
  // S_FALSE is a success code, so the empty pointer is checked as well.
  EXPECT_FALSE(again);
}

// The main thread's error is set first; if the place were shared, the other thread would get S_OK
// and take it away. The join makes it certain that seen_elsewhere has been written before it is
// read.
TEST(ErrorInfo, EachThreadHasItsOwnError) {
  ASSERT_EQ(SetErrorInfo(0, MakeError(u"main thread").get()), S_OK);
  HRESULT seen_elsewhere = E_FAIL;
  std::thread([&] {
    com::ComPtr<IErrorInfo> info;
    seen_elsewhere = GetErrorInfo(0, info.Out());
    SetErrorInfo(0, MakeError(u"other thread").get());  // released when the thread ends
  }).join();
  EXPECT_EQ(seen_elsewhere, S_FALSE);
  com::ComPtr<IErrorInfo> mine;
  ASSERT_EQ(GetErrorInfo(0, mine.Out()), S_OK);
  EXPECT_EQ(Description(mine.get()), u"main thread");
}

}  // namespace
