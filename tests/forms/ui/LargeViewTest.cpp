// The large view: the chosen picture alone at full size, Esc and Exit, a cancelled print, and a
// landscape page after a portrait set-up.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>

#include <filesystem>

#include "forms/FormsState.h"
#include "forms/ui/FormPictures.h"
#include "forms/ui/frmView.h"
#include "services/ui/QtPrinting.h"
#include "support/ScriptedMessagePort.h"
#include "support/ScriptedPrintDialogs.h"
#include "support/TempHome.h"
#include "support/qt/Snapshots.h"

namespace tesk {
namespace {

// A stand-in picture: a grey level of its own per index.
void Shade(QPainter& p, const QRectF& area, int index) {
  p.fillRect(area, QColor(20 * index, 20 * index, 20 * index));
}

class LargeView : public testing::Test {
 protected:
  void TearDown() override {
    InstallQtPrinting();
    ForgetChosenPrinter();
  }
  test::ScriptedMessagePort port;
  test::ScriptedPrintDialogs dialogs;
  test::TempDir dir;
};

TEST_F(LargeView, ShowsTheChosenPictureAloneAndSizesItself) {
  frmView w(5, Shade);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Large View");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Picture1[i]->isHidden(), i != 5) << i;
  EXPECT_EQ(w.width(), frmView::kPictureWidth + 11);
  EXPECT_GE(w.centralWidget()->height(), frmView::kPictureHeight - 4);
  const QImage image = w.ClientImage();
  EXPECT_EQ(QColor(image.pixel(100, 100)), QColor(100, 100, 100));
}

TEST_F(LargeView, EscAndExitClose) {
  for (bool esc : {true, false}) {
    frmView w(0, Shade);
    w.show();
    if (esc) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&w, &key);
    } else {
      w.mnuExit->trigger();
    }
    EXPECT_FALSE(w.isVisible()) << esc;
  }
}

TEST_F(LargeView, CancelledPrintPrintsNothing) {
  const std::filesystem::path pdf = dir.path() / "view.pdf";
  InstallQtPrinting(QString::fromStdString(pdf.string()));
  frmView w(6, Shade);
  dialogs.queue({false});
  w.mnuPrint_Click();
  EXPECT_TRUE(w.PrintAborted());
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(test::HistoryLines(),
            (std::vector<std::string>{"Cancel was selected.", "Printing aborted"}));
  EXPECT_TRUE(port.boxes().empty());

  // A cancelled set-up alone logs no "Printing aborted".
  dialogs.queue({false});
  w.mnuPrinterSetup_Click();
  EXPECT_EQ(test::HistoryLines().back(), "Cancel was selected.");
}

TEST_F(LargeView, PrintsLandscapeAfterAPortraitSetUp) {
  const std::filesystem::path pdf = dir.path() / "view.pdf";
  InstallQtPrinting(QString::fromStdString(pdf.string()));
  frmView w(4, Shade);
  w.mnuPrinterSetup_Click();
  ChosenPrinter().setPageOrientation(QPageLayout::Portrait);
  MarkPrinterChosen();
  w.mnuPrint_Click();
  EXPECT_FALSE(w.PrintAborted());
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"setup", "setup"}));
  QFile file(QString::fromStdString(pdf.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(file.readAll());
  const QRegularExpressionMatch box =
      QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])").match(text);
  ASSERT_TRUE(box.hasMatch());
  EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());  // wider than tall
  EXPECT_EQ(text.count("/Type /Page\n") + text.count("/Type /Page "), 1);
}

// Esc closes the view at once, and still after a menu was opened and closed: Esc first closes
// the menu, then leaves the menu bar, then closes the window; also where the menu bar kept the
// focus. The keys go as a user types them, shortcuts first.
TEST_F(LargeView, EscClosesAlsoAfterTheMenu) {
  const auto escape = [] {
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    QApplication::processEvents();
  };
  for (int usedMenu = 0; usedMenu < 3; ++usedMenu) {
    SCOPED_TRACE(usedMenu);
    frmView w(0, Shade);
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    if (usedMenu == 1) {
      w.menuBar()->setActiveAction(w.findChild<QMenu*>("mnuFile")->menuAction());
      QApplication::processEvents();
      ASSERT_NE(QApplication::activePopupWidget(), nullptr);
      escape();
      escape();
      ASSERT_TRUE(w.isVisible());
    } else if (usedMenu == 2) {
      w.menuBar()->setFocus();
    }
    escape();
    EXPECT_FALSE(w.isVisible());
  }
}

// The opener shows the configuration the forms chose last, drawn by their painter, centred on
// the window that opened it, and returns once Esc has closed it.
TEST_F(LargeView, OpenerShowsTheFormsPictureUntilClosed) {
  Forms().YorbPictureIndex = 5;
  QWidget owner;
  owner.resize(400, 300);
  owner.show();
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* view = qobject_cast<frmView*>(QApplication::activeModalWidget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), nullptr);  // opened by the form, owned by nobody
    EXPECT_TRUE(view->frameGeometry().contains(owner.frameGeometry().center()));
    EXPECT_TRUE(view->screen()->availableGeometry().contains(view->frameGeometry().topLeft()));
    shown = !view->Picture1[5]->isHidden() && view->Picture1[4]->isHidden();
    QImage expected(frmView::kPictureWidth, frmView::kPictureHeight, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter p(&expected);
    PaintConfigurationPicture(p, QRectF(expected.rect()), 5);
    p.end();
    EXPECT_EQ(view->Picture1[5]->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &key);
  });
  ShowLargeView(&owner);
  EXPECT_TRUE(shown);
  Forms().reset();
}

// The eight views, for a look.
TESK_SNAPSHOTS(LargeView) {
  const QString snap = test::PictureFolder();
  for (int i = 0; i < 8; ++i) {
    frmView w(i, PaintConfigurationPicture);
    w.show();
    w.grab().save(snap + QString("/frmView-%1.png").arg(i));
  }
}

}  // namespace
}  // namespace tesk
