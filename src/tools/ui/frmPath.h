#pragma once
// The folder picker: a drive list, a folder list and four shortcut folders. It starts in
// Folders().CurrentPath and, on OK only, writes the open folder back there (ending in "/").
#include "services/ui/FormBuilder.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

namespace tesk {

// Where the drive list comes from; tests replace it. The default lists the mounted volumes'
// roots with "/" first, and calls a drive readable when its root can be listed.
struct VolumeSource {
  std::function<std::vector<std::string>()> roots;
  std::function<bool(const std::string& root)> readable;
};
VolumeSource& PickerVolumes();
VolumeSource SystemVolumes();

class frmPath : public QDialog {
  Q_OBJECT
 public:
  explicit frmPath(QWidget* parent = nullptr);

  static const std::vector<ControlSpec>& Layout();
  const BuiltForm& controls() const { return form_; }

  QComboBox* Drive1 = nullptr;
  QListWidget* Dir1 = nullptr;
  // The folder the folder list has open (ending in "/").
  const std::string& DirPath() const { return dirPath_; }
  // Opens a folder in the folder list, as a double-click on it does; false when it cannot be
  // listed (the list stays where it was).
  bool OpenFolder(const std::string& folder);

  void done(int result) override;

 private:
  void Option1_Click(int index);
  void Drive1_Change();
  void ShowFolder();
  std::string DriveOf(const std::string& folder) const;
  void SelectDrive(const std::string& root);

  BuiltForm form_;
  std::string dirPath_;
  std::string drive_;                           // the drive the folder list is on
  std::map<std::string, std::string> current_;  // current folder of each drive visited
  bool okPressed_ = false;
  bool selecting_ = false;
};

}  // namespace tesk
