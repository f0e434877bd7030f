/*
 * Tests the UILanguage property of service::Tallyra on top of the switch itself. A put stores the
 * value in Globals().gvarUiLanguage and switches the thread's language, and it returns S_OK even
 * when the language file does not load. The tests reach the property by a direct call and by name
 * through IDispatch.
 */
#include "com/ptr.h"
#include "localise_fixture.h"
#include "tallyra.h"

namespace localise_test {
namespace {

using TallyraPtr = com::ComPtr<service::Tallyra>;

class UiLanguagePropertyTest : public LocaliseFixture {
 protected:
  static TallyraPtr NewTallyra() { return TallyraPtr::Attach(new service::Tallyra()); }
};

TEST_F(UiLanguagePropertyTest, SwitchesTheLanguageAndStoresTheValue) {
  InstallBuiltLanguage(1036);
  const TallyraPtr tallyra = NewTallyra();
  EXPECT_EQ(tallyra->put_UILanguage(1036), S_OK);
  EXPECT_EQ(service::Globals().gvarUiLanguage, 1036);
  EXPECT_EQ(service::LoadLocalisedString(5822), "Langue source");
  EXPECT_EQ(RegistryValue("1036"), "on");
}

TEST_F(UiLanguagePropertyTest, AFailedLoadStillSucceedsAndStoresTheValue) {
  InstallBuiltLanguage(1036);
  const TallyraPtr tallyra = NewTallyra();
  ASSERT_EQ(tallyra->put_UILanguage(1036), S_OK);

  EXPECT_EQ(tallyra->put_UILanguage(1041), S_OK);

  // The two records now differ: the requested language is 1041, while the loaded one stays 1036.
  EXPECT_EQ(service::Globals().gvarUiLanguage, 1041);  // the Japanese label rule applies
  EXPECT_EQ(service::Localise().glngUiLcid, 1036);
  EXPECT_EQ(service::LoadLocalisedString(5822), "Langue source");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Impossible de charger"), std::string::npos) << messages_[0];
  // Written as off by the French switch; the failed one leaves it so.
  EXPECT_EQ(RegistryValue("1041"), "off");
}

TEST_F(UiLanguagePropertyTest, TheLanguageBelongsToTheThreadNotTheObject) {
  InstallBuiltLanguage(1031);
  TallyraPtr first = NewTallyra();
  ASSERT_EQ(first->put_UILanguage(1031), S_OK);
  // The first object is let go before the second exists, so the language cannot have been kept by
  // either of them.
  first.Reset();
  const TallyraPtr second = NewTallyra();
  EXPECT_EQ(service::LoadLocalisedString(5822), "Ausgangssprache");
  EXPECT_EQ(service::Globals().gvarUiLanguage, 1031);
}

TEST_F(UiLanguagePropertyTest, ALateBoundPutReachesTheSwitch) {
  InstallBuiltLanguage(1034);
  const TallyraPtr tallyra = NewTallyra();
  // GetIDsOfNames takes pointers to writable characters, so the name lives in a local string
  // rather than a literal.
  std::u16string name = u"UILanguage";
  LPOLESTR names[] = {name.data()};
  DISPID id = 0;
  ASSERT_EQ(tallyra->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = 1034;
  // IDispatch expects the new value of a property put as an argument named DISPID_PROPERTYPUT,
  // hence one argument and one named id.
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &put, 1, 1};
  EXPECT_EQ(tallyra->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(service::Globals().gvarUiLanguage, 1034);
  EXPECT_EQ(service::LoadLocalisedString(5822), "Idioma de origen");
}

}  // namespace
}  // namespace localise_test
