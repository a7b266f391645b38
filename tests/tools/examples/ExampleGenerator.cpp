/*
 * Turns a text table of example inputs into project files, starter copies and a README.
 * ReadExampleTable parses and checks the table; WriteExamples then passes each entry to
 * WriteExampleProject, which types the values into the form records through the binding tables and
 * saves the result. The project and unit state it fills are shared by the whole program and reset
 * for each example, so examples must be written one after another. Errors end the run as
 * exceptions, and those found in an entry name the place.
 */
#include "tools/examples/ExampleGenerator.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "forms/FenuBindings.h"
#include "forms/FormOpening.h"
#include "forms/VornaBindings.h"
#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/UnitLabels.h"

namespace tesk::examples {

namespace fs = std::filesystem;

namespace {

// Builds messages such as "inputs.txt:12: unknown key". Errors found while typing values give the
// example's path and its header line instead, since the lines of single controls are not kept.
[[noreturn]] void Fail(const std::string& where, int line, const std::string& what) {
  throw std::runtime_error(where + ":" + std::to_string(line) + ": " + what);
}

std::string Trim(const std::string& s) {
  // The carriage return counts as blank, so a table with CRLF line ends reads the same. A text of
  // blanks only returns early, because substr would throw on npos.
  const size_t from = s.find_first_not_of(" \t\r");
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

double Number(const std::string& text, const std::string& where, int line) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12ft" and "1,5" are refused instead of being read as 12
  // and 1. An empty text or one beyond double fails too, and the locale has no influence.
  if (error != std::errc{} || end != text.data() + text.size())
    Fail(where, line, "not a number: \"" + text + "\"");
  return value;
}

int16_t Flag(const std::string& text, const std::string& where, int line) {
  if (text != "0" && text != "1") Fail(where, line, "expected 0 or 1, not \"" + text + "\"");
  return text == "1" ? 1 : 0;
}

// Types the values into the bound fields of one form's record set, as the form's boxes store them.
template <class R>
void TypeInto(const std::vector<FieldBinding<R>>& table, R set, const ExampleInputs& e) {
  for (const auto& [control, text] : e.controls) {
    const FieldBinding<R>* bound = nullptr;
    for (const FieldBinding<R>& b : table)
      if (control == b.control) bound = &b;
    if (!bound) Fail(e.path, e.line, "the form has no control " + control);
    std::istringstream values(text);
    // Rows of a per-row control count from 1: "5 6 7" goes to rows 1, 2 and 3. Other controls
    // start at row 0. An empty text sets nothing and leaves the field as the reset made it.
    int row = bound->perRow ? 1 : 0;
    for (std::string value; values >> value; ++row) {
      // Called only for its check; the stored value is read again from the text according to the
      // type of the field.
      Number(value, e.path, e.line);
      bound->set(set, row, ReadFieldValue(value, bound->type));
    }
  }
}

// Also serves as the list of valid group codes: the table reader refuses others, so the at() in
// Readme finds a caption for every entry it read.
const std::map<std::string, std::string> kGroupCaptions = {
    {"1A", "Development"}, {"1B", "Side Gob Bleeder"}, {"1C", "Longwall Gate"},
    {"1D", "Well Pad"},    {"2", "Pillar Recovery"},   {"3", "Multiple Seam"},
};

std::string Readme(const std::vector<ExampleInputs>& table) {
  std::string text =
      "# Example projects\n\n"
      "Written by the example generator from the inputs in `inputs.txt`: `./dev examples` writes "
      "them\n"
      "again, and a test fails when a file here differs from what the generator writes. Each "
      "project\n"
      "opens in its parameter form unchanged. One example a group is also a starter project\n"
      "(`starters/*.TKR`): the build puts those beside the program, and the first start copies "
      "them\n"
      "into the user's data folder, where File > Open starts.\n";
  std::string group;
  for (const ExampleInputs& e : table) {
    const std::string code = e.path.substr(0, e.path.find('/'));
    // A heading is written whenever the code differs from the entry before, so examples of one
    // group must stand together in the table or its heading appears twice.
    if (code != group) {
      group = code;
      text += "\n## " + code + " " + kGroupCaptions.at(code) + "\n\n";
    }
    text += "- `" + e.path + ".tes`: " + e.shows + (e.note.empty() ? "" : ". " + e.note) + "\n";
  }
  text += "\n## Starter projects\n\n";
  for (const ExampleInputs& e : table)
    if (!e.starter.empty())
      text += "- `" + e.starter + ".TKR`: the same project as `" + e.path + ".tes`\n";
  return text;
}

}  // namespace

std::vector<ExampleInputs> ReadExampleTable(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  const std::string where = path.filename().string();
  std::vector<ExampleInputs> table;
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    // Blank lines and comments are counted too, so the number in a message is the real line of the
    // file.
    ++number;
    const std::string line = Trim(raw);
    // A # starts a comment only at the beginning of a line; further on it belongs to the value.
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.find('/') == std::string::npos)
        Fail(where, number, "expected [<group code>/<name>]");
      ExampleInputs e;
      e.path = line.substr(1, line.size() - 2);
      if (!kGroupCaptions.contains(e.path.substr(0, e.path.find('/'))))
        Fail(where, number, "unknown group code in " + e.path);
      e.line = number;
      table.push_back(e);
      continue;
    }
    // Only the first equals sign divides the line, so a value may contain others.
    const size_t eq = line.find('=');
    if (eq == std::string::npos || table.empty())
      Fail(where, number, "expected key = value within an example");
    // The reference stays valid because the vector grows only at a header line, in another round
    // of the loop.
    ExampleInputs& e = table.back();
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    // A known key with a wrong value, such as units = feet, matches no branch and ends at the last
    // Fail.
    if (key == "title")
      e.title = value;
    else if (key == "shows")
      e.shows = value;
    else if (key == "note")
      e.note = value;
    else if (key == "check")
      e.checks.push_back(value);
    else if (key == "starter")
      e.starter = value;
    else if (key == "units" && (value == "English" || value == "metric"))
      e.units = value == "metric" ? 1 : 0;
    else if (key == "project" && (value == "development" || value == "longwall"))
      e.project = value == "longwall" ? 1 : 0;
    else if (key == "retreat")
      e.retreat = Flag(value, where, number);
    else if (key == "multiple")
      e.multiple = Flag(value, where, number);
    else if (key.rfind("txt", 0) == 0 || key.rfind("chk", 0) == 0 || key.rfind("opt", 0) == 0)
      e.controls.emplace_back(key, value);
    else
      Fail(where, number, "unknown key or value: " + line);
  }
  // Checked after the last line because an example's keys may come in any order.
  for (const ExampleInputs& e : table)
    if (e.title.empty() || e.shows.empty())
      Fail(where, e.line, e.path + " needs a title and a shows line");
  return table;
}

