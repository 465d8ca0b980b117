// A window in known colours for the Wayland capture tests: red on the left
// half, green above and blue below on the right; or the picture named on
// the command line, stretched over it (for the benchmarks). Prints "shown"
// once it has painted; the compositor places and sizes it.

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QRasterWindow>

#include <cstdio>

namespace {

class TColourWindow : public QRasterWindow {
public:
    explicit TColourWindow(QImage Picture) : FPicture(std::move(Picture)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        if (!FPicture.isNull())
            Painter.drawImage(QRect(0, 0, width(), height()), FPicture);
        else
            PaintColours(Painter);
        if (!FShown) {
            FShown = true;
            std::puts("shown");
            std::fflush(stdout);
        }
    }

private:
    void PaintColours(QPainter& Painter)
    {
        const int Half = width() / 2;
        Painter.fillRect(0, 0, Half, height(), QColor(255, 0, 0));
        Painter.fillRect(Half, 0, width() - Half, height() / 2, QColor(0, 255, 0));
        Painter.fillRect(Half, height() / 2, width() - Half, height() - height() / 2, QColor(0, 0, 255));
    }

    QImage FPicture;
    bool FShown = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication App(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("quillet-test-window"));
    TColourWindow Window(argc > 1 ? QImage(QString::fromLocal8Bit(argv[1])) : QImage());
    Window.setTitle(QStringLiteral("colours"));
    Window.resize(400, 300);
    Window.show();
    return QGuiApplication::exec();
}
