#include "text/TextLines.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace ka {

bool IsWrittenWithoutSpaces(QChar C)
{
    const char16_t U = C.unicode();
    return (U >= 0x3000 && U <= 0x303F)    // CJK punctuation
           || (U >= 0x3400 && U <= 0x9FFF) // CJK ideographs
           || (U >= 0xF900 && U <= 0xFAFF) // compatibility ideographs
           || (U >= 0xFF00 && U <= 0xFFEF); // full-width forms
}

QRect TTextLine::Box() const
{
    QRect Box;
    for (const TTextWord& Word : Words)
        Box = Box.united(Word.Box);
    return Box;
}

QString TTextLine::Text(std::vector<qsizetype>* WordStarts) const
{
    QString Text;
    if (WordStarts)
        WordStarts->clear();
    const TTextWord* Previous = nullptr;
    for (const TTextWord& Word : Words) {
        if (Previous && !Word.Text.isEmpty()) {
            const bool Before = IsWrittenWithoutSpaces(Previous->Text.back());
            const bool After = IsWrittenWithoutSpaces(Word.Text.front());
            // Between Chinese and Latin a space only where the picture
            // shows a gap of a quarter of the line's height: the recogniser
            // puts one between every character.
            const int Gap = Word.Box.left() - Previous->Box.right() - 1;
            const int Height = std::max(Word.Box.height(), Previous->Box.height());
            const bool Spaced = (Before && After) ? false : (Before || After) ? Gap * 4 > Height : true;
            if (Spaced)
                Text += u' ';
        }
        if (WordStarts)
            WordStarts->push_back(Text.size());
        Text += Word.Text;
        if (!Word.Text.isEmpty())
            Previous = &Word;
    }
    return Text;
}

QString TReadText::Text() const
{
    QStringList Texts;
    for (const TTextLine& Line : Lines)
        Texts << Line.Text();
    return Texts.join(u'\n');
}

} // namespace ka
