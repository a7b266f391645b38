// Test entry for widget tests: one offscreen QApplication for the whole run. With --snapshots=DIR
// the program also takes the pictures of its TESK_SNAPSHOTS routines (see Snapshots.h).
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "services/ui/InputRules.h"
#include "support/qt/Snapshots.h"

namespace tesk::test {
namespace {

QString& folder() {
  static QString value;
  return value;
}

std::vector<std::function<void()>>& routines() {
  static std::vector<std::function<void()>> value;
  return value;
}

// Takes --snapshots=DIR out of the arguments; the folder it names, or empty.
QString TakeSnapshotsFlag(int& argc, char** argv) {
  constexpr std::string_view flag = "--snapshots=";
  QString found;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, flag.size()) == flag)
      found = QString::fromLocal8Bit(arg.substr(flag.size()));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  return found;
}

}  // namespace

QString PictureFolder() { return folder(); }

bool AddSnapshots(std::function<void()> registerRoutine) {
  routines().push_back(std::move(registerRoutine));
  return true;
}

}  // namespace tesk::test

int main(int argc, char** argv) {
  const QString pictures = tesk::test::TakeSnapshotsFlag(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  if (!pictures.isEmpty()) {
    QDir().mkpath(pictures);
    tesk::test::folder() = QDir(pictures).absolutePath();
    for (const auto& add : tesk::test::routines()) add();
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The program's own rules for the wheel and the keys hold in every window it shows, as they
  // hold from its start.
  tesk::InstallInputRules();
  return RUN_ALL_TESTS();
}
