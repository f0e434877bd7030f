// A host program of the report component: creates KdlTallyra.Tallyra through the registry and
// makes the analysis report of a project at language level.
//
//   example_host PROJECT.mdb OUTPUT-FOLDER LANGUAGE-FOLDER LANGID
//
// LANGUAGE-FOLDER holds the component's language files (`pkg-config --variable=lngdir
// kdltallyra`); the component must be registered (`tallyra register`).
#include <cstdio>
#include <string>
#include <vector>

#include "com/bstr.h"
#include "com/errorinfo.h"
#include "com/host_slots.h"
#include "com/variant.h"
#include "object_creation.h"
#include "tallyra_interface.h"

namespace {

// UTF-16 from ASCII text, enough for paths and IDs of this example.
std::u16string Wide(const char* text) {
  std::u16string wide;
  for (; *text; ++text) wide += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return wide;
}

std::string Narrow(const OLECHAR* text) {
  std::string narrow;
  for (; text && *text; ++text) narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
  return narrow;
}

int Fail(const char* what, HRESULT result) {
  std::string description;
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) == S_OK && info) {
    BSTR text = nullptr;
    if (info->GetDescription(&text) == S_OK) description = Narrow(text);
    SysFreeString(text);
    info->Release();
  }
  std::fprintf(stderr, "%s failed (0x%08X): %s\n", what, static_cast<unsigned>(result), description.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s PROJECT.mdb OUTPUT-FOLDER LANGUAGE-FOLDER LANGID\n", argv[0]);
    return 2;
  }
  // The host's own strings: the component's English language file.
  const std::string strings = std::string(argv[3]) + "/Kdl4Win1033.lng";
  KdlSetHostResourcePath(strings.c_str());

  service::_Tallyra* tallyra = nullptr;
  HRESULT result = KdlCreateObject(service::kTallyraProgId, service::IID__Tallyra, reinterpret_cast<void**>(&tallyra));
  if (FAILED(result)) return Fail("creating KdlTallyra.Tallyra", result);

  BSTR database = SysAllocString(Wide(argv[1]).c_str());
  BSTR folder = SysAllocString(Wide(argv[2]).c_str());
  tallyra->put_DBPath(database);

  // The selected language as one scalar ID (several would go in as a collection object).
  VARIANT language_id;
  VariantInit(&language_id);
  language_id.vt = VT_BSTR;
  language_id.bstrVal = SysAllocString(Wide(argv[4]).c_str());
  VARIANT missing;
  VariantInit(&missing);
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;

  result = tallyra->MakeAnalysisReport(service::pjAnalysisReportLevelLanguage, folder, &missing, &missing,
                                       &language_id);
  const int status = FAILED(result) ? Fail("MakeAnalysisReport", result) : 0;
  if (status == 0) std::printf("made the analysis report of %s in %s\n", argv[1], argv[2]);

  VariantClear(&language_id);
  SysFreeString(database);
  SysFreeString(folder);
  tallyra->Release();
  return status;
}
