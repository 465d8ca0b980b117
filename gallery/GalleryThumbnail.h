#pragma once
// One gallery thumbnail: what the reader is asked for and what it returns.

#include <QtCore/QMetaType>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

class TThumbnailCache;

struct TThumbJob {
    QString FileName;
    QSize Box;          // the thumbnail fits into this
    int Category = -1;  // where the picture was when asked for
    int FileNumber = -1;
    quint64 Generation = 0; // the view's thumbnail size at the time
};

struct TThumbResult {
    TThumbJob Job;
    QSize ImageSize;    // the picture's own size; empty when unknown
    QImage Thumbnail;   // opaque, fitted into Job.Box; white on error
    bool Error = false; // the file gave no picture
};
Q_DECLARE_METATYPE(TThumbResult)

// The thumbnail of Job's file: from Cache when it holds one of the file as
// it is now, else decoded at a reduced size and kept in Cache for the next
// time. A picture larger than the box is fitted with its proportions; a
// smaller one keeps its size.
TThumbResult MakeGalleryThumbnail(const TThumbJob& Job, const TThumbnailCache& Cache);
