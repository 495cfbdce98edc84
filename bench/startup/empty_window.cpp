// The baseline of the start-up benchmark: the least a Qt Widgets program
// does to show a window of the main window's client size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(1128, 648);
    window.show();
    return QApplication::exec();
}
