#include "text_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "common/utf.h"
#include "reporting/errors.h"

namespace reporting {
namespace {

// fontconfig's configuration is shared by the process and not safe for concurrent use.
std::mutex& FontconfigMutex() {
  static std::mutex mutex;
  return mutex;
}

struct FontFile {
  std::string path;
  int index = 0;
  bool operator<(const FontFile& other) const { return std::tie(path, index) < std::tie(other.path, other.index); }
};

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The file fontconfig chooses for the font, or for the font and one character it must hold.
bool MatchFontFile(const Font& font, const char32_t* needed, FontFile& file) {
  std::lock_guard lock(FontconfigMutex());
  static const bool initialised = FcInit();
  if (!initialised) return false;
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(font.name.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.bold || font.weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  if (needed) {
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, *needed);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters);
    FcCharSetDestroy(characters);
  }
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return false;
  FcChar8* path = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch || !path) return false;
  int index = 0;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  file = {reinterpret_cast<const char*>(path), index};
  return true;
}

}  // namespace

namespace detail {

// The advances of one font as they are measured.
struct FontAdvances {
  FT_Face face = nullptr;
  std::array<double, 128> ascii = Unknown();  // the text of most reports
  std::unordered_map<char32_t, double> advances;

  static std::array<double, 128> Unknown() {
    std::array<double, 128> unknown;
    unknown.fill(-1);
    return unknown;
  }
};

// Each thread has FreeType faces of its own: a face is not safe for concurrent use.
class ThreadFonts {
 public:
  ThreadFonts() {
    if (FT_Init_FreeType(&library_) != 0) throw ReportError("FreeType cannot be initialised");
  }
  ~ThreadFonts() {
    for (auto& entry : faces_) FT_Done_Face(entry.second);
    FT_Done_FreeType(library_);
  }
  ThreadFonts(const ThreadFonts&) = delete;
  ThreadFonts& operator=(const ThreadFonts&) = delete;

  // The advance of `c` in ems, in `measured`, the advances of `font`.
  double Advance(FontAdvances& measured, const Font& font, char32_t c) {
    if (c < measured.ascii.size() && measured.ascii[c] >= 0) return measured.ascii[c];
    const auto known = measured.advances.find(c);
    if (known != measured.advances.end()) return known->second;
    double advance = AdvanceIn(measured.face, c);
    if (advance < 0) {  // the font lacks it: the font fontconfig finds for it
      FontFile file;
      FT_Face fallback = MatchFontFile(font, &c, file) ? Face(file) : nullptr;
      advance = fallback ? AdvanceIn(fallback, c) : -1;
      if (advance < 0) advance = AdvanceIn(measured.face, 0xFFFD);
      if (advance < 0) advance = 0.5;
    }
    if (c < measured.ascii.size())
      measured.ascii[c] = advance;
    else
      measured.advances.emplace(c, advance);
    return advance;
  }

  FontAdvances& MeasuredFont(const Font& font) {
    const bool bold = font.bold || font.weight >= 600;
    // A report uses a few fonts, each for millions of texts.
    for (const Known& known : known_)
      if (known.bold == bold && known.italic == font.italic && known.name == font.name) return *known.measured;
    FontKey key{font.name, bold, font.italic};
    auto found = measured_.find(key);
    if (found == measured_.end()) {
      FontFile file;
      if (!MatchFontFile(font, nullptr, file))
        throw ReportError("no font is installed that can print '" + font.name + "'");
      FontAdvances measured;
      measured.face = Face(file);
      if (!measured.face) throw ReportError("the font file " + file.path + " cannot be read");
      found = measured_.emplace(key, std::move(measured)).first;
    }
    known_.push_back({font.name, bold, font.italic, &found->second});
    return found->second;
  }


 private:
  using FontKey = std::tuple<std::string, bool, bool>;

  FT_Face Face(const FontFile& file) {
    const auto found = faces_.find(file);
    if (found != faces_.end()) return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.path.c_str(), file.index, &face) != 0) face = nullptr;
    faces_.emplace(file, face);
    return face;
  }

  // Negative when the face has no glyph for `c`.
  static double AdvanceIn(FT_Face face, char32_t c) {
    if (!face || face->units_per_EM == 0) return -1;
    const FT_UInt glyph = FT_Get_Char_Index(face, c);
    if (glyph == 0) return -1;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return -1;
    return static_cast<double>(advance) / face->units_per_EM;
  }

  FT_Library library_ = nullptr;
  std::map<FontFile, FT_Face> faces_;
  std::map<FontKey, FontAdvances> measured_;
  struct Known {
    std::string name;
    bool bold;
    bool italic;
    FontAdvances* measured;
  };
  std::vector<Known> known_;  // the fonts measured, in the order first asked for
};

ThreadFonts& Fonts() {
  thread_local ThreadFonts fonts;
  return fonts;
}

}  // namespace detail

// A point is 20 twips.
TextMeasure::TextMeasure(const Font& font)
    : font_(font), fonts_(&detail::Fonts()), measured_(&fonts_->MeasuredFont(font)), em_twips_(font.size * 20.0) {}

double TextMeasure::Width(char32_t c) { return fonts_->Advance(*measured_, font_, c) * em_twips_; }

double TextMeasure::Width(std::string_view utf8) {
  double ems = 0;
  const std::array<double, 128>& ascii = measured_->ascii;
  for (std::size_t i = 0; i < utf8.size();) {
    // Most texts are ASCII whose advances are known by now.
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < ascii.size() && ascii[byte] >= 0) {
      ems += ascii[byte];
      ++i;
      continue;
    }
    ems += fonts_->Advance(*measured_, font_, common::NextCodePoint(utf8, i));
  }
  return ems * em_twips_;
}

}  // namespace reporting