void WriteExampleProject(const ExampleInputs& e, const fs::path& file) {
  ProjectState& p = Project();
  // Clears what the example before left, so a file depends on its own inputs alone and not on its
  // place in the table.
  p.reset();
  Units().reset();
  NewProjectOptions options;
  options.DefaultUnits = e.units;
  options.ProjectMining = e.project;
  options.ProjectPillarRec = e.retreat;
  options.ProjectMultiSeam = e.multiple;
  ResetProject(p, Units().UnitSystem, options, true, true);
  if (e.project == 0) {
    TypeInto(VornaBindings(), VornaRecordSet{&p.VornaFormData, &p.YorbFormData}, e);
    VornaAsOpened({&p.VornaFormData, &p.YorbFormData}, e.units);
  } else {
    // The rating is copied from the first record over the second further down, so a value typed
    // for txtCMRR2 would be lost without notice; it is refused instead.
    for (const auto& [control, text] : e.controls)
      if (control == "txtCMRR2")
        Fail(e.path, e.line, "a longwall project has one roof rating, txtCMRR1");
    TypeInto(FenuBindings(), FenuRecordSet{&p.FenuFormData, &p.FenuYorbFormData}, e);
    // Both CMRR boxes show the one rating; OK stores all loading stages.
    p.FenuYorbFormData.CMRR = p.FenuFormData.CMRR;
    p.FenuFormData.LoadingSelection = 3;
    FenuAsOpened({&p.FenuFormData, &p.FenuYorbFormData}, e.units);
  }
  p.ProjTitle = e.title;
  p.ProjDescription = "Example project: " + e.title + "." + (e.note.empty() ? "" : " " + e.note);
  // Must be set before FileSave, which is given only the project and no path.
  p.CurrentFileName = file.string();
  if (!FileSave(p)) throw std::runtime_error("cannot write " + file.string());
}

std::vector<fs::path> WriteExamples(const std::vector<ExampleInputs>& table, const fs::path& out) {
  std::vector<fs::path> written;
  for (const ExampleInputs& e : table) {
    // The ending is appended as text because replace_extension would cut a name at its last dot.
    const fs::path file = fs::path(e.path + ".tes");
    fs::create_directories((out / file).parent_path());
    WriteExampleProject(e, out / file);
    written.push_back(file);
    if (e.starter.empty()) continue;
    const fs::path starter = fs::path("starters") / (e.starter + ".TKR");
    fs::create_directories((out / starter).parent_path());
    // Overwriting lets a second run replace the starters; without the option copy_file reports an
    // existing target as an error.
    fs::copy_file(out / file, out / starter, fs::copy_options::overwrite_existing);
    written.push_back(starter);
  }
  // Binary mode keeps the line feeds as they are on every platform, so the text can be compared
  // byte for byte.
  std::ofstream(out / "README.md", std::ios::binary) << Readme(table);
  written.push_back("README.md");
  // The paths are relative to the output folder, in the order written, with the README last.
  return written;
}

}  // namespace tesk::examples
