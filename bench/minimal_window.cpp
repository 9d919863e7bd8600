// The baseline of bench_start: the least a Qt Widgets program does to show a window. It shows
// an empty window, writes "painted" on its first paint and ends.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class TFirstPaintWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (painted_)
            return;
        painted_ = true;
        std::puts("painted");
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TFirstPaintWindow window;
    window.resize(640, 480);
    window.show();
    return app.exec();
}
