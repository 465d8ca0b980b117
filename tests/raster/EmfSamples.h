#pragma once
// Small enhanced metafiles written word by word, for the tests of the
// metafile reader and the seeds of the picture reader's fuzzing.

#include <QtCore/QByteArray>

#include <cstring>
#include <initializer_list>

inline void AppendLittleEndian(QByteArray& Bytes, quint32 V)
{
    for (int shift = 0; shift <= 24; shift += 8)
        Bytes.append(char(V >> shift));
}

inline QByteArray LittleEndianWords(std::initializer_list<quint32> Values)
{
    QByteArray bytes;
    for (const quint32 v : Values)
        AppendLittleEndian(bytes, v);
    return bytes;
}

// An EMF of Right x Bottom device pixels drawn by Records.
inline QByteArray Emf(quint32 Right, quint32 Bottom, const QByteArray& Records)
{
    QByteArray emf = LittleEndianWords({1, 88, 0, 0, Right, Bottom, 0, 0, Right * 26, Bottom * 26}); // header, bounds, frame
    emf += LittleEndianWords({0x464D4520, 0x10000, 0, 5, 2, 0, 0, 0, 1024, 768, 270, 203});
    emf += Records;
    emf += LittleEndianWords({14, 20, 0, 16, 20}); // end of file
    const quint32 size = quint32(emf.size());
    std::memcpy(emf.data() + 48, &size, 4);
    return emf;
}

// An EMF of Right x Bottom device pixels with one red rectangle.
inline QByteArray RectangleEmf(quint32 Right, quint32 Bottom)
{
    return Emf(Right, Bottom,
               LittleEndianWords({39, 24, 1, 0, 0x000000FF, 0}) // solid red brush
                   + LittleEndianWords({37, 12, 1})              // select it
                   + LittleEndianWords({43, 24, 5, 5, 30, 20})); // rectangle
}
