#pragma once
// The results window of both analyses: frmResTxtPltVORNA ("Calculation Results", development)
// and frmResTxtPltFENU ("Calculate stability factors", longwall), one class told apart by a small
// table. It pages, prints and copies the report in OutBuf and opens the fixed-scale plan window;
// the graph, grid, chart and solver-output windows of other modules join through ResultsOpeners.
#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tesk {

enum class ResultsTwin { Vorna, Fenu };

// Windows of other modules a results window opens. A command whose opener is not registered
// stays disabled (its button is still shown or hidden by the run's flags).
struct ResultsOpeners {
  // Generate Graphs: the graph generator (VORNA_GraphCalc / FENU_GraphCalc) with the chosen kind
  // and the results window; it disables and re-enables the window itself.
  std::function<void(ResultsTwin twin, int kind, QWidget* resultsWindow)> GraphCalc;
  // Closes the analysis's graph window (frmGraphVORNA / frmGraphFENU) when it is open.
  std::function<void(ResultsTwin twin)> CloseGraphWindow;
  // View Critical Interburden: loads and shows the chart (frmPlotCrit) modeless and returns it;
  // the results window places it and closes it when it closes itself.
  std::function<QWidget*(QWidget* resultsWindow)> CriticalChart;
  // View Grid (frmGrid) and Ruv2D Output (frmRuv2DOut), shown modal over the results window.
  std::function<void(QWidget* resultsWindow)> ViewGrid;
  std::function<void(QWidget* resultsWindow)> Ruv2DOutput;
};
ResultsOpeners& ResultsWindowOpeners();

class frmResTxtPlt : public QDialog {
  Q_OBJECT
 public:
  explicit frmResTxtPlt(ResultsTwin twin);
  ~frmResTxtPlt() override;

  ResultsTwin twin() const { return twin_; }

  // Page CurrentPage of OutBuf into the report box (read-only, selectable).
  void Loadbuffer();
  // OK: closes the window (the CSV batch run calls it after each case).
  void cmdOK_Click();

  // The commands of the buttons.
  void NextPage();
  void PreviousPage();
  void CopyPage();
  void CopyAll();
  void PrintPage();
  void PrintAll();
  void ToggleGraphList();
  void ChooseGraph(int row);
  void ViewPlots();
  void ViewCriticalInterburden();
  void ViewGrid();
  void Ruv2DOutput();

  int CurrentPage() const { return currentPage_; }
  bool PrintAborted() const { return printAborted_; }
  QPlainTextEdit* reportBox() const { return RichTextBox1_; }
  QListWidget* graphList() const { return lstGraphs_; }
  // The fixed-scale plan window while it is open.
  QWidget* planWindow() const { return plan_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Form_Load();
  void ShowPageNumber();
  void PrintCommand(bool all);
  bool PrintPages(int first, int last);
  void UpdateOpenerButtons();

  ResultsTwin twin_;
  int currentPage_ = 0;
  bool printAborted_ = false;
  QPlainTextEdit* RichTextBox1_ = nullptr;
  QPushButton* Command5_ = nullptr;  // Previous Page
  QPushButton* Command4_ = nullptr;  // Next Page
  QPushButton* cmdRuv2DRes_ = nullptr;
  QPushButton* cmdViewGrid_ = nullptr;
  QPushButton* cmdViewRes_ = nullptr;
  QPushButton* cmdGraph_ = nullptr;
  QListWidget* lstGraphs_ = nullptr;
  QLabel* Label1_ = nullptr;
  QPointer<QWidget> chart_;
  QPointer<QWidget> plan_;
};

// The input form that ran the analysis, and the results window that loaded last.
QPointer<QWidget>& ResultsCaller();
QPointer<frmResTxtPlt>& ResultsForm();

// What a run does once its pages are written: ResultsCaller := caller; a results window of this
// analysis that is still open is shown again as it is (its page and text stay, OutBuf changed
// underneath); otherwise a new one loads (disabling the window beneath it) and shows modeless.
frmResTxtPlt* ShowResultsWindow(ResultsTwin twin, QWidget* caller);

}  // namespace tesk
