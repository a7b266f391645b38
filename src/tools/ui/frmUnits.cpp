/*
 * Shows a fixed-size dialog whose controls are generated from UnitTabs(), and keeps the result
 * boxes of a tab in step with its input. Typing and picking a unit both end in Convert, which
 * reads the tab's input box and checked option and rewrites that tab's results. The layout, the
 * signal wiring and Convert find the controls by the same names from UnitTabs(), so those names
 * must stay in agreement. loading_ silences the tab handler while the form sets itself up.
 */
#include "tools/ui/frmUnits.h"

#include "services/Messages.h"
#include "services/ui/WindowServices.h"
#include "tools/UnitConversions.h"

#include <QMouseEvent>
#include <QTimer>

namespace tesk {
namespace {

using K = ControlKind;

constexpr int kRowTop = 840;
constexpr int kRowPitch = 480;

std::vector<ControlSpec> MakeLayout() {
  std::string captions;
  // Joins the captions with a bar and no leading one: A and B give A|B.
  for (const UnitTab& tab : UnitTabs())
    captions.append(captions.empty() ? "" : "|").append(tab.caption);
  std::vector<ControlSpec> t = {{"SSTab1", K::Tabs, captions, "", 120, 120, 5895, 3975}};
  for (int i = 0; i < kUnitTabs; ++i) {
    const UnitTab& tab = UnitTabs()[i];
    // Frame names count from 1 but tab pages from 0, so tab 0 holds Frame1 under SSTab1/0. The
    // single digit works for up to nine tabs.
    const std::string frame = std::string("Frame") + char('1' + i);
    t.push_back({frame, K::Frame, tab.frame, "SSTab1/" + std::to_string(i), 240, 480, 5415, 3375});
    t.push_back({tab.input, K::TextBox, std::string("Value to convert (") + tab.caption + ")",
                 frame, 2400, 360, 2655, 285});
    for (size_t row = 0; row < tab.units.size(); ++row) {
      // Row 2, for example, sits at 840 + 480 * 2 = 1800, and its option and result box share that
      // top.
      const int top = kRowTop + kRowPitch * int(row);
      // The suffix is the row's index in tab.units. Convert takes a button's position in its group
      // as the unit index, so the two orders must agree.
      t.push_back({std::string(tab.options) + "_" + std::to_string(row), K::Option,
                   tab.units[row].caption, frame, 360, top, 1815, 285});
      t.push_back({tab.units[row].result, K::ReadOnlyBox,
                   std::string("Value in ") + tab.units[row].caption, frame, 2400, top, 2655, 285});
    }
  }
  t.push_back({"Command3", K::Button, "&Help", "", 240, 4260, 1215, 375});
  t.push_back({"Command1", K::Button, "&OK", "", 4800, 4260, 1215, 375});
  return t;
}

}  // namespace

const std::vector<ControlSpec>& frmUnits::Layout() {
  static const std::vector<ControlSpec> layout = MakeLayout();
  return layout;
}

frmUnits::frmUnits(QWidget* parent) : QDialog(parent) {
  setObjectName("frmUnits");
  setWindowTitle("Unit Conversions");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  form_ = BuildForm(this, Layout());
  form_.widget("SSTab1")->setAccessibleName("Quantities");

  for (int i = 0; i < kUnitTabs; ++i) {
    const UnitTab& tab = UnitTabs()[i];
    QLineEdit* input = form_.box(tab.input);
    // Set before textChanged is connected, so this first text starts no conversion; the result
    // boxes get their own 0 below.
    input->setText("0");
    input->installEventFilter(this);
    connect(input, &QLineEdit::textChanged, this, [this, i] { Convert(i); });
    OnOptionClick(form_.group(tab.options), [this, i](int) { Convert(i); });
    for (const UnitRow& row : tab.units) form_.box(row.result)->setText("0");
  }
  auto* ok = form_.get<QPushButton>("Command1");
  ok->setDefault(true);
  // An auto-default button takes over Enter when it has the focus; without this, Enter on Help
  // would not go to OK.
  form_.get<QPushButton>("Command3")->setAutoDefault(false);
  // OK refuses a value to convert that is not wholly a number, naming its tab's field.
  connect(ok, &QPushButton::clicked, this, [this] {
    for (const UnitTab& tab : UnitTabs())
      if (!CheckTypedBox(form_.box(tab.input))) return;
    accept();
  });
  connect(form_.get<QPushButton>("Command3"), &QPushButton::clicked, this, [] { ShowHelpHint(); });
  connect(form_.tabs("SSTab1"), &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

  SetClientSizeTwips(this, 6240, 5160);
  setFixedSize(size());
  Form_Load();
}

void frmUnits::Form_Load() {
  loading_ = true;
  SetMessageTitles(12);
  AddHistory("Loading Unit Conversion Form");
  for (const UnitTab& tab : UnitTabs()) SetArrayIndex(form_.group(tab.options), 0);
  loading_ = false;
  CenterForm(this);
}

void frmUnits::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog gets a show event each time it is shown again; only the first one resets the tab.
  if (!activated_) {
    activated_ = true;
    Form_Activate();
  }
}

void frmUnits::Form_Activate() {
  loading_ = true;
  form_.tabs("SSTab1")->setCurrentIndex(0);
  loading_ = false;
}

void frmUnits::SSTab1_Click() {
  // When the user changes tabs, the new tab's input is focused and selected, ready to be
  // overtyped.
  if (!loading_) {
    QLineEdit* input = form_.box(UnitTabs()[size_t(form_.tabs("SSTab1")->currentIndex())].input);
    input->setFocus();
    input->selectAll();
  }
}

void frmUnits::Convert(int tab) {
  const UnitTab& spec = UnitTabs()[size_t(tab)];
  const QList<QAbstractButton*> group = form_.group(spec.options);
  // Stays at the first unit when no button is checked.
  int from = 0;
  for (int i = 0; i < group.size(); ++i)
    if (group[i]->isChecked()) from = i;
  const std::vector<std::string> texts =
      ConvertUnitTexts(tab, from, form_.box(spec.input)->text().toStdString());
  for (size_t row = 0; row < spec.units.size(); ++row)
    form_.box(spec.units[row].result)->setText(QString::fromStdString(texts[row]));
}

bool frmUnits::eventFilter(QObject* watched, QEvent* event) {
  // A click into an input box selects its whole text, after the box has placed its cursor.
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Passing the box as context drops the call if the box is destroyed before the timer fires.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tesk
