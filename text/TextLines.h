#pragma once
// What recognition read: lines of words, each with its box in the
// picture's pixels and the recogniser's confidence (0 to 100).

#include <QtCore/QRect>
#include <QtCore/QString>

#include <vector>

namespace ka {

struct TTextWord {
    QString Text;
    QRect Box;
    float Confidence = 0;
};

struct TTextLine {
    std::vector<TTextWord> Words;

    QRect Box() const;
    // The words joined as a reader writes them: Chinese characters side by
    // side, Latin words with one space between them. WordStarts, when
    // given, receives where each word starts in the text.
    QString Text(std::vector<qsizetype>* WordStarts = nullptr) const;
};

struct TReadText {
    std::vector<TTextLine> Lines;
    bool Cancelled = false;

    // The lines, one per text line.
    QString Text() const;
};

// Whether C belongs to a script written without spaces between words
// (Chinese characters and the full-width punctuation around them).
bool IsWrittenWithoutSpaces(QChar C);

} // namespace ka
