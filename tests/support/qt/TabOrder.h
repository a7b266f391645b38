#pragma once
// Walks of the Tab chain that name a control the user cannot see.
//
// TabReachesHiddenPage walks it from `start` and names the first control it reaches on a page of
// `tabs` other than the one shown ("" when none in `steps` presses).
#include <QList>
#include <QString>

class QTabWidget;
class QWidget;

namespace tesk::test {

QString TabReachesHiddenPage(QTabWidget* tabs, QWidget* start, int steps = 40);

// Walks the Tab chain of `window` from `start` and names the first control it reaches that lies
// outside the window's client area ("" when none in `steps` presses); `reached` collects the
// controls it passes.
QString TabReachesOutsideWindow(QWidget* window, QWidget* start, int steps = 200,
                                QList<QWidget*>* reached = nullptr);

}  // namespace tesk::test
