/*
 * Builds the text description of a synthetic translation project and hands it to mkmdb to be
 * written as a database. Random figures are drawn per file and summed upwards, so component and
 * language analyses agree with the files below them. One seeded generator supplies the draws and
 * one counter the analysis ids, which makes the order of the loops part of the result: adding or
 * moving a draw changes the figures that follow. The option parser here is shared by benchmarks
 * that take the same size arguments.
 */
#include "large_project.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "mkmdb/mkmdb.h"

namespace kdl_bench {
namespace {

struct Language {
  int id;
  const char* name;
};

constexpr Language kSource{1033, "English (United States)"};
// The order matters, because a project with N target languages takes the first N. The analysis
// benchmark relies on 1031 being the first entry and 1049 the fifteenth.
constexpr std::array<Language, 30> kTargets = {{
    {1031, "Deutsch"},    {1036, "Français"},  {3082, "Español"},    {1040, "Italiano"},   {1043, "Nederlands"},
    {1046, "Português (Brasil)"}, {2070, "Português"}, {1053, "Svenska"}, {1030, "Dansk"}, {1044, "Norsk"},
    {1035, "Suomi"},      {1045, "Polski"},    {1029, "Čeština"},    {1038, "Magyar"},     {1049, "Русский"},
    {1058, "Українська"}, {1032, "Ελληνικά"},  {1055, "Türkçe"},     {1037, "עברית"},      {1025, "العربية"},
    {1041, "日本語"},     {1042, "한국어"},    {2052, "中文(简体)"}, {1028, "中文(繁體)"}, {1054, "ไทย"},
    {1066, "Tiếng Việt"}, {1057, "Bahasa Indonesia"}, {1048, "Română"}, {1026, "Български"}, {1050, "Hrvatski"},
}};

constexpr int kBands = 8;
constexpr int kMeasures = 4;  // segments, words, percent, placeables

// Holds sums that can be added up over files and components. Percentages and characters per word
// are left out, since they cannot be added; AnalysisRow derives them from these totals.
struct Figures {
  std::array<double, kBands> segments{};
  std::array<double, kBands> words{};
  std::array<double, kBands> placeables{};
  double characters = 0;

  void Add(const Figures& o) {
    for (int b = 0; b < kBands; ++b) {
      segments[b] += o.segments[b];
      words[b] += o.words[b];
      placeables[b] += o.placeables[b];
    }
    characters += o.characters;
  }
};

// Appends tokens to a string it does not own, each with a space in front, until End closes the
// line. Copies write to the same string, so a Writer can be passed by value, but the string must
// outlive it.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  // Adds the text without quoting or escaping, so one call may carry several tokens, such as a row
  // keyword with its table name.
  Writer& Word(const char* s) {
    out_ += ' ';
    out_ += s;
    return *this;
  }
  Writer& Integer(long long n) {
    char buf[24];
    const int len = std::snprintf(buf, sizeof buf, " %lld", n);
    out_.append(buf, static_cast<std::size_t>(len));
    return *this;
  }
  Writer& Real(double d) {
    // Ten significant digits: whole numbers of up to ten digits print without an exponent, and the
    // longest result fits the buffer.
    char buf[32];
    const int len = std::snprintf(buf, sizeof buf, " %.10g", d);
    out_.append(buf, static_cast<std::size_t>(len));
    return *this;
  }
  Writer& Quoted(const std::string& s) {
    out_ += " \"";
    for (char c : s) {
      // A quote inside the text is doubled, so a"b is written as "a""b".
      if (c == '"') out_ += '"';
      out_ += c;
    }
    out_ += '"';
    return *this;
  }
  Writer& Flag(bool b) { return Word(b ? "yes" : "no"); }
  void End() { out_ += '\n'; }

 private:
  std::string& out_;
};

Figures FileFigures(std::mt19937& rng) {
  std::uniform_int_distribution<int> segments(0, 60);
  std::uniform_real_distribution<double> words_per_segment(6.0, 14.0);
  std::uniform_real_distribution<double> chars_per_word(4.5, 6.5);
  std::uniform_int_distribution<int> placeables(0, 4);
  Figures f;
  for (int b = 0; b < kBands; ++b) {
    // Fewer segments in the Carrex and high-match bands than in "no match".
    const int s = segments(rng) * (b + 1) / kBands;
    // The integer s is the draw scaled by (b + 1) / 8 and rounded down: a draw of 60 gives 7
    // segments in the first band and 60 in the last.
    f.segments[b] = s;
    // The inner cast drops the fraction, so word counts are whole although the average per segment
    // is not.
    f.words[b] = static_cast<double>(static_cast<long long>(s * words_per_segment(rng)));
    f.placeables[b] = s * placeables(rng);
  }
  double words = 0;
  for (double w : f.words) words += w;
  f.characters = words * chars_per_word(rng);
  return f;
}

double Hundredths(double d) { return std::round(d * 100.0) / 100.0; }

// Values are positional: the id, then eight each of segments, words, percentages and placeables,
// then characters per word. Changing the order here would put figures into the wrong columns.
void AnalysisRow(Writer w, long long id, const Figures& f) {
  w.Word("row AnalysisData").Integer(id);
  double total_words = 0;
  for (double v : f.words) total_words += v;
  for (double v : f.segments) w.Real(v);
  for (double v : f.words) w.Real(v);
  // A band's share of the words, so 50 of 300 gives 16.67. If the draws left no words at all, the
  // share is 0 instead of a division by zero. Shares are rounded one by one and may not add up to
  // exactly 100.
  for (double v : f.words) w.Real(total_words > 0 ? Hundredths(100.0 * v / total_words) : 0.0);
  for (double v : f.placeables) w.Real(v);
  w.Real(total_words > 0 ? Hundredths(f.characters / total_words) : 0.0);
  w.End();
}

}  // namespace

