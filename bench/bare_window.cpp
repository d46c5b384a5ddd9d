#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

// The baseline of the start-up benchmark: a bare Qt main window of the
// same size, with a menu and a multi-document area.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare main window"));
    window.setCentralWidget(new QMdiArea);
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.setGeometry(192, 115, 1081, 653);
    window.show();
    return app.exec();
}
