#pragma once
// Splits the rows of a picture over the machine's cores.

#include <QtCore/QtGlobal>

#include <functional>

namespace ka {

// Fn(Y0, Y1) is called for disjoint bands [Y0, Y1) that together cover
// [0, Height), possibly from several threads at once; returns when all bands
// are done. Pictures under about a quarter megapixel (Height * PixelsPerRow)
// run inline on the calling thread, since starting threads would cost more
// than it saves. Fn must not throw.
void ParallelRows(int Height, const std::function<void(int Y0, int Y1)>& Fn, qsizetype PixelsPerRow = 4096);

} // namespace ka
