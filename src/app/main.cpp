#include "services/ProgramInfo.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(tesk::ProgramShortName.data(), tesk::ProgramShortName.size()));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
