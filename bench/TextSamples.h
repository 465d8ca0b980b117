#pragma once
// Screen-like pictures of text with their truth: user-interface fonts at
// 11 to 18 pixels on light and dark themes, in English and Chinese, and
// pictures with planted secrets among ordinary words.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <vector>

namespace bench {

struct TTextSample {
    QString Name;
    QImage Picture;
    QString Truth;          // the text, one line per line
    QStringList SecretKinds; // planted secrets: "kind<TAB>text" each
    QStringList Ordinary;   // words beside them that must stay readable
};

// The accuracy set: every size, both themes, both languages.
std::vector<TTextSample> AccuracySamples();
// Pictures with one planted secret of every kind, in both languages.
std::vector<TTextSample> SecretSamples();
// A 1200 x 300 screen region of English and Chinese text, dark theme.
QImage CaptureRegionSample();

} // namespace bench