std::string LargeProjectDescription(const LargeProjectSize& size) {
  static_assert(kMeasures == 4);
  std::string out;
  const std::size_t files = static_cast<std::size_t>(size.components) * size.files_per_component;
  // An estimate of 300 bytes per language file, about 81 MB at the default size, to avoid repeated
  // reallocation; the string still grows if it falls short.
  out.reserve(files * size.target_languages * 300 + 4096);
  out += "# Large generated project: " + std::to_string(size.target_languages) + " target languages, " +
         std::to_string(size.components) + " components, " + std::to_string(size.files_per_component) +
         " files per component.\npassword \"bench\"\ninclude \"project-schema.desc\"\n";
  Writer(out).Word("row MainProject").Quoted("Large generated project").Integer(kSource.id).Word("DEFAULT").End();
  Writer(out).Word("row VantorSettings DEFAULT 70 5 1 1 1 1 0 yes null null").End();

  std::vector<Language> languages;
  for (int l = 0; l < size.target_languages; ++l) {
    // Beyond the 30 listed languages, ids are made up from the index: the 31st gets 20030.
    languages.push_back(l < static_cast<int>(kTargets.size()) ? kTargets[l] : Language{20000 + l, "Generated"});
  }
  std::mt19937 rng(20240601);
  std::uniform_int_distribution<int> status(0, 19);
  std::uniform_int_distribution<int> percent(0, 99);
  // Shared by file, component and language rows, so no two analyses get the same id. The default
  // size uses 270,000 + 9,000 + 30 of them.
  long long next_analysis = 1;

  // The source language has no analysis, and no LangComp or LangCompFile rows are written for it.
  Writer(out).Word("row Languages").Integer((kSource.id)).Quoted(kSource.name).Word("null").Integer(0).Word("null").End();
  for (int c = 0; c < size.components; ++c) {
    char id[16];
    std::snprintf(id, sizeof id, "C%04d", c + 1);
    Writer(out).Word("row Component").Word(id).Quoted("Component " + std::to_string(c + 1)).End();
    for (int f = 0; f < size.files_per_component; ++f) {
      char file[16];
      // Numbers files through the whole project: with 30 files per component, the first file of
      // the second component is F0000031. The language loop below repeats this formula and must
      // stay in step with it.
      std::snprintf(file, sizeof file, "F%07d", c * size.files_per_component + f + 1);
      Writer(out).Word("row File").Word(file).Word(id).Quoted("file_" + std::to_string(f + 1) + ".xml").End();
    }
  }
  for (const Language& language : languages) {
    Figures language_total;
    for (int c = 0; c < size.components; ++c) {
      char id[16];
      std::snprintf(id, sizeof id, "C%04d", c + 1);
      Figures component_total;
      for (int f = 0; f < size.files_per_component; ++f) {
        char file[16];
        std::snprintf(file, sizeof file, "F%07d", c * size.files_per_component + f + 1);
        const Figures figures = FileFigures(rng);
        component_total.Add(figures);
        const long long analysis = next_analysis++;
        // One draw sets four flags and a number, so they are correlated: 40 gives yes, yes, no,
        // yes and 120. Drawing it in a statement of its own fixes its place before the status
        // draw.
        const int p = percent(rng);
        Writer(out)
            .Word("row LangCompFile")
            .Integer((language.id))
            .Word(file)
            .Integer(analysis)
            .Flag(p < 95)
            .Integer((status(rng)))
            .Flag(p < 60)
            .Flag(p < 30)
            .Flag(p % 2 == 0)
            .Integer((p * 3))
            .End();
        AnalysisRow(Writer(out), analysis, figures);
      }
      // Totals are complete only after the inner loop, which is why a component's row follows its
      // files and a language's row follows its components.
      language_total.Add(component_total);
      const long long analysis = next_analysis++;
      Writer(out)
          .Word("row LangComp")
          .Integer((language.id))
          .Word(id)
          .Integer(analysis)
          .Flag(true)
          .Integer((status(rng)))
          .Word("null")
          .End();
      AnalysisRow(Writer(out), analysis, component_total);
    }
    const long long analysis = next_analysis++;
    Writer(out)
        .Word("row Languages")
        .Integer((language.id))
        .Quoted(language.name)
        .Integer(analysis)
        .Integer((status(rng)))
        .Word("null")
        .End();
    AnalysisRow(Writer(out), analysis, language_total);
  }
  return out;
}

void WriteLargeProject(const LargeProjectSize& size, const std::filesystem::path& mdb) {
  mkmdb::WriteDatabase(LargeProjectDescription(size), mdb);
}

bool ParseLargeProjectOptions(int argc, char** argv, LargeProjectOptions& options) {
  // Changes only the fields named on the command line; the others keep what the caller's options
  // already hold.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--languages") {
      options.size.target_languages = std::atoi(value);
    } else if (arg == "--components") {
      options.size.components = std::atoi(value);
    } else if (arg == "--files") {
      options.size.files_per_component = std::atoi(value);
    } else if (arg == "--keep") {
      options.keep = value;
    } else {
      return false;
    }
  }
  const LargeProjectSize& size = options.size;
  // Non-numeric sizes arrive here as 0 from atoi and are refused too.
  return size.target_languages >= 1 && size.components >= 1 && size.files_per_component >= 1;
}

}  // namespace kdl_bench
