#pragma once
// Walks the Tab chain from `start` and names the first control it reaches on a page of `tabs`
// other than the one shown ("" when none in `steps` presses).
#include <QString>

class QTabWidget;
class QWidget;

namespace tesk::test {

QString TabReachesHiddenPage(QTabWidget* tabs, QWidget* start, int steps = 40);

}  // namespace tesk::test
