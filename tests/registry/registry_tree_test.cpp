/*
 * Checks the in-memory registry tree and its text form. Key creates a path with its parents, Find
 * looks one up without regard to case, DeleteTree and PruneEmpty take keys away, and Serialize and
 * Parse turn the tree into .reg text and back. The tests build small trees or texts and compare
 * lookups, exact output or the error raised. Paths and texts that break the format's rules have to
 * end in a std::runtime_error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "win/registry_store.h"

namespace {

using win::RegistryTree;

constexpr const char* kUiKey = "HKEY_CURRENT_USER\\Software\\Kemblor\\Shared\\Ui Language";

TEST(RegistryTree, KeyCreatesParentsAndFindIgnoresCase) {
  RegistryTree tree;
  tree.Key(kUiKey).values["1033"] = "on";
  // The parents were not asked for by name. They exist because Key made each missing level on the
  // way down.
  EXPECT_NE(tree.Find("hkey_current_user\\software"), nullptr);
  EXPECT_NE(tree.Find("HKEY_CURRENT_USER\\SOFTWARE\\KEMBLOR\\shared"), nullptr);
  const win::RegistryKey* key = tree.Find("hkey_current_user\\software\\kemblor\\shared\\UI LANGUAGE");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->values.at("1033"), "on");
  // Find creates nothing: a path that is not there gives null.
  EXPECT_EQ(tree.Find("HKEY_CURRENT_USER\\Software\\Other"), nullptr);
}

TEST(RegistryTree, ValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  RegistryTree tree;
  auto& values = tree.Key("HKEY_CURRENT_USER\\A").values;
  values.insert_or_assign("ThreadingModel", "Both");
  // The map finds the existing entry because its comparison ignores case, and insert_or_assign
  // then replaces only the mapped text. The key object stays, and with it the first spelling.
  values.insert_or_assign("THREADINGMODEL", "Apartment");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values.begin()->first, "ThreadingModel");
  EXPECT_EQ(values.at("threadingmodel"), "Apartment");
}

TEST(RegistryTree, DeleteTreeRemovesTheSubtreeOnly) {
  RegistryTree tree;
  // Both neighbours start with the letters "Foo", so matching on a plain text prefix would remove
  // them too. In byte order "." sorts before the backslash, which would put Foo.Sibling between
  // Foo and Foo\Child, so a run of neighbouring names would not be the subtree either.
  tree.Key("HKEY_CURRENT_USER\\Foo\\Child\\Grandchild");
  tree.Key("HKEY_CURRENT_USER\\Foobar").values["x"] = "1";
  tree.Key("HKEY_CURRENT_USER\\Foo.Sibling");
  EXPECT_TRUE(tree.DeleteTree("hkey_current_user\\FOO"));
  EXPECT_EQ(tree.Find("HKEY_CURRENT_USER\\Foo"), nullptr);
  EXPECT_EQ(tree.Find("HKEY_CURRENT_USER\\Foo\\Child\\Grandchild"), nullptr);
  EXPECT_NE(tree.Find("HKEY_CURRENT_USER\\Foobar"), nullptr);
  EXPECT_NE(tree.Find("HKEY_CURRENT_USER\\Foo.Sibling"), nullptr);
  // The return value tells whether there was something to delete, so a second call gives false and
  // does not throw.
  EXPECT_FALSE(tree.DeleteTree("HKEY_CURRENT_USER\\Foo"));
}

TEST(RegistryTree, PruneEmptyStopsAtAKeyThatHoldsSomething) {
  RegistryTree tree;
  tree.Key("HKEY_CURRENT_USER\\Software\\Kept").values["v"] = "1";
  tree.Key("HKEY_CURRENT_USER\\Software\\Classes\\CLSID\\{X}");
  tree.DeleteTree("HKEY_CURRENT_USER\\Software\\Classes\\CLSID\\{X}");
  // The path given is already gone, and pruning still starts there and climbs. CLSID and then
  // Classes are empty and go, while Software stays because it holds the subkey Kept.
  tree.PruneEmpty("HKEY_CURRENT_USER\\Software\\Classes\\CLSID\\{X}");
  EXPECT_EQ(tree.Find("HKEY_CURRENT_USER\\Software\\Classes"), nullptr);
  EXPECT_NE(tree.Find("HKEY_CURRENT_USER\\Software"), nullptr);
  EXPECT_NE(tree.Find("HKEY_CURRENT_USER\\Software\\Kept"), nullptr);

  tree.PruneEmpty("HKEY_CURRENT_USER\\Software\\Kept");  // holds a value: stays
  EXPECT_NE(tree.Find("HKEY_CURRENT_USER\\Software\\Kept"), nullptr);
}

TEST(RegistryTree, BadKeyPathsAreRefused) {
  // In turn: no name at all, an empty name in the middle, at the start and at the end, and a line
  // break, which would split the key's one-line heading in the text form.
  for (const char* path : {"", "HKEY_CURRENT_USER\\\\A", "\\A", "A\\", "A\nB"}) {
    RegistryTree tree;
    EXPECT_THROW(tree.Key(path), std::runtime_error) << path;
  }
}

// A key keeps the spelling it was created with; a subkey made later through another spelling of
// its parents is written under the parents as they are.
TEST(RegistryText, EachKeyKeepsItsOwnSpelling) {
  RegistryTree tree;
  tree.Key("HKEY_CURRENT_USER\\Software\\Kemblor").values["a"] = "1";
  tree.Key("hkey_current_user\\SOFTWARE\\kemblor\\Shared").values["b"] = "2";
  const std::string text = tree.Serialize();
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Kemblor\\Shared]\n\"b\"=\"2\""), std::string::npos) << text;
  // The search is case-sensitive, so a single heading written with the second spelling would be
  // found here.
  EXPECT_EQ(text.find("SOFTWARE"), std::string::npos) << text;
}

// The registry's own limit: a tree 512 levels deep and no deeper.
TEST(RegistryTree, KeysGoDownTo512Levels) {
  std::string path = "HKEY_CURRENT_USER";
  // The root key is level 1, so counting from 2 to 512 gives a path of exactly 512 levels.
  for (int level = 2; level <= 512; ++level) path += "\\Level" + std::to_string(level);
  RegistryTree tree;
  tree.Key(path).values["v"] = "1";
  // Cutting at the last backslash leaves the parent at level 511.
  EXPECT_TRUE(tree.Find(path.substr(0, path.rfind('\\'))));
  EXPECT_THROW(tree.Key(path + "\\Level513"), std::runtime_error);
  const std::string text = "Windows Registry Editor Version 5.00\n\n[" + path + "\\Level513]\n";
  try {
    RegistryTree::Parse(text);
    ADD_FAILURE() << "a key of 513 levels was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("deeper than 512 levels"), std::string::npos) << e.what();
  }
}

// A store that lists parents before children reads each key once; every level is found and
// written back in tree order.
TEST(RegistryText, ADeepChainReadsBackWhole) {
  std::string text = "Windows Registry Editor Version 5.00\n\n";
  std::string path = "HKEY_CURRENT_USER\\Software";
  // HKEY_CURRENT_USER is level 1 and Software level 2, so K3 sits at level 3. Neither of those two
  // has a heading of its own in this text, and Parse has to add them.
  for (int level = 3; level <= 300; ++level) {
    path += "\\K" + std::to_string(level);
    text += "[" + path + "]\n\"Level\"=\"" + std::to_string(level) + "\"\n\n";
  }
  const RegistryTree tree = RegistryTree::Parse(text);
  const win::RegistryKey* deepest = tree.Find(path);
  ASSERT_TRUE(deepest);
  EXPECT_EQ(deepest->values.at("level"), "300");
  // Comparing one output with the output of its reread copy shows that a round trip loses nothing
  // the text can express.
  EXPECT_EQ(RegistryTree::Parse(tree.Serialize()).Serialize(), tree.Serialize());
  EXPECT_NE(tree.Serialize().find("[HKEY_CURRENT_USER]\n\n[HKEY_CURRENT_USER\\Software]\n\n[HKEY_CURRENT_USER\\Software\\K3]"),
            std::string::npos);
}

TEST(RegistryText, SerializeWritesParentsFirstAndEscapes) {
  RegistryTree tree;
  // B.x is created first and would also sort before B\C as plain text. The expected output still
  // finishes the whole subtree of B before it, so the order goes by key names level by level, not
  // by full paths.
  tree.Key("HKEY_CURRENT_USER\\B.x");
  auto& key = tree.Key("HKEY_CURRENT_USER\\B\\C");
  // The empty name is the key's default value, written as @ without quotes.
  key.values[""] = "default";
  // The value is C:\dir\"q". Each backslash is doubled and each quote gets a backslash, so the
  // file holds C:\\dir\\\"q\" between the outer quotes.
  key.values["Path"] = "C:\\dir\\\"q\"";
  const std::string expected =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER]\n\n"
      "[HKEY_CURRENT_USER\\B]\n\n"
      "[HKEY_CURRENT_USER\\B\\C]\n"
      "@=\"default\"\n"
      "\"Path\"=\"C:\\\\dir\\\\\\\"q\\\"\"\n\n"
      "[HKEY_CURRENT_USER\\B.x]\n\n";
  EXPECT_EQ(tree.Serialize(), expected);
}

TEST(RegistryText, ParseReadsWhatSerializeWrote) {
  RegistryTree tree;
  tree.Key(kUiKey).values["1036"] = "on";
  // The literal is split because a hex escape takes in all hex digits that follow: without the
  // break the "e" would join \x9F. The UTF-8 bytes have to come through unchanged.
  tree.Key(kUiKey).values["odd \\ \" name"] = "Gr\xC3\xBC\xC3\x9F" "e";
  tree.Key("HKEY_CURRENT_USER\\Software\\Classes\\KdlTallyra.Tallyra").values[""] = "Tallyra";
  const std::string text = tree.Serialize();
  const RegistryTree back = RegistryTree::Parse(text);
  EXPECT_EQ(back.Serialize(), text);
  EXPECT_EQ(back.Find(kUiKey)->values.at("ODD \\ \" NAME"), "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST(RegistryText, ParseAcceptsWindowsLineEndsCommentsAndAByteOrderMark) {
  // The text starts with the three bytes of a UTF-8 mark and ends its lines in CR LF. If the mark
  // stayed, the signature would not match, and a CR left on a line would count as text after the
  // closing quote.
  const RegistryTree tree = RegistryTree::Parse(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n; a comment\r\n[HKEY_CURRENT_USER\\K]\r\n"
      "\"a\"=\"1\"\r\n");
  ASSERT_NE(tree.Find("HKEY_CURRENT_USER\\K"), nullptr);
  EXPECT_EQ(tree.Find("HKEY_CURRENT_USER\\K")->values.at("a"), "1");
}

TEST(RegistryText, ParseRefusesWhatItCannotKeep) {
  const std::string head = "Windows Registry Editor Version 5.00\n\n";
  // Dword values and key deletions are ordinary .reg syntax, but the tree holds only keys with
  // text values. Refusing them keeps a later write from silently dropping what was in the file.
  // The first member names the case in a failure message.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"other signature", "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n"},
      {"value before a key", head + "\"a\"=\"1\"\n"},
      {"double word value", head + "[HKEY_CURRENT_USER\\K]\n\"a\"=dword:00000001\n"},
      {"unterminated value", head + "[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\n"},
      {"unknown escape", head + "[HKEY_CURRENT_USER\\K]\n\"a\"=\"\\n\"\n"},
      {"text after the value", head + "[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\" x\n"},
      {"missing equals", head + "[HKEY_CURRENT_USER\\K]\n\"a\" \"1\"\n"},
      {"key deletion", head + "[-HKEY_CURRENT_USER\\K]\n"},
      {"unclosed key", head + "[HKEY_CURRENT_USER\\K\n"},
      {"empty key name", head + "[HKEY_CURRENT_USER\\\\K]\n"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(RegistryTree::Parse(c.text), std::runtime_error) << c.what;
  }
}

TEST(RegistryText, SerializeRefusesLineBreaks) {
  // std::pair deduces const char* from literals of any length, so both entries have one type and
  // fit in one list.
  for (const auto& [name, value] : {std::pair{"a\nb", "1"}, std::pair{"a", "1\r\n2"}}) {
    RegistryTree tree;
    // The map takes any text, so the line break is stored without complaint and is refused only
    // when the tree is written.
    tree.Key("HKEY_CURRENT_USER\\K").values[name] = value;
    EXPECT_THROW(tree.Serialize(), std::runtime_error);
  }
}

}  // namespace
