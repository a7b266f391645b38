#pragma once
#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

namespace tesk {

// "Print Preview": the input-data report (report page 0) read-only, with Copy and Print.
class frmPreview : public QDialog {
  Q_OBJECT
 public:
  explicit frmPreview(QWidget* parent = nullptr);

  // Copies the page as stored (CR LF line ends) to the clipboard.
  void Copy();
  // Prints the page; each printing step goes through the error classifier on its own.
  void Print();

  QPlainTextEdit* RichTextBox1 = nullptr;
  QPushButton* Command2 = nullptr;  // "&Copy to Clipboard"
  QPushButton* Command8 = nullptr;  // "Help"
  QPushButton* Command3 = nullptr;  // "&Print"
  QPushButton* Command1 = nullptr;  // "OK"

 private:
  std::string page_;  // the page as shown
};

}  // namespace tesk
