#pragma once
// The window that shows a larger picture of a hovered strip entry with its
// path, type, dimensions and file size.

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class TRow;

// Path as it fits: whole, else its first characters (at least 3),
// ".../" and the file name, with as many leading characters as Fits allows.
QString ShortenedPath(const QString& Path, const std::function<bool(const QString&)>& Fits);

// "PNG    640×480    12 KB", with "-" for an unknown size.
QString PreviewInfoText(const QString& Type, int Width, int Height, qint64 Bytes);

class TOpenFilePreview : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize WindowSize{350, 270};
    explicit TOpenFilePreview(QWidget* Parent);

    // Shows Preview (centred, not scaled) over Background, and the entry's
    // path and the facts of its cells.
    void ShowEntry(const QImage& Preview, const TRow& Entry, const QColor& Background);

private:
    QLabel* imgThumb = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblFileInfo = nullptr;
};
