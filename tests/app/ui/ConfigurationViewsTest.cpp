// The roof-rating estimator and the large view, opened from both parameter forms of the running
// program over a multiple-seam project: the estimate reaches the form and, with OK, the project;
// the large view shows the configuration the form shows.
#include "RunningProgram.h"

#include "app/ui/frmMain.h"
#include "forms/FormsState.h"
#include "forms/ui/FormPictures.h"
#include "forms/ui/frmCMRREst.h"
#include "forms/ui/frmFENUParm.h"
#include "forms/ui/frmVORNAParm.h"
#include "forms/ui/frmView.h"
#include "project/ProjectState.h"
#include "services/Settings.h"
#include "services/ui/FormBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace tesk {
namespace {

namespace fs = std::filesystem;

template <class Form>
Form* ShownForm() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<Form*>(top); form && form->isVisible()) return form;
  return nullptr;
}

// Picks region 0, row 4 ("Sandstone", 55) through the hand-over, opens the estimator with the
// form's button and takes the row with OK; then opens the large view and closes it with Esc.
// Returns the configuration the large view showed (-1 if none).
int UseEstimatorAndLargeView(QWidget* form, const BuiltForm& c, const char* estimatorButton) {
  c.tabs("SSTab1")->setCurrentIndex(3);
  c.check("chkCMRRManual1")->setChecked(false);
  c.box("txtRegion")->setText("0");
  c.box("txtOption")->setText("4");
  QTimer::singleShot(0, [form] {
    auto* estimator = qobject_cast<frmCMRREst*>(QApplication::activeModalWidget());
    ASSERT_NE(estimator, nullptr);
    EXPECT_EQ(estimator->parentWidget(), form);
    estimator->Command2->click();
  });
  c.get<QPushButton>(estimatorButton)->click();

  int shown = -1;
  QTimer::singleShot(0, [&shown] {
    auto* view = qobject_cast<frmView*>(QApplication::activeModalWidget());
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < kConfigurationPictures; ++i)
      if (!view->Picture1[i]->isHidden()) shown = i;
    QImage expected(frmView::kPictureWidth, frmView::kPictureHeight, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter p(&expected);
    PaintConfigurationPicture(p, QRectF(expected.rect()), shown);
    p.end();
    EXPECT_EQ(view->Picture1[shown]->grab().toImage().convertToFormat(QImage::Format_RGB32),
              expected);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &esc);
  });
  c.get<QPushButton>("cmdViewLarge")->click();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  return shown;
}

// The configuration picture the form shows.
int FormPicture(const BuiltForm& c, int pictures) {
  for (int i = 0; i < pictures; ++i)
    if (!c.widget("Picture1", i)->isHidden()) return i;
  return -1;
}

TEST(ConfigurationViewsEndToEnd, EstimatorAndLargeViewFromBothForms) {
  test::RunningProgram program;
  frmMain* w = program.window();
  ASSERT_TRUE(w);
  auto& dialogs = program.dialogs;
  auto& port = program.port;
  settings().ShowInputScreenOnLoad = 0;
  const fs::path data = fs::path(TESK_TEST_DATA).parent_path().parent_path() / "multiseam" / "data";

  const auto open = [&](const char* name) {
    const fs::path project = program.home.path() / name;
    fs::copy_file(data / name, project, fs::copy_options::overwrite_existing);
    dialogs.queueFile(QString::fromStdString(project.string()));
    w->mnuFileItem_Click(1);
    ASSERT_EQ(Project().CurrentFileName, project.string());
  };
  const auto closedWithOK = [&](QWidget* form, const BuiltForm& c) {
    const QPointer<QWidget> alive(form);
    c.get<QPushButton>("cmdOK")->click();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return alive.isNull() && w->isEnabled();
  };

  {
    SCOPED_TRACE("development");
    open("dev_multiseam.tkr");
    w->mnuEditItem_Click(1);
    auto* form = ShownForm<frmVORNAParm>();
    ASSERT_TRUE(form);
    const BuiltForm& c = form->controls();
    const int picture = FormPicture(c, kConfigurationPictures);
    ASSERT_GE(picture, 4);  // a development layout
    EXPECT_EQ(UseEstimatorAndLargeView(form, c, "cmdCMRR"), picture);
    EXPECT_EQ(Forms().YorbPictureIndex, picture);
    EXPECT_EQ(c.box("txtCMRR")->text(), "55");
    ASSERT_TRUE(closedWithOK(form, c));
    EXPECT_EQ(Project().YorbFormData.CMRR, 55);
  }
  {
    SCOPED_TRACE("longwall");
    port.queue(IdNo);  // do not save the development project's edit
    open("longwall_multiseam.tkr");
    w->mnuEditItem_Click(2);
    auto* form = ShownForm<frmFENUParm>();
    ASSERT_TRUE(form);
    const BuiltForm& c = form->controls();
    const int picture = FormPicture(c, 4);
    ASSERT_GE(picture, 0);  // a longwall layout
    EXPECT_EQ(UseEstimatorAndLargeView(form, c, "cmdCMRR1"), picture);
    EXPECT_EQ(c.box("txtCMRR1")->text(), "55");
    EXPECT_EQ(c.box("txtCMRR2")->text(), "55");
    ASSERT_TRUE(closedWithOK(form, c));
    EXPECT_EQ(Project().FenuFormData.CMRR, 55);
  }
}

}  // namespace
}  // namespace tesk
