/*
 * Checks two things a host hands over through plain C functions: a resource path, which is copied,
 * and a message handler, which is called with its context pointer or replaced by standard error
 * when none is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/host_slots.h"

namespace {

TEST(HostResourcePath, KeepsACopyThatStaysValid) {
  std::string path = "/opt/host/Kdl4Win1033.lng";
  KdlSetHostResourcePath(path.c_str());
  const char* first = KdlGetHostResourcePath();
  // Changing the buffer after the call shows that the getter does not lead back to the host's
  // string.
  path = "changed by the host";
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "/opt/host/Kdl4Win1033.lng");

  KdlSetHostResourcePath("/other.lng");
  EXPECT_STREQ(KdlGetHostResourcePath(), "/other.lng");
  EXPECT_STREQ(first, "/opt/host/Kdl4Win1033.lng");  // an earlier answer still reads

  KdlSetHostResourcePath(nullptr);
  EXPECT_EQ(KdlGetHostResourcePath(), nullptr);
}

struct Received {
  std::vector<std::string> texts;
};

void Collect(const char* text, void* context) { static_cast<Received*>(context)->texts.emplace_back(text); }

TEST(MessageBox, GoesToTheHandlerWithItsContext) {
  Received received;
  KdlSetMessageBoxHandler(&Collect, &received);
  // The literal is split because "e" is a hexadecimal digit and would otherwise join the \x9F
  // escape.
  KdlShowMessageBox("Gr\xC3\xBC\xC3\x9F" "e");
  // Null text must arrive as an empty string, since Collect builds a std::string from it.
  KdlShowMessageBox(nullptr);
  // The handler points at a local, so it is removed before that local goes away.
  KdlSetMessageBoxHandler(nullptr, nullptr);
  EXPECT_EQ(received.texts, (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F" "e", ""}));
}

TEST(MessageBox, WithoutAHandlerGoesToStandardError) {
  KdlSetMessageBoxHandler(nullptr, nullptr);
  ::testing::internal::CaptureStderr();
  KdlShowMessageBox("cannot load the language file");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "cannot load the language file\n");
}

}  // namespace
